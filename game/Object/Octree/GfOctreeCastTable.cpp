/*
 * Flattens a checked octree image into arrays that a cast can walk by index. The constructor
 * numbers the nodes breadth first from the root, fills in each node's box, links and triangles,
 * and then works backwards to find the nodes split exactly into halves. Frames, spans and packed
 * boxes stay in the image's stored coordinates, while node boxes and edges are placed by shift. A
 * reach must therefore be in stored coordinates before its lanes are compared with a triangle's.
 */
#include "Object/Octree/GfOctreeCastTable.h"

#include "Object/Octree/GfOctNodeView.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

using namespace GcOctreeImageLayout;

namespace {

// Compared exactly, since a halved node is descended by its centre alone and a box that is even
// slightly off would send a point to the wrong leaf.
bool SameBox(const GcOctreeCastTable::Node& node, const McPoint3d& min, const McPoint3d& max)
{
    return node.mMin.mX == min.mX && node.mMin.mY == min.mY && node.mMin.mZ == min.mZ &&
           node.mMax.mX == max.mX && node.mMax.mY == max.mY && node.mMax.mZ == max.mZ;
}

// Bounds are inclusive, and a NaN on any axis fails the test.
bool Between(const McPoint3d& min, const McPoint3d& c, const McPoint3d& max)
{
    return min.mX <= c.mX && c.mX <= max.mX && min.mY <= c.mY && c.mY <= max.mY && min.mZ <= c.mZ &&
           c.mZ <= max.mZ;
}

float Coordinate(const McPoint3d& p, int axis)
{
    return axis == 0 ? p.mX : axis == 1 ? p.mY : p.mZ;
}

float& Coordinate(McPoint3d& p, int axis)
{
    return axis == 0 ? p.mX : axis == 1 ? p.mY : p.mZ;
}

// 127 steps across a width; 0 (every box kept) for a width of none, a damaged one or one so
// small that the steps overflow.
float Scale(float width)
{
    // A width of 254 gives 0.5 steps a unit. A width of 0 divides to infinity and a NaN width
    // fails the comparison, so both end as 0.
    const float scale = 127.0f / width;
    return width > 0.0f && scale < INFINITY ? scale : 0.0f;
}

// Steps rounded up or down and clamped; NaN takes the value that keeps every box.
MtUInt64 Up(float steps)
{
    // 3.2 steps become 4, 130 become 127 and -1 becomes 0. The clamp comes before the cast, which
    // would be undefined for a float too large for the integer.
    return steps >= 0.0f ? MtUInt64(std::min(std::ceil(steps), 127.0f)) : steps < 0.0f ? 0 : 127;
}

MtUInt64 Down(float steps)
{
    return steps >= 0.0f ? MtUInt64(std::min(std::floor(steps), 127.0f)) : 0;
}

using Lanes = GcOctreeCastTable::Lanes;

Lanes Pack(const MtUInt64 high[3], const MtUInt64 low[3], MtUInt64 spare)
{
    // Bytes 0 to 2 take the high ends of x, y and z, bytes 3 to 5 take 127 less the low ends, and
    // bytes 6 and 7 take spare. Inverting the low ends lets one "not below" test serve all lanes.
    Lanes lanes = (spare << 48) | (spare << 56);
    for (int axis = 0; axis < 3; ++axis)
        lanes |= (high[axis] << (8 * axis)) | ((127 - low[axis]) << (8 * (3 + axis)));
    return lanes;
}

} // namespace

// With origin 0 and scale 1, an extent of 3.2 to 5.5 on an axis rounds outward to 3 and 6, giving
// the lanes 6 (high) and 127 - 3 = 124 (low).
Lanes GcOctreeCastTable::BoxLanes(const Node& node, const McPoint3d& min, const McPoint3d& max)
{
    MtUInt64 high[3];
    MtUInt64 low[3];
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = Coordinate(node.mFrameOrigin, axis);
        const float scale = Coordinate(node.mFrameScale, axis);
        high[axis] = Up((Coordinate(max, axis) - origin) * scale);
        low[axis] = Down((Coordinate(min, axis) - origin) * scale);
    }
    return Pack(high, low, 127);
}

// Continuing with a box whose high lane is 6: a reach from 7 to 9 has 7 in that lane, and 6 is
// below 7, so Apart reports the two as clear of each other. The spare lanes are 0 here against 127
// in a box, so they never decide the result.
Lanes GcOctreeCastTable::ReachLanes(const Node& node, const McPoint3d& lo, const McPoint3d& hi)
{
    MtUInt64 high[3];
    MtUInt64 low[3];
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = Coordinate(node.mFrameOrigin, axis);
        const float scale = Coordinate(node.mFrameScale, axis);
        // The reach's low end is compared with boxes' high ends and the reverse.
        high[axis] = Down((Coordinate(lo, axis) - origin) * scale);
        low[axis] = Up((Coordinate(hi, axis) - origin) * scale);
    }
    return Pack(high, low, 0);
}

