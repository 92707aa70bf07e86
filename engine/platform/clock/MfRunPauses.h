#pragma once
// Whether time went by in which the program did not run: the process stopped (a terminal's
// Ctrl-Z, kill -STOP, a paused job) until it is continued, or the machine too busy to give its
// thread a processor. The steady clock goes on meanwhile; a script call's bound on its time
// leaves such stretches out (McTimeAside).

#include "base/MfTypes.h"
#include "platform/clock/MfCoarseClock.h"

#include <chrono>
#include <functional>

// The times the process was continued (SIGCONT) since the first call here, and the coarse
// clock's time at the last of them. The first call puts the handler in, in front of one a
// library had.
struct McContinues {
    MtInt64 mCount = 0;
    McCoarseClock::time_point mLast{};
};
McContinues MrContinues();

// The calling thread's time spent ready to run but waiting for a processor since it started,
// or a negative time where the system does not tell.
std::chrono::nanoseconds MrTimeWaitingToRun();

// Replaces what MrTimeWaitingToRun reads; an empty function restores the system's. For tests
// that make the machine too busy.
void MrSetWaitingToRunSource(std::function<std::chrono::nanoseconds()> source);
