/*
 * Answers segment casts against triangles held in an octree image, and rebuilds that image when
 * triangles are added. An image, loaded or written, passes through ParseOCL, which checks it, sets
 * mRoot and derives the cast table. A cast finds the leaf of its start with GetLeaf, then Walk
 * goes from leaf to leaf through the neighbour entries and reports crossings to a sink, which
 * either sorts them into a list or keeps the nearest. The cast table names nodes by index with the
 * root at 0, while mRoot and mCurrentNode are byte offsets where 0 means none.
 */
#include "Object/Octree/GfSurfaceOctree.h"

#include "Object/Collision/GfBoundingPoly.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/Octree/GfOctreeImageWriter.h"
#include "Object/Octree/GfPointAxis.h"
#include "Object/Octree/GfSurfaceOctreeBuilder.h"
#include "base/MfError.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfRGBAFloats.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

using namespace GcOctreeImageLayout;

namespace {

// Sixty-four halvings reach leaves 2^64 times smaller than the root: a deeper tree is damaged.
constexpr int kMaxDepth = 64;

// The segment's box in the image's own coordinates (the placement taken off), widened far beyond
// any rounding of the triangle test and of the placement.
struct Reach {
    McPoint3d mLo;
    McPoint3d mHi;
    McPoint3d mMargin;
    // The segment from mStart along mAlong, unplaced; mInverse holds 1 / mAlong per axis.
    McPoint3d mStart;
    McPoint3d mAlong;
    McPoint3d mInverse;
};

// The margin grows with the largest coordinate, the placement included, because float rounding
// does: with coordinates up to 1000 it is 0.01 + 0.01 = 0.02. Along an axis where a and b agree,
// mInverse becomes infinite, which Clip allows for.
Reach ReachOf(const McPoint3d& a, const McPoint3d& b, const McPoint3d& shift)
{
    Reach reach;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = std::min(GrAxis(a, axis), GrAxis(b, axis)) - GrAxis(shift, axis);
        const float hi = std::max(GrAxis(a, axis), GrAxis(b, axis)) - GrAxis(shift, axis);
        const float margin =
            0.01f + 1e-5f * std::max({std::fabs(lo), std::fabs(hi), std::fabs(GrAxis(shift, axis))});
        GrAxis(reach.mLo, axis) = lo - margin;
        GrAxis(reach.mHi, axis) = hi + margin;
        GrAxis(reach.mMargin, axis) = margin;
        GrAxis(reach.mStart, axis) = GrAxis(a, axis) - GrAxis(shift, axis);
        GrAxis(reach.mAlong, axis) = GrAxis(b, axis) - GrAxis(a, axis);
        GrAxis(reach.mInverse, axis) = 1.0f / GrAxis(reach.mAlong, axis);
    }
    return reach;
}

// The reach of the part of the segment within the node's triangles' box, both widened by the
// margin; false when that part is empty, so that none of them can be hit. An axis along which
// the segment does not move (or where a bound falls on its start exactly) gives NaN or
// infinite limits, which leave the part as it is.
bool Clip(const Reach& reach, const GcOctreeCastTable::Node& node, McPoint3d& lo, McPoint3d& hi)
{
    // Both are fractions of the segment, 0 at its start and 1 at its end. Each axis narrows them
    // to the stretch between its two planes: from start 0 along 10, planes at 2 and 4 (margin left
    // aside) give 0.2 and 0.4.
    float first = 0.0f;
    float last = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float start = GrAxis(reach.mStart, axis);
        const float inverse = GrAxis(reach.mInverse, axis);
        const float margin = GrAxis(reach.mMargin, axis);
        float a = (GrAxis(node.mSpanMin, axis) - margin - start) * inverse;
        float b = (GrAxis(node.mSpanMax, axis) + margin - start) * inverse;
        // A segment running down the axis meets the upper plane first, so its limits come out
        // reversed.
        if (b < a)
            std::swap(a, b);
        // The running limit stays the first argument: std::max and std::min return it when the
        // comparison with a NaN fails. With the arguments exchanged the NaN would take its place.
        first = std::max(first, a);
        last = std::min(last, b);
    }
    if (first > last)
        return false;
    for (int axis = 0; axis < 3; ++axis) {
        const float start = GrAxis(reach.mStart, axis);
        const float along = GrAxis(reach.mAlong, axis);
        const float margin = GrAxis(reach.mMargin, axis);
        const float p = start + along * first;
        const float q = start + along * last;
        // The part's box is cut to the box of the whole segment. lo and hi are written only here,
        // so they mean nothing after a false result.
        GrAxis(lo, axis) = std::max(GrAxis(reach.mLo, axis), std::min(p, q) - margin);
        GrAxis(hi, axis) = std::min(GrAxis(reach.mHi, axis), std::max(p, q) + margin);
    }
    return true;
}

