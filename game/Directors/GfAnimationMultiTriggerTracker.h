#pragma once
// One tracked character of a type whose animation events fire per character: the model
// director keeps, per type, an array whose first tracker is a header naming the type and whose
// further trackers each follow one character and hold its pending firings.

#include "base/MfTypes.h"
#include "foundation/MfIdentifier.h"

#include <vector>

// One pending firing: the animation event type of the event that fired for the character.
struct _GtEventFireSync {
    MtULong mAnimationEventType = 0;
};

class AnimationMultiTriggerTracker {
public:
    explicit AnimationMultiTriggerTracker(McIdentifier id) : mID(id) {}

    // The first pending firing of the type, or null.
    _GtEventFireSync* GetEventPtr(MtULong animationEventType)
    {
        for (_GtEventFireSync& firing : mFirings)
            if (firing.mAnimationEventType == animationEventType)
                return &firing;
        return nullptr;
    }

    // The type in the header, the character otherwise.
    McIdentifier mID;
    std::vector<_GtEventFireSync> mFirings;
};
