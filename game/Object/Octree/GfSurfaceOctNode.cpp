#include "Object/Octree/GfSurfaceOctNode.h"

#include "Object/Octree/GfPointAxis.h"

namespace {

McPoint3d Centre(const McPoint3d& min, const McPoint3d& max)
{
    return McPoint3d(min.mX + max.mX, min.mY + max.mY, min.mZ + max.mZ) * 0.5f;
}

} // namespace

GcSurfaceOctNode::GcSurfaceOctNode(GcPolyList* list, const McPoint3d& min, const McPoint3d& max)
    : mPolyList(list), mMin(min), mMax(max)
{
}

_GcPlaneClass GcSurfaceOctNode::TestPoly(const GcPolyNC& poly, int axis) const
{
    const float centre = GrAxis(Centre(mMin, mMax), axis);
    int behind = 0;
    int front = 0;
    for (const McPoint3d& corner : poly.mPoints) {
        // The plane through the centre with its unit normal toward the lower half; the band
        // [0, 1e-5] on the lower side counts as lying on it.
        const float distance = centre - GrAxis(corner, axis);
        if (distance < 0.0f)
            ++behind;
        else if (distance > 1e-5f)
            ++front;
    }
    if (behind == 3)
        return kBehindPlane;
    if (front == 3)
        return kInFrontOfPlane;
    return kSpanningPlane;
}

void GcSurfaceOctNode::TestPolyAgainstPlanes(GcPolyNC* poly, bool octants[8], MtInt16& count) const
{
    count = 0;
    // Octant value of each axis: x 1, z 2, y 4; in front of a plane is its lower half (value set).
    const _GcPlaneClass x = TestPoly(*poly, 0);
    const _GcPlaneClass z = TestPoly(*poly, 2);
    const _GcPlaneClass y = TestPoly(*poly, 1);
    auto agrees = [](_GcPlaneClass c, bool lower) {
        return c == kSpanningPlane || (c == kInFrontOfPlane) == lower;
    };
    for (int o = 0; o < 8; ++o) {
        if (agrees(x, o & 1) && agrees(z, o & 2) && agrees(y, o & 4)) {
            octants[o] = true;
            ++count;
        }
    }
    if (count == 1)
        poly->mFirst = true;
}

void GcSurfaceOctNode::FindMinMax(MtUInt16 octant, McPoint3d& min, McPoint3d& max) const
{
    if (octant > 7) {
        min = mMin;
        max = mMax;
        return;
    }
    const McPoint3d c = Centre(mMin, mMax);
    min = McPoint3d((octant & 1) ? mMin.mX : c.mX, (octant & 4) ? mMin.mY : c.mY,
                    (octant & 2) ? mMin.mZ : c.mZ);
    max = McPoint3d((octant & 1) ? c.mX : mMax.mX, (octant & 4) ? c.mY : mMax.mY,
                    (octant & 2) ? c.mZ : mMax.mZ);
}

void GcSurfaceOctNode::CreateAdjacencies(const GcSurfaceOctNode* parent)
{
    if (mOctant < 0)
        return;
    mAdjacent = std::make_unique<Neighbours>();
    auto inherited = [parent](_GeOctantSides side) {
        return parent->mAdjacent ? (*parent->mAdjacent)[side] : nullptr;
    };
    auto sibling = [parent](int octant) { return parent->mChildren[octant].get(); };
    Neighbours& table = *mAdjacent;
    const int o = mOctant;
    // Per axis: the face toward the other half of the parent meets the sibling across it.
    const struct {
        int bit;
        _GeOctantSides max;
        _GeOctantSides min;
    } axes[] = {{1, kMaxXSide, kMinXSide}, {4, kMaxYSide, kMinYSide}, {2, kMaxZSide, kMinZSide}};
    for (const auto& axis : axes) {
        if (o & axis.bit) {
            table[axis.max] = sibling(o - axis.bit);
            table[axis.min] = inherited(axis.min);
        } else {
            table[axis.max] = inherited(axis.max);
            table[axis.min] = sibling(o + axis.bit);
        }
    }
}
