/*
 * Tests a sphere against other volumes, points, moving points and trigger planes, and works out
 * which side of it made the contact. The tests read the placed mTrans... values, while ContactSide
 * and the plane crossing also compare them with the mOld... values, so the sphere has to be placed
 * before it is tested. The general test picks an overload by the other volume's run-time type.
 * Cylinders and spheres then get their contact type from ContactSide, while a polygon volume
 * answers for itself. mRadiusSquared and mDiameter are derived from mRadius and must be refreshed
 * whenever it changes.
 */
#include "Object/Collision/GfBoundingSphere.h"

#include "Object/Collision/GfBoundingCylinder.h"
#include "Object/Collision/GfBoundingPoly.h"
#include "Object/PhysicsGroup/GfTriggerPlane.h"
#include "foundation/MfTypeUtils.h"

#include <cmath>

MR_DEFINE_TYPE_INFO(GcBoundingSphere, GcCollisionObject)

namespace {

constexpr float kMinLength = 1e-5f;
constexpr float kRightAngle = 1.5707964f;

float Dot(const McPoint3d& a, const McPoint3d& b)
{
    return a.mX * b.mX + a.mY * b.mY + a.mZ * b.mZ;
}

float Length(const McPoint3d& v)
{
    return std::sqrt(Dot(v, v));
}

// The plane's signed distance of p.
float Side(const GcTriggerPlane& plane, const McPoint3d& p)
{
    return plane.mNormal.mX * p.mX + plane.mNormal.mY * p.mY + plane.mNormal.mZ * p.mZ + plane.mDistance;
}

} // namespace

GcBoundingSphere::GcBoundingSphere(float radius, const McPoint3d& centre)
{
    mRadius = radius;
    mDiameter = 2.0f * radius;
    mRadiusSquared = radius * radius;
    // Local, old and placed values all start equal, so a test made before the first move sees no
    // motion. Radius 2 at height 5 gives top 7 and bottom 3 in all three sets.
    mCenter = mOldCenter = mTransCenter = centre;
    mTop = mOldTop = mTransTop = centre.mY + radius;
    mBottom = mOldBottom = mTransBottom = centre.mY - radius;
}

GcBoundingSphere::GcBoundingSphere(const McPoint3d& min, const McPoint3d& max) : GcCollisionObject(min, max)
{
    mDiameter = 2.0f * mRadius;
    mRadiusSquared = mRadius * mRadius;
}

void GcBoundingSphere::Resize(const McPoint3d& min, const McPoint3d& max)
{
    GcCollisionObject::Resize(min, max);
    mDiameter = 2.0f * mRadius;
    mRadiusSquared = mRadius * mRadius;
}

void GcBoundingSphere::GetMinMaxPoints(McPoint3d& min, McPoint3d& max) const
{
    const McPoint3d r(mRadius, mRadius, mRadius);
    min = mCenter - r;
    max = mCenter + r;
}

_GcCollisionType GcBoundingSphere::ContactSide(const GcCollisionObject& other) const
{
    // A top contact needs the sphere's top to have been below the other's bottom and now to be
    // above it: a top going from 4 to 6 against a bottom resting at 5 qualifies. The comparisons
    // are strict, so volumes that already touched exactly do not qualify. Either flag decides for
    // top whatever the heights.
    if (mCenterWasInternal || mStepUp || (mTransTop > other.mTransBottom && mOldTop < other.mOldBottom))
        return kTopCollision;
    if (mTransBottom < other.mTransTop && mOldBottom > other.mOldTop)
        return kBottomCollision;
    return kFrontCollision;
}

bool GcBoundingSphere::CollisionWith(GcCollisionObject* other, _GcCollisionType& type)
{
    // The cast pointer's static type selects the overload; passing the base pointer on would call
    // this same function again.
    if (McTypeUtils<GcBoundingCylinder>::IsMember(other))
        return CollisionWith(McTypeUtils<GcBoundingCylinder>::SafeCast(other), type);
    if (McTypeUtils<GcBoundingPoly>::IsMember(other))
        return CollisionWith(McTypeUtils<GcBoundingPoly>::SafeCast(other), type);
    if (McTypeUtils<GcBoundingSphere>::IsMember(other))
        return CollisionWith(McTypeUtils<GcBoundingSphere>::SafeCast(other), type);
    return false;
}

bool GcBoundingSphere::CollisionWith(GcBoundingCylinder* cylinder, _GcCollisionType& type)
{
    if (mTransTop < cylinder->mTransBottom || mTransBottom > cylinder->mTransTop)
        return false;
    // Reaching exactly the sum of the radii is a miss, whereas height bands that merely touch pass
    // the check above.
    if (!(mRadius + cylinder->mRadius > MrDistanceBetweenPoints(mTransCenter, cylinder->mTransCenter, true)))
        return false;
    type = ContactSide(*cylinder);
    return true;
}

bool GcBoundingSphere::CollisionWith(GcBoundingPoly* poly, _GcCollisionType& type)
{
    return poly->CollisionWith(this, type);
}

bool GcBoundingSphere::CollisionWith(GcBoundingSphere* other, _GcCollisionType& type)
{
    // This call already writes kPointCollision into type on a hit, so the side has to be worked
    // out afterwards to replace it.
    if (!CollisionWith(other->mTransCenter, other->mRadius, type))
        return false;
    type = ContactSide(*other);
    return true;
}

