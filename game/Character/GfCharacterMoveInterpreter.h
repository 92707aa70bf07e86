#pragma once
// A character's move interpreter, as far as input reaches it: the key flags of the current
// frame, the move playing now with the key flags it accepts, and the motion that input sets.

#include "base/MfTypes.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfVector.h"

#include <vector>

struct GcMoveListBasicEntry {
    // The key flags under which the move accepts input.
    MtULong mValidKeyFlags = 0;
};

class GcCharacterMoveInterpreter {
public:
    void ActivateKeyFlag(MtULong flag) { mKeyFlags |= flag; }
    // Whether the animation playing now is one of the forceable animations first to
    // first + count - 1.
    bool IsPlayingForceable(MtULong first, MtULong count) const;
    void SetMotionData(const McVector& direction, float speed)
    {
        mMotionDirection = direction;
        mMotionSpeed = speed;
    }

    // Input sets bits with ActivateKeyFlag and clears them in the word directly.
    MtULong mKeyFlags = 0;
    GcMoveListBasicEntry mCurrentEntry;
    MtULong mPlayingAnimation = 0;
    std::vector<MtULong> mForceableAnimations;
    McVector mMotionDirection;
    float mMotionSpeed = 0.0f;
    // The character's current world position.
    McPoint3d mPosition;
};
