// The upright cylinder: contact kinds against cylinders and spheres, points, segments and
// trigger planes, the dispatch by class, and the radius following the height.
#include "Object/Collision/GfBoundingCylinder.h"
#include "Object/Collision/GfBoundingSphere.h"
#include "Object/PhysicsGroup/GfTriggerPlane.h"
#include "platform/d3d/MfD3DMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A placed cylinder of radius r from bottom to top around (x, z), unmoved.
GcBoundingCylinder Cylinder(float r, float bottom, float top, float x = 0, float z = 0)
{
    // The constructor takes a height and a centre, so the two ends are converted: from 2 to 4
    // gives height 2 around y = 3.
    return GcBoundingCylinder(r, top - bottom, McPoint3d(x, 0.5f * (bottom + top), z));
}

TEST(GcBoundingCylinder, ShapeFromTheBoxAndBack)
{
    // The z extent from -1 to 1 gives radius 1, where the x extent would have given 3. The unequal
    // sides are there to tell the two apart.
    GcBoundingCylinder c(McPoint3d(-3, 0, -1), McPoint3d(3, 4, 1));
    EXPECT_EQ(c.mRadius, 1.0f) << "half the z extent; x is not consulted";
    EXPECT_EQ(c.mTop, 4.0f);
    EXPECT_EQ(c.mTransBottom, 0.0f);
    EXPECT_TRUE(c.mInit);
    McPoint3d lo, hi;
    c.GetMinMaxPoints(lo, hi);
    // The box taken from a cylinder must rebuild the same cylinder, so neither radius nor height
    // may drift on the round trip.
    GcBoundingCylinder back(lo, hi);
    EXPECT_EQ(back.mRadius, c.mRadius);
    EXPECT_EQ(back.mTop, c.mTop);
    EXPECT_EQ(back.mCenter.mX, c.mCenter.mX);
}

TEST(GcBoundingCylinder, ContactKindsAgainstCylinders)
{
    // The kind depends on where this cylinder was before. An old top of 3 below the other's bottom
    // of 3.5 makes a top contact; an old bottom of 3 above the other's top of 2.5 makes a bottom
    // one. Level ends, such as 4 against 4, are not a crossing and give a front contact.
    struct Case {
        const char* name;
        float x;           // the other cylinder's axis
        float bottom, top; // the other's heights (unmoved)
        float oldB, oldT;  // this cylinder's previous heights; it stands from 2 to 4 now
        bool stepUpThis, stepUpOther;
        bool hit;
        _GcCollisionType type;
    } cases[] = {
        {"circles touch", 2.0f, 2, 4, 2, 4, false, false, true, kFrontCollision},
        {"circles apart", 2.001f, 2, 4, 2, 4, false, false, false, kNoCollision},
        {"top meets bottom", 0, 4, 6, 2, 4, false, false, true, kFrontCollision},
        {"bottom meets top", 0, 0, 2, 2, 4, false, false, true, kFrontCollision},
        {"above", 0, 4.001f, 6, 2, 4, false, false, false, kNoCollision},
        {"rose into it", 0, 3.5f, 6, 1, 3, false, false, true, kTopCollision},
        {"came down onto it", 0, 0, 2.5f, 3, 5, false, false, true, kBottomCollision},
        {"own step-up", 1, 2, 4, 2, 4, true, false, true, kTopCollision},
        {"other's step-up", 1, 2, 4, 2, 4, false, true, true, kFrontCollision},
    };
    for (const Case& c : cases) {
        GcBoundingCylinder self = Cylinder(1, 2, 4);
        // The old heights are written directly, standing in for an earlier placement, so that each
        // row controls the direction of movement.
        self.mOldBottom = c.oldB;
        self.mOldTop = c.oldT;
        self.mStepUp = c.stepUpThis;
        GcBoundingCylinder other = Cylinder(1, c.bottom, c.top, c.x);
        // Only the mark on the cylinder doing the test turns the contact into a top one; the same
        // mark on the other leaves it a front contact.
        other.mStepUp = c.stepUpOther;
        _GcCollisionType type = kNoCollision;
        EXPECT_EQ(self.CollisionWith(static_cast<GcCollisionObject*>(&other), type), c.hit) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
    }
}

