/*
 * Builds the octree as linked nodes in memory, from a triangle list or by reading an image back,
 * and extends it with further triangles. Insert passes triangles down and splits leaves that hold
 * too many; a triangle that crosses partition planes is copied into each octant it touches, so
 * growing the root has to recognise copies. Neighbour links are made from parent to child, and
 * once the splitting is over ModifyAdjacencies narrows those of the leaves to nodes of about their
 * own size or to larger leaves.
 */
#include "Object/Octree/GfSurfaceOctreeBuilder.h"

#include "Object/Octree/GfOctNodeView.h"
#include "Object/Octree/GfPointAxis.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <iterator>
#include <map>
#include <vector>

namespace {

// A root grows at most this many times for one insert: 2^40 times its size.
constexpr int kMaxGrowth = 40;

// The octant value of an axis: set for the lower half.
constexpr MtInt16 kOctantBit[3] = {1, 4, 2};

// Serves as the size of a node, both for the split limit in Insert and for matching levels in
// GetSmallestAdjacent. Halving a cube halves it, so one level differs from the next by a factor of
// two.
float Diagonal(const McPoint3d& min, const McPoint3d& max)
{
    const McPoint3d d = max - min;
    return std::sqrt(d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ);
}

// Both ends are closed, so a point on a shared face is held by the nodes on either side, and the
// order in which the caller tries them decides.
bool Holds(const GcSurfaceOctNode& node, const McPoint3d& p)
{
    return node.mMin.mX <= p.mX && p.mX <= node.mMax.mX && node.mMin.mY <= p.mY && p.mY <= node.mMax.mY &&
           node.mMin.mZ <= p.mZ && p.mZ <= node.mMax.mZ;
}

// Whether some part of min..max lies beyond the node's box.
bool Beyond(const GcSurfaceOctNode& node, const McPoint3d& min, const McPoint3d& max)
{
    for (int axis = 0; axis < 3; ++axis)
        if (GrAxis(min, axis) < GrAxis(node.mMin, axis) || GrAxis(max, axis) > GrAxis(node.mMax, axis))
            return true;
    return false;
}

// Moves every triangle of from, in order, to the end of to.
void MoveAll(GcPolyList& from, GcPolyList& to)
{
    from.mCurrent = from.mFirst;
    while (from.mFirst) {
        // The reference keeps the node alive while it is in neither list; without it Remove could
        // free the node before Insert links it again.
        McAutoRefPtr<GcPolyNode> head = from.mFirst;
        from.Remove();
        to.Insert(head);
    }
}

// Drains list from the head into the lists of node's octants: a triangle in one octant moves
// there as its own list node, one that spans partition planes is copied into each octant it
// touches.
void Distribute(const GcSurfaceOctNode& node, GcPolyList& list, std::unique_ptr<GcPolyList> (&lists)[8])
{
    list.mCurrent = list.mFirst;
    while (list.mFirst) {
        McAutoRefPtr<GcPolyNode> head = list.mFirst;
        bool octants[8] = {};
        MtInt16 count = 0;
        node.TestPolyAgainstPlanes(&head->mPoly, octants, count);
        list.Remove();
        for (int o = 0; o < 8; ++o) {
            if (!octants[o])
                continue;
            // Lists are made on demand, so a null entry tells the caller that the octant received
            // nothing.
            if (!lists[o])
                lists[o] = std::make_unique<GcPolyList>();
            // A list node can be linked into one list only: it moves on as it is for a single
            // octant, and the triangle is copied when there are several.
            if (count == 1)
                lists[o]->Insert(head);
            else
                lists[o]->Insert(head->mPoly);
        }
    }
}

// A triangle's corners, colour and material as bits: the copies of one triangle in several leaves
// have the same.
using TriangleKey = std::array<MtULong, 13>;

TriangleKey KeyOf(const GcPolyNC& triangle)
{
    // Nine words of corners, three of colour and one of material make thirteen. Comparing bits
    // gives the map a strict order even with a NaN, and makes 0.0 and -0.0 different keys.
    TriangleKey key{};
    std::size_t i = 0;
    for (const McPoint3d& p : triangle.mPoints)
        for (int axis = 0; axis < 3; ++axis)
            key[i++] = std::bit_cast<MtULong>(GrAxis(p, axis));
    for (int axis = 0; axis < 3; ++axis)
        key[i++] = std::bit_cast<MtULong>(GrAxis(triangle.mColor, axis));
    key[i] = triangle.mMaterialID;
    return key;
}

// A triangle below a child that the parent's planes also put into other octants than the child's.
struct Reaching {
    GcPolyNC mPoly;
    std::array<bool, 8> mOctants;
    // The most copies one leaf holds: equal triangles given more than once stay as many.
    int mCount;
};

// Gathers the triangles of the leaves below node that reach into octants of parent other than
// own (node's octant), each once however many leaves hold it.
void GatherReaching(const GcSurfaceOctNode& node, const GcSurfaceOctNode& parent, MtInt16 own,
                    std::vector<Reaching>& reaching, std::map<TriangleKey, std::size_t>& index)
{
    if (!node.mIsLeaf) {
        for (const auto& child : node.mChildren)
            if (child)
                GatherReaching(*child, parent, own, reaching, index);
        return;
    }
    if (!node.mPolyList)
        return;
    // Counts the copies within this leaf alone. A triangle given twice and lying in two leaves is
    // met four times, but each leaf counts 2, so mCount ends as 2 and not 4.
    std::map<TriangleKey, int> inLeaf;
    for (const GcPolyNode* n = node.mPolyList->mFirst; n; n = n->mNext) {
        GcPolyNC triangle = n->mPoly;
        bool octants[8] = {};
        MtInt16 count = 0;
        parent.TestPolyAgainstPlanes(&triangle, octants, count);
        // The triangle is already below own, so only the other octants matter; one that reaches
        // none of them needs no further copy.
        octants[own] = false;
        if (std::none_of(std::begin(octants), std::end(octants), [](bool marked) { return marked; }))
            continue;
        const TriangleKey key = KeyOf(triangle);
        const int copies = ++inLeaf[key];
        // The size before the append is the position of the entry added next, which keeps index
        // and reaching in step. An entry met again only raises its count, since equal corners mark
        // the same octants.
        const auto [at, isNew] = index.try_emplace(key, reaching.size());
        if (isNew) {
            Reaching& added = reaching.emplace_back(Reaching{triangle, {}, copies});
            std::copy(std::begin(octants), std::end(octants), added.mOctants.begin());
        } else {
            reaching[at->second].mCount = std::max(reaching[at->second].mCount, copies);
        }
    }
}

std::unique_ptr<GcSurfaceOctNode> ReadNode(const MtUInt8* image, MtULong offset, const McPoint3d& shift)
{
    // The image must already have passed the checks of GcSurfaceOctree: offsets are followed here
    // without any, and the recursion relies on there being no cycle. Coordinates come out with
    // shift added. Neighbour tables are not read, as Extend makes the links anew.
    const GcOctNodeView view(image, offset, shift);
    auto node = std::make_unique<GcSurfaceOctNode>(nullptr, view.Min(), view.Max());
    if (view.Polys() && view.NumPolys() > 0) {
        node->mPolyList = std::make_unique<GcPolyList>();
        GcPolyNC triangle;
        for (MtInt16 i = 0; i < view.NumPolys(); ++i) {
            view.Triangle(MtULong(i), triangle);
            node->mPolyList->Insert(GcPoly(triangle));
        }
    }
    node->mOctant = view.Octant();
    node->mIsLeaf = view.IsLeaf();
    for (int o = 0; o < 8; ++o)
        if (const MtULong child = view.Child(o))
            node->mChildren[o] = ReadNode(image, child, shift);
    return node;
}

} // namespace

