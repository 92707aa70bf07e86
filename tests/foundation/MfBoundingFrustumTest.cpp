#include "foundation/MfBoundingFrustum.h"
#include "foundation/MfBoundingCube.h"
#include "foundation/MfBoundingSphere.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kTol = 0.0001f;

// The device's clip volume as the camera lays it out: near rectangle at depth 0, far at 1.
const McPoint3d kClipBox[8] = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
                               {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}};

// A right-handed perspective projection (viewer looking along -Z), 90 degrees of view,
// square, near 1, far 100: depth 0 at z = -1 and 1 at z = -100.
McMatrix Perspective()
{
    const float zn = 1, zf = 100;
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, zf / (zn - zf), -1, 0, 0, zn * zf / (zn - zf), 0};
}

McBoundingFrustum CameraFrustum()
{
    McBoundingFrustum frustum;
    for (MtULong i = 0; i < 8; ++i) {
        frustum.SetCorner(i, kClipBox[i]);
    }
    McMatrix inverse;
    MrMatrixInvert(inverse, Perspective());
    frustum.Transform(inverse);
    return frustum;
}

void ExpectPlane(const McPlane& plane, float nx, float ny, float nz, float d)
{
    EXPECT_NEAR(plane.mNormal.mX, nx, kTol);
    EXPECT_NEAR(plane.mNormal.mY, ny, kTol);
    EXPECT_NEAR(plane.mNormal.mZ, nz, kTol);
    EXPECT_NEAR(plane.mDistance, d, 100 * kTol);
}

void ExpectPoint(const McPoint3d& p, float x, float y, float z)
{
    EXPECT_NEAR(p.mX, x, 100 * kTol);
    EXPECT_NEAR(p.mY, y, 100 * kTol);
    EXPECT_NEAR(p.mZ, z, 100 * kTol);
}

} // namespace

TEST(BoundingFrustum, CameraBoxUnderTheInverseProjection)
{
    const McBoundingFrustum frustum = CameraFrustum();
    ExpectPoint(frustum.GetCorner(0), -1, 1, -1);
    ExpectPoint(frustum.GetCorner(2), 1, -1, -1);
    ExpectPoint(frustum.GetCorner(4), -100, 100, -100);
    ExpectPoint(frustum.GetCorner(6), 100, -100, -100);

    // Every plane faces inwards: near, right, top, left, bottom, far.
    const float r = std::sqrt(0.5f);
    ExpectPlane(frustum.GetPlane(0), 0, 0, -1, -1);
    ExpectPlane(frustum.GetPlane(1), -r, 0, -r, 0);
    ExpectPlane(frustum.GetPlane(2), 0, -r, -r, 0);
    ExpectPlane(frustum.GetPlane(3), r, 0, -r, 0);
    ExpectPlane(frustum.GetPlane(4), 0, r, -r, 0);
    ExpectPlane(frustum.GetPlane(5), 0, 0, 1, 100);
}

TEST(BoundingFrustum, PointAndSphereContainment)
{
    const McBoundingFrustum frustum = CameraFrustum();
    struct Case {
        McPoint3d p;
        float r2;
        bool expected;
    };
    const float outside = 10 + std::sqrt(2.0f); // one unit outside the right plane at z = -10
    const Case cases[] = {
        {{0, 0, -50}, 0, true},
        {{0, 0, 5}, 0, false},
        {{0, 0, -150}, 0, false},
        {{0, 0, -0.5f}, 0, false},
        {{0, 0, -0.5f}, 0.25f, true},
        {{9.9f, -9.9f, -10}, 0, true},
        {{outside, 0, -10}, 0, false},
        {{outside, 0, -10}, 1, true},
        {{outside, 0, -10}, 0.99f, false},
        {{outside, outside, -10}, 1, true}, // each plane on its own is within reach
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.ContainsPoint(c.p, c.r2), c.expected) << c.p.mX << " " << c.p.mY << " " << c.p.mZ;
        if (c.r2 == 0) {
            EXPECT_EQ(frustum.ContainsPoint(c.p), c.expected);
        }
    }
}

