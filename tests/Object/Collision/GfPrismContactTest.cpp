// The prism's contact tests, judged from the prism's side: cylinders with the step-up rule and
// the lasting inside mark, spheres, points, other prisms, segments and rays, and the trigger-box
// questions of lying fully inside or outside.
#include "Object/Collision/GfBoundingCylinder.h"
#include "Object/Collision/GfBoundingPoly.h"
#include "Object/Collision/GfBoundingSphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The constructor wants a height and a centre, while the cases are easier to read by bottom and
// top: Cylinder(1, 3, 5) is 2 high around height 4.
GcBoundingCylinder Cylinder(float r, float bottom, float top, float x = 0, float z = 0)
{
    return GcBoundingCylinder(r, top - bottom, McPoint3d(x, 0.5f * (bottom + top), z));
}

// The cube -5..5 in x and z, -6..4 in height, unmoved. (A box's heights are those of the cube
// around its largest extent.)
GcBoundingPoly Box(MtULong flags = GcBoundingPoly::kPolySolid)
{
    // All three extents are 10, so the cube around the largest one is the box itself and the
    // heights stay -6..4.
    GcBoundingPoly box(McPoint3d(-5, -6, -5), McPoint3d(5, 4, 5));
    box.mFlags = flags;
    return box;
}

TEST(GcBoundingPoly, CylinderContactsFromThePrismsSide)
{
    // The box's top is at 4, so bottoms of 3.5 and 3.25 are steps of 0.5 and 0.75 and count as top
    // contacts, while 3.1 is a step of 0.9 and counts as the front. "Lands on it" is a whole 1
    // below the top, yet it is a top contact because the old bottom, 4.5, was above it. Sideways
    // the rim decides: 5.5 - 1 = 4.5 reaches the side at 5, and 6.01 - 1 = 5.01 does not.
    struct Case {
        const char* name;
        MtULong flags;
        float x, bottom, top;
        float oldBottom, oldTop; // the cylinder's previous heights (NAN: unmoved)
        bool hit;
        _GcCollisionType type;
        bool stepUp, inside;
    } cases[] = {
        {"steps up onto it", 2, 0, 3.5f, 5.5f, NAN, NAN, true, kTopCollision, true, true},
        {"steps 0.75 up", 2, 0, 3.25f, 5.25f, NAN, NAN, true, kTopCollision, true, true},
        {"0.9 is too high a step", 2, 0, 3.1f, 5.1f, NAN, NAN, true, kFrontCollision, false, true},
        {"walks into it", 2, 0, 3.0f, 5.0f, NAN, NAN, true, kFrontCollision, false, true},
        {"touches with its rim", 2, 5.5f, 0, 2, NAN, NAN, true, kFrontCollision, false, false},
        {"misses with its rim", 2, 6.01f, 0, 2, NAN, NAN, false, kNoCollision, false, false},
        {"lands on it", 2, 5.5f, 3.0f, 5.0f, 4.5f, 6.5f, true, kTopCollision, false, false},
        {"bottom on the top", 2, 5.5f, 4.0f, 6.0f, NAN, NAN, true, kTopCollision, true, false},
        {"just above", 2, 5.5f, 4.001f, 6.0f, NAN, NAN, false, kNoCollision, false, false},
        {"exit box, far outside", 1, 100, 0, 2, NAN, NAN, true, kExitTriggerBoxCollision, false, false},
        {"exit box, near a side", 1, 4.5f, 0, 2, NAN, NAN, true, kExitTriggerBoxCollision, false, false},
        {"exit box, well inside", 1, 0, 0, 2, NAN, NAN, false, kNoCollision, false, false},
        {"both bits are solid", 3, 0, 3.5f, 5.5f, NAN, NAN, true, kTopCollision, true, true},
        {"no bits report nothing", 0, 0, 3.5f, 5.5f, NAN, NAN, false, kNoCollision, false, false},
    };
    for (const Case& c : cases) {
        // A new box for each case, because mCenterWasInternal lasts from one contact to the next
        // and would turn later front contacts into top ones.
        GcBoundingPoly box = Box(c.flags);
        box.mStepUp = true; // every test past the heights clears it
        GcBoundingCylinder cylinder = Cylinder(1, c.bottom, c.top, c.x);
        // NAN compares unequal even to itself, so isnan is the way to find the cases without a
        // previous position. Those keep the old heights the constructor gave them.
        if (!std::isnan(c.oldBottom)) {
            cylinder.mOldBottom = c.oldBottom;
            cylinder.mOldTop = c.oldTop;
        }
        _GcCollisionType type = kNoCollision;
        // The cast picks the overload for a general collision object, which has to find out for
        // itself that it was given a cylinder.
        EXPECT_EQ(box.CollisionWith(static_cast<GcCollisionObject*>(&cylinder), type), c.hit) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        // The bottom at 4.001 clears the top at 4, and the test ends on the heights before it
        // touches mStepUp. The mark set above is therefore still true, whatever the table's column
        // says.
        if (std::string(c.name) != "just above")
            EXPECT_EQ(box.mStepUp, c.stepUp) << c.name;
        else
            EXPECT_TRUE(box.mStepUp) << "a miss by height leaves the step-up mark";
        EXPECT_EQ(box.mCenterWasInternal, c.inside) << c.name;
    }
}