TEST(GcBoundingCylinder, SpheresAndTheDispatch)
{
    GcBoundingCylinder self = Cylinder(1, 0, 2);
    // Puts the cylinder's past well below the sphere, whose stored bottom starts at 2.5 - 1 = 1.5.
    // An old top of -1 is under that, so the contact counts as rising into it.
    self.mOldTop = -1.0f;
    self.mOldBottom = -3.0f;
    // The sphere's stored heights name the kind, not its centre and radius.
    GcBoundingSphere sphere(1.0f, McPoint3d(1.5f, 2.5f, 0));
    _GcCollisionType type = kNoCollision;
    EXPECT_TRUE(self.CollisionWith(static_cast<GcCollisionObject*>(&sphere), type));
    EXPECT_EQ(type, kTopCollision);
    // Centre and radius stay as they were. With the stored bottom at -5, the old top of -1 no
    // longer lies below it, and the same overlap becomes a front contact.
    sphere.mOldBottom = -5.0f;
    type = kNoCollision;
    EXPECT_TRUE(self.CollisionWith(&sphere, type));
    EXPECT_EQ(type, kFrontCollision);
    // The axes are 2.5 apart, more than the radii's sum of 2, though the heights overlap.
    GcBoundingSphere far(1.0f, McPoint3d(2.5f, 1, 0));
    EXPECT_FALSE(self.CollisionWith(&far, type));

    // The sphere's own test of the cylinder names the side of the sphere: it came down onto it.
    GcBoundingSphere falling(1.0f, McPoint3d(1.5f, 2.5f, 0));
    // The old bottom of 3 was above the cylinder's top of 2, so from the sphere's side this is a
    // bottom contact.
    falling.mOldBottom = 3.0f;
    falling.mOldTop = 5.0f;
    type = kNoCollision;
    EXPECT_TRUE(falling.CollisionWith(static_cast<GcCollisionObject*>(&self), type));
    EXPECT_EQ(type, kBottomCollision);
    // At exactly 1 + 1 = 2 this test misses, while two cylinders at the same distance do meet. The
    // limit is exclusive here and inclusive there.
    GcBoundingSphere beside(1.0f, McPoint3d(2.0f, 1, 0));
    EXPECT_FALSE(beside.CollisionWith(&self, type)) << "radii that only touch do not meet a sphere";

    // A value that no test below should produce, so any write on a miss would show. The null
    // target must count as a miss.
    type = kWallCollision;
    EXPECT_FALSE(self.CollisionWith(static_cast<GcCollisionObject*>(nullptr), type));
    // This volume covers the same space as the cylinder, so the miss comes from the dispatch
    // having no test for the plain class.
    GcCollisionObject plain(McPoint3d(-1, 0, -1), McPoint3d(1, 2, 1));
    EXPECT_FALSE(self.CollisionWith(&plain, type));
    EXPECT_EQ(type, kWallCollision) << "a miss leaves the type alone";
}

TEST(GcBoundingCylinder, PointsOnTheRimAndFacesMeet)
{
    // The limits are inclusive, and a point's radius widens both the rim and the two faces: with
    // radius 1, x = 2 and y = 3 still meet, while 2.01 and 3.01 do not.
    GcBoundingCylinder c = Cylinder(1, 0, 2);
    struct Case {
        McPoint3d p;
        float radius; // < 0: the plain point test
        bool hit;
    } cases[] = {
        {{1, 1, 0}, -1, true},      {{0, 2, 0}, -1, true},     {{1.01f, 1, 0}, -1, false},
        {{0, 2.01f, 0}, -1, false}, {{2, 1, 0}, 1, true},      {{2.01f, 1, 0}, 1, false},
        {{0, 3, 0}, 1, true},       {{0, 3.01f, 0}, 1, false}, {{0, -1, 0}, 1, true},
    };
    for (const Case& k : cases) {
        _GcCollisionType type = kNoCollision;
        // The sign of the radius picks the overload, so one table covers both point tests.
        const bool hit = k.radius < 0 ? c.CollisionWith(k.p, type) : c.CollisionWith(k.p, k.radius, type);
        EXPECT_EQ(hit, k.hit) << k.p.mX << "," << k.p.mY << " r " << k.radius;
        EXPECT_EQ(type, k.hit ? kPointCollision : kNoCollision);
    }
}