TEST(BoundingFrustum, HullAndVolumeTests)
{
    const McBoundingFrustum frustum = CameraFrustum();
    EXPECT_FALSE(frustum.IntersectsHull(nullptr, 0));
    McPoint3d corners[8];
    for (MtULong i = 0; i < 8; ++i) {
        corners[i] = frustum.GetCorner(i);
    }
    EXPECT_TRUE(frustum.IntersectsHull(corners, 8));
    const McPoint3d behind[2] = {{0, 0, 1}, {5, 5, 2}};
    EXPECT_FALSE(frustum.IntersectsHull(behind, 2));
    // Conservative: outside near an edge, yet no single plane has every point behind it.
    const McPoint3d nearEdge[2] = {{20, 0, -10}, {0, 20, -10}};
    EXPECT_TRUE(frustum.IntersectsHull(nearEdge, 2));

    EXPECT_TRUE(McBoundingSphere({0, 0, -20}, 4).Intersects(frustum));
    EXPECT_FALSE(McBoundingSphere({0, 0, 20}, 4).Intersects(frustum));
    EXPECT_TRUE(McBoundingSphere({0, 0, -0.5f}, 1).Intersects(frustum));
    EXPECT_TRUE(McBoundingCube({-1, -1, -30}, {1, 1, -20}).Intersects(frustum));
    EXPECT_FALSE(McBoundingCube({-1, -1, 10}, {1, 1, 20}).Intersects(frustum));
    EXPECT_TRUE(frustum.Intersects(McBoundingCube({-200, -200, -200}, {200, 200, 200})));
    EXPECT_FALSE(frustum.Intersects(McBoundingCube({-200, -200, 10}, {200, 200, 20})));
}

TEST(BoundingFrustum, BoundingCubeUsesCornersZeroTwoFourAndSix)
{
    McBoundingCube box;
    CameraFrustum().MakeBoundingCube(box);
    ExpectPoint(box.mMin, -100, -100, -100);
    ExpectPoint(box.mMax, 100, 100, -1);

    McBoundingFrustum lopsided = CameraFrustum();
    lopsided.SetCorner(1, {500, 500, 500});
    lopsided.MakeBoundingCube(box);
    ExpectPoint(box.mMax, 100, 100, -1);
}

TEST(BoundingFrustum, PlanesFollowCornerZeroOnly)
{
    McBoundingFrustum frustum = CameraFrustum();

    // Same corners, same matrix: corner 0 lands where it was, so the planes are kept even
    // though the far corners now lie elsewhere.
    McMatrix inverse;
    MrMatrixInvert(inverse, Perspective());
    for (MtULong i = 0; i < 8; ++i) {
        frustum.SetCorner(i, kClipBox[i]);
    }
    frustum.SetCorner(4, {-1, 1, 0.5f});
    frustum.SetCorner(5, {1, 1, 0.5f});
    frustum.SetCorner(6, {1, -1, 0.5f});
    frustum.Transform(inverse);
    ExpectPlane(frustum.GetPlane(5), 0, 0, 1, 100);
    // The corners were set, so an explicit rebuild picks them up (far plane at z = -200/101).
    frustum.ChangeFrustumPlanes();
    EXPECT_NEAR(frustum.GetPlane(5).mNormal.mZ, 1, kTol);
    EXPECT_NEAR(frustum.GetPlane(5).mDistance, 200.0f / 101, kTol);

    // Offset moves the corners but not the planes; the next Transform, even by the identity,
    // finds corner 0 moved and rebuilds.
    McBoundingFrustum moved = CameraFrustum();
    moved.Offset({0, 0, -10});
    ExpectPoint(moved.GetCorner(0), -1, 1, -11);
    ExpectPlane(moved.GetPlane(0), 0, 0, -1, -1);
    McMatrix identity;
    moved.Transform(identity.MakeIdentity());
    ExpectPlane(moved.GetPlane(0), 0, 0, -1, -11);
    ExpectPlane(moved.GetPlane(5), 0, 0, 1, 110);
}

TEST(BoundingFrustum, CopyRebuildsAndAssignmentCopiesPlanes)
{
    McBoundingFrustum source = CameraFrustum();
    source.Offset({0, 0, -10}); // corners moved, planes not rebuilt, flag clear

    const McBoundingFrustum copy(source);
    ExpectPoint(copy.GetCorner(0), -1, 1, -11);
    ExpectPlane(copy.GetPlane(0), 0, 0, -1, -11);

    McBoundingFrustum assigned;
    assigned = source;
    ExpectPoint(assigned.GetCorner(0), -1, 1, -11);
    ExpectPlane(assigned.GetPlane(0), 0, 0, -1, -1);
    assigned.ChangeFrustumPlanes(); // flag copied clear: nothing to do
    ExpectPlane(assigned.GetPlane(0), 0, 0, -1, -1);

    const McBoundingFrustum& self = assigned;
    assigned = self;
    ExpectPlane(assigned.GetPlane(0), 0, 0, -1, -1);
}
