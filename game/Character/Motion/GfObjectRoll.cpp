// The roll step of a ball-like actor: friction, the push down the slope under it (turned upward
// bit by bit while it lies stuck), a pending push toward a target, the visible spin by the
// distance rolled, and a bounce off or a stop against the nearest thing on the step's path.
#include "Character/Motion/GfMotionSystem.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "foundation/MfPlane.h"
#include "foundation/MfTunedSteps.h"
#include "script/osi/MfOSIBinding.h"

#include <cmath>

namespace {

constexpr MtUInt8 kHardStopEvent = 15;
constexpr MtUInt8 kBounceEvent = 17;
constexpr float kNoDirection = 0.00001f;
constexpr float kDegreesPerRadian = 57.29578f;

McVector Unit(float x, float y, float z)
{
    return McVector(x, y, z).Normalize(kNoDirection);
}

// One fold back into -180 to 180 a step is enough while the rates stay within 180.
void Wrap(float& angle)
{
    if (angle < -180.0)
        angle += 360.0f;
}
void WrapDown(float& angle)
{
    if (angle > 180.0)
        angle -= 360.0f;
}

} // namespace

bool GcMotionSystem::DoObjectRoll(double dt)
{
    mMS2_Flags &= ~kRollEndedOnObstacle;
    bool rolling = false;
    const McPoint3d bottom(mNewLoc.mX, mNewLoc.mY - float(1.25 * mRollRadius), mNewLoc.mZ);
    const GtRayResult below = GcOctreeDirector::CastRay(mNewLoc, bottom);
    McAutoRefPtr<GcPolyList> hits = below.mPolys;
    const McPoint3d& ground = below.mHit;
    // The friction, the slope's push and the stuck test were tuned per pass of the fixed step;
    // a step of any other length acts as that many tuned passes would, so the ball rolls as fast
    // at any frame rate. A step of no time (the game paused) changes nothing.
    const double passes = dt / kTunedStep;
    const double tunedFriction = ((0.625 * kTunedStep + 0.0125) * mFriction) / kTunedStep;
    const double friction =
        dt > 0.0 ? std::copysign(std::pow(std::fabs(tunedFriction), passes), tunedFriction) : 1.0;
    // A velocity the ground stopped in this pass builds up over its last tuned pass only, as it
    // would had the ground stopped it at each of them; one that goes on gathers every pass's push,
    // each braked by the friction of the passes after it.
    const bool stopped = mNewVelocity.mX == 0.0f && mNewVelocity.mY == 0.0f && mNewVelocity.mZ == 0.0f;
    const double gathered = tunedFriction == 1.0 ? passes : (1.0 - friction) / (1.0 - tunedFriction);
    const float pushes = stopped ? 1.0f : float(gathered);
    const float upPushes = stopped ? 1.0f : float(passes);
    mNewVelocity.mX *= float(friction);
    mNewVelocity.mZ *= float(friction);
    if (hits) {
        const McVector n = hits->mFirst->mPoly.mNormal;
        if (!(std::fabs(n.mX) <= 0.001f && std::fabs(n.mZ) <= 0.001f)) {
            // From above the downhill side of the ground point back down: the hit lies downhill.
            const McPoint3d start(mNewLoc.mX + float(2.0 * n.mX), mNewLoc.mY + float(2.0 * n.mY),
                                  mNewLoc.mZ + float(2.0 * n.mZ));
            const GtRayResult downhill = GcOctreeDirector::CastRay(start, bottom);
            hits = downhill.mPolys;
            const McPoint3d& slope = downhill.mHit;
            if (hits && !(std::fabs(slope.mY - ground.mY) <= kNoDirection)) {
                const McVector d = Unit(slope.mX - ground.mX, slope.mY - ground.mY, slope.mZ - ground.mZ);
                const McPoint3d moved = mObjLoc - lastRollLoc;
                lastRollLoc = mObjLoc;
                if ((std::fabs(moved.mX) + std::fabs(moved.mY)) + std::fabs(moved.mZ) > 0.001 * passes)
                    mRollStuckValue = -1.8f;
                else if (mRollStuckValue < 0.5)
                    mRollStuckValue += float(0.2 * passes);
                McVector push(d.mX * float(300.0 * kTunedStep), d.mY * float(180.0 * kTunedStep),
                              d.mZ * float(300.0 * kTunedStep));
                if (push.mY < mRollStuckValue)
                    push.mY = mRollStuckValue;
                push = (push + mLastRollVector) * 0.5f;
                mLastRollVector = push;
                mNewVelocity =
                    mNewVelocity + McVector(push.mX * pushes, push.mY * upPushes, push.mZ * pushes);
                mMS2_Flags |= kRollEndedOnObstacle;
                rolling = true;
            }
        }
    }

    if (mMS_Flags & kNudge)
        rolling = NudgeTowardTarget();
    const McPoint3d d = mNewLoc - mObjLoc;
    const bool moved = !(std::fabs(d.mX) <= kNoDirection) || !(std::fabs(d.mY) <= kNoDirection) ||
                       !(std::fabs(d.mZ) <= kNoDirection);
    if (moved) {
        if (!(mMS_Flags & kKeepOrientation)) {
            // A ball of the roll radius turns by the distance rolled; without a radius the
            // rates stay as they were.
            if (mRollRadius > 0.0f) {
                if (std::fabs(d.mX) > kNoDirection)
                    mRollAngle.mZ = -kDegreesPerRadian * float(std::atan(double(d.mX) / double(mRollRadius)));
                if (std::fabs(d.mZ) > kNoDirection)
                    mRollAngle.mX = kDegreesPerRadian * float(std::atan(double(d.mZ) / double(mRollRadius)));
            }
            McPoint3d o = mOrientation + mRollAngle;
            Wrap(o.mX);
            Wrap(o.mY);
            Wrap(o.mZ);
            WrapDown(o.mX);
            WrapDown(o.mY);
            WrapDown(o.mZ);
            SetOrientation(o);
            rolling = true;
        }
        if (const GtRayResult obstacle = GcOctreeDirector::CastRay(mObjLoc, mNewLoc); obstacle.mPolys) {
            const GcPoly& poly = obstacle.mPolys->mFirst->mPoly;
            const McVector travel = Unit(mNewVelocity.mX, mNewVelocity.mY, mNewVelocity.mZ);
            const McVector normal = Unit(poly.mNormal.mX, poly.mNormal.mY, poly.mNormal.mZ);
            const float impact = std::fabs(MrDotProduct(travel, normal));
            // The actor is set back from the hit along the obstacle's normal: by its radius after
            // a bounce, half of it after a stop.
            float setBack = mRollRadius;
            if ((mMS_Flags & kBounce) || impact < 0.2) {
                const float speed = float(std::sqrt(double(MrDotProduct(mNewVelocity, mNewVelocity))));
                if (mMS_Flags & kBounceReport)
                    RaiseEvent(kBounceEvent, CreateVariant(mObjID.mIdentifier), CreateVariant(speed),
                               CreateVariant(mNewLoc.mX), CreateVariant(mNewLoc.mY),
                               CreateVariant(mNewLoc.mZ), CreateVariant(MtInt16(MtUInt16(poly.mMaterialID))));
                // Direction and bounce factor as the script left them, the speed from before.
                const float bounce = speed * mBounceFactor;
                mNewVelocity.Normalize(kNoDirection);
                mNewVelocity = McPlane(normal, 1.0f).VectorReflection(mNewVelocity) * bounce;
                if (mNewVelocity.mY > 0.0f)
                    mNewVelocity.mY *= 0.33f;
            } else {
                if (impact > 0.25 && double(MrDotProduct(mNewVelocity, mNewVelocity)) > 2.0)
                    RaiseEvent(kHardStopEvent, CreateVariant(mObjID.mIdentifier));
                SetVelocity(0.0f, 0.0f, 0.0f);
                SetRollAngle(0.0f, 0.0f, 0.0f);
                mMS_Flags &= ~(kRolling | kFalling);
                rolling = false;
                setBack *= 0.5f;
            }
            mNewLoc = obstacle.mHit + McPoint3d(normal.mX, normal.mY, normal.mZ) * setBack;
        }
    }

    if (IsMainCharacter())
        return true;
    return (rolling && IsObjMoving(0.2f)) || (mMS_Flags & kChaseRuk) != 0;
}