TEST(GcBoundingCylinder, SegmentsRunFromTheSecondPoint)
{
    // In each row b is where the segment starts and a is where it ends. From (10, 4, 0) to (-10,
    // 0, 0) the height at the rim, x = 1, is 2.2, still above the top. It falls to 2 at x = 0,
    // which is the hit.
    GcBoundingCylinder c = Cylinder(1, 0, 2);
    struct Case {
        // A start inside the circle is a miss for a level segment, but a vertical segment that
        // starts inside is a hit at its own start point.
        const char* name;
        McPoint3d a, b;
        bool hit;
        McPoint3d at;
    } cases[] = {
        {"starts inside the circle", {10, 1, 0}, {0, 1, 0}, false, {}},
        {"enters at t1 = 9", {0, 1, 0}, {10, 1, 0}, true, {1, 1, 0}},
        {"ends short of it", {5, 1, 0}, {10, 1, 0}, false, {}},
        {"passes above", {5, 6, 0}, {-5, 6, 0}, false, {}},
        {"passes beside", {-10, 1, 1.5f}, {10, 1, 1.5f}, false, {}},
        {"enters through the top", {-10, 0, 0}, {10, 4, 0}, true, {0, 2, 0}},
        {"enters through the bottom", {-10, 2, 0}, {10, -2, 0}, true, {0, 0, 0}},
        {"vertical from above", {0.5f, -5, 0}, {0.5f, 5, 0}, true, {0.5f, 2, 0}},
        {"vertical from below", {0.5f, 5, 0}, {0.5f, -5, 0}, true, {0.5f, 0, 0}},
        {"vertical from inside", {0.5f, -5, 0}, {0.5f, 1, 0}, true, {0.5f, 1, 0}},
        {"vertical beside", {1.5f, -5, 0}, {1.5f, 5, 0}, false, {}},
    };
    for (const Case& k : cases) {
        _GcCollisionType type = kNoCollision;
        // The out-of-range start value shows whether a miss has written to the point.
        McPoint3d at(99, 99, 99);
        EXPECT_EQ(c.CollisionWith(k.a, k.b, type, &at), k.hit) << k.name;
        if (k.hit) {
            EXPECT_EQ(type, kPointCollision);
            EXPECT_TRUE(MrNearEqual(at, k.at, 1e-5f))
                << k.name << ": " << at.mX << "," << at.mY << "," << at.mZ;
        } else {
            EXPECT_EQ(at.mX, 99.0f) << k.name;
        }
    }
}

