/*
 * Checks planes stored as a normal and a distance, where a point p lies on the plane when normal .
 * p + distance is 0. Construction comes first, including points that span no plane, since the
 * later tests build on that sign convention. Projection, reflection and line hits follow, with
 * attention to what is left unwritten on a miss.
 */
#include "foundation/MfPlane.h"

#include <gtest/gtest.h>

namespace {

constexpr float kTol = 0.00001f;

void ExpectXYZ(float x, float y, float z, float ex, float ey, float ez)
{
    EXPECT_NEAR(x, ex, kTol);
    EXPECT_NEAR(y, ey, kTol);
    EXPECT_NEAR(z, ez, kTol);
}

void ExpectVector(const McVector& v, float x, float y, float z)
{
    ExpectXYZ(v.mX, v.mY, v.mZ, x, y, z);
}

void ExpectPoint(const McPoint3d& p, float x, float y, float z)
{
    ExpectXYZ(p.mX, p.mY, p.mZ, x, y, z);
}

} // namespace

TEST(Plane, DefaultIsTheUnnormalisedDiagonal)
{
    const McPlane plane;
    ExpectVector(plane.mNormal, 1, 1, 1);
    EXPECT_EQ(plane.mDistance, 0.0f);
}

TEST(Plane, ThroughThreePoints)
{
    struct Case {
        McPoint3d p1, p2, p3;
        McVector normal;
        float distance;
    };
    const float r = 0.70710678f;
    // The normal follows (p2 - p1) x (p3 - p1), so swapping p1 and p3 in the first two rows flips
    // it. Points that span no plane fall back to the normal (0, 0, 1) through p1, which is why the
    // collinear row has distance -3, from p1's z.
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, -1}, 0}, {{0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0},
        {{0, 5, 1}, {1, 5, 0}, {0, 5, 0}, {0, 1, 0}, -5}, // y = 5, normal up
        {{1, 0, 0}, {0, 1, 0}, {0, 1, 2}, {r, r, 0}, -r}, // x + y = 1
        {{1, 2, 3}, {2, 4, 6}, {3, 6, 9}, {0, 0, 1}, -3}, // collinear
        {{1, 2, 7}, {1, 2, 7}, {1, 2, 7}, {0, 0, 1}, -7}, // coincident
    };
    for (const Case& c : cases) {
        const McPlane plane(c.p1, c.p2, c.p3);
        ExpectVector(plane.mNormal, c.normal.mX, c.normal.mY, c.normal.mZ);
        EXPECT_NEAR(plane.mDistance, c.distance, kTol);
    }
}

TEST(Plane, NormalAndDistanceAreStoredUnchanged)
{
    const McPlane plane(McVector{0, 0, 2}, -4);
    ExpectVector(plane.mNormal, 0, 0, 2);
    EXPECT_EQ(plane.mDistance, -4.0f);
}

TEST(Plane, ProjectionAndReflection)
{
    // The plane 2z - 4 = 0 is z = 2. The normal has length 2, so the step must be divided by its
    // squared length: (14 - 4) / 4 = 2.5, and 7 - 2.5 * 2 = 2.
    ExpectPoint(McPlane(McVector{0, 0, 2}, -4).PointProjection({2, 3, 7}), 2, 3, 2);
    ExpectPoint(McPlane(McVector{0, 1, 0}, 1).PointProjection({4, 5, 6}), 4, -1, 6);
    const McPlane diagonal({1, 0, 0}, {0, 1, 0}, {0, 1, 2});
    ExpectPoint(diagonal.PointProjection({0, 0, 3}), 0.5f, 0.5f, 3);

    const McPlane ground(McVector{0, 1, 0}, 0);
    ExpectVector(ground.VectorReflection({1, -2, 3}), 1, 2, 3);
    ExpectVector(ground.VectorReflection({1, 0, 0}), 1, 0, 0);
    // With the normal (r, r, 0) the dot product is -r, so 2 * r * r = 1 is added to x and y: (-1,
    // 0, 0) becomes (0, 1, 0).
    ExpectVector(diagonal.VectorReflection({-1, 0, 0}), 0, 1, 0);
}

TEST(Plane, LineIntersectCases)
{
    const McPlane plane(McVector{0, 0, 1}, 0);
    struct Case {
        McPoint3d origin;
        McVector direction;
        float tIn; // negative: no limit passed, and t stays as it was
        bool result;
        McPoint3d hit;
        float tOut;
        McVector reflected;
    };
    const McPoint3d untouched{9, 9, 9};
    // The limit is both input and output: a hit at 5 passes a limit of 10 and lowers it to 5,
    // while a limit of 3 rejects it and stays 3. In the last row t is 4 / 0.8 = 5, so x ends at 2
    // - 5 * 0.6 = -1.
    const Case cases[] = {
        {{0, 0, 5}, {0, 0, -1}, -1, true, {0, 0, 0}, -1, {0, 0, 1}},
        {{0, 0, 5}, {0, 0, -1}, 10, true, {0, 0, 0}, 5, {0, 0, 1}},
        {{0, 0, 5}, {0, 0, -1}, 3, false, untouched, 3, {7, 7, 7}},
        {{0, 0, 5}, {0, 0, -1}, 4.999995f, true, {0, 0, 0}, 5, {0, 0, 1}}, // tolerance favours the new hit
        {{0, 0, 5}, {0, 0, 1}, -1, false, untouched, -1, {7, 7, 7}},       // running away
        {{0, 0, 5}, {1, 0, 0}, -1, false, untouched, -1, {7, 7, 7}},       // parallel
        {{0, 0, -5}, {0, 0, -1}, -1, false, untouched, -1, {7, 7, 7}},     // behind
        {{1, 2, 0.000005f}, {0, 0, -1}, 2, true, {1, 2, 0.000005f}, 0, {0, 0, 1}}, // origin on the plane
        {{2, 0, 4}, {-0.6f, 0, -0.8f}, -1, true, {-1, 0, 0}, -1, {-0.6f, 0, 0.8f}},
    };
    for (const Case& c : cases) {
        // Marker values show that a miss writes neither the hit point nor the reflection.
        McPoint3d hit = untouched;
        float t = c.tIn;
        McVector reflected{7, 7, 7};
        EXPECT_EQ(plane.LineIntersect(c.origin, c.direction, hit, c.tIn < 0 ? nullptr : &t, &reflected),
                  c.result);
        ExpectPoint(hit, c.hit.mX, c.hit.mY, c.hit.mZ);
        EXPECT_NEAR(t, c.tOut, kTol);
        ExpectVector(reflected, c.reflected.mX, c.reflected.mY, c.reflected.mZ);

        // Without a limit only the geometry decides.
        McPoint3d bareHit = untouched;
        // This holds because each row with a limit does meet the plane, and just the limit of 3
        // turns one down. A new row with a limit whose line misses the plane would break the
        // expression.
        EXPECT_EQ(plane.LineIntersect(c.origin, c.direction, bareHit, nullptr, nullptr),
                  c.result || c.tIn >= 0);
    }
}
