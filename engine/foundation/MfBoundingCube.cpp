/*
 * Grows, moves and tests axis-aligned boxes held as two corners. Intersects hands the box's eight
 * corners to the other volume's IntersectsHull, so the volume passed in decides the answer.
 * Transform refits the box through GetCorners and ExtendToPoint, since a turned box no longer lies
 * along the axes.
 */
#include "foundation/MfBoundingCube.h"

#include <initializer_list>

constinit const McBoundingCube kEmptyBoundingCube;

namespace {

float DistanceSquared(const McPoint3d& a, const McPoint3d& b)
{
    const McPoint3d d = a - b;
    return d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ;
}

bool AnyStrictlyBetween(const McPoint3d* points, MtULong count, float McPoint3d::*axis, float low, float high)
{
    for (MtULong i = 0; i < count; ++i) {
        const float value = points[i].*axis;
        if (low < value && value < high) {
            return true;
        }
    }
    return false;
}

} // namespace

void McBoundingCube::ExtendToPoint(const McPoint3d& point)
{
    // The two tests stay independent because the first point of an empty box must set both bounds:
    // x = 5 is below 1e30 and above -1e30.
    for (float McPoint3d::*axis : {&McPoint3d::mX, &McPoint3d::mY, &McPoint3d::mZ}) {
        if (point.*axis < mMin.*axis) {
            mMin.*axis = point.*axis;
        }
        if (point.*axis > mMax.*axis) {
            mMax.*axis = point.*axis;
        }
    }
}

void McBoundingCube::Offset(const McPoint3d& displacement)
{
    mMin = mMin + displacement;
    mMax = mMax + displacement;
}

void McBoundingCube::Inset(const McPoint3d& amount)
{
    mMin = mMin + amount;
    mMax = mMax - amount;
}

bool McBoundingCube::ContainsPoint(const McPoint3d& point) const
{
    return mMin.mX <= point.mX && point.mX <= mMax.mX && mMin.mY <= point.mY && point.mY <= mMax.mY &&
           mMin.mZ <= point.mZ && point.mZ <= mMax.mZ;
}

bool McBoundingCube::ContainsPoint(const McPoint3d& point, float radiusSquared) const
{
    // In a box from 0 to 10 on each axis, the centre is 75 squared units from either corner, so a
    // squared radius of 1 fails there.
    return DistanceSquared(mMin, point) <= radiusSquared || DistanceSquared(mMax, point) <= radiusSquared;
}

bool McBoundingCube::IntersectsHull(const McPoint3d* points, MtULong count) const
{
    return AnyStrictlyBetween(points, count, &McPoint3d::mZ, mMin.mZ, mMax.mZ) &&
           AnyStrictlyBetween(points, count, &McPoint3d::mX, mMin.mX, mMax.mX) &&
           AnyStrictlyBetween(points, count, &McPoint3d::mY, mMin.mY, mMax.mY);
}

bool McBoundingCube::Intersects(const McBoundingGeometry<McPoint3d>& other) const
{
    McPoint3d corners[kCornerCount];
    // The answer can depend on which side asks: a box from 1 to 2 passes against one from 0 to 3,
    // while the reverse fails.
    GetCorners(corners);
    return other.IntersectsHull(corners, kCornerCount);
}

void McBoundingCube::Transform(const McMatrix& m)
{
    // The corners are taken before the box is reset to empty. Refitting can enlarge it: a unit
    // cube turned 45 degrees about z becomes about 1.414 wide in x and y.
    McPoint3d corners[kCornerCount];
    GetCorners(corners);
    MrPointXMatrix(kCornerCount, corners, corners, m);
    *this = kEmptyBoundingCube;
    for (const McPoint3d& corner : corners) {
        ExtendToPoint(corner);
    }
}

McBoundingCube& McBoundingCube::MakeBoundingCube(McBoundingCube& out) const
{
    out.mMin = mMin;
    out.mMax = mMax;
    return out;
}

void McBoundingCube::GetCorners(McPoint3d (&corners)[kCornerCount]) const
{
    corners[0] = McPoint3d(mMin.mX, mMin.mY, mMin.mZ);
    corners[1] = McPoint3d(mMax.mX, mMax.mY, mMax.mZ);
    corners[2] = McPoint3d(mMax.mX, mMax.mY, mMin.mZ);
    corners[3] = McPoint3d(mMin.mX, mMin.mY, mMax.mZ);
    corners[4] = McPoint3d(mMax.mX, mMin.mY, mMin.mZ);
    corners[5] = McPoint3d(mMax.mX, mMin.mY, mMax.mZ);
    corners[6] = McPoint3d(mMin.mX, mMax.mY, mMin.mZ);
    corners[7] = McPoint3d(mMin.mX, mMax.mY, mMax.mZ);
}
