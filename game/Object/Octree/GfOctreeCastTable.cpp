#include "Object/Octree/GfOctreeCastTable.h"

#include "Object/Octree/GfOctNodeView.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

using namespace GcOctreeImageLayout;

namespace {

bool SameBox(const GcOctreeCastTable::Node& node, const McPoint3d& min, const McPoint3d& max)
{
    return node.mMin.mX == min.mX && node.mMin.mY == min.mY && node.mMin.mZ == min.mZ &&
           node.mMax.mX == max.mX && node.mMax.mY == max.mY && node.mMax.mZ == max.mZ;
}

bool Between(const McPoint3d& min, const McPoint3d& c, const McPoint3d& max)
{
    return min.mX <= c.mX && c.mX <= max.mX && min.mY <= c.mY && c.mY <= max.mY && min.mZ <= c.mZ &&
           c.mZ <= max.mZ;
}

} // namespace

GcOctreeCastTable::GcOctreeCastTable(const MtUInt8* image, MtULong root, const McPoint3d& shift)
{
    std::unordered_map<MtULong, MtULong> index{{root, 0}};
    std::vector<MtULong> offsets{root};
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const GcOctNodeView view(image, offsets[i], shift);
        for (int o = 0; o < 8; ++o)
            if (const MtULong child = view.Child(o)) {
                index.emplace(child, MtULong(offsets.size()));
                offsets.push_back(child);
            }
    }
    mNodes.resize(offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const GcOctNodeView view(image, offsets[i], shift);
        Node& node = mNodes[i];
        node.mMin = view.Min();
        node.mMax = view.Max();
        node.mOffset = offsets[i];
        node.mIsLeaf = view.IsLeaf();
        for (int o = 0; o < 8; ++o) {
            const MtULong child = view.Child(o);
            node.mChildren[o] = child ? index.at(child) : kNone;
        }
        for (int side = 0; side < 6; ++side) {
            const MtULong neighbour = view.Neighbour(_GeOctantSides(side));
            node.mNeighbours[side] = neighbour ? index.at(neighbour) : kNone;
        }
        node.mFirst = MtULong(mTriangles.size());
        node.mCount = view.Polys() ? MtULong(view.NumPolys()) : 0;
        GcPolyNC triangle;
        for (MtULong t = 0; t < node.mCount; ++t) {
            const MtUInt8* at = image + view.Polys() + kPolySize * t;
            Triangle cast;
            for (int axis = 0; axis < 3; ++axis) {
                const float a = MrLoadLEFloat(at + kPolyPoints + 4 * axis);
                const float b = MrLoadLEFloat(at + kPolyPoints + 12 + 4 * axis);
                const float c = MrLoadLEFloat(at + kPolyPoints + 24 + 4 * axis);
                cast.mBounds[axis] = std::max({a, b, c});
                cast.mBounds[3 + axis] = -std::min({a, b, c});
            }
            cast.mBounds[6] = cast.mBounds[7] = INFINITY;
            view.Triangle(t, triangle);
            cast.mEdges = GrTriangleEdges(triangle.mPoints[0], triangle.mPoints[1], triangle.mPoints[2],
                                          triangle.mNormal);
            mTriangles.push_back(cast);
        }
    }
    // Children come after their parents, so each node's children are judged before it.
    for (std::size_t i = mNodes.size(); i-- > 0;)
        mNodes[i].mHalved = Halved(mNodes[i]);
}

bool GcOctreeCastTable::Halved(Node& node) const
{
    if (node.mIsLeaf || node.mChildren[0] == kNone)
        return false;
    const McPoint3d& lo = node.mMin;
    const McPoint3d& hi = node.mMax;
    const McPoint3d c = mNodes[node.mChildren[0]].mMin;
    if (!Between(lo, c, hi))
        return false;
    for (int o = 0; o < 8; ++o) {
        if (node.mChildren[o] == kNone)
            return false;
        const Node& child = mNodes[node.mChildren[o]];
        const McPoint3d min((o & 1) ? lo.mX : c.mX, (o & 4) ? lo.mY : c.mY, (o & 2) ? lo.mZ : c.mZ);
        const McPoint3d max((o & 1) ? c.mX : hi.mX, (o & 4) ? c.mY : hi.mY, (o & 2) ? c.mZ : hi.mZ);
        if (!SameBox(child, min, max) || !(child.mIsLeaf || child.mHalved))
            return false;
    }
    node.mCentre = c;
    return true;
}
