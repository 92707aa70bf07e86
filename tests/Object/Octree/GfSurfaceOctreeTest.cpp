// Ray casts through the surface octree, checked against a scan of every triangle, and the
// octree image: placed at an offset without being written, and refused when damaged.
#include "Object/Octree/GfSurfaceOctree.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/Octree/GfPointAxis.h"
#include "base/MfError.h"
#include "foundation/MfLittleEndian.h"
#include "tools/collision/MfCollisionMeshes.h"
#include "tools/collision/MfOctreeImageBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace {

McPoint3d P(float x, float y, float z)
{
    return McPoint3d(x, y, z);
}

// Hilly ground over 0..16, a wall at x = 12 facing -x and a floor patch at y = -4: the box is
// (0, -4, 0)..(16, 12, 16), so every cell has whole-number faces. Materials number the triangles.
std::vector<GcPolyNC> World()
{
    std::vector<GcPolyNC> world = MrTerrainMesh(16, 7);
    world.emplace_back(P(0, -4, 0), P(0, -4, 1), P(1, -4, 0), 0);
    world.emplace_back(P(12, 0, 0), P(12, 0, 16), P(12, 12, 8), 0);
    for (std::size_t i = 0; i < world.size(); ++i)
        world[i].mMaterialID = MtULong(i);
    return world;
}

GcPolyList* ListOf(const std::vector<GcPolyNC>& triangles)
{
    auto* list = new GcPolyList;
    for (const GcPolyNC& t : triangles)
        list->Insert(GcPoly(t));
    return list;
}

// A block of its own, so reads past its end are caught under the sanitizers.
std::shared_ptr<const MtUInt8> Share(const std::vector<MtUInt8>& bytes)
{
    std::shared_ptr<MtUInt8> block(new MtUInt8[bytes.size() + 1], std::default_delete<MtUInt8[]>());
    if (!bytes.empty())
        std::memcpy(block.get(), bytes.data(), bytes.size());
    return block;
}

float Distance(const McPoint3d& a, const McPoint3d& b)
{
    const McPoint3d d = a - b;
    return std::sqrt(d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ);
}

struct Scan {
    std::set<MtULong> mHit;
    float mNearest = INFINITY;
    McPoint3d mPoint;
};

Scan ScanAll(const std::vector<GcPolyNC>& world, const McPoint3d& start, const McPoint3d& end)
{
    Scan scan;
    for (const GcPolyNC& t : world) {
        McPoint3d hit;
        if (!t.RayIntersects(start, end, hit))
            continue;
        scan.mHit.insert(t.mMaterialID);
        if (Distance(hit, start) < scan.mNearest) {
            scan.mNearest = Distance(hit, start);
            scan.mPoint = hit;
        }
    }
    return scan;
}

TEST(GcSurfaceOctree, CastsFindWhatAScanOfEveryTriangleFinds)
{
    const std::vector<GcPolyNC> world = World();
    GcSurfaceOctree tree(ListOf(world), P(0, -4, 0), P(16, 12, 16));
    ASSERT_GT(tree.NodeCount(), 9u);

    std::mt19937 random(11);
    std::uniform_real_distribution<float> inside(0.01f, 15.99f);
    std::uniform_real_distribution<float> beyond(-6.0f, 22.0f);
    std::vector<std::pair<McPoint3d, McPoint3d>> rays;
    for (int i = 0; i < 3000; ++i) {
        const McPoint3d start(inside(random), inside(random) - 4.0f, inside(random));
        const bool far = i % 3 == 0;
        const McPoint3d end = far ? P(beyond(random), beyond(random), beyond(random))
                                  : P(inside(random), inside(random) - 4.0f, inside(random));
        rays.emplace_back(start, end);
    }
    // Along a cell boundary, straight down, and level along an axis.
    rays.emplace_back(P(8, 11, 3.5f), P(8, -4, 12.5f));
    rays.emplace_back(P(3.5f, 11, 3.5f), P(3.5f, -5, 3.5f));
    rays.emplace_back(P(0.5f, 0.2f, 6.5f), P(15.5f, 0.2f, 6.5f));

    int hitting = 0;
    for (const auto& [start, end] : rays) {
        const Scan scan = ScanAll(world, start, end);
        McPoint3d point(-1, -1, -1);
        const McAutoRefPtr<GcPolyList> hits = tree.CastRay(start, end, &point);
        std::set<MtULong> found;
        float last = 0.0f;
        for (GcPolyNode* node = hits ? hits->mFirst : nullptr; node; node = node->mNext) {
            found.insert(node->mPoly.mMaterialID);
            McPoint3d at;
            ASSERT_TRUE(node->mPoly.RayIntersects(start, end, at));
            EXPECT_GE(Distance(at, start), last) << "nearest first";
            last = Distance(at, start);
        }
        ASSERT_EQ(found, scan.mHit);
        // The nearest-hit cast answers with the list's first entry and its point.
        McPoint3d nearest(-2, -2, -2);
        GcPolyNC poly;
        ASSERT_EQ(tree.CastNearest(start, end, nearest, &poly), hits != nullptr);
        if (hits) {
            EXPECT_EQ(poly.mMaterialID, hits->mFirst->mPoly.mMaterialID);
            EXPECT_EQ(std::memcmp(&nearest, &point, sizeof point), 0);
        } else {
            EXPECT_EQ(nearest.mX, -2.0f);
        }
        if (!found.empty()) {
            ++hitting;
            EXPECT_NEAR(Distance(point, scan.mPoint), 0.0f, 1e-5f);
        } else {
            EXPECT_TRUE(hits == nullptr);
            EXPECT_EQ(point.mX, -1.0f);
        }
    }
    EXPECT_GT(hitting, 500);
}