// Every crossing sorted into a hit list, each a copy of its triangle record.
class ListSink {
public:
    ListSink(const GcSurfaceOctree& tree, const GcOctreeCastTable& table, GcSurfaceOctree::Hits& hits,
             McPoint3d* hitPoint)
        : mTree(tree), mTable(table), mHits(hits), mHitPoint(hitPoint)
    {
    }
    // Reads the triangle back from the image through the node's byte offset. hitPoint follows only
    // a hit that went to the front, so a crossing behind an entry already in hits leaves it alone.
    void Hit(MtULong node, MtULong i, const McPoint3d& point, float distance)
    {
        mTree.Node(mTable.mNodes[node].mOffset).Triangle(i, mTriangle);
        if (GcSurfaceOctree::SortPolyNode(GcPoly(mTriangle), mHits, distance) && mHitPoint)
            *mHitPoint = point;
    }

private:
    const GcSurfaceOctree& mTree;
    const GcOctreeCastTable& mTable;
    GcSurfaceOctree::Hits& mHits;
    McPoint3d* mHitPoint;
    GcPolyNC mTriangle;
};

// The crossing that would go first into a list: the first found of the nearest.
struct NearestSink {
    void Hit(MtULong node, MtULong i, const McPoint3d& point, float distance)
    {
        // Only a strictly smaller distance replaces the hit. SortPolyNode likewise puts an equal
        // distance behind the earlier one, so both sinks settle on the same triangle. Indices are
        // kept in place of a copy, and CastNearest reads one triangle at the end.
        if (mFound && !(distance < mDistance))
            return;
        mFound = true;
        mDistance = distance;
        mPoint = point;
        mNode = node;
        mIndex = i;
    }

    bool mFound = false;
    float mDistance = 0.0f;
    McPoint3d mPoint;
    MtULong mNode = 0;
    MtULong mIndex = 0;
};

bool Fits(MtULong offset, MtUInt64 length, MtULong size)
{
    // The sum is formed in 64 bits because a 32-bit one could wrap: offset 0xFFFFFFF0 with length
    // 0x20 would become 0x10 and seem to fit. Offset 0 stands for no record and never fits.
    return offset != 0 && MtUInt64(offset) + length <= size;
}

} // namespace

// The builder takes over list, and its nodes live only until the image is written; from then on
// the tree is the bytes alone.
GcSurfaceOctree::GcSurfaceOctree(GcPolyList* list, McPoint3d min, McPoint3d max)
{
    Adopt(GrWriteOctreeImage(*GcSurfaceOctreeBuilder(list, min, max).mRoot));
}

// Without an image mRoot stays 0, the state that Cast, Render and Insert take for an empty tree.
GcSurfaceOctree::GcSurfaceOctree(std::shared_ptr<const MtUInt8> image, MtULong size, const McPoint3d* offset)
    : mImage(std::move(image)), mSize(size), mOffset(offset ? *offset : McPoint3d())
{
    if (!mImage)
        return;
    ParseOCL();
}

// Drops this tree's share of the image, which lives on while another tree holds it. The cast table
// goes too, since it describes the nodes of that image; mOffset and mRenderCurrentOctNode keep
// their values.
void GcSurfaceOctree::Clear()
{
    mImage.reset();
    mSize = 0;
    mNodeCount = 0;
    mRoot = 0;
    mCurrentNode = 0;
    mCast = GcOctreeCastTable();
}

void GcSurfaceOctree::Insert(GcPolyList* list, const McPoint3d& min, const McPoint3d& max)
{
    // Ownership is taken first, so the list is freed on an early return. With a tree in place an
    // empty list changes nothing, while an empty tree is built even from a null list and becomes
    // one empty leaf.
    std::unique_ptr<GcPolyList> added(list);
    if (mRoot && (!added || added->mSize == 0))
        return;
    if (!mRoot) {
        Adopt(GrWriteOctreeImage(*GcSurfaceOctreeBuilder(added.release(), min, max).mRoot));
        return;
    }
    // The builder reads the nodes with mOffset added, so the new image holds placed coordinates
    // and Adopt gives it no placement; passing mOffset on would shift the tree twice.
    GcSurfaceOctreeBuilder built(mImage.get(), mRoot, mOffset);
    built.Extend(added.release(), min, max);
    Adopt(GrWriteOctreeImage(*built.mRoot));
}

