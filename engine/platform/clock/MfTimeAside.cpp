/*
 * Adds up the time to be left out of a script's bound, in one static state shared by the nested
 * scopes. Each Look closes the stretch since the last one, and Enter looks before it switches
 * sAside, because that stretch belongs to the old state.
 */
#include "platform/clock/MfTimeAside.h"

#include "platform/clock/MfRunPauses.h"

#include <algorithm>

McCoarseClock::duration McTimeAside::Total(McCoarseClock::time_point now)
{
    Look(now, false);
    return sAside ? sTotal + (now - sSince) : sTotal;
}

void McTimeAside::Enter(bool aside)
{
    if (aside == sAside)
        return;
    const McCoarseClock::time_point now = McCoarseClock::now();
    Look(now, true);
    if (sAside)
        sTotal += now - sSince;
    else
        sSince = now;
    sAside = aside;
}

void McTimeAside::Look(McCoarseClock::time_point now, bool change)
{
    const McCoarseClock::duration stretch = std::max(now - sLastLook, McCoarseClock::duration{});
    McCoarseClock::duration notRunning{};
    // A stop lies between the last look and the continue; one that came after now was read is
    // the next stretch's.
    const McContinues continues = MrContinues();
    if (continues.mCount != sContinuesSeen && continues.mLast <= now) {
        sContinuesSeen = continues.mCount;
        notRunning = continues.mLast - sLastLook;
    }
    if (change || stretch >= kWaitReadAfter) {
        const std::chrono::nanoseconds waited = MrTimeWaitingToRun();
        // The first reading, with sWaitedSeen at -1, only sets the base for later differences.
        if (waited.count() >= 0 && sWaitedSeen.count() >= 0)
            notRunning += std::max(waited - sWaitedSeen, std::chrono::nanoseconds{});
        sWaitedSeen = waited;
    }
    // A wait read late may exceed this stretch: 12 ms found in a 10 ms stretch adds 10.
    if (!sAside)
        sTotal += std::clamp(notRunning, McCoarseClock::duration{}, stretch);
    sLastLook = now;
}