TEST(GcSurfaceOctree, CastsThatFindNothing)
{
    GcSurfaceOctree tree(ListOf(World()), P(0, -4, 0), P(16, 12, 16));
    tree.CastRay(P(3.5f, 11, 3.5f), P(3.5f, -5, 3.5f), nullptr);
    const MtULong current = tree.mCurrentNode;
    struct Case {
        const char* name;
        McPoint3d start, end;
    } cases[] = {
        {"zero length", P(5, 5, 5), P(5.000005f, 5, 5)},
        {"start outside the octree", P(-1, 5, 5), P(5, -5, 5)},
        {"from below, facing away", P(5.5f, -3.9f, 5.5f), P(5.5f, 11, 5.5f)},
    };
    for (const Case& c : cases) {
        McPoint3d point(7, 7, 7);
        EXPECT_TRUE(tree.CastRay(c.start, c.end, &point) == nullptr) << c.name;
        EXPECT_EQ(point.mX, 7.0f) << c.name;
    }
    EXPECT_NE(tree.mCurrentNode, current) << "the upward cast started in a leaf";
    tree.mCurrentNode = current;
    tree.CastRay(P(-1, 5, 5), P(5, -5, 5), nullptr);
    EXPECT_EQ(tree.mCurrentNode, current);

    // Back faces count for the next cast when asked for.
    GcOctreeDirector::sCheckBackFace = true;
    EXPECT_TRUE(tree.CastRay(P(5.5f, -3.9f, 5.5f), P(5.5f, 11, 5.5f), nullptr) != nullptr);
    GcOctreeDirector::sCheckBackFace = false;
}

TEST(GcSurfaceOctree, AStartOnSharedFacesLiesInTheUpperCell)
{
    // The box's centre and a corner of eight cells lower down: the leaf found is the one above
    // on every axis, whose lowest corner is that point.
    GcSurfaceOctree tree(ListOf(World()), P(0, -4, 0), P(16, 12, 16));
    for (const McPoint3d& start : {P(8, 4, 8), P(4, 0, 12), P(12, 0, 4)}) {
        tree.CastRay(start, start + P(0.25f, -9, 0.25f), nullptr);
        const McPoint3d min = tree.Node(tree.mCurrentNode).Min();
        EXPECT_EQ(min.mX, start.mX);
        EXPECT_EQ(min.mY, start.mY);
        EXPECT_EQ(min.mZ, start.mZ);
    }
}

TEST(GcSurfaceOctree, ATriangleInSeveralLeavesIsFoundOncePerLeaf)
{
    // One floor across the whole box, split among leaves by fifty-one small ones.
    std::vector<GcPolyNC> triangles{GcPolyNC(P(0, 0.5f, 0), P(0, 0.5f, 32), P(32, 0.5f, 0), 1)};
    for (int i = 0; i < 51; ++i)
        triangles.emplace_back(P(i % 8 + 0.25f, 0.5f, 8.25f), P(i % 8 + 0.25f, 0.5f, 8.75f),
                               P(i % 8 + 0.75f, 0.5f, 8.25f), 2);
    triangles.emplace_back(P(15, 16, 15), P(15, 16, 16), P(16, 16, 15), 3);
    GcSurfaceOctree tree(ListOf(triangles), P(0, 0, 0), P(16, 16, 16));
    McPoint3d point;
    const McAutoRefPtr<GcPolyList> hits = tree.CastRay(P(1, 1, 1), P(15, 0, 1), &point);
    ASSERT_TRUE(hits != nullptr);
    EXPECT_GT(hits->mSize, 1u);
    for (GcPolyNode* node = hits->mFirst; node; node = node->mNext)
        EXPECT_EQ(node->mPoly.mMaterialID, 1u);
    EXPECT_FLOAT_EQ(point.mX, 8.0f);
    EXPECT_FLOAT_EQ(point.mY, 0.5f);
}

TEST(GcSurfaceOctree, SortPolyNodeKeepsEqualDistancesInOrderFound)
{
    GcSurfaceOctree::Hits hits;
    const GcPoly a(P(0, 0, 0), P(0, 0, 1), P(1, 0, 0), 1);
    const GcPoly b(P(0, 0, 0), P(0, 0, 1), P(1, 0, 0), 2);
    const GcPoly c(P(0, 0, 0), P(0, 0, 1), P(1, 0, 0), 3);
    EXPECT_TRUE(GcSurfaceOctree::SortPolyNode(a, hits, 2.0f));
    EXPECT_FALSE(GcSurfaceOctree::SortPolyNode(b, hits, 2.0f));
    EXPECT_TRUE(GcSurfaceOctree::SortPolyNode(c, hits, 1.0f));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].mPoly.mMaterialID, 3u);
    EXPECT_EQ(hits[1].mPoly.mMaterialID, 1u);
    EXPECT_EQ(hits[2].mPoly.mMaterialID, 2u);
}

