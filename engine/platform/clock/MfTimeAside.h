#pragma once
// Time the program spends on what is not a script's work: waiting for the player to answer a
// message box, a movie playing, an area loading, waiting on a program a script runs, and, at any
// moment, time in which the program did not run (MfRunPauses.h). A script call's bound on its
// time leaves it out.
// The scopes nest and the innermost one says whether the time now is set aside, so a box shown
// during an area load is set aside once, and a call back into the scripts made during the load
// (a scope of kOwn) counts as a script's time again. The time the program did not run is found
// by looks at the clock: each scope's start and end, and each Total. A stretch between two looks
// is set aside or not as a whole, so such time in a stretch set aside is not left out twice.

#include "base/MfTypes.h"
#include "platform/clock/MfCoarseClock.h"

#include <chrono>

class McTimeAside {
public:
    enum MtKind { kAside, kOwn };

    explicit McTimeAside(MtKind kind = kAside) : mOuter(sAside) { Enter(kind == kAside); }
    ~McTimeAside() { Enter(mOuter); }
    McTimeAside(const McTimeAside&) = delete;
    McTimeAside& operator=(const McTimeAside&) = delete;

    // All the time left out up to now, a time the clock gave.
    static McCoarseClock::duration Total(McCoarseClock::time_point now);

    // A stretch between two looks this long or longer has the thread's wait for a processor read
    // (a few microseconds); shorter ones' waits are found at the next read.
    static constexpr std::chrono::milliseconds kWaitReadAfter{10};

private:
    static void Enter(bool aside);
    // Leaves out, unless the stretch since the last look was set aside, the time in it in which
    // the program did not run; at a change between set aside and not, the wait is read anyway.
    static void Look(McCoarseClock::time_point now, bool change);

    const bool mOuter;
    static inline bool sAside = false;
    static inline McCoarseClock::time_point sSince{};
    static inline McCoarseClock::duration sTotal{};
    static inline McCoarseClock::time_point sLastLook{};
    static inline MtInt64 sContinuesSeen = 0;
    static inline std::chrono::nanoseconds sWaitedSeen{-1};
};
