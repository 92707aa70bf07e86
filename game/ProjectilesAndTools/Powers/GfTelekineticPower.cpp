/*
 * Carries one object along the line from the hero to the aimed point. Each step either tries to
 * pick the object up or places it again, and mHolding decides which. Picking up records the
 * object's radius and distance, the placing works from these, and pushing or pulling only changes
 * the distance for the next placing to use. The positions and targets are reached through the
 * pointers given to InitPower, which has to come first. Releasing restores gravity and resets the
 * shared state for the next hold.
 */
#include "ProjectilesAndTools/Powers/GfTelekineticPower.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"

#include <cmath>

namespace {

constexpr float kDropGravity = 98.0f;
constexpr float kCeilingProbe = 15.0f;

// Allows 0.00001 on each axis; a zero point here means that no aimed point has been recorded yet.
bool IsZero(const McPoint3d& p)
{
    return std::fabs(p.mX) <= 0.00001f && std::fabs(p.mY) <= 0.00001f && std::fabs(p.mZ) <= 0.00001f;
}

// Answers 0 for an object without a volume, which is then held right on the line and may reach the
// aimed point itself.
float VolumeRadius(const GcMoveableObj& object)
{
    const GcCollisionPhysics* physics = object.mCollisionPhysics;
    if (!physics || !physics->mSystemArray[0] || !physics->mSystemArray[0]->mCollisionObject)
        return 0.0f;
    return physics->mSystemArray[0]->mCollisionObject->mRadius;
}

} // namespace

GcMoveableObj* GcTelekineticPower::HeldObject()
{
    auto* object = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(kTelekineticObjectID));
    // An object without a mover counts as absent, so callers may use mMoveInterpreter without
    // testing it.
    return object && object->mMoveInterpreter ? object : nullptr;
}

void GcTelekineticPower::InitPower(McPoint3d* reticlePosition, McPoint3d* heroPosition,
                                   const McIdentifier* elementTarget, McIdentifier* ignoreTarget)
{
    mHolding = false;
    mReticlePosition = reticlePosition;
    mRukPosition = heroPosition;
    mElementTarget = elementTarget;
    mIgnoreTarget = ignoreTarget;
    mOldReticlePosition = kZeroPoint3d;
}

bool GcTelekineticPower::Process(double time, double step)
{
    if (!mHolding)
        PickupObject();
    else
        CalculateMove(time, step);
    return true;
}

void GcTelekineticPower::PickupObject()
{
    if (mHolding || !mElementTarget || *mElementTarget != kTelekineticObjectID || !mRukPosition)
        return;
    GcMoveableObj* object = HeldObject();
    if (!object)
        return;
    if (GcMotionSystem* motion = object->mMotionSystem) {
        // The previous gravity is not kept; ReleaseObject sets its own fixed value instead.
        motion->mLocalGravity = 0.0f;
        motion->SetMoveableFlags(false, true, true, false);
    }
    mHeldRadius = VolumeRadius(*object);
    // Starting from the present distance keeps the object from jumping nearer or farther when it
    // is first placed.
    mHeldDistance = MrDistanceBetweenPoints(*mRukPosition, object->mMoveInterpreter->mPosition, false);
    mHolding = true;
    if (mIgnoreTarget)
        *mIgnoreTarget = kTelekineticObjectID;
}

void GcTelekineticPower::ReleaseObject()
{
    if (mHolding) {
        // The object may be gone by now; the ignored target and the held distance are reset all
        // the same.
        if (GcMoveableObj* object = HeldObject(); object && object->mMotionSystem) {
            object->mMotionSystem->mLocalGravity = kDropGravity;
            object->mMotionSystem->SetMoveableFlags(true, true, true, false);
        }
        if (mIgnoreTarget)
            *mIgnoreTarget = kNoIdentifier;
        mHeldDistance = 0.0f;
        mOldReticlePosition = kZeroPoint3d;
    }
    mHolding = false;
}

void GcTelekineticPower::Deactivate()
{
    mActive = false;
    ReleaseObject();
}

void GcTelekineticPower::PushObject(float amount)
{
    if (mHolding)
        mHeldDistance += amount;
}

void GcTelekineticPower::PullObject(float amount)
{
    if (mHolding)
        mHeldDistance -= amount;
}

void GcTelekineticPower::CalculateMove(double, double)
{
    GcMoveableObj* object = HeldObject();
    if (!object) {
        // The object went away with its area: the hold ends as a drop would end it.
        ReleaseObject();
        return;
    }
    if (!mReticlePosition || !mRukPosition)
        return;
    const McPoint3d aimed = *mReticlePosition;
    const McPoint3d hero = *mRukPosition;
    if (IsZero(mOldReticlePosition))
        mOldReticlePosition = aimed;
    const McPoint3d line = aimed - hero;
    const float length = std::sqrt(line.mX * line.mX + line.mY * line.mY + line.mZ * line.mZ);
    // With the aimed point 10 away and a radius of 2, a held distance of 9 is cut to 8, while 5
    // stays. The cut is stored, so the object doesn't move out again when the aim does.
    if (length - mHeldRadius < mHeldDistance)
        mHeldDistance = length - mHeldRadius;
    else if (length == mHeldDistance)
        return;
    // Guards the division below.
    if (length == 0.0f)
        return;
    // For a hero at the origin, an aim at (10, 0, 0) and distance 8, this is (8, 0, 0), which a
    // radius of 2 then lifts to (8, 2, 0).
    McPoint3d place = hero + line * (mHeldDistance / length);
    place.mY += mHeldRadius;
    const GtRayResult ceiling =
        GcOctreeDirector::CastRay(place, place + McPoint3d(0.0f, kCeilingProbe, 0.0f));
    // With radius 2, a ceiling 1.5 above the raised place puts the object back on the line.
    if (ceiling.mPolys && ceiling.mHit.mY - place.mY < mHeldRadius)
        place.mY -= mHeldRadius;
    object->mMoveInterpreter->SetPosition(place, false);
    // The motion system is given the same place as the mover, so that the two agree.
    if (object->mMotionSystem)
        object->mMotionSystem->SetObjLoc(place);
    mOldReticlePosition = aimed;
}
