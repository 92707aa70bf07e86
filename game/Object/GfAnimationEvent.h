#pragma once
// The game event of an animation (type 3): which animation, what happened to it ('land',
// 'step', 'done' or a type of the character's event table), when on the animation's clock,
// and values for the script.

#include "Object/GfEvent.h"
#include "base/MfTypes.h"

class GcAnimationEvent : public GcEvent {
public:
    explicit GcAnimationEvent(McIdentifier object) : GcEvent(kAnimationEventType, object) {}

    McIdentifier mAnimationID{kNoIdentifier};
    McIdentifier mAnimationEventType{kNoIdentifier};
    double mEventTime = 0.0;
    MtULong mVar1 = 0;
    MtULong mVar2 = 0;
    MtULong mVar3 = 0;
    MtULong mVar4 = 0;
    MtULong mVar5 = 0;
};
