#include "foundation/MfReleaseLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

bool gRInformInit = true;

namespace {
constexpr const char* kLogName = "ReleaseInform.log";
char sMessage[1024];

// The log is a text file: as in Windows text mode, every line ends with CR LF.
void PutText(std::FILE* file, const char* text)
{
    for (; *text; ++text) {
        if (*text == '\n')
            std::fputc('\r', file);
        std::fputc(*text, file);
    }
}
} // namespace

void __MrDebugMessageRelease(const char* format, ...)
{
    // The poster printer's worker writes here too.
    static std::mutex lock;
    std::lock_guard guard(lock);
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(sMessage, sizeof sMessage, format, arguments);
    va_end(arguments);

    std::FILE* file = nullptr;
    if (gRInformInit) {
        file = std::fopen(kLogName, "w");
        gRInformInit = false;
        if (file) {
            PutText(file, "Thank you for using the Release version of inform\n");
            PutText(file, "Please remember to remove all of these before you commit\n");
        }
    } else {
        file = std::fopen(kLogName, "a");
    }
    if (!file)
        return;
    PutText(file, sMessage);
    PutText(file, "\n");
    std::fclose(file);
}
