/*
 * Builds the plane of a quad and tells whether a point lies inside it. The constructor derives the
 * normal from the facing vector, not from the corners, so the two must agree.
 */
#include "Object/GfTriggerPlane.h"

#include <algorithm>
#include <cmath>

namespace {

McPoint3d Unit(const McPoint3d& v)
{
    const float length = std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
    if (length <= 0.00001f)
        return McPoint3d(0.0f, 0.0f, 1.0f);
    return v / length;
}

float Dot(const McPoint3d& a, const McPoint3d& b)
{
    return a.mX * b.mX + a.mY * b.mY + a.mZ * b.mZ;
}

} // namespace

GcTriggerPlane::GcTriggerPlane(const McPoint3d& c0, const McPoint3d& c1, const McPoint3d& c2,
                               const McPoint3d& c3, const McVector& facing)
    : mCorners{c0, c1, c2, c3}
{
    mTopY = std::max({c0.mY, c1.mY, c2.mY, c3.mY});
    mBottomY = std::min({c0.mY, c1.mY, c2.mY, c3.mY});
    const McPoint3d n = Unit(McPoint3d(facing.mX, facing.mY, facing.mZ));
    mNormal = McVector(n.mX, n.mY, n.mZ);
    // Makes normal · p + mDistance zero on the plane: normal (0, 0, 1) through z = 5 gives -5.
    mDistance = -Dot(n, c0);
}

bool GcTriggerPlane::PointInTrigger(const McPoint3d& p) const
{
    McPoint3d u[4];
    for (int i = 0; i < 4; ++i)
        u[i] = Unit(mCorners[i] - p);
    float sum = 0.0f;
    // Rounding can take a dot product just past 1, where acos would return NaN; the clamp prevents
    // that.
    for (int i = 0; i < 4; ++i)
        sum += std::acos(std::clamp(Dot(u[i], u[(i + 1) % 4]), -1.0f, 1.0f));
    return std::fabs(sum - 6.2831855f) <= 0.0001f;
}
