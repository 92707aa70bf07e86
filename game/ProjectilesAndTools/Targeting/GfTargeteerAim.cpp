// The aim: its rotation, the sighting point, and the way and place of the target.
#include "Object/Octree/GfOctreeDirector.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"

#include <cmath>

namespace {

// Needs a quaternion of nonzero length, since all four parts are divided by it.
McQuaternion Normalised(const McQuaternion& q)
{
    const float length = std::sqrt(q.mVector.mX * q.mVector.mX + q.mVector.mY * q.mVector.mY +
                                   q.mVector.mZ * q.mVector.mZ + q.mScalar * q.mScalar);
    return {{q.mVector.mX / length, q.mVector.mY / length, q.mVector.mZ / length}, q.mScalar / length};
}

// The turn from +z to the aim: the yaw onto the aim's level part, then the pitch up to it.
McQuaternion AimRotation(const McVector& aim)
{
    // Splitting the turn keeps the aim's frame from rolling sideways. An aim of (0, 0.6, 0.8) has
    // the level part (0, 0, 1): no yaw, then a pitch of about 37 degrees.
    McVector flat(aim.mX, 0.0f, aim.mZ);
    flat.Normalize(0.00001f);
    McQuaternion yaw, pitch;
    MrVectorsToQuaternion(kZAxis, flat, yaw);
    MrVectorsToQuaternion(flat, aim, pitch);
    // The order of the factors matters; swapping them gives a different rotation.
    return Normalised(pitch) * Normalised(yaw);
}

} // namespace

MtULong GcTargeteer::SyncQuaternionDirectionWithVector()
{
    mQuatDirection = AimRotation(*mpAimDirection);
    return kDone;
}

McPoint3d GcTargeteer::GetEffectivePosition() const
{
    // Works on a copy because the aim may be a followed vector that belongs to another object. The
    // rotation is computed afresh, as mQuatDirection can lag behind such a vector.
    McVector aim = *mpAimDirection;
    aim.Normalize(0.00001f);
    McPoint3d offset = mOffsetFromPosition;
    MrPointXQuaternion(offset, AimRotation(aim));
    return *mpPosition + offset;
}

MtULong GcTargeteer::BatchSet(const McPoint3d& position, const McVector& direction, McIdentifier owner,
                              float coneAngle, MtULong, GtTargeteerTargetSelectionModes mode, float range)
{
    // The direction has to be in place before the rotation is derived from it. Both statuses are 0
    // or 4, so OR-ing them gives 4 if either was replaced.
    MtULong status = OwnDirection(direction);
    SyncQuaternionDirectionWithVector();
    status |= OwnPosition(position);
    SetConeAngle(coneAngle);
    mObjectID = owner;
    mTargetSelectionMode = mode;
    mMaxRange = range;
    // Comes last because gathering reads the position, aim, cone, owner and range set above.
    UpdateCandidateTargets();
    return status;
}

MtULong GcTargeteer::GetVectorToTarget(McVector* out, bool normalise)
{
    GcTargetObject target;
    // In automatic mode this gathers the candidates again, ray casts included, so each call has a
    // real cost and may find another target than the last.
    if (GetTarget(&target) == kNoTarget) {
        *out = *mpAimDirection;
        return kNoTarget;
    }
    const McPoint3d way = target.GetTargetCollisionCenter() - GetEffectivePosition();
    McVector vector(way.mX, way.mY, way.mZ);
    if (normalise)
        vector.Normalize(0.00001f);
    *out = vector;
    return kDone;
}

// The status is dropped: without a target this is the x part of the stored aim, not normalised.
// Reading x, y and z separately repeats the whole search three times.
float GcTargeteer::GetVectorXToTarget()
{
    McVector way;
    GetVectorToTarget(&way, true);
    return way.mX;
}

float GcTargeteer::GetVectorYToTarget()
{
    McVector way;
    GetVectorToTarget(&way, true);
    return way.mY;
}

float GcTargeteer::GetVectorZToTarget()
{
    McVector way;
    GetVectorToTarget(&way, true);
    return way.mZ;
}

MtULong GcTargeteer::GetTargetPosition(McPoint3d* out)
{
    GcTargetObject target;
    if (GetTarget(&target) == kDone) {
        *out = target.GetTargetCollisionCenter();
        return kDone;
    }
    // The aim is used at its stored length, so the range is exact for a unit vector: from (1, 0,
    // 0) along (0, 0, 1) with range 100 the end is (1, 0, 100).
    const McVector& aim = *mpAimDirection;
    const McPoint3d end = *mpPosition + McPoint3d(aim.mX, aim.mY, aim.mZ) * mMaxRange;
    // The ray starts at the stored position, not the sighting point, and its hit counts only when
    // mPolys is set.
    const GtRayResult wall = GcOctreeDirector::CastRay(*mpPosition, end);
    *out = wall.mPolys ? wall.mHit : end;
    return kNoTarget;
}

// Also drops the status, so a caller cannot tell a target's centre from the fallback point on the
// aim line.
float GcTargeteer::GetTargetPositionX()
{
    McPoint3d at;
    GetTargetPosition(&at);
    return at.mX;
}

float GcTargeteer::GetTargetPositionY()
{
    McPoint3d at;
    GetTargetPosition(&at);
    return at.mY;
}

float GcTargeteer::GetTargetPositionZ()
{
    McPoint3d at;
    GetTargetPosition(&at);
    return at.mZ;
}
