#pragma once
// The clock and the interval timer.

#include "base/MfTypes.h"

// Seconds: the real clock (the multimedia timer's milliseconds times 0.001) when real is true
// or the scheduler runs on real time; otherwise the game time of gProcessManager, which
// stands still within a frame (the real clock while no process manager exists).
double MrGetSeconds(bool real);

// Sets the multimedia timer's resolution to 1 ms for the run.
void MrInitTimer(bool destroy);

// Measures intervals of game time (MrGetSeconds(false)): an interval inside one frame has
// the length 0 unless real time is on.
class McTimer {
public:
    // Starts an interval; the first start after Reset, or of a fresh timer, clears the statistics.
    void Start();
    // Ends the running interval and adds it to the statistics; nothing without a running interval.
    void Stop();
    // Clears the statistics and keeps counting; a null name keeps the previous one.
    void Reset(const char* name);

    double mStartTime = 0.0;
    double mDuration = 0.0;
    double mDurationTotal = 0.0;
    double mPeek = 0.0;
    MtLong mCycles = 0;
    const char* mName = nullptr;
    bool mActive = false;
    bool mInCycle = false;
};
