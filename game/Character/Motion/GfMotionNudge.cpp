// The push toward a target, the chase of the main character, the convergence record and the
// rest test of a pushed actor.
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "platform/crt/MfRand.h"
#include "script/osi/MfOSIBinding.h"

#include <cmath>

namespace {

constexpr MtUInt8 kNearTarget = 16;
constexpr float kNoDirection = 0.00001f;

GcCharacter* RegisteredCharacter(McIdentifier id)
{
    return dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
}

// Degrees per step, -5 to 5.
float RandomTumble()
{
    return float(MrRand()) * (1.0f / 32767.0f) * 10.0f - 5.0f;
}

} // namespace

void GcMotionSystem::SetNudgeTarget(float x, float z, float speed)
{
    if (std::fabs(x) <= kNoDirection && std::fabs(z) <= kNoDirection) {
        mMS_Flags &= ~kNudge;
    } else {
        mNudgeTarget = {x, 5.0f * speed, z};
        mMS_Flags |= kNudge;
    }
    if (!IsMainCharacter()) {
        const float rx = RandomTumble();
        const float ry = RandomTumble();
        SetRollAngle(rx, ry, RandomTumble());
    }
}

void GcMotionSystem::ChaseRuk(float speed)
{
    if (std::fabs(speed) > kNoDirection) {
        mMS_Flags |= kNudge | kChaseRuk;
        mNudgeTarget.mY = speed;
    } else {
        mMS_Flags &= ~(kNudge | kChaseRuk);
    }
}

void GcMotionSystem::SetConvergeModel(McIdentifier character)
{
    const GcCharacter* target = RegisteredCharacter(character);
    if (!target || !target->mMoveInterpreter)
        return;
    mConvergeTarget = target->mMoveInterpreter->mPosition;
    mConvergeAngle = target->mMoveInterpreter->mEulerAngles.mY * 57.29578f;
    mConvergeTimer = 0.0;
    mMS_Flags |= kConverged;
}

bool GcMotionSystem::NudgeTowardTarget()
{
    if (!(mMS_Flags & kNudge))
        return false;
    McPoint3d target(mNudgeTarget.mX, 0.0f, mNudgeTarget.mZ);
    if (mMS_Flags & kChaseRuk) {
        // Nothing to chase while no main character is registered; the chase stays pending.
        const GcCharacter* chased = RegisteredCharacter(GcGame::MainCharacterID());
        if (!chased || !chased->mMoveInterpreter)
            return false;
        target = chased->mMoveInterpreter->mPosition;
        target.mY = 0.0f;
    }
    const McPoint3d offset = target - McPoint3d(mNewLoc.mX, 0.0f, mNewLoc.mZ);
    McVector direction(offset.mX, offset.mY, offset.mZ);
    if (double(MrDotProduct(direction, direction)) < 4.0)
        RaiseEvent(kNearTarget, CreateVariant(mObjID.mIdentifier));
    // The speed is read after the script had its say.
    const McVector push = direction.Normalize(kNoDirection) * mNudgeTarget.mY;
    bool changed = false;
    // A component short of the push, or running away from the target, becomes the push.
    const auto steer = [&changed](float& v, float p) {
        if (p > 0.0f ? v < p : v > p) {
            v = p;
            changed = true;
        }
    };
    steer(mNewVelocity.mX, push.mX);
    steer(mNewVelocity.mZ, push.mZ);
    if (IsMainCharacter())
        mNewVelocity.mY = 5.0f;
    return changed;
}

bool GcMotionSystem::IsObjMoving(float threshold) const
{
    if (!(mMS_Flags & kNudge) || IsMainCharacter())
        return true;
    const double dx = double(mNewLoc.mX) - double(mObjLoc.mX);
    const double dy = double(mNewLoc.mY) - double(mObjLoc.mY);
    const double dz = double(mNewLoc.mZ) - double(mObjLoc.mZ);
    if (!(dx * dx + dy * dy + dz * dz < 0.01))
        return true;
    const McVector& v = mNewVelocity;
    return !(std::fabs(v.mX) < threshold && std::fabs(v.mY) < threshold && std::fabs(v.mZ) < threshold);
}
