/*
 * Builds a plane from three points and answers projections, reflections and ray hits from the
 * signed value n . p + d.
 */
#include "foundation/MfPlane.h"

#include <cmath>

namespace {

constexpr float kTolerance = 0.00001f;

McVector ToVector(const McPoint3d& p)
{
    return {p.mX, p.mY, p.mZ};
}

} // namespace

McPlane::McPlane(const McPoint3d& p1, const McPoint3d& p2, const McPoint3d& p3)
{
    const McPoint3d u = p1 - p2;
    const McPoint3d v = p3 - p2;
    MrCrossProduct(ToVector(v), ToVector(u), mNormal);
    const float length = float(std::sqrt(double(MrDotProduct(mNormal, mNormal))));
    // A length near 0 means the points span no plane, and dividing by it would give huge or
    // infinite components.
    if (length > kTolerance) {
        MrMultiply(mNormal, 1.0f / length, mNormal);
    } else {
        mNormal = kZAxis;
    }
    mDistance = -MrDotProduct(mNormal, ToVector(p1));
}

McPoint3d McPlane::PointProjection(const McPoint3d& p) const
{
    // Dividing by n . n cancels the normal's length: with n = (0, 2, 0), d = -4 and p = (0, 5, 0),
    // k is 6 / 4 = 1.5 and the foot has y = 2.
    const float k = (MrDotProduct(mNormal, ToVector(p)) + mDistance) / MrDotProduct(mNormal, mNormal);
    return {p.mX - k * mNormal.mX, p.mY - k * mNormal.mY, p.mZ - k * mNormal.mZ};
}

McVector McPlane::VectorReflection(const McVector& v) const
{
    // Nothing divides by n . n here, so the mirror image is exact only for a unit normal.
    const float k = MrDotProduct(mNormal, v);
    return v + (mNormal + mNormal) * -k;
}

bool McPlane::LineIntersect(const McPoint3d& origin, const McVector& direction, McPoint3d& hit, float* t,
                            McVector* reflected) const
{
    const float facing = MrDotProduct(mNormal, direction);
    // Written as a negation so that a NaN is refused too, along with rays that run parallel to the
    // plane or away from its front.
    if (!(facing < -kTolerance)) {
        return false;
    }
    const float dist = MrDotProduct(mNormal, ToVector(origin)) + mDistance;
    // An origin on the plane is a hit at s = 0, whatever limit t holds.
    if (std::fabs(dist) <= kTolerance) {
        hit = origin;
        if (t) {
            *t = 0.0f;
        }
    } else if (dist > 0.0f) {
        const float s = -dist / facing;
        if (t && !(s < *t + kTolerance)) {
            return false;
        }
        const McVector step = direction * s;
        hit = McPoint3d(step.mX + origin.mX, step.mY + origin.mY, step.mZ + origin.mZ);
        if (t) {
            *t = s;
        }
    } else {
        return false;
    }
    if (reflected) {
        *reflected = (mNormal + mNormal) * -facing + direction;
    }
    return true;
}