void GcSurfaceOctree::Adopt(std::vector<MtUInt8> bytes)
{
    // The shared pointer made below points at the bytes but owns the whole vector, which therefore
    // lives as long as a tree uses the image. next is parsed before the assignment, so a throw
    // leaves this tree untouched; the assignment would also overwrite the debug flag, which is why
    // it is carried over.
    auto image = std::make_shared<std::vector<MtUInt8>>(std::move(bytes));
    GcSurfaceOctree next(std::shared_ptr<const MtUInt8>(image, image->data()), MtULong(image->size()),
                         nullptr);
    next.mRenderCurrentOctNode = mRenderCurrentOctNode;
    *this = std::move(next);
}

// Checks every offset once, so the views and the walk need no checks afterwards: each node is
// reached exactly once through the child offsets from the root (no cycle, no shared child), every
// record lies wholly inside the image, no two records (nodes, neighbour tables, triangle arrays)
// share a byte, and every neighbour names a node record of the tree.
void GcSurfaceOctree::ParseOCL()
{
    const MtUInt8* bytes = mImage.get();
    if (mSize < kRootOffset + kNodeSize)
        MrThrow(kFileBad);
    std::unordered_set<MtULong> nodes;
    std::vector<MtULong> neighbours;
    // Each record's bytes as (start, end): a table or array claimed by two nodes would make the
    // walk find one leaf's triangles, or one leaf's neighbours, again and again.
    std::vector<std::pair<MtUInt64, MtUInt64>> claims;
    std::vector<std::pair<MtULong, int>> pending{{kRootOffset, 0}};
    while (!pending.empty()) {
        const auto [offset, depth] = pending.back();
        pending.pop_back();
        // These checks come before any byte of the record is read. insert reports false for an
        // offset already visited, which catches cycles and shared children alike.
        if (!Fits(offset, kNodeSize, mSize) || depth > kMaxDepth || !nodes.insert(offset).second)
            MrThrow(kFileBad);
        claims.emplace_back(offset, MtUInt64(offset) + kNodeSize);
        const GcOctNodeView node(bytes, offset, mOffset);
        if (MrLoadLE32(bytes + offset + kNodePolyList) != 0 || node.NumPolys() < 0)
            MrThrow(kFileBad);
        const MtUInt64 polyBytes = MtUInt64(kPolySize) * MtUInt64(node.NumPolys());
        if (node.Polys() != 0 && !Fits(node.Polys(), polyBytes, mSize))
            MrThrow(kFileBad);
        // An array of no triangles covers no bytes and is not claimed; its offset may lie inside
        // another record without counting as an overlap.
        if (node.Polys() != 0 && polyBytes != 0)
            claims.emplace_back(node.Polys(), node.Polys() + polyBytes);
        if (const MtULong table = node.Adjacent()) {
            if (!Fits(table, kNeighbourTableSize, mSize))
                MrThrow(kFileBad);
            claims.emplace_back(table, MtUInt64(table) + kNeighbourTableSize);
            for (int side = 0; side < 6; ++side)
                neighbours.push_back(MrLoadLE32(bytes + table + 4 * side));
        }
        for (int o = 7; o >= 0; --o)
            if (const MtULong child = node.Child(o))
                pending.emplace_back(child, depth + 1);
    }
    // Neighbours wait until the walk is over, since a table may name a node that is reached later.
    for (const MtULong neighbour : neighbours)
        if (neighbour != 0 && !nodes.count(neighbour))
            MrThrow(kFileBad);
    std::sort(claims.begin(), claims.end());
    // Once sorted by start, comparing each range with the one before is enough: (16, 80) and (80,
    // 104) only touch and pass, while (16, 80) and (72, 104) overlap since 72 < 80.
    for (std::size_t i = 1; i < claims.size(); ++i)
        if (claims[i].first < claims[i - 1].second)
            MrThrow(kFileBad);
    mNodeCount = MtULong(nodes.size());
    mRoot = kRootOffset;
    // Until a cast finds a leaf the current node is the root, which is what Render then shows with
    // mRenderCurrentOctNode.
    mCurrentNode = mRoot;
    mCast = GcOctreeCastTable(bytes, mRoot, mOffset);
}

