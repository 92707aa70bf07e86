/*
 * Checks bounding spheres, cubes and flat rectangles against values worked out by hand, including
 * the state an empty volume starts in. Sphere inputs mostly come from a helper that squares a
 * plain radius for the constructor, and their results are compared member by member, with the
 * radius and its square checked separately. Box results are read straight from mMin and mMax.
 * Where one volume is handed to another's Intersects, the expected answer follows the tests of the
 * volume passed in. Several tests carry one volume through a chain of changes, so the order of
 * their statements matters.
 */
#include "foundation/MfBoundingCube.h"
#include "foundation/MfBoundingRect.h"
#include "foundation/MfBoundingSphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Absolute, not relative: it suits the small values used here, where neighbouring floats around 10
// lie about 0.000001 apart.
constexpr float kTol = 0.00001f;

// A tolerance of 0 demands exact equality, which suits results that are copied or come from sums
// that binary floats hold exactly.
void ExpectPoint(const McPoint3d& p, float x, float y, float z, float tolerance = kTol)
{
    EXPECT_NEAR(p.mX, x, tolerance);
    EXPECT_NEAR(p.mY, y, tolerance);
    EXPECT_NEAR(p.mZ, z, tolerance);
}

void ExpectSphere(const McBoundingSphere& s, const McPoint3d& origin, float radius)
{
    ExpectPoint(s.mOrigin, origin.mX, origin.mY, origin.mZ);
    EXPECT_NEAR(s.mRadius, radius, kTol);
    // The square is stored as a member of its own, so a change that updates only one of the two
    // shows up here.
    EXPECT_NEAR(s.mRadiusSquared, radius * radius, kTol);
}

McBoundingSphere Sphere(const McPoint3d& origin, float radius)
{
    return McBoundingSphere(origin, radius * radius);
}

McMatrix Identity()
{
    McMatrix m;
    return m.MakeIdentity();
}

} // namespace

TEST(BoundingSphere, ConstructionAndEmptiness)
{
    ExpectSphere(McBoundingSphere(), {0, 0, 0}, 0);
    ExpectSphere(kEmptyBoundingSphere, {0, 0, 0}, 0);
    ExpectSphere(McBoundingSphere({1, 2, 3}, 9), {1, 2, 3}, 3);

    McBoundingSphere s = Sphere({1, 2, 3}, 3);
    s.Inset(1.0f);
    ExpectSphere(s, {1, 2, 3}, 2);
    s.Inset(McPoint3d{1, 1, 1});
    ExpectSphere(s, {1, 2, 3}, 2);
    // Taking 5 from a radius of 2 would leave -3; the sphere becomes empty instead, and its origin
    // goes back to zero as well. Reaching exactly 0, as the last inset does, has the same effect.
    s.Inset(5.0f);
    ExpectSphere(s, {0, 0, 0}, 0);
    s = Sphere({1, 2, 3}, 3);
    s.Inset(3.0f);
    ExpectSphere(s, {0, 0, 0}, 0);
}

TEST(BoundingSphere, ExtendOffsetAndContainment)
{
    McBoundingSphere s;
    // The centre stays put and only the radius grows: (3, 4, 0) lies 5 from the origin. The next
    // point lies 1 away, already inside, and must not shrink the sphere.
    s.ExtendToPoint({3, 4, 0});
    ExpectSphere(s, {0, 0, 0}, 5);
    s.ExtendToPoint({1, 0, 0});
    ExpectSphere(s, {0, 0, 0}, 5);
    s.Offset({1, 1, 1});
    ExpectSphere(s, {1, 1, 1}, 5);

    const McBoundingSphere two = Sphere({0, 0, 0}, 2);
    EXPECT_TRUE(two.ContainsPoint({2, 0, 0}));
    EXPECT_FALSE(two.ContainsPoint({2.001f, 0, 0}));
    EXPECT_TRUE(two.ContainsPoint({0, 0, 0}));
    // With a radius: the two spheres touch or overlap.
    EXPECT_TRUE(two.ContainsPoint({5, 0, 0}, 9));
    // The second argument is a squared radius: 9 adds a reach of 3 to the sphere's own 2, so
    // centres up to 5 apart still touch and 5.01 is too far.
    EXPECT_FALSE(two.ContainsPoint({5.01f, 0, 0}, 9));
    EXPECT_TRUE(two.ContainsPoint({0, -2, 0}, 0));
    EXPECT_TRUE(two.IntersectsHull(nullptr, 0));
}

