#pragma once
// The motion integrator of a character, as far as the character's own commands reach it: its
// two flag words, its velocities, its set-up as a moveable actor, its height and the swimming
// keys.

#include "base/MfTypes.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfReferenceCountable.h"
#include "foundation/MfVector.h"

class GcMotionSystem : public MxReferenceCountable {
public:
    // Bits of mMS_Flags.
    static constexpr MtULong kSwims = 0x20000;
    static constexpr MtULong kHangingAtCliff = 0x8000000;
    static constexpr MtULong kActive = 0x80000000;
    // Bits of mMS2_Flags.
    static constexpr MtULong kSwimKeyStart = 0x100;
    static constexpr MtULong kSwimKeyHeld = 0x200;
    static constexpr MtULong kSurfaceKeyStart = 0x400;
    static constexpr MtULong kSurfaceKeyHeld = 0x800;
    static constexpr MtULong kReportsWater = 0x1000;

    // Held sets the held bit and clears the start bit; a press does the reverse.
    void SwimKeyPressed(bool held)
    {
        mMS2_Flags |= held ? kSwimKeyHeld : kSwimKeyStart;
        mMS2_Flags &= ~(held ? kSwimKeyStart : kSwimKeyHeld);
    }
    void SwimSurfaceKey(bool held) { mMS2_Flags |= held ? kSurfaceKeyHeld : kSurfaceKeyStart; }
    // Both the current and the next velocity.
    void SetVelocity(float x, float y, float z) { mVelocity = mNewVelocity = {x, y, z}; }
    // A character's set-up as a moveable actor: the flags start from 0, the radii take 0.8 x
    // radius, the switches set or clear their flag groups, and the actor is active with its
    // height 4.0, its gravity 60.8 and its timer timerLength (30 s unless above 0.1 s).
    void SetupMoveable(float radius, float friction, bool switch1, bool switch2, bool switch3,
                       float timerLength);

    MtULong mMS_Flags = 0;
    MtULong mMS2_Flags = 0;
    McVector mVelocity;
    McVector mNewVelocity;
    float mRadius = 0.0f;
    float mRollRadius = 0.0f;
    float mFriction = 0.0f;
    float mRukHeight = 0.0f;
    float mLocalGravity = 0.0f;
    double mTimerLength = 0.0;
    float mScale = 1.0f;
    float mAnimationScalar = 1.0f;
    // The ground the fall step's downward ray met; only valid while mOnGround is set.
    McPoint3d mGroundPointBelow;
    bool mOnGround = false;
};
