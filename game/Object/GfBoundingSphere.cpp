/*
 * Builds a sphere from a radius or a box and tests it against a cylinder, a point and a segment.
 * Each test returns whether the two met and writes the type only on contact. The cylinder test
 * compares old heights with current ones to tell a top or bottom contact from a front one, so both
 * sets must be up to date.
 */
#include "Object/GfBoundingSphere.h"

#include "Object/GfBoundingCylinder.h"

#include <cmath>

MR_DEFINE_TYPE_INFO(GcBoundingSphere, GcCollisionObject)

GcBoundingSphere::GcBoundingSphere(float radius, const McPoint3d& centre)
{
    mRadius = radius;
    mDiameter = 2.0f * radius;
    mRadiusSquared = radius * radius;
    mCenter = mTransCenter = mOldCenter = centre;
    mTop = mTransTop = mOldTop = centre.mY + radius;
    mBottom = mTransBottom = mOldBottom = centre.mY - radius;
}

GcBoundingSphere::GcBoundingSphere(const McPoint3d& min, const McPoint3d& max) : GcCollisionObject(min, max)
{
    mDiameter = 2.0f * mRadius;
    mRadiusSquared = mRadius * mRadius;
}

bool GcBoundingSphere::CollisionWith(GcBoundingCylinder* cylinder, _GcCollisionType& type)
{
    if (mTransTop < cylinder->mTransBottom || mTransBottom > cylinder->mTransTop)
        return false;
    if (!(mRadius + cylinder->mRadius > MrDistanceBetweenPoints(mTransCenter, cylinder->mTransCenter, true)))
        return false;
    // An old top of 1.9 under a cylinder bottom of 2.0, then a top of 2.1 over the same bottom, is
    // a top contact.
    if (mCenterWasInternal || mStepUp ||
        (mTransTop > cylinder->mTransBottom && mOldTop < cylinder->mOldBottom))
        type = kTopCollision;
    else if (mTransBottom < cylinder->mTransTop && mOldBottom > cylinder->mOldTop)
        type = kBottomCollision;
    else
        type = kFrontCollision;
    return true;
}

bool GcBoundingSphere::CollisionWith(const McPoint3d& point, _GcCollisionType& type)
{
    if (MrDistanceBetweenPoints(mTransCenter, point, false) > mRadius)
        return false;
    type = kPointCollision;
    return true;
}

bool GcBoundingSphere::CollisionWith(const McPoint3d& end, const McPoint3d& start, _GcCollisionType& type,
                                     McPoint3d* hitPoint)
{
    const McPoint3d v = end - start;
    const float len = std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
    const McPoint3d k = mTransCenter - start;
    // Distance along the segment to the point nearest the centre. A zero length makes it
    // meaningless, so the code below does not use it for such segments.
    const float t = (k.mX * v.mX + k.mY * v.mY + k.mZ * v.mZ) / len;
    const McPoint3d dir = len <= 1e-5f ? McPoint3d(0.0f, 0.0f, 1.0f) : v / len;
    if (MrDistanceBetweenPoints(end, mTransCenter, false) < mRadius) {
        // A point that ends where it started, inside, is hit where it stands.
        if (hitPoint)
            *hitPoint = len <= 1e-5f ? end : start + dir * (t - mRadius);
        type = kPointCollision;
        return true;
    }
    if (std::fabs(v.mX) <= 1e-5f && std::fabs(v.mY) <= 1e-5f && std::fabs(v.mZ) <= 1e-5f)
        return false;
    // An end inside the sphere was handled above, so a path that starts inside and heads away from
    // the centre to a point outside misses.
    if (t > len || t < 0.0f)
        return false;
    if (MrDistanceBetweenPoints(start + dir * t, mTransCenter, false) > mRadius)
        return false;
    // One radius before the nearest point: t 5 and radius 2 give 3 along the path.
    if (hitPoint)
        *hitPoint = start + dir * (t - mRadius);
    type = kPointCollision;
    return true;
}
