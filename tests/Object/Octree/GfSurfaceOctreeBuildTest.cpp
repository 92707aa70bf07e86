// Building a surface octree: the cube, the split rule, where triangles go, and the neighbour
// links that the ray walk follows.
#include "Object/Octree/GfSurfaceOctreeBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

McPoint3d P(float x, float y, float z)
{
    return McPoint3d(x, y, z);
}

// MakeCubic works in place, adding the longest extent to the lower corner on every axis. In the
// third case the extents are 1, 6 and 2, so the upper corner becomes -1 + 6 = 5 on all three axes.
TEST(GcSurfaceOctreeBuilder, MakeCubicGrowsOnlyTheUpperCorner)
{
    struct Case {
        McPoint3d min, max, cubeMax;
    } cases[] = {
        {P(0, 0, 0), P(4, 2, 1), P(4, 4, 4)},
        {P(0, 0, 0), P(2, 2, 2), P(2, 2, 2)},
        {P(-1, -1, -1), P(0, 5, 1), P(5, 5, 5)},
    };
    for (const Case& c : cases) {
        McPoint3d min = c.min;
        McPoint3d max = c.max;
        GcSurfaceOctreeBuilder::MakeCubic(min, max);
        EXPECT_EQ(min.mX, c.min.mX);
        EXPECT_EQ(min.mY, c.min.mY);
        EXPECT_EQ(max.mX, c.cubeMax.mX);
        EXPECT_EQ(max.mY, c.cubeMax.mY);
        EXPECT_EQ(max.mZ, c.cubeMax.mZ);
    }
}

// n small floor triangles spread over the bottom of the 16-cube, each inside one unit cell.
GcPolyList* Floor(int n)
{
    auto* list = new GcPolyList;
    for (int i = 0; i < n; ++i) {
        // The remainder picks the column and the quotient the row: i = 50 gives x = 2.25 and z =
        // 3.25. The quarter offset and half-unit legs keep each triangle clear of whole-number
        // planes, so a split there never puts it into two cells.
        const float x = float(i % 16) + 0.25f;
        const float z = float(i / 16) + 0.25f;
        list->Insert(GcPoly(P(x, 0.5f, z), P(x, 0.5f, z + 0.5f), P(x + 0.5f, 0.5f, z), MtInt16(i)));
    }
    return list;
}

TEST(GcSurfaceOctreeBuilder, SplitsOnlyAboveFiftyTrianglesAndThreeUnits)
{
    // The size limit is on the cube's diagonal, not its side: 1.7 gives about 2.94, just under 3,
    // while 16 gives about 27.7.
    struct Case {
        const char* name;
        int triangles;
        float size;
        bool split;
    } cases[] = {
        {"fifty", 50, 16.0f, false},
        {"fifty-one", 51, 16.0f, true},
        {"fifty-one in a small cube", 51, 1.7f, false},
    };
    for (const Case& c : cases) {
        GcPolyList* list = Floor(c.triangles);
        // Floor's triangles reach x = 15.75, far outside this cube, so they get new points while
        // their number stays the same.
        if (c.size < 16.0f) {
            // Squeeze the same triangles into the small cube.
            for (GcPolyNode* node = list->mFirst; node; node = node->mNext)
                node->mPoly.SetPoints(P(0.1f, 0.1f, 0.1f), P(0.1f, 0.1f, 0.2f), P(0.2f, 0.1f, 0.1f));
        }
        const GcSurfaceOctreeBuilder tree(list, P(0, 0, 0), P(c.size, c.size, c.size));
        const GcSurfaceOctNode& root = *tree.mRoot;
        EXPECT_EQ(root.mIsLeaf, !c.split) << c.name;
        EXPECT_EQ(root.mOctant, -1) << c.name;
        EXPECT_EQ(root.mAdjacent.get(), nullptr) << c.name;
        if (!c.split) {
            EXPECT_EQ(root.mPolyList->mSize, MtULong(c.triangles)) << c.name;
            continue;
        }
        // The floor lies in the lower y half: the upper children got nothing.
        EXPECT_EQ(root.mPolyList->mSize, 0u) << c.name;
        // Octants 0 to 3 are the upper y half. A leaf that received nothing has a null list,
        // whereas the split root keeps an emptied one, so the pointer must be tested before use.
        for (int o = 0; o < 4; ++o) {
            EXPECT_TRUE(root.mChildren[o]->mIsLeaf) << c.name << o;
            EXPECT_EQ(root.mChildren[o]->mPolyList.get(), nullptr) << c.name << o;
        }
    }
}

