#include "foundation/MfReleaseLog.h"

#include "platform/file/MfPlainFile.h"
#include "platform/file/MfWholeFile.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <unistd.h>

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

// A FIFO in the log's place is not waited on: the line goes to standard error. A device such as
// /dev/null is where the user wants the log to go.
std::FILE* OpenLog(int flags)
{
    const int descriptor = MrOpenPlainFileOrDevice(kLogName, O_WRONLY | O_CREAT | flags);
    std::FILE* file = descriptor < 0 ? nullptr : ::fdopen(descriptor, "w");
    if (!file && descriptor >= 0)
        ::close(descriptor);
    return file;
}

// Whether this run has said why its lines go to standard error.
bool sToldWhy = false;

void SayWhyOnce(const char* reason)
{
    if (sToldWhy)
        return;
    sToldWhy = true;
    std::fprintf(stderr, "The release log \"%s\" is not written (%s): its lines go to standard error\n",
                 kLogName, reason);
}

// The poster printer's worker writes here too.
std::mutex sLock;

void WriteMessage()
{
    std::FILE* file = nullptr;
    if (gRInformInit) {
        file = OpenLog(O_TRUNC);
        gRInformInit = false;
        sToldWhy = false;
        if (file) {
            PutText(file, "Thank you for using the Release version of inform\n");
            PutText(file, "Please remember to remove all of these before you commit\n");
        }
    } else {
        file = OpenLog(O_APPEND);
    }
    if (!file) {
        SayWhyOnce(MrFileErrorText(kLogName, errno));
    } else {
        PutText(file, sMessage);
        PutText(file, "\n");
        // A full disk shows itself only when the line is flushed.
        const bool written = std::ferror(file) == 0;
        const int error = errno;
        if (std::fclose(file) == 0 && written)
            return;
        SayWhyOnce(std::strerror(written ? errno : error));
    }
    // A log that cannot be written (a read-only folder, a full disk) loses no line.
    std::fprintf(stderr, "%s\n", sMessage);
}

} // namespace

void __MrDebugMessageRelease(const char* format, ...)
{
    std::lock_guard guard(sLock);
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(sMessage, sizeof sMessage, format, arguments);
    va_end(arguments);
    WriteMessage();
}

void __MrDebugMessageReleaseOnce(const char* format, ...)
{
    static std::set<std::string> written;
    std::lock_guard guard(sLock);
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(sMessage, sizeof sMessage, format, arguments);
    va_end(arguments);
    if (written.insert(sMessage).second)
        WriteMessage();
}
