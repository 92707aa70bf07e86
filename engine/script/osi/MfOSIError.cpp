#include "script/osi/MfOSIError.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr char kHeading[] = "An OSI Error Occured\n";

// Room for a call's line, the reason it failed and the file's path.
char sLastError[1024];

void KeepText(const char* text)
{
    // A long text is cut rather than turned into a length error: callers rely on kOSIError.
    constexpr std::size_t kRoom = sizeof sLastError - sizeof kHeading;
    const std::size_t length = std::min(std::strlen(text), kRoom);
    std::memcpy(sLastError, kHeading, sizeof kHeading - 1);
    std::memcpy(sLastError + sizeof kHeading - 1, text, length);
    sLastError[sizeof kHeading - 1 + length] = 0;
}

} // namespace

[[noreturn]] void MrOSIError(const char* format, ...)
{
    char text[sizeof sLastError];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    KeepText(text);
    MrThrow(kOSIError);
}

const char* MrOSILastErrorText()
{
    return sLastError;
}

const char* MrOSILastErrorReason()
{
    return *sLastError ? sLastError + sizeof kHeading - 1 : sLastError;
}

void MrOSINameErrorSource(const char* source)
{
    const std::string quoted = std::string("\"") + source + "\"";
    if (!*source || !*sLastError || std::strstr(sLastError, quoted.c_str()))
        return;
    KeepText((quoted + ": " + MrOSILastErrorReason()).c_str());
}