TEST(GcBoundingPoly, RisingIntoItFromBelowIsItsBottom)
{
    // The cylinder's top was at 9, under the prism's bottom at 10, and is now at 11, so it came in
    // from below. At x = 5.5 with radius 1 its rim overlaps the side while its centre stays
    // outside.
    GcBoundingPoly box(McPoint3d(-5, 10, -5), McPoint3d(5, 20, 5));
    GcBoundingCylinder cylinder = Cylinder(1, 9, 11, 5.5f);
    cylinder.mOldBottom = 7;
    cylinder.mOldTop = 9;
    _GcCollisionType type = kNoCollision;
    EXPECT_TRUE(box.CollisionWith(&cylinder, type));
    EXPECT_EQ(type, kBottomCollision);
}

TEST(GcBoundingPoly, AnInsideContactMarksEveryLaterContactTop)
{
    GcBoundingPoly box = Box();
    // Centred in the box with its bottom 1 under the top, this cylinder is too low to step up and
    // sets the inside mark that the rest of the test relies on.
    GcBoundingCylinder inside = Cylinder(1, 3, 5);
    _GcCollisionType type = kNoCollision;
    ASSERT_TRUE(box.CollisionWith(&inside, type));
    // The same position as "touches with its rim" above, which is a front contact on a fresh box.
    // The mark alone makes it a top contact here.
    GcBoundingCylinder beside = Cylinder(1, 0, 2, 5.5f);
    EXPECT_TRUE(box.CollisionWith(&beside, type));
    EXPECT_EQ(type, kTopCollision);
    GcBoundingSphere sphere(1.0f, McPoint3d(0, 2, 5.5f));
    // The last call left kTopCollision in type. Clearing it, here and before the prism, proves
    // that the next call writes the value itself.
    type = kNoCollision;
    EXPECT_TRUE(box.CollisionWith(static_cast<GcCollisionObject*>(&sphere), type));
    EXPECT_EQ(type, kTopCollision);
    GcBoundingPoly other(McPoint3d(4, 0, 4), McPoint3d(8, 2, 8));
    type = kNoCollision;
    EXPECT_TRUE(box.CollisionWith(static_cast<GcCollisionObject*>(&other), type));
    EXPECT_EQ(type, kTopCollision);
}

