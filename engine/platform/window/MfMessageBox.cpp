#include "platform/window/MfMessageBox.h"

#include "platform/clock/MfTimeAside.h"
#include "platform/window/MfSDLWindow.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

MtMessageBoxEcho sEcho = nullptr;

constexpr int kNoExitCode = -1;
volatile std::sig_atomic_t sExitCodeOnSignal = kNoExitCode;
volatile std::sig_atomic_t sBoxUp = 0;

// Windows texts end their lines with CR LF; SDL and the terminal want LF alone.
std::string WithoutCarriageReturns(const char* text)
{
    std::string result;
    for (const char* c = text ? text : ""; *c; ++c)
        if (*c != '\r')
            result += *c;
    return result;
}

void EndOnSignal(int signal)
{
    if (sExitCodeOnSignal != kNoExitCode)
        _exit(sExitCodeOnSignal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// SDL shows its box from a child process of its own and waits for it: the box must not stay
// on the screen once a signal has ended the program.
void BoxGoesWithTheProgram()
{
    if (sBoxUp)
        prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// While it lives, SIGTERM and SIGINT end the program (SDL's own handlers would only queue a
// quit event, which nobody reads while the box waits for its answer).
class McSignalsEndTheProgram {
public:
    explicit McSignalsEndTheProgram(int exitCode)
    {
        static const bool registered = pthread_atfork(nullptr, nullptr, BoxGoesWithTheProgram) == 0;
        (void)registered;
        sExitCodeOnSignal = exitCode;
        sBoxUp = 1;
        struct sigaction action {};
        action.sa_handler = EndOnSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &mTerminate);
        sigaction(SIGINT, &action, &mInterrupt);
    }
    ~McSignalsEndTheProgram()
    {
        sigaction(SIGTERM, &mTerminate, nullptr);
        sigaction(SIGINT, &mInterrupt, nullptr);
        sBoxUp = 0;
        sExitCodeOnSignal = kNoExitCode;
    }
    McSignalsEndTheProgram(const McSignalsEndTheProgram&) = delete;
    McSignalsEndTheProgram& operator=(const McSignalsEndTheProgram&) = delete;

private:
    struct sigaction mTerminate {};
    struct sigaction mInterrupt {};
};

int ShowBox(int exitCode, HWND owner, const char* text, const char* caption, UINT type)
{
    const std::string body = WithoutCarriageReturns(text);
    const std::string title = WithoutCarriageReturns(caption ? caption : "Error");
    if (sEcho)
        sEcho(title.c_str(), body.c_str());
    if (MrStartSDLVideo()) {
        const std::string shown = MrWrapForMessageBox(body);
        const SDL_MessageBoxButtonData okCancel[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"},
        };
        const SDL_MessageBoxButtonData ok[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"},
        };
        const bool withCancel = (type & 0xF) == MB_OKCANCEL;
        const SDL_MessageBoxData box{
            SDL_MESSAGEBOX_INFORMATION, MrGetSDLWindow(owner),      title.c_str(), shown.c_str(),
            withCancel ? 2 : 1,         withCancel ? okCancel : ok, nullptr};
        int answer = 0;
        const McSignalsEndTheProgram signalsEndIt(exitCode);
        // The wait for the answer is the player's time.
        const McTimeAside answering;
        const int status = SDL_ShowMessageBox(&box, &answer);
        if (status == 0 && answer > 0)
            return answer;
    }
    std::fprintf(stderr, "%s\n%s\n", title.c_str(), body.c_str());
    return IDOK;
}

} // namespace

void MrSetMessageBoxEcho(MtMessageBoxEcho echo)
{
    sEcho = echo;
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type)
{
    return ShowBox(kNoExitCode, owner, text, caption, type);
}

int MrMessageBoxBeforeExit(int exitCode, HWND owner, const char* text, const char* caption, UINT type)
{
    return ShowBox(exitCode, owner, text, caption, type);
}

std::string MrWrapForMessageBox(const std::string& text)
{
    std::string result;
    std::size_t start = 0;
    for (;;) {
        const std::size_t lineEnd = std::min(text.find('\n', start), text.size());
        std::string line;
        for (std::size_t i = start; i < lineEnd; ++i)
            line += text[i] == '\t' ? std::string(4, ' ') : std::string(1, text[i]);
        // A continuation keeps its line's indent unless that would leave little room beside it.
        std::string indent = line.substr(0, std::min(line.find_first_not_of(' '), line.size()));
        if (indent.size() >= kMessageBoxColumns / 2)
            indent.clear();
        while (line.size() > kMessageBoxColumns) {
            std::size_t cut = line.rfind(' ', kMessageBoxColumns);
            std::size_t next = cut + 1;
            if (cut == std::string::npos || cut <= indent.size()) {
                const std::size_t slash = line.rfind('/', kMessageBoxColumns - 1);
                cut = slash != std::string::npos && slash > indent.size() ? slash + 1 : kMessageBoxColumns;
                next = cut;
            }
            result += line.substr(0, cut) + '\n';
            line = indent + line.substr(next);
        }
        result += line;
        if (lineEnd == text.size())
            return result;
        result += '\n';
        start = lineEnd + 1;
    }
}