TEST(BoundingSphere, TransformScalesByTheLongestAxisRow)
{
    McBoundingSphere s = Sphere({1, 0, 0}, 1);
    McMatrix m = Identity();
    // The centre goes from (1, 0, 0) to (2, 0, 0) and then to (2, 0, 5). The radius takes the
    // largest scale, 3, although the centre lies on the axis scaled by 2.
    m.Scale({2, 3, 1}).Translate(0, 0, 5);
    s.Transform(m);
    ExpectSphere(s, {2, 0, 5}, 3);

    McMatrix rotation = Identity();
    rotation.RotateZ(std::numbers::pi_v<float> / 2);
    s = Sphere({1, 0, 0}, 2);
    s.Transform(rotation);
    ExpectSphere(s, {0, 1, 0}, 2);

    McMatrix flat = Identity();
    flat.Scale({0, 0, 0});
    s = Sphere({1, 2, 3}, 2);
    s.Transform(flat);
    ExpectSphere(s, {0, 0, 0}, 0);
}

TEST(BoundingSphere, BoundingCube)
{
    // The starting box must be overwritten, not extended: extending it would leave a minimum z of
    // 0 where 1 is expected.
    McBoundingCube cube({0, 0, 0}, {1, 1, 1});
    Sphere({1, 2, 3}, 2).MakeBoundingCube(cube);
    ExpectPoint(cube.mMin, -1, 0, 1);
    ExpectPoint(cube.mMax, 3, 4, 5);
    // An empty sphere gives an inverted box, with its minimum far above its maximum, so that the
    // first point added to it sets both corners.
    McBoundingSphere().MakeBoundingCube(cube);
    EXPECT_EQ(cube.mMin.mX, 1e30f);
    EXPECT_EQ(cube.mMax.mZ, -1e30f);
}

TEST(BoundingSphere, IntersectsAsksTheOtherVolume)
{
    const McBoundingCube cube({0, 0, 0}, {2, 2, 2});
    // A sphere of radius 0 uses the point test.
    EXPECT_TRUE(McBoundingSphere({1, 1, 1}, 0).Intersects(cube));
    EXPECT_FALSE(McBoundingSphere({3, 3, 3}, 0).Intersects(cube));
    // Otherwise the radius test, which on a box looks only at its two extreme corners.
    EXPECT_TRUE(Sphere({2.5f, 2, 2}, 1).Intersects(cube));
    // The centre is about 1.73 from either extreme corner, beyond the radius of 0.5, so the answer
    // is false even though the sphere lies within the box.
    EXPECT_FALSE(Sphere({1, 1, 1}, 0.5f).Intersects(cube));
    EXPECT_TRUE(Sphere({0, 0, 0}, 1).Intersects(Sphere({2.5f, 0, 0}, 1.5f)));
    EXPECT_FALSE(Sphere({0, 0, 0}, 1).Intersects(Sphere({2.6f, 0, 0}, 1.5f)));
}

// Runs each case three times: into a separate output, then into a copy of each input, so the union
// has to read what it needs from an input before writing over it.
TEST(BoundingSphere, UnionCases)
{
    struct Case {
        const char* name;
        McBoundingSphere a, b;
        McPoint3d origin;
        float radius;
    };
    const float r = 1.0f + std::sqrt(3.0f) / 2;
    // In the second case the spheres cover y from -1 to 9, which gives centre 4 and radius 5. The
    // tiny sphere at (7, 7, 7) counts as empty, so its distant origin does not stretch the result,
    // and origins 0.000005 apart count as equal.
    const Case cases[] = {
        {"apart", Sphere({0, 0, 0}, 1), Sphere({4, 0, 0}, 1), {2, 0, 0}, 3},
        {"apart, different radii", Sphere({0, 0, 0}, 1), Sphere({0, 6, 0}, 3), {0, 4, 0}, 5},
        {"b inside a", Sphere({0, 0, 0}, 5), Sphere({1, 0, 0}, 1), {0, 0, 0}, 5},
        {"b touches a from inside", Sphere({0, 0, 0}, 5), Sphere({3, 0, 0}, 2), {0, 0, 0}, 5},
        {"a inside b", Sphere({1, 0, 0}, 1), Sphere({0, 0, 0}, 5), {0, 0, 0}, 5},
        {"a empty", McBoundingSphere(), Sphere({1, 2, 3}, 2), {1, 2, 3}, 2},
        {"b empty", Sphere({1, 2, 3}, 2), McBoundingSphere({7, 7, 7}, 0.000005f), {1, 2, 3}, 2},
        {"same origin", Sphere({1, 1, 1}, 2), Sphere({1, 1, 1.000005f}, 3), {1, 1, 1}, 3},
        {"diagonal", Sphere({0, 0, 0}, 1), Sphere({1, 1, 1}, 1), {0.5f, 0.5f, 0.5f}, r},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        McBoundingSphere out;
        McBoundingSphere& result = MrMakeUnionSphere(c.a, c.b, out);
        EXPECT_EQ(&result, &out);
        ExpectSphere(out, c.origin, c.radius);

        McBoundingSphere intoA = c.a;
        MrMakeUnionSphere(intoA, c.b, intoA);
        ExpectSphere(intoA, c.origin, c.radius);
        McBoundingSphere intoB = c.b;
        MrMakeUnionSphere(c.a, intoB, intoB);
        ExpectSphere(intoB, c.origin, c.radius);
    }

    // Equal origins take the larger of each radius member as it is stored.
    McBoundingSphere odd = Sphere({0, 0, 0}, 2);
    // The square no longer matches the radius of 2. The result takes 10 over 9 from this sphere
    // and 3 over 2 from the other; working out either member from the other would give 9 or about
    // 3.16.
    odd.mRadiusSquared = 10;
    McBoundingSphere out;
    MrMakeUnionSphere(odd, Sphere({0, 0, 0}, 3), out);
    EXPECT_EQ(out.mRadiusSquared, 10.0f);
    EXPECT_EQ(out.mRadius, 3.0f);
}