GcSurfaceOctreeBuilder::GcSurfaceOctreeBuilder(GcPolyList* list, McPoint3d min, McPoint3d max)
{
    // list is owned from here on, so an exception frees it. min and max are copies that MakeCubic
    // may widen. mRoot is still null, which makes Insert create it, with -1 for a node that is no
    // octant of a parent. ModifyAdjacencies searches down the tree and so needs it finished.
    std::unique_ptr<GcPolyList> owned(list);
    MakeCubic(min, max);
    Insert(std::move(owned), min, max, mRoot, -1);
    ModifyAdjacencies(mRoot.get());
}

GcSurfaceOctreeBuilder::GcSurfaceOctreeBuilder(const MtUInt8* image, MtULong root, const McPoint3d& shift)
    : mRoot(ReadNode(image, root, shift))
{
}

void GcSurfaceOctreeBuilder::Extend(GcPolyList* list, const McPoint3d& min, const McPoint3d& max)
{
    std::unique_ptr<GcPolyList> added(list);
    if (!added || added->mSize == 0)
        return;
    if (!mRoot || mRoot->mIsLeaf) {
        // A tree of one leaf holds each of its triangles once: building afresh over them and the
        // new ones gives the tree a build of both would.
        McPoint3d lo = min;
        McPoint3d hi = max;
        if (mRoot) {
            // The old root's box is included, so the rebuilt tree covers at least the space the
            // old one did.
            for (int axis = 0; axis < 3; ++axis) {
                GrAxis(lo, axis) = std::min(GrAxis(lo, axis), GrAxis(mRoot->mMin, axis));
                GrAxis(hi, axis) = std::max(GrAxis(hi, axis), GrAxis(mRoot->mMax, axis));
            }
            if (mRoot->mPolyList) {
                // The new triangles go behind the old ones, which keeps the order in which they
                // were given.
                MoveAll(*added, *mRoot->mPolyList);
                added = std::move(mRoot->mPolyList);
            }
        }
        mRoot = std::move(GcSurfaceOctreeBuilder(added.release(), lo, hi).mRoot);
        return;
    }
    // GrowRoot doubles the root and looks only at min. On one axis, with a root from 0 to 16 and
    // triangles from -5 to 40, the first call gives -16 to 16 and the second, with min now inside,
    // -16 to 48.
    for (int grown = 0; grown < kMaxGrowth && Beyond(*mRoot, min, max); ++grown)
        GrowRoot(min);
    // As mRoot exists, Insert does not use min, max or -1 here: the triangles are sorted by the
    // planes of the nodes already there.
    Insert(std::move(added), min, max, mRoot, -1);
    // The nodes read from the image came without links, and growth may have put a new root above
    // them. The links are therefore made for the whole tree, starting from a root that has none,
    // before they are narrowed.
    mRoot->mAdjacent.reset();
    CreateAllAdjacencies(*mRoot);
    ModifyAdjacencies(mRoot.get());
}