TEST(GcSurfaceOctree, AnImageIsPlacedOnReadingAndNeverWritten)
{
    const std::vector<MtUInt8> bytes = MrBuildOctreeImage(World());
    const std::shared_ptr<const MtUInt8> image = Share(bytes);
    const McPoint3d offset(100, 0, -50);
    GcSurfaceOctree plain(image, MtULong(bytes.size()), nullptr);
    GcSurfaceOctree placed(image, MtULong(bytes.size()), &offset);
    GcSurfaceOctree again(image, MtULong(bytes.size()), nullptr);

    const std::pair<McPoint3d, McPoint3d> rays[] = {
        {P(3.25f, 11, 3.6f), P(3.25f, -5, 3.6f)},
        {P(1, 5, 8.5f), P(15, 5, 8.5f)},
        {P(2.5f, 9, 14.5f), P(9.5f, -4, 1.5f)},
    };
    for (const auto& [start, end] : rays) {
        McPoint3d near;
        McPoint3d far;
        const McAutoRefPtr<GcPolyList> a = plain.CastRay(start, end, &near);
        const McAutoRefPtr<GcPolyList> b = placed.CastRay(start + offset, end + offset, &far);
        ASSERT_TRUE(a != nullptr);
        ASSERT_TRUE(b != nullptr);
        ASSERT_EQ(a->mSize, b->mSize);
        for (GcPolyNode *x = a->mFirst, *y = b->mFirst; x; x = x->mNext, y = y->mNext) {
            EXPECT_EQ(x->mPoly.mMaterialID, y->mPoly.mMaterialID);
            EXPECT_EQ(x->mPoly.mNormal.mY, y->mPoly.mNormal.mY);
            EXPECT_EQ(x->mPoly.mDistance, y->mPoly.mDistance) << "plane constants stay as stored";
            EXPECT_EQ(x->mPoly.mPoints[1].mX + 100.0f, y->mPoly.mPoints[1].mX);
            EXPECT_EQ(x->mPoly.mPoints[1].mZ - 50.0f, y->mPoly.mPoints[1].mZ);
        }
        EXPECT_NEAR(far.mX, near.mX + 100.0f, 1e-4f);
        EXPECT_NEAR(far.mZ, near.mZ - 50.0f, 1e-4f);
        EXPECT_EQ(placed.Node(placed.mRoot).Min().mX, plain.Node(plain.mRoot).Min().mX + 100.0f);
    }
    EXPECT_EQ(std::memcmp(image.get(), bytes.data(), bytes.size()), 0) << "the shared bytes are untouched";
    EXPECT_EQ(again.Node(again.mRoot).Min().mX, 0.0f);
}

// Far from the origin the placement rounds: casts through a placed image still find what a scan
// of the placed triangles finds.
TEST(GcSurfaceOctree, CastsFarFromTheOriginFindWhatAScanFinds)
{
    const std::vector<GcPolyNC> world = World();
    const std::vector<MtUInt8> bytes = MrBuildOctreeImage(world);
    const McPoint3d offset(-3000.25f, 250.5f, 7000.75f);
    GcSurfaceOctree placed(Share(bytes), MtULong(bytes.size()), &offset);
    std::vector<GcPolyNC> moved = world;
    for (GcPolyNC& t : moved)
        for (McPoint3d& p : t.mPoints)
            p = p + offset;

    std::mt19937 random(5);
    std::uniform_real_distribution<float> inside(0.01f, 15.99f);
    int hitting = 0;
    for (int i = 0; i < 1000; ++i) {
        const McPoint3d start = P(inside(random), inside(random) - 4.0f, inside(random)) + offset;
        const McPoint3d end = P(inside(random), inside(random) - 4.0f, inside(random)) + offset;
        std::set<MtULong> found;
        const McAutoRefPtr<GcPolyList> hits = placed.CastRay(start, end, nullptr);
        for (GcPolyNode* node = hits ? hits->mFirst : nullptr; node; node = node->mNext)
            found.insert(node->mPoly.mMaterialID);
        ASSERT_EQ(found, ScanAll(moved, start, end).mHit) << i;
        hitting += found.empty() ? 0 : 1;
    }
    EXPECT_GT(hitting, 200);
}

// Slanted rays striking a square wall (x = 5, y and z over 0..2, facing +x) a hair inside each of
// its edges, travelling toward or away from the edge: the wall's own bounds must not cut them off.
// The triangles moved by d.
std::vector<GcPolyNC> Moved(std::vector<GcPolyNC> triangles, const McPoint3d& d)
{
    for (GcPolyNC& t : triangles)
        t.SetPoints(t.mPoints[0] + d, t.mPoints[1] + d, t.mPoints[2] + d);
    return triangles;
}

