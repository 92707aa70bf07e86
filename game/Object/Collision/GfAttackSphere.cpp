/*
 * Moves a sphere with its bone and tests it against other collision volumes. Transform has to run
 * before the volume tests, since it turns the bone-relative centre into the world centre they
 * compare; CastRay reads the bone matrix directly instead. The dispatching CollisionWith picks an
 * overload from the other object's run-time type, and most overloads check mActive before handing
 * over to the base sphere or the other volume.
 */
#include "Object/Collision/GfAttackSphere.h"

#include "Object/Collision/GfBoundingCylinder.h"
#include "Object/Collision/GfBoundingPoly.h"

#include <cmath>

MR_DEFINE_TYPE_INFO(GcAttackSphere, GcBoundingSphere)

namespace {

McPoint3d Normalised(const McPoint3d& v)
{
    const float length = std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
    return length > 1e-5f ? v / length : McPoint3d(0.0f, 0.0f, 1.0f);
}

} // namespace

GcAttackSphere::GcAttackSphere(const McPoint3d& centre, float radius, MtULong boneIndex, McIdentifier boneID,
                               const McFastMatrix* boneMatrix)
    : GcBoundingSphere(radius, centre), mBoneIndex(boneIndex), mBoneMatrix(boneMatrix), mBoneID(boneID)
{
}

void GcAttackSphere::Transform(McFastMatrix*)
{
    if (!mBoneMatrix)
        return;
    const McPoint3d p = GrMapPoint(mCenter, *mBoneMatrix);
    // The last placement is kept as the old one before being overwritten, so a second call in the
    // same frame loses the previous frame's position.
    mOldCenter = mTransCenter;
    mOldTop = mTransTop;
    mOldBottom = mTransBottom;
    mTransCenter = p;
    mTransTop = p.mY + mRadius;
    mTransBottom = p.mY - mRadius;
}

bool GcAttackSphere::CastRay(const McPoint3d& start, const McPoint3d& end, McPoint3d& hit) const
{
    if (!mBoneMatrix)
        return false;
    const McPoint3d origin(mBoneMatrix->_41, mBoneMatrix->_42, mBoneMatrix->_43);
    const McPoint3d d = end - start;
    const float length = std::sqrt(d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ);
    if (MrDistanceBetweenPoints(end, origin, false) < mRadius) {
        hit = start + Normalised(d) * (length - mRadius);
        return true;
    }
    // A segment without length has no direction, and the division by length below would fail.
    if (std::fabs(d.mX) <= 1e-5f && std::fabs(d.mY) <= 1e-5f && std::fabs(d.mZ) <= 1e-5f)
        return false;
    const McPoint3d k = origin - start;
    // Distance along the segment to the point nearest the bone's origin; outside 0..length that
    // point is not on the segment.
    const float t = (k.mX * d.mX + k.mY * d.mY + k.mZ * d.mZ) / length;
    if (t > length || t < 0.0f)
        return false;
    const McPoint3d u = Normalised(d);
    if (MrDistanceBetweenPoints(start + u * t, origin, false) > mRadius)
        return false;
    // Backs off a full radius from the nearest point, not to the exact surface: with t = 10,
    // radius 2 and a miss distance of 1 the hit is at 8, while the surface is at about 8.27.
    hit = start + u * (t - mRadius);
    return true;
}

bool GcAttackSphere::CollisionWith(GcCollisionObject* other, _GcCollisionType& type)
{
    if (!other)
        return false;
    const McTypeInfo* info = other->GetTypeInfo();
    if (info->IsMember(GcBoundingCylinder::_rtti_node.mTypeId))
        return CollisionWith(static_cast<GcBoundingCylinder*>(other));
    if (info->IsMember(GcBoundingPoly::_rtti_node.mTypeId))
        return CollisionWith(static_cast<GcBoundingPoly*>(other), type);
    // Must precede the plain sphere test: an attack sphere is also a GcBoundingSphere and would
    // end in the overload that returns false.
    if (info->IsMember(GcAttackSphere::_rtti_node.mTypeId))
        return CollisionWith(static_cast<GcAttackSphere*>(other));
    if (info->IsMember(GcBoundingSphere::_rtti_node.mTypeId))
        return CollisionWith(static_cast<GcBoundingSphere*>(other));
    return false;
}

bool GcAttackSphere::CollisionWith(GcAttackSphere* other)
{
    const McPoint3d d = mTransCenter - other->mTransCenter;
    // Radii 3 and 4 give 9 + 16 = 25, so the centres must be less than 5 apart, not 7.
    return d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ < mRadiusSquared + other->mRadiusSquared;
}

bool GcAttackSphere::CollisionWith(GcBoundingPoly* poly, _GcCollisionType& type)
{
    // The cast selects the prism's overload for plain spheres.
    return mActive && poly->CollisionWith(static_cast<GcBoundingSphere*>(this), type);
}

bool GcAttackSphere::CollisionWith(GcBoundingCylinder* cylinder)
{
    _GcCollisionType dropped = kNoCollision;
    return mActive && GcBoundingSphere::CollisionWith(cylinder, dropped);
}

bool GcAttackSphere::CollisionWith(GcBoundingSphere*)
{
    return false;
}

bool GcAttackSphere::CollisionWith(GcTriggerPlane* plane, McVector direction, _GcCollisionType& type)
{
    // The qualified name reaches the base test; unqualified, this override would call itself.
    return mActive && GcBoundingSphere::CollisionWith(plane, direction, type);
}

bool GcAttackSphere::CollisionWith(const McPoint3d& point, _GcCollisionType& type)
{
    return mActive && GcBoundingSphere::CollisionWith(point, type);
}

bool GcAttackSphere::CollisionWith(const McPoint3d&, float, _GcCollisionType&)
{
    return false;
}