void GcSurfaceOctreeBuilder::GrowRoot(const McPoint3d& min)
{
    const McPoint3d oldMin = mRoot->mMin;
    const McPoint3d oldMax = mRoot->mMax;
    McPoint3d newMin = oldMin;
    McPoint3d newMax = oldMax;
    // Per axis, the new root's lower and upper halves: the old root's span and one as long
    // beside it, meeting exactly at the old root's face.
    McPoint3d lowMin, lowMax, highMin, highMax;
    MtInt16 octant = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float from = GrAxis(oldMin, axis);
        const float to = GrAxis(oldMax, axis);
        // When the triangles reach below the old root it becomes the upper half of this axis, with
        // no octant bit; otherwise it becomes the lower half. A root from 0 to 16 turns into -16
        // to 16 for a min of -3, and into 0 to 32 for a min of 5.
        if (GrAxis(min, axis) < from) {
            GrAxis(newMin, axis) = from - (to - from);
            GrAxis(lowMin, axis) = GrAxis(newMin, axis);
            GrAxis(lowMax, axis) = from;
            GrAxis(highMin, axis) = from;
            GrAxis(highMax, axis) = to;
        } else {
            octant = MtInt16(octant | kOctantBit[axis]);
            GrAxis(newMax, axis) = to + (to - from);
            GrAxis(lowMin, axis) = from;
            GrAxis(lowMax, axis) = to;
            GrAxis(highMin, axis) = to;
            GrAxis(highMax, axis) = GrAxis(newMax, axis);
        }
    }
    auto root = std::make_unique<GcSurfaceOctNode>(nullptr, newMin, newMax);
    for (MtInt16 o = 0; o < 8; ++o) {
        if (o == octant) {
            root->mChildren[o] = std::move(mRoot);
        } else {
            McPoint3d childMin;
            McPoint3d childMax;
            for (int axis = 0; axis < 3; ++axis) {
                const bool low = (o & kOctantBit[axis]) != 0;
                GrAxis(childMin, axis) = GrAxis(low ? lowMin : highMin, axis);
                GrAxis(childMax, axis) = GrAxis(low ? lowMax : highMax, axis);
            }
            root->mChildren[o] = std::make_unique<GcSurfaceOctNode>(nullptr, childMin, childMax);
            // Marked as a leaf so that Insert stores triangles in the cell itself; taken for an
            // inner node, it would have them passed on to octants.
            root->mChildren[o]->mIsLeaf = true;
        }
        // The old root gets its number here too, in place of the one it had as root;
        // ModifyAdjacencies derives the outer faces from it.
        root->mChildren[o]->mOctant = o;
    }

    // The old root's faces are the new root's centre planes now: a build over the same triangles
    // would also put those lying on them into the new cells beside it.
    std::vector<Reaching> reaching;
    std::map<TriangleKey, std::size_t> index;
    // The old root's subtree is searched with the new root's planes, and what is found goes only
    // into the cells beside it, so nothing is added twice below the old root.
    GatherReaching(*root->mChildren[octant], *root, octant, reaching, index);
    std::unique_ptr<GcPolyList> lists[8];
    for (const Reaching& triangle : reaching)
        for (int o = 0; o < 8; ++o) {
            if (!triangle.mOctants[o])
                continue;
            if (!lists[o])
                lists[o] = std::make_unique<GcPolyList>();
            for (int copy = 0; copy < triangle.mCount; ++copy)
                lists[o]->Insert(GcPoly(triangle.mPoly));
        }
    for (MtInt16 o = 0; o < 8; ++o) {
        if (!lists[o])
            continue;
        const McPoint3d childMin = root->mChildren[o]->mMin;
        const McPoint3d childMax = root->mChildren[o]->mMax;
        // A cell that receives more triangles than a leaf may hold splits here, as it would in a
        // fresh build.
        Insert(std::move(lists[o]), childMin, childMax, root->mChildren[o], o);
    }
    mRoot = std::move(root);
}

