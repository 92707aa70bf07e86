#include "platform/window/MfStopSignals.h"

#include <csignal>
#include <initializer_list>

namespace {

using MtSignalHandler = void (*)(int);

volatile std::sig_atomic_t sStopRequests = 0;
int sQuitsWaiting = 0;
// The handlers this one stands in front of: for SIGTERM, then for SIGINT.
MtSignalHandler sForward[2] = {};

int Slot(int signal)
{
    return signal == SIGTERM ? 0 : 1;
}

void OnStopSignal(int signal);

void Install(int signal)
{
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void OnStopSignal(int signal)
{
    if (sStopRequests > 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    sStopRequests = 1;
    sForward[Slot(signal)](signal);
    // SDL's handler sets itself up again as it runs: this one goes back in front of it.
    Install(signal);
}

} // namespace

void MrEndOnASecondStopSignal()
{
    for (const int signal : {SIGTERM, SIGINT}) {
        struct sigaction current {};
        sigaction(signal, nullptr, &current);
        if ((current.sa_flags & SA_SIGINFO) || current.sa_handler == OnStopSignal ||
            current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN)
            continue;
        sForward[Slot(signal)] = current.sa_handler;
        Install(signal);
    }
}

int MrStopRequests()
{
    return sStopRequests + sQuitsWaiting;
}

void MrCountAQuitAsAStopRequest()
{
    sQuitsWaiting = 1;
}
