#include "script/osi/MfOSICallBudget.h"

#include "platform/window/MfStopSignals.h"
#include "script/osi/MfOSIError.h"

#include <algorithm>

McOSICallBudget::McOSICallBudget(const char* function)
{
    if (sDepth++ == 0) {
        sFunction = function;
        sLeft = std::min(sLimit, kCheckpointTransfers);
        sUnpaid = sLimit - sLeft;
        // A request that came before the call is the message loop's, as outside calls.
        sStopRequestsAtStart = MrStopRequests();
        sStoppedOnRequest = false;
    }
}

McOSICallBudget::~McOSICallBudget()
{
    --sDepth;
}

void McOSICallBudget::Checkpoint()
{
    if (MrStopRequests() != sStopRequestsAtStart) {
        sStoppedOnRequest = true;
        MrOSIError("the game was asked to stop while function %s ran", sFunction);
    }
    const MtInt64 rest = sUnpaid + sLeft;
    if (rest < 0)
        MrOSIError("Function %s did not return: it made %lld branches and calls without ending (a call to "
                   "the game counting as %lld)",
                   sFunction, static_cast<long long>(sLimit), static_cast<long long>(kGameCallTransfers));
    sLeft = std::min(rest, kCheckpointTransfers);
    sUnpaid = rest - sLeft;
}