McAutoRefPtr<GcPolyList> GcSurfaceOctree::CastRay(const McPoint3d& start, const McPoint3d& end,
                                                  McPoint3d* hitPoint)
{
    // The cast starts from an empty list, so the first crossing found goes to the front and
    // hitPoint ends as the nearest one.
    Hits hits;
    CastRay2(start, end, hitPoint, hits);
    if (hits.empty())
        return {};
    McAutoRefPtr<GcPolyList> list = new GcPolyList;
    for (const _GcOrderedPair& hit : hits)
        list->Insert(hit.mPoly);
    return list;
}

void GcSurfaceOctree::CastRay2(const McPoint3d& start, const McPoint3d& end, McPoint3d* hitPoint, Hits& hits)
{
    ListSink sink(*this, mCast, hits, hitPoint);
    Cast(start, end, sink);
}

bool GcSurfaceOctree::CastNearest(const McPoint3d& start, const McPoint3d& end, McPoint3d& hitPoint,
                                  GcPolyNC* poly)
{
    NearestSink sink;
    Cast(start, end, sink);
    if (!sink.mFound)
        return false;
    hitPoint = sink.mPoint;
    if (poly)
        Node(mCast.mNodes[sink.mNode].mOffset).Triangle(sink.mIndex, *poly);
    return true;
}

template <class Sink> void GcSurfaceOctree::Cast(const McPoint3d& start, const McPoint3d& end, Sink& sink)
{
    if (!mRoot || MrNearEqual(start, end, 0.00001f))
        return;
    MtULong startLeaf = 0;
    if (!GetLeaf(start, 0, startLeaf))
        return;
    mCurrentNode = mCast.mNodes[startLeaf].mOffset;
    // endLeaf keeps kNone when the end lies in no leaf, because GetLeaf writes it only on success;
    // the walk then stops where a leaf has no neighbour on the exit side.
    MtULong endLeaf = GcOctreeCastTable::kNone;
    GetLeaf(end, 0, endLeaf);
    Walk(startLeaf, endLeaf, start, end, sink);
}

bool GcSurfaceOctree::SortPolyNode(const GcPoly& poly, Hits& hits, float distance)
{
    // hits must already be sorted by distance. The search finds the first entry that is strictly
    // farther: into 2, 5, 5 a new 5 goes last and gives false, a new 1 goes to the front and gives
    // true.
    const auto at = std::upper_bound(hits.begin(), hits.end(), distance,
                                     [](float d, const _GcOrderedPair& hit) { return d < hit.mHitDistance; });
    const bool first = at == hits.begin();
    hits.insert(at, _GcOrderedPair{poly, distance});
    return first;
}

