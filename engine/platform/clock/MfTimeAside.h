#pragma once
// Time the program spends on what is not a script's work: waiting for the player to answer a
// message box, a movie playing, an area loading, waiting on a program a script runs. A script
// call's bound on its time leaves it out.
// The scopes nest and the innermost one says whether the time now is set aside, so a box shown
// during an area load is set aside once, and a call back into the scripts made during the load
// (a scope of kOwn) counts as a script's time again.

#include "platform/clock/MfCoarseClock.h"

class McTimeAside {
public:
    enum MtKind { kAside, kOwn };

    explicit McTimeAside(MtKind kind = kAside) : mOuter(sAside) { Enter(kind == kAside); }
    ~McTimeAside() { Enter(mOuter); }
    McTimeAside(const McTimeAside&) = delete;
    McTimeAside& operator=(const McTimeAside&) = delete;

    // All the time set aside up to now, a time the clock gave.
    static McCoarseClock::duration Total(McCoarseClock::time_point now)
    {
        return sAside ? sTotal + (now - sSince) : sTotal;
    }

private:
    static void Enter(bool aside);

    const bool mOuter;
    static inline bool sAside = false;
    static inline McCoarseClock::time_point sSince{};
    static inline McCoarseClock::duration sTotal{};
};
