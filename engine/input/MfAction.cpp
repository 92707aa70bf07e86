/*
 * Turns a trigger's on or off into one state step and at most one Fire; with the mask kStart, a
 * held control fires once.
 */
#include "input/MfAction.h"

void McAction::IsRequested(McTrigger* trigger, bool on)
{
    if (on)
        mState = mState == kEnd ? kStart : kContinuous;
    else if (mState != kEnd)
        mState = kEnd;
    else
        return;
    if (mMask & mState)
        Fire(trigger);
}
