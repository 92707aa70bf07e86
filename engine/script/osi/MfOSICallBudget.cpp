/*
 * Limits how long one outermost script call may run, by branches and calls, time, area loads and
 * requests to stop. The state is static: the first McOSICallBudget on the stack resets it and
 * nested ones share it. Checkpoint hands out the transfer limit in slices, LookAtTheClock decides
 * how often to read the time, both lead to CheckRequestsAndTime, and a broken limit ends in Raise.
 */
#include "script/osi/MfOSICallBudget.h"

#include "platform/clock/MfCountdownAlarm.h"
#include "platform/window/MfStopSignals.h"
#include "platform/window/MfWindow.h"
#include "script/osi/MfOSIError.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

McOSICallBudget::McOSICallBudget(const char* function)
{
    if (sDepth++ == 0) {
        sFunction = function;
        // The limit is split into a slice in hand and an unpaid rest: with a limit of 2500 and
        // slices of 1000, 1000 and 1500.
        sLeft = std::min(sLimit, kCheckpointTransfers);
        sUnpaid = sLimit - sLeft;
        // A request that came before the call is the message loop's, as outside calls.
        sStopRequestsAtStart = MrStopRequests();
        sStoppedOnRequest = false;
        sEnded = false;
        sStart = sLastQuitLook = MtClock::now();
        sAreaLoads = 0;
        sAsideAtStart = McTimeAside::Total(sStart);
        sNextCheck = sStart + std::min<MtClock::duration>(kQuitLookInterval, sTimeLimit);
        sCallsToLook = 0;
        sCallsPerLook = 1;
        sLastLook = sStart;
        ++sOutermostCalls;
        sClockLooks = 0;
    }
}

McOSICallBudget::~McOSICallBudget()
{
    --sDepth;
}

void McOSICallBudget::Checkpoint()
{
    CheckRequestsAndTime();
    // A slice overdrawn below zero is charged to the rest: -10 and 1500 leave 1490. Exactly 0
    // still passes.
    const MtInt64 rest = sUnpaid + sLeft;
    if (rest < 0)
        Raise(
            "Function %s did not return: it made %lld branches and calls without ending (a call to the game "
            "counting as %lld)",
            sFunction, static_cast<long long>(sLimit), static_cast<long long>(kGameCallTransfers));
    sLeft = std::min(rest, kCheckpointTransfers);
    sUnpaid = rest - sLeft;
}

void McOSICallBudget::CheckRequestsAndTime()
{
    const MtClock::time_point now = MtClock::now();
    if (now - sLastQuitLook >= kQuitLookInterval) {
        sLastQuitLook = now;
        MrCountAWaitingQuit();
    }
    if (MrStopRequests() != sStopRequestsAtStart) {
        sStoppedOnRequest = true;
        Raise("the game was asked to stop while function %s ran", sFunction);
    }
    if (sAreaLoads > kAreaLoads)
        Raise("Function %s did not return: it loaded %d areas without ending (one call may load %d)",
              sFunction, sAreaLoads, kAreaLoads);
    const MtClock::duration spent = TimeSpent(now);
    if (spent > sTimeLimit)
        Raise(
            "Function %s did not return: it ran for %g seconds without ending (the time spent loading areas, "
            "playing movies and waiting on message boxes and programs left out)",
            sFunction, std::chrono::duration<double>(sTimeLimit).count());
    // Time set aside meanwhile only puts the end of the call's time later.
    sNextCheck =
        std::min(sLastQuitLook + kQuitLookInterval, now + (sTimeLimit - spent) + MtClock::duration(1));
}

void McOSICallBudget::LookAtTheClock()
{
    const MtClock::time_point now = MtClock::now();
    ++sClockLooks;
    // Looks that follow closely double the calls per look, 1, 2, 4 up to the cap; one slow stretch
    // drops it back to 1.
    sCallsPerLook = now - sLastLook < kLookStretch ? std::min(2 * sCallsPerLook, kMostCallsPerLook) : 1;
    sCallsToLook = sCallsPerLook - 1;
    sLastLook = now;
    if (sCallsPerLook > 1 && !MrCountdownAlarmSet())
        MrSetCountdownAlarm(sCallsToLook, kLookStretch);
    if (now >= sNextCheck)
        CheckRequestsAndTime();
}

void McOSICallBudget::Raise(const char* format, ...)
{
    char reason[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(reason, sizeof reason, format, args);
    va_end(args);
    sEnded = true;
    // Longer reasons are cut to fit the buffer. With sGameCall set, the first MrOSIError must not
    // return, or the error would be raised twice.
    if (sGameCall)
        MrOSIError("%s, in its call to %s", reason, sGameCall);
    MrOSIError("%s", reason);
}

McOSICallBudget::MtClock::duration McOSICallBudget::TimeSpent(MtClock::time_point now)
{
    // Only time set aside since the start is taken off: 30 s after it, with the total grown from 5
    // to 17 s, 18 s are spent.
    return now - sStart - (McTimeAside::Total(now) - sAsideAtStart);
}

McOSICallBudget::McAreaLoad::McAreaLoad()
{
    // Past the ceiling, the look after the load's call into the game is due at once. Outside a
    // call into the scripts the next call starts the count again.
    if (++sAreaLoads > kAreaLoads) {
        // The default time point is the clock's epoch, so the comparison in LookAtTheClock
        // succeeds at the next look.
        sNextCheck = {};
        sCallsToLook = 0;
    }
}
