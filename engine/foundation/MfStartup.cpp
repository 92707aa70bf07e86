#include "foundation/MfStartup.h"

#include "base/MfError.h"
#include "foundation/MfInitFunc.h"
#include "foundation/MfMemory.h"
#include "foundation/MfReleaseLog.h"
#include "platform/win32/MfModule.h"
#include "platform/win32/MfPlatformLog.h"
#include "platform/window/MfMessageBox.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr int kShowDefault = 10;

MtAppMain sAppMain = nullptr;

// Every message box leaves its text in the release log, whether or not anybody saw it.
void EchoToReleaseLog(const char* caption, const char* text)
{
    __MrDebugMessageRelease("%s: %s", caption, text);
}

// What the platform layer has to tell the player (a draw left out, a movie without its sound).
void LineToReleaseLog(const char* line)
{
    __MrDebugMessageRelease("%s", line);
}

} // namespace

void MfDeadStripHelper() {}

int _QelMainCRTStartup(int argumentCount, char** arguments, MtAppMain appMain)
{
    // The game works in its own folder from the first line it logs, wherever it was started.
    std::error_code ignored;
    std::filesystem::current_path(MrExecutableDirectory(), ignored);
    MrInitMemoryToAllAvailable();
    sAppMain = appMain;
    MrSetMessageBoxEcho(EchoToReleaseLog);
    MrSetPlatformLogSink(LineToReleaseLog);
    std::string commandLine;
    for (int i = 1; i < argumentCount; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += arguments[i];
    }
    return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), kShowDefault);
}

int WinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int showCommand)
{
    MfDeadStripHelper();
    MrShowMemoryInfo();
    MrCheckMemoryIntegrity();
    bool started = false;
    const McCatchMessage failure = MrGuard([&] {
        MrInitializeAll();
        started = true;
        if (sAppMain)
            sAppMain(instance, previous, commandLine, showCommand);
    });
    if (started)
        MrDestroyAll();
    MrShowMemoryInfo();
    MrCheckMemoryIntegrity();
    // A run that a failure ended must not look like a clean one to whoever started it.
    return failure.mError == _kNoException ? 0 : 1;
}