TEST(GcSurfaceOctNode, TrianglesGoToEveryOctantTheyTouch)
{
    // Node 0..16: centre planes at 8. Triangles lie wholly above y = 8 and z = 8 unless stated.
    const GcSurfaceOctNode node(nullptr, P(0, 0, 0), P(16, 16, 16));
    // An octant number adds 1 for the lower x half, 2 for lower z and 4 for lower y, so 0 is the
    // upper corner and 7 the lower. A point exactly on a plane belongs to both sides, without any
    // tolerance. The last triangle has x equal to z throughout, so it meets octants 1, 2, 5 and 6
    // only along the line x = z = 8, and they still count.
    struct Case {
        const char* name;
        McPoint3d p0, p1, p2;
        MtInt16 count;
        std::vector<int> octants;
    } cases[] = {
        {"upper corner cell", P(9, 9, 9), P(9, 9, 10), P(10, 9, 9), 1, {0}},
        {"corner on x = 8", P(8, 9, 9), P(9, 9, 10), P(10, 9, 9), 2, {0, 1}},
        {"a hair above x = 8", P(8.000001f, 9, 9), P(9, 9, 10), P(10, 9, 9), 1, {0}},
        {"a hair below x = 8", P(7.999999f, 9, 9), P(9, 9, 10), P(10, 9, 9), 2, {0, 1}},
        {"lower corner cell", P(1, 1, 1), P(1, 1, 2), P(2, 1, 1), 1, {7}},
        {"across all three", P(1, 1, 1), P(15, 1, 15), P(8, 15, 8), 8, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        GcPolyNC poly(c.p0, c.p1, c.p2, 0);
        bool octants[8] = {};
        MtInt16 count = 0;
        node.TestPolyAgainstPlanes(&poly, octants, count);
        EXPECT_EQ(count, c.count) << c.name;
        EXPECT_EQ(poly.mFirst, c.count == 1) << c.name;
        std::vector<int> marked;
        for (int o = 0; o < 8; ++o)
            if (octants[o])
                marked.push_back(o);
        EXPECT_EQ(marked, c.octants) << c.name;
    }
}

// Every leaf of the subtree.
void Leaves(const GcSurfaceOctNode& node, std::vector<const GcSurfaceOctNode*>& out)
{
    if (node.mIsLeaf) {
        out.push_back(&node);
        return;
    }
    for (const auto& child : node.mChildren)
        Leaves(*child, out);
}

TEST(GcSurfaceOctreeBuilder, LeavesMeetTheirFaceNeighbours)
{
    // A floor dense enough to split down to unit cells in its corner (0..4, 0..4), coarse elsewhere.
    auto* list = new GcPolyList;
    // All 128 triangles fall in the corner cube of side 4, so the cubes of side 16, 8 and 4 there
    // each exceed fifty and split. Each cube of side 2 on the floor then receives 32.
    for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 4; ++z)
            for (int k = 0; k < 8; ++k)
                list->Insert(GcPoly(P(x + 0.1f, 0.5f, z + 0.1f), P(x + 0.1f, 0.5f, z + 0.9f),
                                    P(x + 0.9f, 0.5f, z + 0.1f), 0));
    list->Insert(GcPoly(P(15, 15, 15), P(15, 15, 16), P(16, 15, 15), 0));
    const GcSurfaceOctreeBuilder tree(list, P(0, 0, 0), P(16, 16, 16));

    std::vector<const GcSurfaceOctNode*> leaves;
    Leaves(*tree.mRoot, leaves);
    int fineToCoarse = 0;
    int coarseToFine = 0;
    for (const GcSurfaceOctNode* leaf : leaves) {
        // A root that never split is a leaf without a table, so these checks need a tree that did
        // split.
        ASSERT_NE(leaf->mAdjacent.get(), nullptr);
        const float size = leaf->mMax.mX - leaf->mMin.mX;
        // Even sides are upper faces and odd sides lower ones, in the order x, y, z: side 3 is
        // axis 1 and the lower y face.
        for (int side = 0; side < 6; ++side) {
            const GcSurfaceOctNode* next = (*leaf->mAdjacent)[side];
            const int axis = side / 2;
            const float face = side % 2 == 0 ? (&leaf->mMax.mX)[axis] : (&leaf->mMin.mX)[axis];
            // Exact comparison works because halving a 16-cube yields whole-number faces here.
            if (face == 0.0f || face == 16.0f) {
                EXPECT_EQ(next, nullptr) << "outer faces have no neighbour";
                continue;
            }
            ASSERT_NE(next, nullptr);
            // The neighbour's box touches the face from the other side and is never smaller.
            const float touching = side % 2 == 0 ? (&next->mMin.mX)[axis] : (&next->mMax.mX)[axis];
            EXPECT_EQ(touching, face);
            const float nextSize = next->mMax.mX - next->mMin.mX;
            EXPECT_GE(nextSize, size);
            if (nextSize > size)
                ++fineToCoarse;
            // Beside finer cells the link names the inner node of equal size, so whoever follows
            // it must still descend to a leaf.
            if (!next->mIsLeaf) {
                EXPECT_EQ(nextSize, size) << "an inner neighbour has the leaf's size";
                ++coarseToFine;
            }
        }
    }
    // Without these counts the loop could pass on a tree whose leaves all had one size.
    EXPECT_GT(fineToCoarse, 0);
    EXPECT_GT(coarseToFine, 0);
    // Inner nodes gave their tables back.
    ASSERT_FALSE(tree.mRoot->mChildren[7]->mIsLeaf);
    EXPECT_EQ(tree.mRoot->mChildren[7]->mAdjacent.get(), nullptr);
}

} // namespace