void Widen(const std::vector<GcPolyNC>& triangles, McPoint3d& lo, McPoint3d& hi)
{
    for (const GcPolyNC& t : triangles)
        for (const McPoint3d& p : t.mPoints) {
            lo = P(std::min(lo.mX, p.mX), std::min(lo.mY, p.mY), std::min(lo.mZ, p.mZ));
            hi = P(std::max(hi.mX, p.mX), std::max(hi.mY, p.mY), std::max(hi.mZ, p.mZ));
        }
}

// The leaves below node that hold more than fifty triangles though their diagonal exceeds 3.
int CrowdedLeaves(const GcSurfaceOctree& tree, MtULong node)
{
    const GcOctNodeView view = tree.Node(node);
    if (view.IsLeaf()) {
        const McPoint3d d = view.Max() - view.Min();
        return view.NumPolys() > 50 && std::sqrt(d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ) > 3.0f;
    }
    int crowded = 0;
    for (int o = 0; o < 8; ++o)
        if (view.Child(o))
            crowded += CrowdedLeaves(tree, view.Child(o));
    return crowded;
}

// The leaves below node that hold one triangle (told by its material) more than once.
int LeavesWithRepeats(const GcSurfaceOctree& tree, MtULong node)
{
    const GcOctNodeView view = tree.Node(node);
    if (view.IsLeaf()) {
        std::set<MtULong> seen;
        GcPolyNC triangle;
        for (MtInt16 i = 0; i < view.NumPolys(); ++i) {
            view.Triangle(MtULong(i), triangle);
            if (!seen.insert(triangle.mMaterialID).second)
                return 1;
        }
        return 0;
    }
    int repeating = 0;
    for (int o = 0; o < 8; ++o)
        if (view.Child(o))
            repeating += LeavesWithRepeats(tree, view.Child(o));
    return repeating;
}

