#include "script/osi/MfOSIError.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// 255 characters and the terminator, the capacity of the original's message string.
char sLastError[256];

} // namespace

[[noreturn]] void MrOSIError(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // A long text is cut rather than turned into a length error: callers rely on kOSIError.
    constexpr char kPrefix[] = "An OSI Error Occured\n";
    constexpr std::size_t kRoom = sizeof sLastError - sizeof kPrefix; // 255 characters in all
    std::size_t length = std::strlen(text);
    if (length > kRoom)
        length = kRoom;
    std::memcpy(sLastError, kPrefix, sizeof kPrefix - 1);
    std::memcpy(sLastError + sizeof kPrefix - 1, text, length);
    sLastError[sizeof kPrefix - 1 + length] = 0;
    MrThrow(kOSIError);
}

const char* MrOSILastErrorText()
{
    return sLastError;
}
