// Sphere volumes: against spheres (with the contact side), points, points with a radius,
// segments and trigger planes, each checked against hand-worked outcomes.
#include "Object/Collision/GfBoundingSphere.h"
#include "Object/PhysicsGroup/GfTriggerPlane.h"
#include "foundation/MfAutoRefPtr.h"
#include "platform/d3d/MfD3DMath.h"

#include <gtest/gtest.h>

namespace {

using P = McPoint3d;

// A sphere placed at to, after a placement at from.
McAutoRefPtr<GcBoundingSphere> Moved(float radius, const P& from, const P& to)
{
    // The order matters: ResetPosition sets the starting place, and the Transform after it makes
    // that the previous placement and to the current one. The sphere is built around the origin,
    // so the matrix's translation is its new centre.
    McAutoRefPtr<GcBoundingSphere> sphere = new GcBoundingSphere(radius, P());
    sphere->ResetPosition(from);
    McFastMatrix placement;
    D3DUtil_SetIdentityMatrix(placement.mMatrix);
    placement._41 = to.mX;
    placement._42 = to.mY;
    placement._43 = to.mZ;
    sphere->Transform(&placement);
    return sphere;
}

TEST(GcBoundingSphere, MeetsSpheresByTheSumOfSquaredRadiiFromTheSideItCameFrom)
{
    // Two unit radii give 1 + 1 = 2: 1.4 squared is 1.96 and meets, 1.5 squared is 2.25 and does
    // not. In the rising row the old top was -1, below the other's bottom of 1.5, so the contact
    // is a top one; the falling row mirrors it.
    const struct {
        const char* name;
        P otherAt;
        P from, to;
        bool contact;
        _GcCollisionType type;
    } cases[] = {
        {"1.4 apart", {1.4f, 0, 0}, {0, 0, 0}, {0, 0, 0}, true, kFrontCollision},
        {"1.5 apart", {1.5f, 0, 0}, {0, 0, 0}, {0, 0, 0}, false, kNoCollision},
        {"rose into it", {0, 2.5f, 0}, {0, -2, 0}, {0, 1.5f, 0}, true, kTopCollision},
        {"came down onto it", {0, -2.5f, 0}, {0, 2, 0}, {0, -1.5f, 0}, true, kBottomCollision},
    };
    for (const auto& c : cases) {
        const auto mover = Moved(1.0f, c.from, c.to);
        // Starting and ending at the same place leaves the other sphere unmoved, so the mover
        // alone decides the side.
        const auto other = Moved(1.0f, c.otherAt, c.otherAt);
        _GcCollisionType type = kNoCollision;
        EXPECT_EQ(mover->CollisionWith(static_cast<GcCollisionObject*>(other), type), c.contact) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
    }
    const auto mover = Moved(1.0f, {}, {});
    // Without the mark, two level spheres 1 apart would give a front contact.
    mover->mStepUp = true;
    _GcCollisionType type = kNoCollision;
    const auto beside = Moved(1.0f, {1, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(mover->CollisionWith(static_cast<GcCollisionObject*>(beside), type));
    EXPECT_EQ(type, kTopCollision) << "a box's step-up mark makes every contact a top one";
    // The volume encloses the sphere, so distance cannot explain the miss.
    const McAutoRefPtr<GcCollisionObject> plain = new GcCollisionObject(P(-1, -1, -1), P(1, 1, 1));
    EXPECT_FALSE(mover->CollisionWith(static_cast<GcCollisionObject*>(plain), type))
        << "no test against a plain volume";
}

TEST(GcBoundingSphere, MeetsPointsAndSegments)
{
    const auto unit = Moved(1.0f, {}, {});
    _GcCollisionType type = kNoCollision;
    EXPECT_TRUE(unit->CollisionWith(P(1, 0, 0), type)) << "on the surface";
    EXPECT_EQ(type, kPointCollision);
    EXPECT_FALSE(unit->CollisionWith(P(1.01f, 0, 0), type));
    EXPECT_TRUE(unit->CollisionWith(P(2.2f, 0, 0), 2.0f, type)) << "4 + 1 > 4.84";
    EXPECT_FALSE(unit->CollisionWith(P(2.3f, 0, 0), 2.0f, type)) << "4 + 1 < 5.29";

    // The hit is where the segment enters, x = -1. A segment from 2 to 5 misses although its line,
    // carried backwards, would meet the sphere. With no length, a point inside is returned as its
    // own hit.
    const struct {
        const char* name;
        P start, end;
        bool contact;
        P hit;
    } segments[] = {
        {"through", {-5, 0, 0}, {5, 0, 0}, true, {-1, 0, 0}},
        {"ending inside", {-5, 0, 0}, {0.5f, 0, 0}, true, {-1, 0, 0}},
        {"beyond the far end", {2, 0, 0}, {5, 0, 0}, false, {}},
        {"passing by", {-5, 1.5f, 0}, {5, 1.5f, 0}, false, {}},
        {"no length outside", {3, 0, 0}, {3, 0, 0}, false, {}},
        {"no length inside", {0.5f, 0, 0}, {0.5f, 0, 0}, true, {0.5f, 0, 0}},
    };
    for (const auto& s : segments) {
        P hit(9, 9, 9);
        // The end goes in first and the start second. Swapped, the "through" row would enter from
        // the other side, at x = 1.
        EXPECT_EQ(unit->CollisionWith(s.end, s.start, type, &hit), s.contact) << s.name;
        if (s.contact) {
            EXPECT_FLOAT_EQ(hit.mX, s.hit.mX) << s.name;
            EXPECT_FLOAT_EQ(hit.mY, s.hit.mY) << s.name;
        } else
            EXPECT_EQ(hit.mX, 9.0f) << s.name << ": the hit point is left alone";
    }
}

TEST(GcBoundingSphere, HitsTriggerPlanesFromTheFrontOrTheBack)
{
    // The plane z = 0 facing +z, the quad over x and y from -2 to 2.
    const McAutoRefPtr<GcTriggerPlane> plane =
        new GcTriggerPlane({-2, 2, 0}, {2, 2, 0}, {-2, -2, 0}, {2, -2, 0}, {0, 0, 1});
    // Crossing counts only where the path meets the quad, so x = 5 misses an edge at 2. Without a
    // crossing the centre must be within the radius, 0.5 but not 1.5. At y = 4 the sphere's bottom
    // is 3, above the upper edge at 2. Moving against the normal is a front hit; moving along it,
    // or giving no direction, is a back hit.
    const struct {
        const char* name;
        P from, to;
        McVector forward;
        bool contact;
        _GcCollisionType type;
    } cases[] = {
        {"crossing along the normal", {0, 0, -3}, {0, 0, 3}, {0, 0, 1}, true, kHitBackPlaneCollision},
        {"crossing against the normal", {0, 0, 3}, {0, 0, -3}, {0, 0, -1}, true, kHitFrontPlaneCollision},
        {"crossing beside the quad", {5, 0, -3}, {5, 0, 3}, {0, 0, 1}, false, kNoCollision},
        {"resting against it", {0, 0, 0.5f}, {0, 0, 0.5f}, {0, 0, -1}, true, kHitFrontPlaneCollision},
        {"standing off", {0, 0, 1.5f}, {0, 0, 1.5f}, {0, 0, -1}, false, kNoCollision},
        {"above the band", {0, 4, 0}, {0, 4, 0}, {0, 0, 1}, false, kNoCollision},
        {"no direction", {0, 0, 0.5f}, {0, 0, 0.5f}, {0, 0, 0}, true, kHitBackPlaneCollision},
    };
    for (const auto& c : cases) {
        // Rows with equal from and to cannot cross the plane, so they exercise the distance test
        // alone.
        const auto mover = Moved(1.0f, c.from, c.to);
        _GcCollisionType type = kNoCollision;
        EXPECT_EQ(mover->CollisionWith(static_cast<GcTriggerPlane*>(plane), c.forward, type), c.contact)
            << c.name;
        // On a miss the type must still be the kNoCollision it was given.
        EXPECT_EQ(type, c.type) << c.name;
    }
}

} // namespace