// Triangles inserted into a tree, whether it came from an image (placed or not) or was built,
// join its own: every cast from inside the box of both finds what a scan of both finds, the
// nearest point first, and no leaf is left over the split rule.
TEST(GcSurfaceOctree, InsertedTrianglesAreFoundWithTheTreesOwn)
{
    // Sixty small triangles in one unit cell, and three that span the middle of World's box.
    std::vector<GcPolyNC> crowd;
    for (int i = 0; i < 60; ++i)
        crowd.emplace_back(P(5.1f + 0.01f * float(i), 6, 5.2f), P(5.1f, 6, 5.9f), P(5.9f, 6.5f, 5.2f), 0);
    crowd.emplace_back(P(2, 1, 2), P(14, 1, 3), P(8, 10, 14), 0);
    crowd.emplace_back(P(7.5f, -3, 8.5f), P(8.5f, -3, 8.5f), P(8, 11, 7.5f), 0);
    crowd.emplace_back(P(0, 9, 0), P(0, 9, 16), P(16, 9, 0), 0);
    const std::vector<GcPolyNC> farHills = Moved(MrTerrainMesh(12, 5), P(30, 2, -20));
    // Eight floor triangles over 0..16 at two heights: a tree of one leaf.
    std::vector<GcPolyNC> fewSteps;
    for (float x : {0.0f, 8.0f})
        for (float z : {0.0f, 8.0f}) {
            const float y = x == z ? 1.0f : 2.0f;
            fewSteps.emplace_back(P(x, y, z), P(x, y, z + 8), P(x + 8, y, z), 0);
            fewSteps.emplace_back(P(x + 8, y, z), P(x, y, z + 8), P(x + 8, y, z + 8), 0);
        }
    // World with both faces of walls over its box's top and its side at x = 16: grown upward, the
    // tree puts the new cells beside them first on the shared faces. Grown upward along x alone,
    // the cell beside the side wall is octant 0.
    std::vector<GcPolyNC> faced = World();
    for (const auto& [a, b, c] : {std::tuple{P(16, -4, 0), P(16, 12, 0), P(16, -4, 16)},
                                  std::tuple{P(16, 12, 0), P(16, 12, 16), P(16, -4, 16)},
                                  std::tuple{P(0, 12, 0), P(0, 12, 16), P(16, 12, 0)},
                                  std::tuple{P(16, 12, 0), P(0, 12, 16), P(16, 12, 16)}}) {
        faced.emplace_back(a, b, c, 0);
        faced.emplace_back(c, b, a, 0);
    }
    struct Case {
        const char* name;
        std::vector<GcPolyNC> own;
        bool image;
        McPoint3d shift;
        std::vector<GcPolyNC> added;
    } cases[] = {
        {"into an image's leaves", World(), true, P(3, 0, -2), crowd},
        {"beyond a placed image's box", World(), true, P(3, 0, -2), farHills},
        {"beyond walls on a placed image's faces", faced, true, P(3, 0, -2), farHills},
        {"beyond its side wall and below", faced, true, P(0, 0, 0),
         Moved(MrTerrainMesh(12, 5), P(30, -12, -20))},
        {"beyond an image of one leaf", fewSteps, true, P(0, 0, 0), farHills},
        {"into and beyond a built tree", World(), false, P(0, 0, 0), farHills},
        {"a built tree of one leaf", fewSteps, false, P(0, 0, 0), crowd},
        {"one triangle beyond an image's box",
         World(),
         true,
         P(0, 0, 0),
         {GcPolyNC(P(20, 1, 0), P(20, 1, 40), P(40, 1, 0), 0)}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (GcPolyNC& t : c.own)
            t.mMaterialID = MtULong(&t - c.own.data());
        std::vector<GcPolyNC> world = Moved(c.own, c.shift);
        for (GcPolyNC& t : c.added)
            t.mMaterialID = MtULong(world.size() + (&t - c.added.data()));
        world.insert(world.end(), c.added.begin(), c.added.end());
        McPoint3d lo(INFINITY, INFINITY, INFINITY), hi(-INFINITY, -INFINITY, -INFINITY);
        Widen(c.own, lo, hi);
        const std::vector<MtUInt8> bytes = MrBuildOctreeImage(c.own);
        const std::shared_ptr<const MtUInt8> image = Share(bytes);
        GcSurfaceOctree tree = c.image ? GcSurfaceOctree(image, MtULong(bytes.size()), &c.shift)
                                       : GcSurfaceOctree(ListOf(c.own), lo, hi);
        McPoint3d addedLo(INFINITY, INFINITY, INFINITY), addedHi(-INFINITY, -INFINITY, -INFINITY);
        Widen(c.added, addedLo, addedHi);
        const MtULong nodes = tree.NodeCount();
        const McPoint3d oldMin = tree.Node(tree.mRoot).Min();
        const McPoint3d oldMax = tree.Node(tree.mRoot).Max();
        tree.Insert(ListOf(c.added), addedLo, addedHi);
        EXPECT_GT(tree.NodeCount(), nodes);
        EXPECT_EQ(CrowdedLeaves(tree, tree.mRoot), 0);
        EXPECT_EQ(LeavesWithRepeats(tree, tree.mRoot), 0) << "a leaf holds each triangle once";
        EXPECT_EQ(std::memcmp(image.get(), bytes.data(), bytes.size()), 0) << "the image is never written";

        lo = P(INFINITY, INFINITY, INFINITY);
        hi = P(-INFINITY, -INFINITY, -INFINITY);
        Widen(world, lo, hi);
        std::mt19937 random(7);
        const auto in = [&random](float a, float b) {
            return std::uniform_real_distribution<float>(a, b)(random);
        };
        const auto cast = [&tree](const McPoint3d& start, const McPoint3d& end, McPoint3d& point) {
            const McAutoRefPtr<GcPolyList> hits = tree.CastRay(start, end, &point);
            std::set<MtULong> found;
            for (GcPolyNode* node = hits ? hits->mFirst : nullptr; node; node = node->mNext)
                found.insert(node->mPoly.mMaterialID);
            return found;
        };
        // Rays that meet the tree's own triangles, and rays that meet the inserted ones.
        int hittingOwn = 0;
        int hittingAdded = 0;
        for (int i = 0; i < 3000; ++i) {
            const McPoint3d start(in(lo.mX, hi.mX), in(lo.mY, hi.mY + 2), in(lo.mZ, hi.mZ));
            // Half fall steeply onto the floors, the rest cross the box anywhere.
            const McPoint3d end = i % 2 ? start + P(in(-2, 2), -20, in(-2, 2))
                                        : P(in(lo.mX, hi.mX), in(lo.mY, hi.mY), in(lo.mZ, hi.mZ));
            const Scan scan = ScanAll(world, start, end);
            McPoint3d point;
            const std::set<MtULong> found = cast(start, end, point);
            ASSERT_EQ(found, scan.mHit) << "ray " << i;
            if (!found.empty()) {
                EXPECT_NEAR(Distance(point, scan.mPoint), 0.0f, 1e-4f) << "ray " << i;
            }
            hittingOwn += !found.empty() && *found.begin() < c.own.size();
            hittingAdded += !found.empty() && *found.rbegin() >= c.own.size();
        }
        EXPECT_GT(hittingOwn, 20);
        EXPECT_GT(hittingAdded, 20);

        // Rays that end or start on a face of the tree's box before the insert: the cells the tree
        // grew beside it hold the triangles lying on it as a build over both would.
        for (int i = 0; i < 1200; ++i) {
            const int axis = i % 3;
            McPoint3d onFace(in(oldMin.mX, oldMax.mX), in(oldMin.mY, oldMax.mY), in(oldMin.mZ, oldMax.mZ));
            GrAxis(onFace, axis) = GrAxis((i / 3) % 2 ? oldMax : oldMin, axis);
            const McPoint3d other(in(lo.mX, hi.mX), in(lo.mY, hi.mY + 2), in(lo.mZ, hi.mZ));
            const bool ending = (i / 6) % 2;
            const McPoint3d start = ending ? other : onFace;
            const McPoint3d end = ending ? onFace : other;
            McPoint3d point;
            ASSERT_EQ(cast(start, end, point), ScanAll(world, start, end).mHit)
                << "ray " << i << (ending ? " ending" : " starting") << " on the face across axis " << axis;
        }
    }
}

TEST(GcSurfaceOctree, RaysGrazingTheEdgesOfALeafsTrianglesStillHitThem)
{
    const std::vector<GcPolyNC> wall{GcPolyNC(P(5, 0, 0), P(5, 2, 0), P(5, 0, 2), 1),
                                     GcPolyNC(P(5, 2, 0), P(5, 2, 2), P(5, 0, 2), 2)};
    const std::vector<MtUInt8> bytes = MrBuildOctreeImage(wall);
    GcSurfaceOctree tree(Share(bytes), MtULong(bytes.size()), nullptr);
    const struct {
        McPoint3d mStart, mEnd;
    } cases[] = {
        {P(10, 0.001f, 1), P(0, 0.003f, 1)}, {P(10, 0.003f, 1), P(0, 0.001f, 1)},
        {P(10, 1.999f, 1), P(0, 1.997f, 1)}, {P(10, 1.997f, 1), P(0, 1.999f, 1)},
        {P(10, 1, 0.001f), P(0, 1, 0.003f)}, {P(10, 1, 0.003f), P(0, 1, 0.001f)},
        {P(10, 1, 1.999f), P(0, 1, 1.997f)}, {P(10, 1, 1.997f), P(0, 1, 1.999f)},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(ScanAll(wall, c.mStart, c.mEnd).mHit.empty());
        const McAutoRefPtr<GcPolyList> hits = tree.CastRay(c.mStart, c.mEnd, nullptr);
        EXPECT_TRUE(hits && hits->mFirst)
            << c.mStart.mY << " " << c.mStart.mZ << " to " << c.mEnd.mY << " " << c.mEnd.mZ;
    }
}

TEST(GcSurfaceOctree, ARootLeafAcceptsEveryStart)
{
    const std::vector<GcPolyNC> two{GcPolyNC(P(0, 0, 0), P(0, 0, 1), P(1, 0, 0), 4),
                                    GcPolyNC(P(1, 0, 0), P(0, 0, 1), P(1, 0, 1), 5)};
    const std::vector<MtUInt8> bytes = MrBuildOctreeImage(two);
    EXPECT_EQ(bytes.size(), 28u + 76u + 2u * 76u);
    GcSurfaceOctree tree(Share(bytes), MtULong(bytes.size()), nullptr);
    EXPECT_TRUE(tree.Node(tree.mRoot).IsLeaf());
    EXPECT_EQ(tree.Node(tree.mRoot).NumPolys(), 2);
    McPoint3d point;
    const McAutoRefPtr<GcPolyList> hits = tree.CastRay(P(-4.5f, 1, 0.75f), P(5.5f, -1, 0.75f), &point);
    ASSERT_TRUE(hits != nullptr);
    EXPECT_EQ(hits->mFirst->mPoly.mMaterialID, 5u);
    EXPECT_FLOAT_EQ(point.mX, 0.5f);
}

// A split image: floor triangles over the bottom of the 16-cube and a ceiling corner triangle.
std::vector<MtUInt8> SplitImage()
{
    std::vector<GcPolyNC> triangles{GcPolyNC(P(0, 0, 0), P(0, 0, 1), P(1, 0, 0), 0),
                                    GcPolyNC(P(15, 16, 15), P(15, 16, 16), P(16, 16, 15), 0)};
    for (int i = 0; i < 60; ++i)
        triangles.emplace_back(P(i % 16 + 0.25f, 0.5f, i / 16 + 0.25f),
                               P(i % 16 + 0.25f, 0.5f, i / 16 + 0.75f),
                               P(i % 16 + 0.75f, 0.5f, i / 16 + 0.25f), 0);
    return MrBuildOctreeImage(triangles);
}

MtULong Word(const std::vector<MtUInt8>& bytes, MtULong at)
{
    return MrLoadLE32(bytes.data() + at);
}

void Put(std::vector<MtUInt8>& bytes, MtULong at, MtULong value)
{
    MrStoreLE32(bytes.data() + at, value);
}

void Put16(std::vector<MtUInt8>& bytes, MtULong at, MtUInt16 value)
{
    std::memcpy(bytes.data() + at, &value, 2);
}

bool Refused(const std::vector<MtUInt8>& bytes)
{
    try {
        GcSurfaceOctree tree(Share(bytes), MtULong(bytes.size()), nullptr);
    } catch (const McCatchMessage& error) {
        return error.mError == kFileBad;
    }
    return false;
}

// An image laid out by hand, field by field at the byte positions of the format, so that the
// reader is checked against the format and not against the project's own writer: a root with
// two leaf children side by side along x, neighbours of each other, the second holding one
// wall at x 8 facing -x.
std::vector<MtUInt8> HandMadeImage()
{
    std::vector<MtUInt8> b(28 + 3 * 76 + 2 * 24 + 76, 0);
    const auto word = [&](MtULong at, MtULong v) { MrStoreLE32(b.data() + at, v); };
    const auto real = [&](MtULong at, float v) { MrStoreLE32(b.data() + at, std::bit_cast<MtULong>(v)); };
    const auto box = [&](MtULong node, McPoint3d lo, McPoint3d hi) {
        for (int i = 0; i < 3; ++i) {
            real(node + 52 + 4 * MtULong(i), i == 0 ? lo.mX : i == 1 ? lo.mY : lo.mZ);
            real(node + 64 + 4 * MtULong(i), i == 0 ? hi.mX : i == 1 ? hi.mY : hi.mZ);
        }
    };
    constexpr MtULong root = 28, left = 104, right = 180, leftTable = 256, rightTable = 280, wall = 304;
    b[root] = b[root + 1] = 0xFF; // octant -1
    word(root + 12 + 4 * 0, left);
    word(root + 12 + 4 * 5, right);
    box(root, P(0, 0, 0), P(10, 10, 10));
    word(left + 44, leftTable);
    b[left + 48] = 1;
    box(left, P(0, 0, 0), P(5, 10, 10));
    b[right + 2] = 1; // one triangle
    word(right + 4, wall);
    word(right + 44, rightTable);
    b[right + 48] = 1;
    box(right, P(5, 0, 0), P(10, 10, 10));
    word(leftTable + 4 * 0, right); // the +x face
    word(rightTable + 4 * 1, left); // the -x face
    const GcPolyNC t(P(8, 0, 0), P(8, 0, 10), P(8, 10, 10), 42);
    real(wall + 0, t.mNormal.mX);
    real(wall + 4, t.mNormal.mY);
    real(wall + 8, t.mNormal.mZ);
    real(wall + 12, t.mDistance);
    real(wall + 16, t.mAngle);
    for (int k = 0; k < 3; ++k) {
        real(wall + 20 + 12 * MtULong(k), t.mPoints[k].mX);
        real(wall + 24 + 12 * MtULong(k), t.mPoints[k].mY);
        real(wall + 28 + 12 * MtULong(k), t.mPoints[k].mZ);
    }
    word(wall + 68, 42);
    return b;
}

TEST(GcSurfaceOctree, AnImageLaidOutByHandReadsAsTheFormatSays)
{
    const std::vector<MtUInt8> bytes = HandMadeImage();
    const McPoint3d offset(100, 0, 0);
    GcSurfaceOctree tree(Share(bytes), MtULong(bytes.size()), &offset);
    EXPECT_EQ(tree.NodeCount(), 3u);
    const GcOctNodeView right = tree.Node(180);
    EXPECT_TRUE(right.IsLeaf());
    EXPECT_FALSE(tree.Node(tree.mRoot).IsLeaf());
    EXPECT_EQ(right.NumPolys(), 1);
    EXPECT_EQ(right.Min().mX, 105.0f);
    EXPECT_EQ(right.Max().mY, 10.0f);
    EXPECT_EQ(right.Max().mZ, 10.0f);
    McPoint3d hit;
    // From the left leaf through its +x neighbour to the wall.
    const McAutoRefPtr<GcPolyList> hits = tree.CastRay(P(102, 3, 6), P(109, 3, 6), &hit);
    ASSERT_TRUE(hits != nullptr);
    EXPECT_EQ(hits->mFirst->mPoly.mMaterialID, 42u);
    EXPECT_NEAR(hit.mX, 108.0f, 1e-4f);
    EXPECT_NEAR(hit.mY, 3.0f, 1e-4f);
    EXPECT_NEAR(hit.mZ, 6.0f, 1e-4f);
    // Back from the wall's leaf through its -x neighbour: nothing faces that way.
    EXPECT_TRUE(tree.CastRay(P(109, 3, 6), P(101, 3, 6), &hit) == nullptr);
}

TEST(GcSurfaceOctree, ACellNotSplitInHalvesIsSearchedBoxByBox)
{
    // The upper corner cell of the split image made shorter along z: a start in the root's upper
    // half but beyond that cell lies in no leaf, one inside it in that cell.
    std::vector<MtUInt8> bytes = SplitImage();
    const MtULong corner = Word(bytes, 28 + 12);
    MrStoreLE32(bytes.data() + corner + 64 + 8, std::bit_cast<MtULong>(12.0f));
    GcSurfaceOctree tree(Share(bytes), MtULong(bytes.size()), nullptr);
    const MtULong current = tree.mCurrentNode;
    EXPECT_TRUE(tree.CastRay(P(12, 12, 14), P(12, 4, 14), nullptr) == nullptr);
    EXPECT_EQ(tree.mCurrentNode, current);
    tree.CastRay(P(12, 12, 10), P(12, 4, 10), nullptr);
    EXPECT_EQ(tree.mCurrentNode, corner);
}

TEST(GcSurfaceOctree, DamagedImagesAreRefused)
{
    const std::vector<MtUInt8> good = SplitImage();
    ASSERT_FALSE(Refused(good));
    const MtULong size = MtULong(good.size());
    constexpr MtULong root = 28;
    const MtULong child0 = Word(good, root + 12);
    const MtULong leaf = Word(good, root + 12 + 4 * 7); // the floor's corner
    ASSERT_NE(Word(good, leaf + 4), 0u);
    const MtULong table = Word(good, leaf + 44);
    ASSERT_NE(table, 0u);
    MtULong other = 0; // another child of the root with a table and triangles
    for (int o = 0; o < 7 && other == 0; ++o) {
        const MtULong child = Word(good, root + 12 + 4 * o);
        if (child != 0 && Word(good, child + 44) != 0 && Word(good, child + 4) != 0)
            other = child;
    }
    ASSERT_NE(other, 0u);

    struct Case {
        const char* name;
        std::function<void(std::vector<MtUInt8>&)> damage;
    } cases[] = {
        {"shorter than the root record", [](auto& b) { b.resize(103); }},
        {"child beyond the end", [&](auto& b) { Put(b, root + 12, size); }},
        {"child running past the end", [&](auto& b) { Put(b, root + 12, size - 40); }},
        {"child back to the root", [&](auto& b) { Put(b, root + 12, root); }},
        {"child of itself", [&](auto& b) { Put(b, leaf + 12, leaf); }},
        {"child shared by two nodes", [&](auto& b) { Put(b, root + 16, child0); }},
        {"neighbour into the middle of a record", [&](auto& b) { Put(b, table, leaf + 4); }},
        {"neighbour table past the end", [&](auto& b) { Put(b, leaf + 44, size - 10); }},
        {"negative triangle count", [&](auto& b) { Put16(b, leaf + 2, 0xFFFF); }},
        {"triangles past the end", [&](auto& b) { Put16(b, leaf + 2, 32767); }},
        {"triangle array beyond the end", [&](auto& b) { Put(b, leaf + 4, size); }},
        {"a list word other than 0", [&](auto& b) { Put(b, root + 8, 1); }},
        {"neighbour table shared by two nodes", [&](auto& b) { Put(b, other + 44, table); }},
        {"triangle array shared by two nodes", [&](auto& b) { Put(b, other + 4, Word(b, leaf + 4)); }},
        {"neighbour table over a node record", [&](auto& b) { Put(b, leaf + 44, other + 8); }},
        {"triangle array over a neighbour table", [&](auto& b) { Put(b, leaf + 4, table - 40); }},
    };
    for (const Case& c : cases) {
        std::vector<MtUInt8> bad = good;
        c.damage(bad);
        EXPECT_TRUE(Refused(bad)) << c.name;
    }
    for (std::size_t length = 0; length < good.size(); ++length)
        ASSERT_TRUE(Refused(std::vector<MtUInt8>(good.begin(), good.begin() + std::ptrdiff_t(length))))
            << length;
}

TEST(GcSurfaceOctree, NeighboursInACircleEndTheWalk)
{
    std::vector<MtUInt8> bytes = SplitImage();
    constexpr MtULong root = 28;
    // Every table of the root's leaf children names child 1 on every face.
    const MtULong target = MrLoadLE32(bytes.data() + root + 12 + 4);
    for (int o = 0; o < 8; ++o) {
        const MtULong child = MrLoadLE32(bytes.data() + root + 12 + 4 * o);
        if (const MtULong table = MrLoadLE32(bytes.data() + child + 44))
            for (int side = 0; side < 6; ++side)
                MrStoreLE32(bytes.data() + table + 4 * side, target);
    }
    GcSurfaceOctree tree(Share(bytes), MtULong(bytes.size()), nullptr);
    const GcOctNodeView one = tree.Node(target);
    ASSERT_TRUE(one.IsLeaf());
    const McPoint3d inside = (one.Min() + one.Max()) * 0.5f;
    EXPECT_TRUE(tree.CastRay(inside, inside + P(40, 1, 3), nullptr) == nullptr);
}

TEST(GcOctreeDirector, CastsThroughTheMainOctreeAndClearsTheBackFaceSwitch)
{
    GcOctreeDirector::sMain = std::make_unique<GcSurfaceOctree>(ListOf(World()), P(0, -4, 0), P(16, 12, 16));
    const McPoint3d below(5.5f, -3.9f, 5.5f);
    const McPoint3d above(5.5f, 11, 5.5f);
    GcOctreeDirector::sCheckBackFace = true;
    McPoint3d hit;
    EXPECT_TRUE(GcOctreeDirector::CastRay(below, above, &hit, nullptr) != nullptr);
    EXPECT_FALSE(GcOctreeDirector::sCheckBackFace);
    EXPECT_TRUE(GcOctreeDirector::CastRay(below, above, &hit, nullptr) == nullptr);
    EXPECT_TRUE(GcOctreeDirector::CastRay(above, below, &hit, nullptr) != nullptr);
    EXPECT_TRUE(GcOctreeDirector::CastWaterRay(above, below, &hit) == nullptr) << "no water octree";
    GcOctreeDirector::DestroyOctrees();
    EXPECT_TRUE(GcOctreeDirector::CastRay(above, below, &hit, nullptr) == nullptr);
}

} // namespace