bool GcBoundingSphere::CollisionWith(const McPoint3d& point, _GcCollisionType& type)
{
    if (Length(point - mTransCenter) > mRadius)
        return false;
    type = kPointCollision;
    return true;
}

bool GcBoundingSphere::CollisionWith(const McPoint3d& point, float radius, _GcCollisionType& type)
{
    const McPoint3d d = point - mTransCenter;
    if (!(radius * radius + mRadiusSquared > Dot(d, d)))
        return false;
    type = kPointCollision;
    return true;
}

bool GcBoundingSphere::CollisionWith(const McPoint3d& end, const McPoint3d& start, _GcCollisionType& type,
                                     McPoint3d* hitPoint)
{
    const McPoint3d v = end - start;
    const float length = Length(v);
    const bool moves = length > kMinLength;
    const McPoint3d dir = moves ? v * (1.0f / length) : McPoint3d(0.0f, 0.0f, 1.0f);
    // t is the distance along the segment to its nearest approach to the centre. With radius 1 at
    // the origin and a move from x = -5 to x = 5, t is 5 and the hit lies 4 along, at x = -1. If t
    // is less than the radius, the hit lies behind start.
    const float t = moves ? Dot(mTransCenter - start, v) / length : 0.0f;
    // A segment too short to have a direction meets the sphere at its start.
    const McPoint3d hit = moves ? start + dir * (t - mRadius) : start;
    // Must come before the range check on t: a move from x = -5 to x = -0.5 ends inside a unit
    // sphere at the origin, yet its t of 5 exceeds its length of 4.5.
    if (Length(end - mTransCenter) < mRadius) {
        if (hitPoint)
            *hitPoint = hit;
        type = kPointCollision;
        return true;
    }
    if (std::fabs(v.mX) <= kMinLength && std::fabs(v.mY) <= kMinLength && std::fabs(v.mZ) <= kMinLength)
        return false;
    if (t > length || t < 0.0f)
        return false;
    if (Length(start + dir * t - mTransCenter) > mRadius)
        return false;
    if (hitPoint)
        *hitPoint = hit;
    type = kPointCollision;
    return true;
}

bool GcBoundingSphere::CollisionWith(GcTriggerPlane* plane, McVector direction, _GcCollisionType& type)
{
    if (mTransTop < plane->mBottomY || mTransBottom > plane->mTopY)
        return false;
    const McPoint3d n(plane->mNormal.mX, plane->mNormal.mY, plane->mNormal.mZ);
    const float oldSide = Side(*plane, mOldCenter);
    const float newSide = Side(*plane, mTransCenter);
    bool inside;
    // A fast sphere can pass from clear of the plane to its far side in one step, where the
    // overlap test below could miss it; opposite signs of the two distances reveal the crossing.
    if (mCheckCrossing && std::fabs(oldSide) > mRadius &&
        ((oldSide > 0.0f && newSide < 0.0f) || (oldSide < 0.0f && newSide > 0.0f))) {
        // Coming from the positive side, f is the fraction of the step at which the surface first
        // reaches the plane: distances 3 and -1 with radius 1 give (3 - 1) / 4 = 0.5.
        const float f = oldSide > 0.0f ? (oldSide - mRadius) / (oldSide - newSide)
                                       : (newSide - mRadius) / (newSide - oldSide);
        const McPoint3d q = mOldCenter * (1.0f - f) + mTransCenter * f;
        inside = plane->PointInTrigger(plane->PointProjection(q));
    } else {
        if (std::fabs(newSide) > mRadius)
            return false;
        McPoint3d q = mTransCenter - n * newSide;
        const bool within = mTransTop < plane->mTopY && mTransBottom > plane->mBottomY;
        const bool spans = mTransTop > plane->mTopY && mTransBottom < plane->mBottomY;
        // Exactly level with a side of the band counts as within it.
        if (!within && !spans) {
            // A sphere sticking out of the band is tested at its end nearer the band. With a band
            // of 0 to 10 and a unit sphere at height 10.5, the point drops to 9.5, where the
            // centre's own height would lie outside.
            if (mTransTop > plane->mTopY)
                q.mY = mTransBottom;
            else if (mTransBottom < plane->mBottomY)
                q.mY = mTransTop;
        }
        inside = plane->PointInTrigger(q);
    }
    if (!inside)
        return false;
    const float length =
        std::sqrt(direction.mX * direction.mX + direction.mY * direction.mY + direction.mZ * direction.mZ);
    // A direction too short to normalise falls back to +Z, which avoids dividing by zero.
    const McPoint3d f = length <= kMinLength
                            ? McPoint3d(0.0f, 0.0f, 1.0f)
                            : McPoint3d(direction.mX / length, direction.mY / length, direction.mZ / length);
    type = std::acos(Dot(f, n)) <= kRightAngle ? kHitBackPlaneCollision : kHitFrontPlaneCollision;
    return true;
}

void GcBoundingSphere::Render()
{
    const McPoint3d r(mRadius, mRadius, mRadius);
    const McAutoRefPtr<GcBoundingPoly> box = new GcBoundingPoly(mTransCenter - r, mTransCenter + r);
    box->Render();
}
