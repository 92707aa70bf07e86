/*
 * Resets a character's motion flags and fills in its radii, friction, height, gravity and timer
 * for use as a moveable actor.
 */
#include "Character/GfMotionSystem.h"

void GcMotionSystem::SetupMoveable(float radius, float friction, bool switch1, bool switch2, bool switch3,
                                   float timerLength)
{
    const auto set = [this](MtULong bits, bool on) { mMS_Flags = on ? mMS_Flags | bits : mMS_Flags & ~bits; };
    mMS_Flags = 0;
    mRadius = mRollRadius = radius * 0.8f;
    mRukHeight = 4.0f;
    mFriction = friction;
    set(0x08 | 0x10, switch1);
    set(0x01 | 0x02, switch2);
    // Applied after the other two, so switch3 wins: true sets 0x01 and 0x08 even when switch1 and
    // switch2 are false.
    if (switch3)
        mMS_Flags |= 0x01 | 0x04 | 0x08;
    else
        mMS_Flags &= ~MtULong(0x04);
    mMS_Flags |= 0x20 | 0x100 | kActive;
    mTimerLength = timerLength > 0.1f ? double(timerLength) : 30.0;
    mLocalGravity = 60.8f;
}