template <class Sink>
void GcSurfaceOctree::Walk(MtULong startLeaf, MtULong endLeaf, const McPoint3d& start, const McPoint3d& end,
                           Sink& sink) const
{
    // The reach is in the image's own coordinates, like mSpanMin, mSpanMax and the triangle boxes,
    // whereas current, the leaf's mMin and mMax and the edges are placed.
    const Reach reach = ReachOf(start, end, mOffset);
    const McPoint3d along = end - start;
    const bool backFaces = GcOctreeDirector::sCheckBackFace;
    McPoint3d current = start;
    MtULong node = startLeaf;
    // A checked image can still hold neighbour tables that lead in circles; a walk that follows
    // its segment visits each node at most once.
    for (MtULong steps = 0; steps <= mNodeCount; ++steps) {
        const McPoint3d d = end - current;
        if (MrNearEqual(current, end, 0.00001f))
            return;
        const GcOctreeCastTable::Node& view = mCast.mNodes[node];
        const GcOctreeCastTable::Lanes* boxes = mCast.mBoxes.data() + view.mFirst;
        const GtTriangleEdges* edges = mCast.mEdges.data() + view.mFirst;
        McPoint3d lo;
        McPoint3d hi;
        // count is 0 both for a leaf without triangles and for one whose triangles the segment
        // misses. ReachLanes is skipped then, as lo and hi have not been set.
        const MtULong count = view.mCount && Clip(reach, view, lo, hi) ? view.mCount : 0;
        const GcOctreeCastTable::Lanes near = count ? GcOctreeCastTable::ReachLanes(view, lo, hi) : 0;
        for (MtULong i = 0; i < count; ++i) {
            // Triangles whose box lies clear of the leaf's reach cannot be hit.
            if (GcOctreeCastTable::Apart(boxes[i], near))
                continue;
            McPoint3d hit;
            float fraction;
            // The test takes the whole segment and not the part from current, so distances are
            // measured from the cast's start and a crossing may lie outside this leaf. The order
            // found need not be the order of distance, which is why the sinks compare.
            if (!GrSegmentCrosses(edges[i], start, along, backFaces, hit, fraction))
                continue;
            const McPoint3d h = hit - start;
            sink.Hit(node, i, hit, std::sqrt(h.mX * h.mX + h.mY * h.mY + h.mZ * h.mZ));
        }
        // Tested after the triangles, so that the end's own leaf is searched too.
        if (node == endLeaf)
            return;

        _GeOctantSides side;
        // A segment moving along one axis alone can leave by just one side, and TestSlopes answers
        // kNoSide for such a mask.
        if (d.mX == 0.0f && d.mY == 0.0f) {
            side = d.mZ > 0.0f ? kMaxZSide : kMinZSide;
        } else if (d.mX == 0.0f && d.mZ == 0.0f) {
            side = d.mY > 0.0f ? kMaxYSide : kMinYSide;
        } else if (d.mY == 0.0f && d.mZ == 0.0f) {
            side = d.mX > 0.0f ? kMaxXSide : kMinXSide;
        } else {
            // On each axis the segment can leave only by the face ahead of it. The mask marks the
            // moving axes: d = (3, 0, -2) gives 1 | 4 = 5, with mMax.mX and mMin.mZ as planes.
            const McPoint3d planes(d.mX > 0.0f ? view.mMax.mX : view.mMin.mX,
                                   d.mY > 0.0f ? view.mMax.mY : view.mMin.mY,
                                   d.mZ > 0.0f ? view.mMax.mZ : view.mMin.mZ);
            const MtUInt16 axes =
                MtUInt16((d.mX != 0.0f ? 1 : 0) | (d.mY != 0.0f ? 2 : 0) | (d.mZ != 0.0f ? 4 : 0));
            side = TestSlopes(current, end, planes, axes);
        }
        if (side == kNoSide)
            return;
        MtULong next = view.mNeighbours[side];
        if (next == GcOctreeCastTable::kNone)
            return;

        // Sides are numbered two to an axis with the max side even, as TestSlopes composes them.
        // The division below is by a nonzero component, since only a moving axis is chosen.
        const int axis = side / 2;
        const bool maxSide = side % 2 == 0;
        const float face = GrAxis(maxSide ? view.mMax : view.mMin, axis);
        const float t = (face - GrAxis(current, axis)) / GrAxis(d, axis);
        const McPoint3d crossing = current + d * t;
        // The neighbour may be split more finely than this leaf, so the search goes on below it.
        // Rounding moves the probe off a fractional face: 12.5 becomes 13 on a max side and 12 on
        // a min side, while current keeps the unrounded crossing. next stays the inner node when
        // no leaf holds the probe.
        if (!mCast.mNodes[next].mIsLeaf) {
            McPoint3d probe = crossing;
            GrAxis(probe, axis) = maxSide ? std::ceil(face) : std::floor(face);
            GetLeaf(probe, next, next);
        }
        current = crossing;
        node = next;
    }
}

bool GcSurfaceOctree::GetLeaf(const McPoint3d& point, MtULong node, MtULong& leaf) const
{
    const GcOctreeCastTable::Node& view = mCast.mNodes[node];
    const bool inside = view.mMin.mX <= point.mX && point.mX <= view.mMax.mX && view.mMin.mY <= point.mY &&
                        point.mY <= view.mMax.mY && view.mMin.mZ <= point.mZ && point.mZ <= view.mMax.mZ;
    // Table index 0 is the root, which is searched even for a point outside its box. A root that
    // is a leaf thus takes the point, while below a split root the children's boxes decide.
    if (node != 0 && !inside)
        return false;
    if (view.mIsLeaf) {
        leaf = node;
        return true;
    }
    // The halvings compare with centres only and would lead a point from outside to some leaf,
    // hence the test of inside.
    if (inside && view.mHalved) {
        // The upper half along an axis holds the point from the centre on, the lower half below
        // it; the search takes the upper (lower octant number) where both hold it.
        MtULong down = node;
        for (const GcOctreeCastTable::Halving* at = &mCast.mHalvings[down];
             at->mFirstChild != GcOctreeCastTable::kNone; at = &mCast.mHalvings[down]) {
            const McPoint3d& c = at->mCentre;
            // The bits add up to the octant number: a point below the centre in x and z but not in
            // y gives 1 | 2 = 3. Children stand in octant order from mFirstChild.
            down = at->mFirstChild + MtULong((point.mX >= c.mX ? 0 : 1) | (point.mZ >= c.mZ ? 0 : 2) |
                                             (point.mY >= c.mY ? 0 : 4));
        }
        leaf = down;
        return true;
    }
    for (const MtULong child : view.mChildren)
        if (child != GcOctreeCastTable::kNone && GetLeaf(point, child, leaf))
            return true;
    return false;
}