void GcSurfaceOctreeBuilder::CreateAllAdjacencies(GcSurfaceOctNode& node)
{
    // A child's links are made from its parent, so a node is done before the nodes below it, the
    // same order as in Insert.
    for (auto& child : node.mChildren)
        if (child) {
            child->CreateAdjacencies(&node);
            CreateAllAdjacencies(*child);
        }
}

void GcSurfaceOctreeBuilder::MakeCubic(McPoint3d& min, McPoint3d& max)
{
    // Only max moves, min stays where it is: extents of 10, 4 and 6 all become 10 by adding 6 in y
    // and 4 in z.
    const float ex = max.mX - min.mX;
    const float ey = max.mY - min.mY;
    const float ez = max.mZ - min.mZ;
    if (ey == ex && ex == ez)
        return;
    float m = ey > ex ? ey : ex;
    m = m > ez ? m : ez;
    if (ex < m)
        max.mX += m - ex;
    if (ey < m)
        max.mY += m - ey;
    if (ez < m)
        max.mZ += m - ez;
}

void GcSurfaceOctreeBuilder::Insert(std::unique_ptr<GcPolyList> list, const McPoint3d& min,
                                    const McPoint3d& max, std::unique_ptr<GcSurfaceOctNode>& node,
                                    MtInt16 octant)
{
    // min, max and octant serve only to create a missing node; an existing one keeps its own box
    // and number.
    if (!node) {
        // The list stays owned here until the node that takes it exists.
        node = std::make_unique<GcSurfaceOctNode>(nullptr, min, max);
        node->mOctant = octant;
        node->mPolyList = std::move(list);
    } else if (list) {
        if (!node->mIsLeaf) {
            // An inner node keeps no triangles itself and is not split again. A child that does
            // not exist yet is created by the recursive call through the reference to its slot.
            std::unique_ptr<GcPolyList> lists[8];
            Distribute(*node, *list, lists);
            for (MtInt16 o = 0; o < 8; ++o) {
                if (!lists[o])
                    continue;
                McPoint3d childMin;
                McPoint3d childMax;
                node->FindMinMax(MtUInt16(o), childMin, childMax);
                Insert(std::move(lists[o]), childMin, childMax, node->mChildren[o], o);
            }
            return;
        }
        // A leaf takes the triangles first and is then measured against the split limits like a
        // new node.
        if (node->mPolyList)
            MoveAll(*list, *node->mPolyList);
        else
            node->mPolyList = std::move(list);
    }
    GcSurfaceOctNode& self = *node;
    // A split needs more than 50 triangles and a diagonal above 3: a cube of edge 2 has about 3.46
    // and may split, its children of edge 1 have about 1.73 and may not. The size limit ends the
    // recursion even where many triangles meet in one point and are copied into child after child.
    if (!self.mPolyList || !(Diagonal(self.mMin, self.mMax) > 3.0f && self.mPolyList->mSize > 50)) {
        self.mIsLeaf = true;
        return;
    }
    // All eight children stand before the first of them is linked, since siblings are neighbours
    // of one another.
    for (MtInt16 o = 0; o < 8; ++o) {
        McPoint3d childMin;
        McPoint3d childMax;
        self.FindMinMax(MtUInt16(o), childMin, childMax);
        self.mChildren[o] = std::make_unique<GcSurfaceOctNode>(nullptr, childMin, childMax);
        self.mChildren[o]->mOctant = o;
    }

    std::unique_ptr<GcPolyList> lists[8];
    // Drains the node's own list. An octant without triangles keeps a null list and ends as an
    // empty leaf.
    Distribute(self, *self.mPolyList, lists);

    for (MtInt16 o = 0; o < 8; ++o) {
        GcSurfaceOctNode& child = *self.mChildren[o];
        child.mPolyList = std::move(lists[o]);
        child.CreateAdjacencies(&self);
        const McPoint3d childMin = child.mMin;
        const McPoint3d childMax = child.mMax;
        // The child exists and owns its triangles already, so the null list adds nothing and the
        // call only applies the split test to it.
        Insert(nullptr, childMin, childMax, self.mChildren[o], o);
    }
    // A node filled by an earlier insert was marked as a leaf, and the mark has to go now that its
    // triangles are below it.
    self.mIsLeaf = false;
}