TEST(GcBoundingPoly, PointsWithARadius)
{
    // The radius widens the test: a point at 5.5 reaches in to 4.5, one at 6.5 stops at 5.5. For
    // height, 5.01 is just over the top at 4 plus the radius of 1. In an exit box the point at 4.5
    // is 0.5 from the side, less than its radius, so it counts as leaving, while one in the middle
    // does not.
    struct Case {
        const char* name;
        MtULong flags;
        McPoint3d p;
        float r;
        bool hit;
        _GcCollisionType type;
    } cases[] = {
        {"inside", 2, {0, 2, 0}, 1, true, kPointCollision},
        {"rim reaches in", 2, {5.5f, 2, 0}, 1, true, kPointCollision},
        {"rim short", 2, {6.5f, 2, 0}, 1, false, kNoCollision},
        {"above", 2, {0, 5.01f, 0}, 1, false, kNoCollision},
        {"exit, inside near a side", 1, {4.5f, 2, 0}, 1, true, kExitTriggerBoxCollision},
        {"exit, inside clear", 1, {0, 2, 0}, 1, false, kNoCollision},
        // Half the horizontal diagonal is 7.0711; with r = 1 anything nearer than 8.0711 exits.
        {"exit, outside within the diagonal", 1, {8.0f, 2, 0}, 1, true, kExitTriggerBoxCollision},
        {"exit, outside beyond it", 1, {8.1f, 2, 0}, 1, false, kNoCollision},
        {"no bits", 0, {0, 2, 0}, 1, false, kNoCollision},
    };
    for (const Case& c : cases) {
        GcBoundingPoly box = Box(c.flags);
        _GcCollisionType type = kNoCollision;
        EXPECT_EQ(box.CollisionWith(c.p, c.r, type), c.hit) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
    }
    // The sphere test keeps an exit, and names a solid contact by the heights.
    GcBoundingPoly exitBox = Box(GcBoundingPoly::kPolyExit);
    // The sphere spans heights 1..3 and its centre lies inside the box. Its bottom is 3 below the
    // top, so the solid box calls it a front contact where the point test would give
    // kPointCollision.
    GcBoundingSphere sphere(1.0f, McPoint3d(4.5f, 2, 0));
    _GcCollisionType type = kNoCollision;
    EXPECT_TRUE(exitBox.CollisionWith(&sphere, type));
    EXPECT_EQ(type, kExitTriggerBoxCollision);
    GcBoundingPoly solid = Box();
    EXPECT_TRUE(solid.CollisionWith(&sphere, type));
    EXPECT_EQ(type, kFrontCollision);
    // The plain point test ignores the mode.
    GcBoundingPoly none = Box(0);
    // With no mode bits the test with a radius finds nothing, but this one still hits. The second
    // point lies exactly on the top at 4, which counts as outside.
    EXPECT_TRUE(none.CollisionWith(McPoint3d(0, 2, 0), type));
    EXPECT_FALSE(none.CollisionWith(McPoint3d(0, 4, 0), type));
}

TEST(GcBoundingPoly, PrismsAgainstPrisms)
{
    GcBoundingPoly box = Box();
    _GcCollisionType type = kNoCollision;
    // The two share the face at x = 5 and overlap in z and in height. Touching without overlap is
    // no contact between prisms.
    GcBoundingPoly sharingAFace(McPoint3d(5, 0, -5), McPoint3d(15, 4, 5));
    EXPECT_FALSE(box.CollisionWith(&sharingAFace, type));
    GcBoundingPoly overlapping(McPoint3d(4, 0, -1), McPoint3d(14, 4, 1));
    EXPECT_TRUE(box.CollisionWith(&overlapping, type));
    EXPECT_EQ(type, kFrontCollision);

    // An exit box reports a prism with a line that runs from outside to inside.
    GcBoundingPoly exitBox = Box(GcBoundingPoly::kPolyExit);
    // A prism wholly outside an exit box has no line that crosses it and is not reported, unlike
    // the cylinder far outside, which is.
    GcBoundingPoly far(McPoint3d(20, 1, 20), McPoint3d(22, 3, 22));
    type = kNoCollision;
    EXPECT_FALSE(exitBox.CollisionWith(&far, type));
    // This prism straddles the side at z = 5 and the later one straddles z = -5 in the same way,
    // yet only this one is reported. The answer depends on which end of a line is outside, so the
    // two sides of an exit box are not alike for prisms.
    GcBoundingPoly straddling(McPoint3d(-1, 1, 4), McPoint3d(1, 3, 6));
    EXPECT_TRUE(exitBox.CollisionWith(&straddling, type));
    EXPECT_EQ(type, kExitTriggerBoxCollision);
    // Its z-running lines all run from the far side (outside) to inside in the other order.
    GcBoundingPoly reversed(McPoint3d(-1, 1, -6), McPoint3d(1, 3, -4));
    type = kNoCollision;
    EXPECT_FALSE(exitBox.CollisionWith(&reversed, type));
}

