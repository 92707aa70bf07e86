// Collision triangles: the plane and steepness of corner orders, the one-sided segment test,
// and the triangle list's append, remove and release rules.
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/Octree/GfPolyList.h"

#include <gtest/gtest.h>

namespace {

McPoint3d P(float x, float y, float z)
{
    return McPoint3d(x, y, z);
}

struct PlaneCase {
    const char* name;
    McPoint3d p0, p1, p2;
    McVector normal;
    // Signed so that the normal dotted with a point of the plane, plus this, is zero: the raised
    // floor at height 2 has normal (0, 1, 0), hence -2.
    float distance;
    // Degrees of steepness counted from the upright: 0 for a wall, 90 for anything level. The sign
    // of the normal is dropped, so floor and ceiling share 90, and slope and overhang share 45.
    float angle;
};

TEST(GcPolyNC, PlaneAndSteepnessFollowTheCorners)
{
    // The normal is the cross product of the edges from the first corner to the second and third,
    // brought to length one. The slope has edges (1, 0, 0) and (0, 1, -1), giving (0, 1, 1) and
    // then 0.7071 in y and z. Corners on one line give a zero product with no direction; the
    // normal then falls back to (0, 0, 1), and the distance still follows from it as -3.
    const PlaneCase cases[] = {
        {"floor", P(0, 0, 0), P(0, 0, 1), P(1, 0, 0), {0, 1, 0}, 0.0f, 90.0f},
        {"ceiling", P(0, 0, 0), P(1, 0, 0), P(0, 0, 1), {0, -1, 0}, 0.0f, 90.0f},
        {"wall", P(0, 0, 0), P(0, 1, 0), P(0, 0, 1), {1, 0, 0}, 0.0f, 0.0f},
        {"raised floor", P(0, 2, 0), P(0, 2, 1), P(1, 2, 0), {0, 1, 0}, -2.0f, 90.0f},
        {"slope", P(0, 0, 0), P(1, 0, 0), P(0, 1, -1), {0, 0.70710677f, 0.70710677f}, 0.0f, 45.0f},
        {"overhang", P(0, 0, 0), P(0, -1, -1), P(1, 0, 0), {0, -0.70710677f, 0.70710677f}, 0.0f, 45.0f},
        {"collinear", P(0, 0, 3), P(1, 1, 3), P(2, 2, 3), {0, 0, 1}, -3.0f, 0.0f},
    };
    for (const PlaneCase& c : cases) {
        const GcPolyNC poly(c.p0, c.p1, c.p2, 0);
        EXPECT_NEAR(poly.mNormal.mX, c.normal.mX, 1e-6f) << c.name;
        EXPECT_NEAR(poly.mNormal.mY, c.normal.mY, 1e-6f) << c.name;
        EXPECT_NEAR(poly.mNormal.mZ, c.normal.mZ, 1e-6f) << c.name;
        EXPECT_NEAR(poly.mDistance, c.distance, 1e-6f) << c.name;
        EXPECT_NEAR(poly.mAngle, c.angle, 1e-3f) << c.name;
        EXPECT_EQ(poly.mPoints[1].mX, c.p1.mX) << c.name;
    }
}

TEST(GcPolyNC, MaterialIsSignExtended)
{
    // Widening without the sign would give 65535 here instead. The largest positive 16-bit value
    // on the next line has a clear sign bit and must pass unchanged.
    EXPECT_EQ(GcPolyNC(P(0, 0, 0), P(0, 0, 1), P(1, 0, 0), -1).mMaterialID, 0xFFFFFFFFu);
    EXPECT_EQ(GcPolyNC(P(0, 0, 0), P(0, 0, 1), P(1, 0, 0), 32767).mMaterialID, 32767u);
}

struct RayCase {
    const char* name;
    McPoint3d start, end;
    bool backFace;
    bool hits;
    McPoint3d hit;
    // Share of the way from start to end at which the plane is met: from height 1 to -1 it is 0.5.
    // An end lying exactly on the triangle counts as a hit at 1.
    float fraction;
};

TEST(GcPolyNC, SegmentsHitOnlyFromTheFrontUnlessBackFacesCount)
{
    // Covers the points with x and z not below 0 and x + z up to 1. So (0.5, 0.5) lies on the long
    // edge and still hits, while (0.75, 0.75) adds up to 1.5 and misses.
    const GcPolyNC floor(P(0, 0, 0), P(0, 0, 1), P(1, 0, 0), 0);
    const RayCase cases[] = {
        {"down through", P(0.25f, 1, 0.25f), P(0.25f, -1, 0.25f), false, true, P(0.25f, 0, 0.25f), 0.5f},
        {"up through", P(0.25f, -1, 0.25f), P(0.25f, 1, 0.25f), false, false, {}, 0},
        {"up through, back faces", P(0.25f, -1, 0.25f), P(0.25f, 1, 0.25f), true, true, P(0.25f, 0, 0.25f),
         0.5f},
        {"ends on it", P(0.25f, 1, 0.25f), P(0.25f, 0, 0.25f), false, true, P(0.25f, 0, 0.25f), 1.0f},
        {"stops short", P(0.25f, 1, 0.25f), P(0.25f, 0.01f, 0.25f), false, false, {}, 0},
        {"through an edge", P(0.5f, 1, 0.5f), P(0.5f, -1, 0.5f), false, true, P(0.5f, 0, 0.5f), 0.5f},
        {"through a corner", P(1, 1, 0), P(1, -1, 0), false, true, P(1, 0, 0), 0.5f},
        {"beside it", P(0.75f, 1, 0.75f), P(0.75f, -1, 0.75f), false, false, {}, 0},
        {"in its plane", P(-1, 0, 0.25f), P(2, 0, 0.25f), true, false, {}, 0},
    };
    for (const RayCase& c : cases) {
        GcOctreeDirector::sCheckBackFace = c.backFace;
        // Values no case can produce, so a miss that wrote to either output would show.
        McPoint3d hit(9, 9, 9);
        float fraction = -7.0f;
        EXPECT_EQ(floor.RayIntersects(c.start, c.end, hit, &fraction), c.hits) << c.name;
        if (c.hits) {
            EXPECT_FLOAT_EQ(hit.mX, c.hit.mX) << c.name;
            EXPECT_FLOAT_EQ(hit.mY, c.hit.mY) << c.name;
            EXPECT_FLOAT_EQ(hit.mZ, c.hit.mZ) << c.name;
            EXPECT_FLOAT_EQ(fraction, c.fraction) << c.name;
        } else {
            EXPECT_EQ(hit.mX, 9.0f) << c.name;
            EXPECT_EQ(fraction, -7.0f) << c.name;
        }
    }
    // The last case leaves the flag on, and it is shared by all later casts and segment tests in
    // the process.
    GcOctreeDirector::sCheckBackFace = false;
}

TEST(GcPoly, CopiesCarryTheTriangleNeverTheCount)
{
    // Two pointers hold this triangle, so its count is 2. A copy that took the count along would
    // show 2 instead of the 0 and 1 expected below, and a counted object with too high a count
    // would never be freed.
    McAutoRefPtr<GcPoly> held = new GcPoly(P(0, 0, 0), P(0, 0, 1), P(1, 0, 0), 5);
    McAutoRefPtr<GcPoly> again = held;
    const GcPoly copy(*held);
    EXPECT_EQ(copy.mRefCount, 0);
    EXPECT_EQ(copy.mMaterialID, 5u);
    McAutoRefPtr<GcPoly> target = new GcPoly;
    *target = *held;
    EXPECT_EQ(target->mRefCount, 1);
    EXPECT_EQ(target->mNormal.mY, 1.0f);
}

// The material serves as a label: all these triangles have the same corners, so only the number
// tells them apart.
GcPoly Numbered(MtInt16 n)
{
    return GcPoly(P(0, 0, 0), P(0, 0, 1), P(1, 0, 0), n);
}

std::vector<MtULong> Materials(const GcPolyList& list)
{
    std::vector<MtULong> out;
    // Follows the links alone, without mSize or mLast, so the tests can check those separately
    // against what the chain really holds.
    for (const GcPolyNode* node = list.mFirst; node; node = node->mNext)
        out.push_back(node->mPoly.mMaterialID);
    return out;
}

TEST(GcPolyList, InsertAppendsAndMovesTheCursor)
{
    GcPolyList list;
    list.Insert(Numbered(1));
    EXPECT_TRUE(list.mFirst == list.mLast);
    EXPECT_TRUE(list.mCurrent == list.mFirst);
    list.Insert(Numbered(2));
    EXPECT_TRUE(list.mCurrent == list.mLast);
    EXPECT_EQ(list.mCurrent->mPoly.mMaterialID, 2u);

    // A node taken from another chain comes alone.
    GcPolyList other;
    other.Insert(Numbered(3));
    other.Insert(Numbered(4));
    // This node is still linked to the one numbered 4. Insert must cut that link, or the list
    // would run 1, 2, 3, 4 while its size says 3.
    McAutoRefPtr<GcPolyNode> moved = other.mFirst;
    list.Insert(moved);
    EXPECT_EQ(list.mSize, 3u);
    EXPECT_EQ(Materials(list), (std::vector<MtULong>{1, 2, 3}));
    EXPECT_TRUE(moved->mNext == nullptr);
}

TEST(GcPolyList, RemoveTakesTheTailUnderTheCursorElseTheHead)
{
    struct Case {
        const char* name;
        int size;
        bool cursorOnTail;
        std::vector<MtULong> left;
        // Material under the cursor after the removal; not looked at when nothing is left.
        MtULong current;
    } cases[] = {
        {"head of three", 3, false, {2, 3}, 2},
        {"tail of three", 3, true, {1, 2}, 2},
        {"one", 1, false, {}, 0},
        {"empty", 0, false, {}, 0},
    };
    for (const Case& c : cases) {
        GcPolyList list;
        for (int i = 1; i <= c.size; ++i)
            list.Insert(Numbered(MtInt16(i)));
        list.mCurrent = c.cursorOnTail ? list.mLast : list.mFirst;
        // With a single node the cursor is cleared as well, so the removal has to work without
        // one.
        if (c.size == 1)
            list.mCurrent = nullptr;
        list.Remove();
        EXPECT_EQ(Materials(list), c.left) << c.name;
        EXPECT_EQ(list.mSize, c.left.size()) << c.name;
        if (c.left.empty()) {
            EXPECT_TRUE(list.mFirst == nullptr) << c.name;
            EXPECT_TRUE(list.mLast == nullptr) << c.name;
            EXPECT_TRUE(list.mCurrent == nullptr) << c.name;
        } else {
            // The cursor moves to the neighbour of the node taken: from 1 on to 2 when the head
            // goes, from 3 back to 2 when the tail goes.
            EXPECT_EQ(list.mCurrent->mPoly.mMaterialID, c.current) << c.name;
            EXPECT_TRUE(list.mLast->mNext == nullptr) << c.name;
        }
    }
}

TEST(GcPolyList, ClearKeepsHeldNodesAndReleasesLongChainsWithoutNesting)
{
    auto* list = new GcPolyList;
    McAutoRefPtr<GcPolyList> owner = list;
    for (int i = 0; i < 3; ++i)
        list->Insert(Numbered(MtInt16(i)));
    // Holds the middle node from outside the list. Clear then frees only node 0, while this one
    // survives with its link intact and so keeps node 2 alive too.
    McAutoRefPtr<GcPolyNode> second = list->mFirst->mNext;
    list->Clear();
    EXPECT_EQ(list->mSize, 0u);
    EXPECT_TRUE(list->mFirst == nullptr);
    EXPECT_EQ(second->mPoly.mMaterialID, 1u);
    EXPECT_EQ(second->mNext->mPoly.mMaterialID, 2u);

    // A chain far longer than the stack could hold as nested destructors.
    for (int i = 0; i < 100000; ++i)
        list->Insert(Numbered(0));
    // Drops the only reference, which destroys the list and its 100000 nodes. If each node
    // released the next from its own destructor, the calls would nest that deep, so the chain has
    // to be taken apart in a loop. The raw pointer must not be used after this.
    owner = nullptr;
}

} // namespace
