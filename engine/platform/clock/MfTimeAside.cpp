#include "platform/clock/MfTimeAside.h"

void McTimeAside::Enter(bool aside)
{
    if (aside == sAside)
        return;
    const McCoarseClock::time_point now = McCoarseClock::now();
    if (sAside)
        sTotal += now - sSince;
    else
        sSince = now;
    sAside = aside;
}
