#include "Object/Octree/GfSurfaceOctreeBuilder.h"

#include <cmath>

namespace {

float Diagonal(const McPoint3d& min, const McPoint3d& max)
{
    const McPoint3d d = max - min;
    return std::sqrt(d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ);
}

bool Holds(const GcSurfaceOctNode& node, const McPoint3d& p)
{
    return node.mMin.mX <= p.mX && p.mX <= node.mMax.mX && node.mMin.mY <= p.mY && p.mY <= node.mMax.mY &&
           node.mMin.mZ <= p.mZ && p.mZ <= node.mMax.mZ;
}

} // namespace

GcSurfaceOctreeBuilder::GcSurfaceOctreeBuilder(GcPolyList* list, McPoint3d min, McPoint3d max)
{
    MakeCubic(min, max);
    Insert(list, min, max, mRoot, -1);
    ModifyAdjacencies(mRoot.get());
}

void GcSurfaceOctreeBuilder::MakeCubic(McPoint3d& min, McPoint3d& max)
{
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

void GcSurfaceOctreeBuilder::Insert(GcPolyList* list, const McPoint3d& min, const McPoint3d& max,
                                    std::unique_ptr<GcSurfaceOctNode>& node, MtInt16 octant)
{
    if (!node) {
        node = std::make_unique<GcSurfaceOctNode>(list, min, max);
        node->mOctant = octant;
    }
    GcSurfaceOctNode& self = *node;
    if (!self.mPolyList || !(Diagonal(min, max) > 3.0f && self.mPolyList->mSize > 50)) {
        self.mIsLeaf = true;
        return;
    }
    for (MtInt16 o = 0; o < 8; ++o) {
        McPoint3d childMin;
        McPoint3d childMax;
        self.FindMinMax(MtUInt16(o), childMin, childMax);
        self.mChildren[o] = std::make_unique<GcSurfaceOctNode>(nullptr, childMin, childMax);
        self.mChildren[o]->mOctant = o;
    }

    // Drain from the head: a triangle in one octant moves there as its own list node, one that
    // spans partition planes is copied into each octant it touches.
    std::unique_ptr<GcPolyList> lists[8];
    GcPolyList& own = *self.mPolyList;
    own.mCurrent = own.mFirst;
    while (own.mFirst) {
        McAutoRefPtr<GcPolyNode> head = own.mFirst;
        bool octants[8] = {};
        MtInt16 count = 0;
        self.TestPolyAgainstPlanes(&head->mPoly, octants, count);
        own.Remove();
        for (int o = 0; o < 8; ++o) {
            if (!octants[o])
                continue;
            if (!lists[o])
                lists[o] = std::make_unique<GcPolyList>();
            if (count == 1)
                lists[o]->Insert(head);
            else
                lists[o]->Insert(head->mPoly);
        }
    }

    for (MtInt16 o = 0; o < 8; ++o) {
        GcSurfaceOctNode& child = *self.mChildren[o];
        child.mPolyList = std::move(lists[o]);
        child.CreateAdjacencies(&self);
        const McPoint3d childMin = child.mMin;
        const McPoint3d childMax = child.mMax;
        Insert(child.mPolyList.get(), childMin, childMax, self.mChildren[o], o);
    }
    self.mIsLeaf = false;
}

void GcSurfaceOctreeBuilder::ModifyAdjacencies(GcSurfaceOctNode* node)
{
    if (!node->mIsLeaf) {
        for (auto& child : node->mChildren)
            ModifyAdjacencies(child.get());
        if (node != mRoot.get())
            node->mAdjacent.reset();
        return;
    }
    if (node == mRoot.get())
        return;
    const float size = Diagonal(node->mMin, node->mMax);
    const McPoint3d c = (node->mMin + node->mMax) * 0.5f;
    const int o = node->mOctant;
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
        GetSmallestAdjacent(probe, neighbour, neighbour, size);
    }
}

bool GcSurfaceOctreeBuilder::GetSmallestAdjacent(const McPoint3d& point, GcSurfaceOctNode* start,
                                                 GcSurfaceOctNode*& result, float size) const
{
    if (start != mRoot.get() && !Holds(*start, point))
        return false;
    if (start->mIsLeaf || std::fabs(Diagonal(start->mMin, start->mMax) - size) <= 0.001f) {
        result = start;
        return true;
    }
    for (auto& child : start->mChildren)
        if (GetSmallestAdjacent(point, child.get(), result, size))
            return true;
    return false;
}
