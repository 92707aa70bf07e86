#pragma once
// A count that a thread of its own steps every millisecond, so that code looking after every
// call a script makes into the game can tell whether time has moved at all by a load, where
// even the coarse clock's read costs some ten nanoseconds, a fifth of a short call. The thread
// starts with the first Start and runs for the life of the process. Where it cannot run (it
// could not be made, or in a child process made by fork, which has no such thread) the count
// is the coarse clock's milliseconds instead.

#include "platform/clock/MfCoarseClock.h"

#include <atomic>
#include <chrono>

class McClockTicks {
public:
    static constexpr std::chrono::milliseconds kTick{1};

    // Starts the thread, once.
    static void Start();

    static unsigned Count()
    {
        if (sTicking.load(std::memory_order_relaxed)) [[likely]]
            return sCount.load(std::memory_order_relaxed);
        return unsigned(
            std::chrono::duration_cast<std::chrono::milliseconds>(McCoarseClock::now().time_since_epoch())
                .count());
    }

private:
    static inline std::atomic<bool> sTicking{false};
    static inline std::atomic<unsigned> sCount{0};
};
