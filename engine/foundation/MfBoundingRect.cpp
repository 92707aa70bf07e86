/*
 * Keeps a 2D box as its minimum and maximum corners, growing it point by point from the empty
 * state. Intersects passes four corners to the other volume and returns that volume's verdict. The
 * rectangle's own IntersectsHull accepts everything, so asking one rectangle about another answers
 * true wherever they lie.
 */
#include "foundation/MfBoundingRect.h"

constinit const McBoundingRect kEmptyBoundingRect;

namespace {

float DistanceSquared(const McPoint2d& a, const McPoint2d& b)
{
    const float dx = a.mX - b.mX;
    const float dy = a.mY - b.mY;
    return dx * dx + dy * dy;
}

} // namespace

void McBoundingRect::ExtendToPoint(const McPoint2d& point)
{
    // Both bounds are tested for each axis, since the first point added to an empty rectangle must
    // replace both.
    if (point.mX < mMin.mX) {
        mMin.mX = point.mX;
    }
    if (point.mX > mMax.mX) {
        mMax.mX = point.mX;
    }
    if (point.mY < mMin.mY) {
        mMin.mY = point.mY;
    }
    if (point.mY > mMax.mY) {
        mMax.mY = point.mY;
    }
}

void McBoundingRect::Offset(const McPoint2d& displacement)
{
    mMin = McPoint2d(mMin.mX + displacement.mX, mMin.mY + displacement.mY);
    mMax = McPoint2d(mMax.mX + displacement.mX, mMax.mY + displacement.mY);
}

void McBoundingRect::Inset(const McPoint2d& amount)
{
    // The amount comes off each side, so a width of 10 inset by 2 becomes 6; a negative amount
    // grows the rectangle.
    mMin = McPoint2d(mMin.mX + amount.mX, mMin.mY + amount.mY);
    mMax = McPoint2d(mMax.mX - amount.mX, mMax.mY - amount.mY);
}

bool McBoundingRect::ContainsPoint(const McPoint2d& point) const
{
    return mMin.mX <= point.mX && point.mX <= mMax.mX && mMin.mY <= point.mY && point.mY <= mMax.mY;
}

bool McBoundingRect::ContainsPoint(const McPoint2d& point, float radiusSquared) const
{
    return DistanceSquared(mMin, point) <= radiusSquared || DistanceSquared(mMax, point) <= radiusSquared;
}

bool McBoundingRect::IntersectsHull(const McPoint2d*, MtULong) const
{
    // The points are not read, so a null pointer or a zero count makes no difference.
    return true;
}

bool McBoundingRect::Intersects(const McBoundingGeometry<McPoint2d>& other) const
{
    const McPoint2d corners[kCornerCount] = {
        {mMin.mX, mMin.mY}, {mMax.mX, mMax.mY}, {mMax.mX, mMin.mY}, {mMin.mX, mMax.mY}};
    return other.IntersectsHull(corners, kCornerCount);
}

McBoundingRect& McBoundingRect::MakeBoundingRect(McBoundingRect& out) const
{
    out.mMin = mMin;
    out.mMax = mMax;
    return out;
}
