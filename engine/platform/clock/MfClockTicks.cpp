/*
 * Runs the detached thread that steps the count; the static initialiser makes it once, even when
 * several threads call Start.
 */
#include "platform/clock/MfClockTicks.h"

#include <pthread.h>
#include <system_error>
#include <thread>

void McClockTicks::Start()
{
    static const bool started = [] {
        try {
            std::thread([] {
                for (;;) {
                    std::this_thread::sleep_for(kTick);
                    sCount.fetch_add(1, std::memory_order_relaxed);
                }
            }).detach();
        } catch (const std::system_error&) {
            return false;
        }
        // A forked child lacks the ticking thread, so its count would stand still.
        pthread_atfork(nullptr, nullptr, [] { sTicking.store(false, std::memory_order_relaxed); });
        sTicking.store(true, std::memory_order_relaxed);
        return true;
    }();
    (void)started;
}
