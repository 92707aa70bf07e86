/*
 * Reads the clock in seconds and measures intervals against its game-time form. Start zeroes the
 * statistics only while mActive is false, and since Stop leaves mActive set, later pairs of Start
 * and Stop keep adding to the same totals.
 */
#include "foundation/MfTimer.h"

#include "foundation/MfProcessManager.h"
#include "platform/clock/MfTimeGetTime.h"

double MrGetSeconds(bool real)
{
    const double now = timeGetTime() * 0.001;
    if (real || !gProcessManager)
        return now;
    return gProcessManager->GameSeconds(now);
}

void MrInitTimer(bool destroy)
{
    if (destroy)
        timeEndPeriod(1);
    else
        timeBeginPeriod(1);
}

void McTimer::Start()
{
    if (!mActive) {
        mDuration = 0.0;
        mDurationTotal = 0.0;
        mPeek = 0.0;
        mCycles = 0;
    }
    mActive = true;
    mInCycle = true;
    // A Start during a running interval moves its beginning here, so the time before it is not
    // counted.
    mStartTime = MrGetSeconds(false);
}

void McTimer::Stop()
{
    if (!mInCycle)
        return;
    mDuration = MrGetSeconds(false) - mStartTime;
    if (mDuration > mPeek)
        mPeek = mDuration;
    mDurationTotal += mDuration;
    ++mCycles;
    mInCycle = false;
}

void McTimer::Reset(const char* name)
{
    if (name)
        mName = name;
    mActive = true;
    mInCycle = false;
    mDurationTotal = 0.0;
    mDuration = 0.0;
    mPeek = 0.0;
    mCycles = 0;
}