TEST(GcBoundingPoly, SegmentsAndRaysAgainstTheWorldBox)
{
    GcBoundingPoly box = Box();
    // The diagonals tell a true side test from a comparison of extents. The box's corner has x + z
    // = 10. The segment with x + z = 11 passes outside it although its extents overlap the box,
    // and the one with x + z = 9 cuts through, for instance at (4.5, 4.5).
    struct Case {
        const char* name;
        McPoint3d a, b;
        bool hit;
    } cases[] = {
        {"through the middle", {-10, 2, 0}, {10, 2, 0}, true},
        {"short, inside", {0.5f, 2, 0}, {-0.5f, 2, 0}, true},
        {"long, far beside", {-1000, 2, 30}, {1000, 2, 30}, false},
        {"long, far above", {-1000, 40, 0}, {1000, 40, 0}, false},
        {"short, beside", {7, 2, 0}, {9, 2, 0}, false},
        {"diagonal past a corner", {4, 2, 7}, {7, 2, 4}, false},
        {"diagonal across a corner", {3, 2, 6}, {6, 2, 3}, true},
    };
    for (const Case& c : cases) {
        _GcCollisionType type = kNoCollision;
        EXPECT_EQ(box.CollisionWith(c.a, c.b, type, nullptr), c.hit) << c.name;
    }

    // 99 lies far from every face, so it shows whether a call wrote the point.
    McPoint3d hit(99, 99, 99);
    // The ray enters at x = -5 but the reported point is x = 5, where it leaves. A caller can't
    // take the point for the nearest one. The downward ray gets 4, which is both the max face and
    // the entry.
    EXPECT_TRUE(box.RayIntersects(McPoint3d(-10, 2, 0), McPoint3d(10, 2, 0), hit));
    EXPECT_TRUE(MrNearEqual(hit, McPoint3d(5, 2, 0), 1e-5f)) << "an axis crossed twice gives its max face";
    EXPECT_TRUE(box.RayIntersects(McPoint3d(0, 10, 0), McPoint3d(0, -10, 0), hit));
    EXPECT_TRUE(MrNearEqual(hit, McPoint3d(0, 4, 0), 1e-5f));
    hit = McPoint3d(99, 99, 99);
    EXPECT_FALSE(box.RayIntersects(McPoint3d(-10, 2, 0), McPoint3d(-5, 2, 0), hit)) << "ends on the face";
    EXPECT_FALSE(box.RayIntersects(McPoint3d(-10, 2, 8), McPoint3d(10, 2, 8), hit)) << "beside";
    // Both misses left the point as it was, so it has a meaning only after a true result.
    EXPECT_EQ(hit.mX, 99.0f);
}

// The two questions are not opposites: a cylinder across a side is neither inside nor outside.
// Heights count for lying outside, as "below it" shows, but not for lying inside, since a cylinder
// reaching up to 9 over a top at 4 still passes.
TEST(GcBoundingPoly, FullyInsideAndFullyOutside)
{
    GcBoundingPoly box = Box();
    // Near a side, the centre at height 0 is 0.5 from x = 5, within the radius of 1, so it is not
    // inside. Raised to height 2, the same centre is sqrt(0.25 + 4), about 2.06, from that side's
    // line and passes.
    struct Case {
        const char* name;
        float x, bottom, top;
        bool internal, external;
    } cases[] = {
        {"in the middle", 0, -1, 1, true, false},
        {"sticking out above", 0, 3, 9, true, false},
        {"near a side", 4.5f, -1, 1, false, false},
        // The sides are measured at height 0 from the centre at its own height.
        {"near a side, centre 2 higher", 4.5f, 1, 3, true, false},
        {"straddling a side", 5.5f, -1, 1, false, false},
        {"just outside", 6.5f, -1, 1, false, true},
        {"below it", 0, -12, -8, false, true},
    };
    for (const Case& c : cases) {
        GcBoundingCylinder cylinder = Cylinder(1, c.bottom, c.top, c.x);
        EXPECT_EQ(box.CheckFullyInternal(static_cast<GcCollisionObject*>(&cylinder)), c.internal) << c.name;
        EXPECT_EQ(box.CheckFullyExternal(static_cast<GcCollisionObject*>(&cylinder)), c.external) << c.name;
    }
    // A prism is judged as the cylinder standing in its world box, where that box is.
    GcBoundingPoly small(McPoint3d(1, 1, 1), McPoint3d(3, 3, 3));
    EXPECT_TRUE(box.CheckFullyInternal(&small));
    EXPECT_FALSE(box.CheckFullyExternal(&small));
    GcBoundingPoly away(McPoint3d(21, 1, 21), McPoint3d(23, 3, 23));
    EXPECT_FALSE(box.CheckFullyInternal(&away));
    EXPECT_TRUE(box.CheckFullyExternal(&away));
    // A null object gives false rather than a crash. The cast is needed to choose among the
    // overloads that take a pointer.
    EXPECT_FALSE(box.CheckFullyInternal(static_cast<GcCollisionObject*>(nullptr)));
}

} // namespace