TEST(GcBoundingCylinder, TriggerPlanesByCrossingAndByTheFoot)
{
    // A 10 by 10 quad in the plane z = 0, facing +z.
    GcTriggerPlane plane(McPoint3d(-5, 10, 0), McPoint3d(5, 10, 0), McPoint3d(5, 0, 0), McPoint3d(-5, 0, 0),
                         McVector(0, 0, 5));
    // A step across z = 0 counts wherever it ends. Without a crossing, the distance decides: 0.5
    // is within radius 1 and 1.5 is not. The heights must also overlap the quad's 0 to 10, so 9 to
    // 12 meets it and 10.5 to 12 does not. Moving against the facing gives a front hit.
    struct Case {
        const char* name;
        float oldZ, newZ, bottom, top;
        bool init;
        McVector direction;
        bool hit;
        _GcCollisionType type;
    } cases[] = {
        {"crossed against the facing", 3, -3, 1, 3, false, {0, 0, -1}, true, kHitFrontPlaneCollision},
        {"crossed along the facing", -3, 3, 1, 3, false, {0, 0, 1}, true, kHitBackPlaneCollision},
        {"the same step before the first placement", 3, -3, 1, 3, true, {0, 0, -1}, false, kNoCollision},
        {"standing in it", 0.5f, 0.5f, 1, 3, true, {0, 0, -1}, true, kHitFrontPlaneCollision},
        {"no direction faces +z", 0.5f, 0.5f, 1, 3, true, {0, 0, 0}, true, kHitBackPlaneCollision},
        {"too far from it", 1.5f, 1.5f, 1, 3, true, {0, 0, -1}, false, kNoCollision},
        {"sticking out above", 0.5f, 0.5f, 9, 12, true, {0, 0, -1}, true, kHitFrontPlaneCollision},
        {"sticking out below", 0.5f, 0.5f, -3, 1, true, {0, 0, -1}, true, kHitFrontPlaneCollision},
        {"top level with the upper edge", 0.5f, 0.5f, 8, 10, true, {0, 0, -1}, true, kHitFrontPlaneCollision},
        {"above the quad", 0.5f, 0.5f, 10.5f, 12, true, {0, 0, -1}, false, kNoCollision},
    };
    for (const Case& k : cases) {
        GcBoundingCylinder c = Cylinder(1, k.bottom, k.top, 0, k.newZ);
        c.mOldCenter.mZ = k.oldZ;
        // While mInit is set the old centre is ignored, so the step from 3 to -3 that hits in the
        // first row misses in the third.
        c.mInit = k.init;
        _GcCollisionType type = kNoCollision;
        EXPECT_EQ(c.CollisionWith(&plane, k.direction, type), k.hit) << k.name;
        EXPECT_EQ(type, k.type) << k.name;
    }
    // Beside the quad the crossing point falls outside it.
    GcBoundingCylinder beside = Cylinder(1, 1, 3, 8, -3);
    // The path crosses the plane at (8, 2, 0), beyond the quad's edge at x = 5, and the end at z =
    // -3 is too far away for the standing test.
    beside.mOldCenter = McPoint3d(8, 2, 3);
    beside.mInit = false;
    _GcCollisionType type = kNoCollision;
    EXPECT_FALSE(beside.CollisionWith(&plane, McVector(0, 0, -1), type));
}

TEST(GcBoundingCylinder, RadiusFollowsTheHeight)
{
    GcBoundingCylinder c = Cylinder(1, 0, 2);
    c.Transform(nullptr);
    EXPECT_EQ(c.mRadius, 1.0f);
    McFastMatrix m;
    D3DUtil_SetIdentityMatrix(m.mMatrix);
    // Widens x and z only. The radius is scaled by the change in height, and the height is still
    // 2.
    m._11 = 3.0f;
    m._33 = 3.0f;
    c.Transform(&m);
    EXPECT_EQ(c.mRadius, 1.0f) << "a horizontal scale leaves the radius";
    EXPECT_FALSE(c.mInit);
    m._22 = 2.0f;
    c.Transform(&m);
    // Doubling y takes the height from 2 to 4, and the radius goes from 1 to 2 by the same factor.
    EXPECT_EQ(c.mTransTop - c.mTransBottom, 4.0f);
    EXPECT_EQ(c.mRadius, 2.0f);

    // Built with no height, then given a top by hand. A ratio against the starting height would
    // divide by zero, so the radius has to stay as it was.
    GcBoundingCylinder flat = Cylinder(1, 0, 0);
    flat.mTop = 2.0f;
    D3DUtil_SetIdentityMatrix(m.mMatrix);
    flat.Transform(&m);
    EXPECT_EQ(flat.mRadius, 1.0f) << "no height to scale by";
}

} // namespace