GcOctreeCastTable::GcOctreeCastTable(const MtUInt8* image, MtULong root, const McPoint3d& shift)
{
    std::unordered_map<MtULong, MtULong> index{{root, 0}};
    std::vector<MtULong> offsets{root};
    // offsets grows while it is walked, so its size must be read afresh each turn. A node's
    // children are appended together, which gives them the consecutive indices that Halved looks
    // for.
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
            // at throws if a neighbour's offset was not reached from the root.
            node.mNeighbours[side] = neighbour ? index.at(neighbour) : kNone;
        }
        // Triangles are appended to mBoxes and mEdges in step, so triangle t of this node is at
        // mFirst + t in both.
        node.mFirst = MtULong(mBoxes.size());
        node.mCount = view.Polys() ? MtULong(view.NumPolys()) : 0;
        // The frame spans the stored box; a box of no width (or a damaged one) gets scale 0 or
        // NaN, whose lanes keep every triangle.
        for (int axis = 0; axis < 3; ++axis) {
            // Read directly from the image because view.Min and view.Max would add the shift, and
            // the frame has to match the stored corners below.
            const float min = MrLoadLEFloat(image + offsets[i] + kNodeMin + 4 * axis);
            const float max = MrLoadLEFloat(image + offsets[i] + kNodeMax + 4 * axis);
            Coordinate(node.mFrameOrigin, axis) = min;
            Coordinate(node.mFrameScale, axis) = Scale(max - min);
        }
        GcPolyNC triangle;
        for (MtULong t = 0; t < node.mCount; ++t) {
            const MtUInt8* at = image + view.Polys() + kPolySize * t;
            McPoint3d min;
            McPoint3d max;
            for (int axis = 0; axis < 3; ++axis) {
                const float a = MrLoadLEFloat(at + kPolyPoints + 4 * axis);
                const float b = MrLoadLEFloat(at + kPolyPoints + 12 + 4 * axis);
                const float c = MrLoadLEFloat(at + kPolyPoints + 24 + 4 * axis);
                Coordinate(max, axis) = std::max({a, b, c});
                Coordinate(min, axis) = std::min({a, b, c});
                Coordinate(node.mSpanMin, axis) =
                    std::min(Coordinate(node.mSpanMin, axis), Coordinate(min, axis));
                Coordinate(node.mSpanMax, axis) =
                    std::max(Coordinate(node.mSpanMax, axis), Coordinate(max, axis));
            }
            // Uses the node's frame, which must be complete by now. The edges that follow are made
            // from placed corners instead.
            mBoxes.push_back(BoxLanes(node, min, max));
            view.Triangle(t, triangle);
            mEdges.push_back(GrTriangleEdges(triangle.mPoints[0], triangle.mPoints[1], triangle.mPoints[2],
                                             triangle.mNormal));
        }
    }
    // Children come after their parents, so each node's children are judged before it.
    mHalvings.resize(mNodes.size());
    for (std::size_t i = mNodes.size(); i-- > 0;)
        mNodes[i].mHalved = Halved(mNodes[i], mHalvings[i]);
}

// Takes the low corner of child 0 as the centre, then requires all eight children to fill the
// exact halves around it. A set octant bit picks the lower half: 1 for x, 4 for y, 2 for z. In a
// box from 0 to 8 with its centre at 4, octant 5 must span 0 to 4 in x and y and 4 to 8 in z.
bool GcOctreeCastTable::Halved(const Node& node, Halving& halving) const
{
    if (node.mIsLeaf || node.mChildren[0] == kNone)
        return false;
    const McPoint3d& lo = node.mMin;
    const McPoint3d& hi = node.mMax;
    const McPoint3d c = mNodes[node.mChildren[0]].mMin;
    if (!Between(lo, c, hi))
        return false;
    for (int o = 0; o < 8; ++o) {
        // Children must have consecutive indices, as the descent adds the octant to mFirstChild.
        // This also turns away a node with a missing child before kNone could be used as an index.
        if (node.mChildren[o] != node.mChildren[0] + MtULong(o))
            return false;
        const Node& child = mNodes[node.mChildren[o]];
        const McPoint3d min((o & 1) ? lo.mX : c.mX, (o & 4) ? lo.mY : c.mY, (o & 2) ? lo.mZ : c.mZ);
        const McPoint3d max((o & 1) ? c.mX : hi.mX, (o & 4) ? c.mY : hi.mY, (o & 2) ? c.mZ : hi.mZ);
        if (!SameBox(child, min, max) || !(child.mIsLeaf || child.mHalved))
            return false;
    }
    // Written only once every child has passed, so a node that fails keeps kNone as its
    // mFirstChild.
    halving.mCentre = c;
    halving.mFirstChild = node.mChildren[0];
    return true;
}
