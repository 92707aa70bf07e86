/*
 * Maintains spheres that store both radius and squared radius, so point tests need no square root
 * while sums of radii have the plain value at hand. Each method that changes one must update the
 * other. Shrinking or scaling to nothing yields kEmptyBoundingSphere, and MrMakeUnionSphere passes
 * over empty inputs.
 */
#include "foundation/MfBoundingSphere.h"

#include "foundation/MfBoundingCube.h"

#include <algorithm>
#include <cmath>

constinit const McBoundingSphere kEmptyBoundingSphere;

namespace {

constexpr float kTolerance = 0.00001f;

float Sqrt(float x)
{
    return float(std::sqrt(double(x)));
}

float DistanceSquared(const McPoint3d& a, const McPoint3d& b)
{
    const McPoint3d d = a - b;
    return d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ;
}

float RowLengthSquared(const McMatrix& m, int row)
{
    return m[row][0] * m[row][0] + m[row][1] * m[row][1] + m[row][2] * m[row][2];
}

bool IsEmptyRadius(float radiusSquared)
{
    // The tolerance applies to the squared radius, so a radius up to about 0.00316 counts as empty
    // in a union.
    return radiusSquared < 0.0f || std::fabs(radiusSquared) <= kTolerance;
}

} // namespace

// The squared radius must not be negative, or mRadius becomes NaN.
McBoundingSphere::McBoundingSphere(const McPoint3d& origin, float radiusSquared)
    : mOrigin(origin), mRadiusSquared(radiusSquared), mRadius(Sqrt(radiusSquared))
{
}

void McBoundingSphere::ExtendToPoint(const McPoint3d& point)
{
    // The origin stays fixed even for an empty sphere, which therefore grows from its origin
    // instead of jumping to the first point.
    const float d2 = DistanceSquared(point, mOrigin);
    if (d2 > mRadiusSquared) {
        mRadiusSquared = d2;
        mRadius = Sqrt(d2);
    }
}

void McBoundingSphere::Offset(const McPoint3d& displacement)
{
    mOrigin = mOrigin + displacement;
}

void McBoundingSphere::Inset(const McPoint3d&) {}

void McBoundingSphere::Inset(float amount)
{
    mRadius -= amount;
    // The sign is checked before squaring, because a radius of -1 would square to 1 and look like
    // a filled sphere.
    if (mRadius > 0.0f) {
        mRadiusSquared = mRadius * mRadius;
    } else {
        *this = kEmptyBoundingSphere;
    }
}

bool McBoundingSphere::ContainsPoint(const McPoint3d& point) const
{
    return DistanceSquared(point, mOrigin) <= mRadiusSquared;
}

bool McBoundingSphere::ContainsPoint(const McPoint3d& point, float radiusSquared) const
{
    // Radii must be added unsquared: squared radii 9 and 16 reach 3 + 4 = 7, whereas the root of
    // their sum is only 5.
    return MrDistanceBetweenPoints(mOrigin, point, false) <= mRadius + Sqrt(radiusSquared);
}

bool McBoundingSphere::IntersectsHull(const McPoint3d*, MtULong) const
{
    return true;
}

bool McBoundingSphere::Intersects(const McBoundingGeometry<McPoint3d>& other) const
{
    // An empty sphere is tested as a bare point, through the other volume's overload without a
    // radius.
    if (mRadiusSquared > 0.0f) {
        return other.ContainsPoint(mOrigin, mRadiusSquared);
    }
    return other.ContainsPoint(mOrigin);
}

void McBoundingSphere::Transform(const McMatrix& m)
{
    // Comparing squared lengths leaves a single root to take: rows of length 1, 2 and 3 give 9,
    // and the radius is scaled by 3.
    const float longest =
        std::max(std::max(RowLengthSquared(m, 0), RowLengthSquared(m, 1)), RowLengthSquared(m, 2));
    mRadius *= Sqrt(longest);
    if (mRadius <= 0.0f) {
        *this = kEmptyBoundingSphere;
        return;
    }
    mRadiusSquared = mRadius * mRadius;
    MrPointXMatrix(mOrigin, m);
}

McBoundingCube& McBoundingSphere::MakeBoundingCube(McBoundingCube& out) const
{
    out = kEmptyBoundingCube;
    // An empty sphere gives an empty box, not a box of zero size at its origin.
    if (mRadiusSquared > 0.0f) {
        const McPoint3d extent(mRadius, mRadius, mRadius);
        out.mMin = mOrigin - extent;
        out.mMax = mOrigin + extent;
    }
    return out;
}

McBoundingSphere& MrMakeUnionSphere(const McBoundingSphere& a, const McBoundingSphere& b,
                                    McBoundingSphere& out)
{
    if (IsEmptyRadius(a.mRadiusSquared)) {
        out = b;
        return out;
    }
    if (IsEmptyRadius(b.mRadiusSquared)) {
        out = a;
        return out;
    }
    // Handling coinciding origins here also keeps the division by dist below away from zero.
    if (MrNearEqual(a.mOrigin, b.mOrigin, kTolerance)) {
        out.mOrigin = a.mOrigin;
        out.mRadiusSquared = std::max(a.mRadiusSquared, b.mRadiusSquared);
        out.mRadius = std::max(a.mRadius, b.mRadius);
        return out;
    }
    const McPoint3d d = b.mOrigin - a.mOrigin;
    const float dist = Sqrt(d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ);
    const float reachOfB = dist + b.mRadius;
    // b lies inside a when its far side, seen from a's origin, stays within a's radius: distance 2
    // plus radius 1 fits in radius 5.
    if (reachOfB < a.mRadius || std::fabs(a.mRadius - reachOfB) <= kTolerance) {
        out = a;
        return out;
    }
    const float reachOfA = dist + a.mRadius;
    if (reachOfA < b.mRadius || std::fabs(b.mRadius - reachOfA) <= kTolerance) {
        out = b;
        return out;
    }
    // The midpoint of the two far ends.
    const McPoint3d u = d * (1.0f / dist);
    const McPoint3d farEndOfB = u * b.mRadius + b.mOrigin;
    const McPoint3d farEndOfA = u * -a.mRadius + a.mOrigin;
    // Radii 1 and 2 at x = 0 and x = 4 have far ends -1 and 6, giving radius 3.5 around 2.5.
    // Everything read from a and b is computed before out is written, since out may be either.
    const float radius = (a.mRadius + b.mRadius + dist) * 0.5f;
    out.mOrigin = (farEndOfB + farEndOfA) * 0.5f;
    out.mRadius = radius;
    out.mRadiusSquared = radius * radius;
    return out;
}