TEST(BoundingCube, ExtendOffsetInsetAndContainment)
{
    McBoundingCube cube;
    cube.ExtendToPoint({1, 2, 3});
    ExpectPoint(cube.mMin, 1, 2, 3, 0);
    ExpectPoint(cube.mMax, 1, 2, 3, 0);
    cube.ExtendToPoint({-1, 0, 5});
    ExpectPoint(cube.mMin, -1, 0, 3, 0);
    ExpectPoint(cube.mMax, 1, 2, 5, 0);

    McPoint3d corners[8];
    cube.GetCorners(corners);
    for (const McPoint3d& corner : corners) {
        EXPECT_TRUE(cube.ContainsPoint(corner));
    }
    EXPECT_FALSE(cube.ContainsPoint({1.0001f, 2, 5}));
    EXPECT_FALSE(cube.ContainsPoint({1, 2, 5.0001f}));
    EXPECT_FALSE(cube.ContainsPoint({0, -0.0001f, 4}));
    EXPECT_TRUE(cube.ContainsPoint({0, 1, 4}));

    cube.Offset({1, 1, 1});
    ExpectPoint(cube.mMin, 0, 1, 4, 0);
    ExpectPoint(cube.mMax, 2, 3, 6, 0);
    // Each side moves inward by the full amount for its axis: z from 4 to 6, inset by 1, becomes 5
    // to 5, flat but not inverted.
    cube.Inset({0.5f, 0.25f, 1});
    ExpectPoint(cube.mMin, 0.5f, 1.25f, 5, 0);
    ExpectPoint(cube.mMax, 1.5f, 2.75f, 5, 0);
}

