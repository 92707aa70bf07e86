/*
 * Counts the process's continues in a SIGCONT handler and reads from /proc how long the calling
 * thread has waited for a processor. The handler publishes through two atomics, which MrContinues
 * reads back as a pair; its first call installs the handler. The waiting time comes from the
 * source that was set, when there is one, else from the system.
 */
#include "platform/clock/MfRunPauses.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>
#include <utility>

namespace {

std::atomic<MtInt64> sContinues{0};
std::atomic<McCoarseClock::rep> sLastContinue{0};
struct sigaction sOuter {};

void OnContinue(int signal, siginfo_t* info, void* context)
{
    // The time goes in before the count's release, so a reader that acquires the new count also
    // finds that continue's time, or a later one.
    sLastContinue.store(McCoarseClock::now().time_since_epoch().count(), std::memory_order_relaxed);
    sContinues.fetch_add(1, std::memory_order_release);
    // SA_SIGINFO tells which of the two handler forms the outer action holds; SIG_DFL and SIG_IGN
    // are marks, not functions to call.
    if (sOuter.sa_flags & SA_SIGINFO)
        sOuter.sa_sigaction(signal, info, context);
    else if (sOuter.sa_handler != SIG_DFL && sOuter.sa_handler != SIG_IGN)
        sOuter.sa_handler(signal);
}

std::function<std::chrono::nanoseconds()>& Source()
{
    static std::function<std::chrono::nanoseconds()> source;
    return source;
}

// The second of the scheduler's figures for the thread: nanoseconds on a run queue.
std::chrono::nanoseconds ReadWaitingToRun()
{
    const int file = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return std::chrono::nanoseconds(-1);
    char text[96];
    const ssize_t size = read(file, text, sizeof text - 1);
    close(file);
    if (size <= 0)
        return std::chrono::nanoseconds(-1);
    text[size] = '\0';
    char* end = nullptr;
    std::strtoll(text, &end, 10);
    char* rest = nullptr;
    const long long waited = std::strtoll(end, &rest, 10);
    // With no second number strtoll leaves rest at end; a text of "500 1200 9" gives 1200 ns.
    return rest == end ? std::chrono::nanoseconds(-1) : std::chrono::nanoseconds(waited);
}

} // namespace

McContinues MrContinues()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action {};
        action.sa_sigaction = OnContinue;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        // Fetched before OnContinue goes in, so that the handler finds sOuter filled.
        sigaction(SIGCONT, nullptr, &sOuter);
        // Without the handler no continue is counted, as before.
        sigaction(SIGCONT, &action, nullptr);
    });
    const MtInt64 count = sContinues.load(std::memory_order_acquire);
    return {count, McCoarseClock::time_point(
                       McCoarseClock::duration(sLastContinue.load(std::memory_order_relaxed)))};
}

std::chrono::nanoseconds MrTimeWaitingToRun()
{
    return Source() ? Source()() : ReadWaitingToRun();
}

void MrSetWaitingToRunSource(std::function<std::chrono::nanoseconds()> source)
{
    Source() = std::move(source);
}