_GeOctantSides GcSurfaceOctree::TestSlopes(const McPoint3d& current, const McPoint3d& end,
                                           const McPoint3d& planes, MtUInt16 axes)
{
    // A plane is reached at the fraction s / e of the way, and the cross products compare two such
    // fractions without dividing. From the origin toward (10, 4, 0) with planes at 8 and 2, x
    // against y gives 32 > 20, so x comes later and the segment leaves through y.
    const float s[3] = {current.mX - planes.mX, current.mY - planes.mY, current.mZ - planes.mZ};
    const float e[3] = {current.mX - end.mX, current.mY - end.mY, current.mZ - end.mZ};
    // Axis a is reached later than b when |s_a * e_b| > |s_b * e_a|.
    auto later = [&](int a, int b) {
        const float left = s[a] * e[b];
        const float right = s[b] * e[a];
        return std::fabs(left) > std::fabs(right);
    };
    int axis;
    switch (axes) {
    case 7:
        axis = later(0, 1) ? (later(1, 2) ? 2 : 1) : (later(0, 2) ? 2 : 0);
        break;
    case 3:
        axis = later(0, 1) ? 1 : 0;
        break;
    case 5:
        axis = later(0, 2) ? 2 : 0;
        break;
    case 6:
        axis = later(1, 2) ? 2 : 1;
        break;
    default:
        return kNoSide;
    }
    const bool up = GrAxis(end, axis) > GrAxis(current, axis);
    return _GeOctantSides(axis * 2 + (up ? 0 : 1));
}

void GcSurfaceOctree::Render()
{
    McRenderer* renderer = McRendererDirector::sCurrentRenderer;
    if (!renderer || !mRoot)
        return;
    McMatrix identity;
    // The placement is already in the coordinates the views return, so the model transform must
    // add nothing. The pop at the end pairs with this push.
    renderer->PushModelTransform(identity.MakeIdentity());
    if (!mRenderCurrentOctNode) {
        RenderOctNode(mRoot, false);
    } else if (mCurrentNode) {
        RenderOctNode(mCurrentNode, true);
        // A node without a neighbour table is not asked for a neighbour; an offset of 0 is turned
        // away by RenderOctNode.
        if (Node(mCurrentNode).Adjacent())
            RenderOctNode(Node(mCurrentNode).Neighbour(kMinYSide), true);
    }
    renderer->PopModelTransform();
}

void GcSurfaceOctree::RenderOctNode(MtULong node, bool drawBox)
{
    if (!node)
        return;
    McRenderer& renderer = *McRendererDirector::sCurrentRenderer;
    const GcOctNodeView view = Node(node);
    if (drawBox)
        GcBoundingPoly(view.Min(), view.Max()).Render();
    if (view.IsLeaf()) {
        std::vector<McPoint3d> corners;
        GcPolyNC triangle;
        // ParseOCL accepts a count without an array, so the offset decides first.
        const MtInt16 count = view.Polys() ? view.NumPolys() : 0;
        for (MtInt16 i = 0; i < count; ++i) {
            view.Triangle(MtULong(i), triangle);
            corners.insert(corners.end(), std::begin(triangle.mPoints), std::end(triangle.mPoints));
        }
        if (!corners.empty())
            renderer.DrawTriangles(corners.data(), MtULong(corners.size()), kGreenRGBAFloats, 0.0f, false);
    } else if (!drawBox) {
        for (int o = 0; o < 8; ++o)
            RenderOctNode(view.Child(o), false);
    }
}