TEST(BoundingCube, RadiusContainmentLooksOnlyAtTheTwoExtremeCorners)
{
    const McBoundingCube cube({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(cube.ContainsPoint({-1, 0, 0}, 1));
    EXPECT_TRUE(cube.ContainsPoint({2, 2, 3}, 1));
    EXPECT_FALSE(cube.ContainsPoint({-1.01f, 0, 0}, 1));
    // The centre is not within reach of either corner, and another corner does not count.
    EXPECT_FALSE(cube.ContainsPoint({1, 1, 1}, 1));
    // This point is itself a corner of the cube, yet it lies 2 from mMin and about 2.83 from mMax.
    EXPECT_FALSE(cube.ContainsPoint({2, 0, 0}, 0.5f));
}

TEST(BoundingCube, HullTestIsThreeSeparateStrictAxisTests)
{
    const McBoundingCube cube({0, 0, 0}, {1, 1, 1});
    struct Case {
        const char* name;
        std::vector<McPoint3d> points;
        bool expected;
    };
    // Each axis needs some point strictly between the box's limits, but not the same point for all
    // three. So three points outside the box can pass together, while a hull around the whole box
    // fails because none of its coordinates falls between 0 and 1.
    const Case cases[] = {
        {"inside", {{0.5f, 0.5f, 0.5f}}, true},
        {"no points", {}, false},
        {"on a face", {{1, 0.5f, 0.5f}}, false},
        {"enclosing", {{-1, -1, -1}, {2, 2, 2}, {-1, 2, 2}, {2, -1, -1}}, false},
        {"each axis from another point", {{0.5f, 5, 5}, {5, 0.5f, 5}, {5, 5, 0.5f}}, true},
        {"missing Y", {{0.5f, 5, 0.5f}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cube.IntersectsHull(c.points.data(), MtULong(c.points.size())), c.expected) << c.name;
    }

    EXPECT_TRUE(McBoundingCube({0, 0, 0}, {2, 2, 2}).Intersects(McBoundingCube({1, 1, 1}, {3, 3, 3})));
    EXPECT_FALSE(McBoundingCube({0, 0, 0}, {1, 1, 1}).Intersects(McBoundingCube({2, 2, 2}, {3, 3, 3})));
    EXPECT_TRUE(McBoundingCube({0, 0, 0}, {1, 1, 1}).Intersects(Sphere({0, 0, 0}, 0.5f)));
}

TEST(BoundingCube, CornerOrder)
{
    // Six different coordinates make a swapped axis or corner visible. The minimum and maximum
    // corners come first.
    const McBoundingCube cube({1, 2, 3}, {4, 5, 6});
    McPoint3d corners[8];
    cube.GetCorners(corners);
    const McPoint3d expected[8] = {{1, 2, 3}, {4, 5, 6}, {4, 5, 3}, {1, 2, 6},
                                   {4, 2, 3}, {4, 2, 6}, {1, 5, 3}, {1, 5, 6}};
    for (int i = 0; i < 8; ++i) {
        ExpectPoint(corners[i], expected[i].mX, expected[i].mY, expected[i].mZ, 0);
    }
}

TEST(BoundingCube, TransformBoxesTheMovedCorners)
{
    McBoundingCube cube({-1, -1, -1}, {1, 1, 1});
    McMatrix m = Identity();
    // Turned by 45 degrees, the corners reach the square root of 2 along x and y. The shift by 10
    // comes after the turn, so it moves only x.
    m.RotateZ(std::numbers::pi_v<float> / 4).Translate(10, 0, 0);
    cube.Transform(m);
    const float r = std::sqrt(2.0f);
    ExpectPoint(cube.mMin, 10 - r, -r, -1);
    ExpectPoint(cube.mMax, 10 + r, r, 1);

    McBoundingCube out;
    cube.MakeBoundingCube(out);
    ExpectPoint(out.mMin, 10 - r, -r, -1, 0);
    ExpectPoint(out.mMax, 10 + r, r, 1, 0);
}

TEST(BoundingRect, BehavesAsAFlatBox)
{
    McBoundingRect rect;
    EXPECT_EQ(kEmptyBoundingRect.mMin.mX, 1e30f);
    rect.ExtendToPoint({1, 2});
    rect.ExtendToPoint({-1, 5});
    EXPECT_EQ(rect.mMin.mX, -1.0f);
    EXPECT_EQ(rect.mMin.mY, 2.0f);
    EXPECT_EQ(rect.mMax.mX, 1.0f);
    EXPECT_EQ(rect.mMax.mY, 5.0f);
    EXPECT_TRUE(rect.ContainsPoint({1, 5}));
    EXPECT_FALSE(rect.ContainsPoint({1, 5.001f}));
    EXPECT_TRUE(rect.ContainsPoint({-1, 1}, 1));
    EXPECT_FALSE(rect.ContainsPoint({0, 3.5f}, 1)); // the middle, far from both extreme corners
    // Unlike the cube, which answers false when given no points, the rectangle's own hull test
    // answers true.
    EXPECT_TRUE(rect.IntersectsHull(nullptr, 0));

    // The box from (-1, 2) to (1, 5) moves to (0, 3) and (2, 6), then shrinks to (0.5, 4) and
    // (1.5, 5).
    rect.Offset({1, 1});
    rect.Inset({0.5f, 1});
    McBoundingRect out;
    rect.MakeBoundingRect(out);
    EXPECT_EQ(out.mMin.mX, 0.5f);
    EXPECT_EQ(out.mMin.mY, 4.0f);
    EXPECT_EQ(out.mMax.mX, 1.5f);
    EXPECT_EQ(out.mMax.mY, 5.0f);
}

TEST(BoundingRect, IntersectsHandsItsCornersToTheOther)
{
    // Copies the points it is handed, so they can be checked after the call, and answers false
    // where the base class answers true, which shows that Intersects returns the other volume's
    // answer.
    struct Recorder : McBoundingRect {
        mutable std::vector<McPoint2d> seen;
        bool IntersectsHull(const McPoint2d* points, MtULong count) const override
        {
            seen.assign(points, points + count);
            return false;
        }
    };
    Recorder other;
    EXPECT_FALSE(McBoundingRect({1, 2}, {3, 4}).Intersects(other));
    // Stops the test on a wrong count, since the loop below indexes four recorded points.
    ASSERT_EQ(other.seen.size(), 4u);
    const McPoint2d expected[4] = {{1, 2}, {3, 4}, {3, 2}, {1, 4}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(other.seen[i].mX, expected[i].mX);
        EXPECT_EQ(other.seen[i].mY, expected[i].mY);
    }
    EXPECT_TRUE(McBoundingRect({1, 2}, {3, 4}).Intersects(McBoundingRect()));
}
