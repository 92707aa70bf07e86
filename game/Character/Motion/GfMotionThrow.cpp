// A moveable object thrown by a character: its launch point, velocity and spin.
#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "foundation/MfReleaseLog.h"
#include "platform/crt/MfRand.h"

#include <cmath>

namespace {

// The next value of the shared generator as a number from 0 to 1.
float Draw()
{
    return float(MrRand()) * (1.0f / 32767.0f);
}

} // namespace

void GcMotionSystem::SetProjBoneOffset(const char* bone)
{
    mProjBoneOffset = McIdentifier(MrHashString(bone ? bone : ""));
}

void GcMotionSystem::ThrowProjectile(McIdentifier thrower, float speed, float scale, float upSpeed)
{
    auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(thrower));
    if (!character || !character->mMoveInterpreter) {
        __MrDebugMessageRelease("Throw of %s skipped: no character %s", MrAsString(mObjID).c_str(),
                                MrAsString(thrower).c_str());
        return;
    }
    charLoc = character->mMoveInterpreter->mPosition;
    bool spin = true;

    // Always 5 to 9 degrees to the same side of the thrower's heading.
    const float heading = character->mMoveInterpreter->mEulerAngles.mY * 57.29578f;
    const float spread = float((heading - 5.0f) - Draw() * 4.0);
    SetMoveIntScale(scale);
    const float a = spread * 0.017453292f;
    McVector direction(std::sin(a), 0.0f, std::cos(a));
    direction.Normalize(0.00001f);

    // Beside the thrower, across the throw, unless a launch bone the thrower has is set.
    McPoint3d launch(charLoc.mX - direction.mZ * mProjectileOffset.mX, charLoc.mY + mProjectileOffset.mY,
                     charLoc.mZ + direction.mX * mProjectileOffset.mZ);
    if (mProjBoneOffset != kNoIdentifier)
        character->GetBonePosition(mProjBoneOffset, &launch);
    mNewLoc = launch;

    McVector velocity;
    if (mTargetRuk) {
        // A drop onto the main character: level at first, timed by a fall through the height.
        const auto* main = dynamic_cast<GcCharacter*>(GcModelDirector::Get(GcGame::MainCharacterID()));
        McPoint3d aim = main && main->mMoveInterpreter ? main->mMoveInterpreter->mPosition : charLoc;
        aim.mY += 3.0f;
        const McPoint3d d = aim - launch;
        if (std::fabs(mLocalGravity) <= 0.00001f)
            mLocalGravity = 0.1f;
        if (launch.mY < aim.mY)
            spin = false;
        // A negative gravity counts by its size; a drop of no height falls straight down.
        const float h = std::fabs(launch.mY - aim.mY);
        const float t = float(std::sqrt(h * 2.0 / std::fabs(mLocalGravity)));
        if (t > 1e-3f)
            velocity = McVector(d.mX / t, 0.0f, d.mZ / t);
        if (std::fabs(velocity.mX) + std::fabs(velocity.mZ) < 20.0) {
            velocity.mX *= 2.0f;
            velocity.mZ *= 2.0f;
            velocity.mY = -10.0f;
        }
    } else {
        if (character->mTargeteer) {
            character->mTargeteer->BatchSet(launch, direction, character->mID, 35.0f, 1,
                                            GcTargeteer::kTargetNearDistance, 100.0f);
            character->mTargeteer->GetVectorToTarget(&direction, true);
        }
        const float factor = float(Draw() * 0.1 + 1.0 - 0.05);
        const float s = speed * factor;
        velocity = McVector(direction.mX * s, upSpeed, direction.mZ * s);
    }

    SetVelocity(velocity.mX, velocity.mY, velocity.mZ);
    SetMoveIntPosition(launch, kZeroPoint3d);
    mMS_Flags |= kMayRoll | kRolling | kMayFall | kFalling;
    if (spin) {
        const float rx = float(Draw() * 4.0 - 2.0);
        const float ry = float(Draw() * 5.0 - 12.0);
        const float rz = float(Draw() * 4.0 - 2.0);
        mRollAngle = {rx, ry, rz};
        const float ox = Draw() * 360.0f;
        const float oy = Draw() * 360.0f;
        const float oz = Draw() * 360.0f;
        SetOrientation({ox, oy, oz});
    }
}
