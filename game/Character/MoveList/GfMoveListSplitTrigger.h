#pragma once
// One split of a character's move list as a trigger: while its tree runs, it arms the split on
// the character's move interpreter when the split's move plays and its keys are satisfied. The
// interpreter switches at its next check.

#include "input/MfTrigger.h"

class GcMoveListSplitTrigger : public McTrigger {
public:
    GcMoveListSplitTrigger(McIdentifier triggerID, McIdentifier controllerID, McIdentifier animationID,
                           McIdentifier splitToAnimationID, double checkStartTime, double checkEndTime,
                           MtULong keyFlags, double splitTime, MtUInt8 stateMask);

    // While the split's move is current: a split of exactly 0x4000 always; otherwise only under
    // AI input, with state mask 0 and one of its key flags active. A character that is gone or
    // has no current move never triggers.
    bool IsTriggered() override;
    // Arms the split unless its target is disabled, or it is an automatic split at the end of
    // an animation that has finished.
    void Trigger(bool on) override;

    McIdentifier mControllerID;
    McIdentifier mAnimationID;
    McIdentifier mSplitToAnimationID;
    double mCheckStartTime;
    double mCheckEndTime;
    MtULong mKeyFlags;
    double mSplitTime;
    MtUInt8 mStateMask;
};