void GcSurfaceOctreeBuilder::ModifyAdjacencies(GcSurfaceOctNode* node)
{
    if (!node->mIsLeaf) {
        for (auto& child : node->mChildren)
            if (child)
                ModifyAdjacencies(child.get());
        // Casts step from leaf to leaf, so the links of an inner node below the root are dropped
        // once its children are done.
        if (node != mRoot.get())
            node->mAdjacent.reset();
        return;
    }
    if (node == mRoot.get())
        return;
    const float size = Diagonal(node->mMin, node->mMax);
    const McPoint3d c = (node->mMin + node->mMax) * 0.5f;
    const int o = node->mOctant;
    // These faces lie on the parent's outer side; the other three meet siblings, which have the
    // leaf's own size. Octant 5 (1 | 4) is the lower half in x and y and the upper half in z, so
    // its faces are min x, min y and max z.
    const _GeOctantSides faces[] = {(o & 1) ? kMinXSide : kMaxXSide, (o & 4) ? kMinYSide : kMaxYSide,
                                    (o & 2) ? kMinZSide : kMaxZSide};
    for (const _GeOctantSides face : faces) {
        GcSurfaceOctNode*& neighbour = (*node->mAdjacent)[face];
        if (!neighbour)
            continue;
        McPoint3d probe = c;
        switch (face) {
        case kMaxXSide:
            probe.mX = node->mMax.mX + 1.0f;
            break;
        case kMinXSide:
            probe.mX = node->mMin.mX - 1.0f;
            break;
        case kMaxYSide:
            probe.mY = node->mMax.mY + 1.0f;
            break;
        case kMinYSide:
            probe.mY = node->mMin.mY - 1.0f;
            break;
        case kMaxZSide:
            probe.mZ = node->mMax.mZ + 1.0f;
            break;
        default:
            probe.mZ = node->mMin.mZ - 1.0f;
            break;
        }
        // The link may name a larger node, and the search narrows it from there. A leaf spanning x
        // from 8 to 12 probes at 7: a neighbour from -8 to 8 narrows to 0 to 8 and then to 4 to 8,
        // where the sizes match. If no node fits, the link stays as it was. start is passed by
        // value, so the same slot can take the result.
        GetSmallestAdjacent(probe, neighbour, neighbour, size);
    }
}

bool GcSurfaceOctreeBuilder::GetSmallestAdjacent(const McPoint3d& point, GcSurfaceOctNode* start,
                                                 GcSurfaceOctNode*& result, float size) const
{
    // The root is searched whatever the point; any other node must hold it.
    if (start != mRoot.get() && !Holds(*start, point))
        return false;
    // The search ends at a node of the same size even if that one is split further, because Walk
    // goes on from there to the leaf. A larger leaf ends it as well. The tolerance absorbs float
    // rounding in the boxes.
    if (start->mIsLeaf || std::fabs(Diagonal(start->mMin, start->mMax) - size) <= 0.001f) {
        result = start;
        return true;
    }
    for (auto& child : start->mChildren)
        if (child && GetSmallestAdjacent(point, child.get(), result, size))
            return true;
    return false;
}
