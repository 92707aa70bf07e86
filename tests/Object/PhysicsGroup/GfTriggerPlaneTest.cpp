// Trigger planes: corner order and plane from any order of the corners, the point-in-quad test,
// tweak registration, and the script class's responses.
#include "Object/PhysicsGroup/GfTriggerPlane.h"
#include "Area/GfTweak.h"
#include "foundation/MfAutoRefPtr.h"
#include "script/osi/MfOSIBinding.h"
#include "tests/Area/MfScriptCall.h"

#include <gtest/gtest.h>

namespace {

using P = McPoint3d;

// Compares with exact float equality rather than a tolerance, so expected values must be exactly
// representable results; 0 and -0 still count as equal. The checks are EXPECT, so one bad
// coordinate does not hide the others, and the label tells which case failed.
void ExpectPoint(const McPoint3d& got, const McPoint3d& want, const char* what)
{
    EXPECT_EQ(got.mX, want.mX) << what;
    EXPECT_EQ(got.mY, want.mY) << what;
    EXPECT_EQ(got.mZ, want.mZ) << what;
}

// Each case feeds four corners in a different order and expects one canonical result: the top pair
// first, then the bottom pair, running clockwise as seen from the side the normal points to.
TEST(GcTriggerPlane, OrdersTheCornersAlongThePerimeter)
{
    const struct {
        const char* name;
        P given[4];
        // Need not be unit length: {0, 0, 5} still has to give the normal {0, 0, 1}. The last case
        // passes a zero vector and expects +z.
        McVector facing;
        P corners[4];
        McVector normal;
        // The plane equation's constant, with dot(normal, point) + distance = 0 on the plane. For
        // the quad at x = 2 with normal {1, 0, 0}, 2 + distance = 0 gives -2.
        float distance;
    } cases[] = {
        {"top pair first",
         {{0, 10, 0}, {4, 10, 0}, {0, 0, 0}, {4, 0, 0}},
         {0, 0, 5},
         {{0, 10, 0}, {4, 10, 0}, {4, 0, 0}, {0, 0, 0}},
         {0, 0, 1},
         0},
        {"bottom pair first",
         {{0, 0, 0}, {4, 0, 0}, {0, 10, 0}, {4, 10, 0}},
         {0, 0, 5},
         {{0, 10, 0}, {4, 10, 0}, {4, 0, 0}, {0, 0, 0}},
         {0, 0, 1},
         0},
        {"top then bottom",
         {{4, 10, 0}, {4, 0, 0}, {0, 0, 0}, {0, 10, 0}},
         {0, 0, 1},
         {{0, 10, 0}, {4, 10, 0}, {4, 0, 0}, {0, 0, 0}},
         {0, 0, 1},
         0},
        {"bottom then top",
         {{4, 0, 0}, {4, 10, 0}, {0, 10, 0}, {0, 0, 0}},
         {0, 0, 1},
         {{0, 10, 0}, {4, 10, 0}, {4, 0, 0}, {0, 0, 0}},
         {0, 0, 1},
         0},
        {"along x, equal x",
         {{2, 10, 1}, {2, 10, 3}, {2, 0, 1}, {2, 0, 3}},
         {3, 0, 0},
         {{2, 10, 3}, {2, 10, 1}, {2, 0, 1}, {2, 0, 3}},
         {1, 0, 0},
         -2},
        {"no facing, first corner given",
         {{0, 0, 2}, {4, 0, 2}, {0, 10, 2}, {4, 10, 2}},
         {0, 0, 0},
         {{0, 10, 2}, {4, 10, 2}, {4, 0, 2}, {0, 0, 2}},
         {0, 0, 1},
         -2},
    };
    for (const auto& c : cases) {
        const McAutoRefPtr<GcTriggerPlane> plane =
            new GcTriggerPlane(c.given[0], c.given[1], c.given[2], c.given[3], c.facing);
        for (int i = 0; i < 4; ++i)
            ExpectPoint(plane->mCorners[i], c.corners[i], c.name);
        // Relies on the canonical order: corner 0 belongs to the top edge and corner 2 to the
        // bottom one.
        EXPECT_EQ(plane->mTopY, c.corners[0].mY) << c.name;
        EXPECT_EQ(plane->mBottomY, c.corners[2].mY) << c.name;
        ExpectPoint(P(plane->mNormal.mX, plane->mNormal.mY, plane->mNormal.mZ),
                    P(c.normal.mX, c.normal.mY, c.normal.mZ), c.name);
        EXPECT_EQ(plane->mDistance, c.distance) << c.name;
        // A new plane ignores collisions on both sides until a response is set.
        EXPECT_EQ(plane->mFrontResponse, kIgnoreCollision);
        EXPECT_EQ(plane->mBackResponse, kIgnoreCollision);
    }
}

TEST(GcTriggerPlane, PointsInsideTheQuadOnly)
{
    const McAutoRefPtr<GcTriggerPlane> plane =
        new GcTriggerPlane({0, 10, 0}, {4, 10, 0}, {0, 0, 0}, {4, 0, 0}, {0, 0, 5});
    const struct {
        P point;
        bool inside;
    } cases[] = {
        {{2, 5, 0}, true}, {{4, 5, 0}, true}, {{2, 5, 0.5f}, false}, {{5, 5, 0}, false}, {{2, 11, 0}, false}};
    // The quad covers x 0 to 4 and y 0 to 10 at z = 0. A point on the edge x = 4 counts as inside,
    // while being half a unit off the plane, past the side or above the top counts as outside.
    for (const auto& c : cases)
        EXPECT_EQ(plane->PointInTrigger(c.point), c.inside)
            << c.point.mX << " " << c.point.mY << " " << c.point.mZ;
}

TEST(GcTriggerPlane, TweaksItsPositionAndLetsGoWhenDestroyed)
{
    // The tweak list is static and may already hold entries from other tests, so growth is
    // measured against this size.
    const size_t before = GcTweak::sData.size();
    {
        const McAutoRefPtr<GcTriggerPlane> plane =
            new GcTriggerPlane({0, 10, 0}, {4, 10, 0}, {0, 0, 0}, {4, 0, 0}, {0, 0, 5});
        plane->SetTweakable("Gate");
        // Midway between the corners: x = (0 + 4) / 2 = 2 and y = (0 + 10) / 2 = 5.
        ExpectPoint(plane->mTweakPosition, P(2, 5, 0), "the centre of the quad");
        // An ASSERT, because the code below reads the last entry, which must be one this plane
        // added.
        ASSERT_GE(GcTweak::sData.size(), before + 3);
        const GtTweakInfo& z = GcTweak::sData.back();
        EXPECT_STREQ(z.mName.c_str(), "Gate Z");
        EXPECT_EQ(z.mInitialValue, 0.0f) << "registered before it is set";
        // The entry points straight into the plane's own member, so it must not be used once the
        // plane is gone.
        EXPECT_EQ(z.mFloatValue, &plane->mTweakPosition.mZ);
    }
    // Leaving the block drops the plane's reference and destroys it. The entry is expected to be
    // flagged as withdrawn.
    EXPECT_TRUE(GcTweak::sData.back().mWithdrawn);
}

// Calls a script function natively, without running a script. GrLinkTriggerPlaneScript must have
// run first so that the lookup by name and class token finds it.
McOSIVariant CallPlane(const char* name, GcTriggerPlane* plane, MtOSIWord value = 0)
{
    const McOSISystem::RegisteredFunction* function = GetGlobalOSISystem().FindFunction(
        McOSISystem::GetToken(name), McOSISystem::GetToken("GcTriggerPlane"));
    EXPECT_NE(function, nullptr) << name;
    EXPECT_EQ(function->mArgTypes[0], theOSIType<GcTriggerPlane>());
    // The plane's address travels as the first argument word. The value fills the next two, so a
    // setter with one parameter reads the first and SetPlaneResponses gets the same value for
    // front and back.
    return function->mFunction(nullptr, MtOSIWord(std::uintptr_t(plane)), value, value, 0, 0, 0, 0, 0, 0, 0);
}

TEST(GcTriggerPlane, ScriptsSetTheLowByteOfResponses)
{
    GrLinkTriggerPlaneScript();
    const McAutoRefPtr<GcTriggerPlane> plane =
        new GcTriggerPlane({0, 10, 0}, {4, 10, 0}, {0, 0, 0}, {4, 0, 0}, {0, 0, 5});
    EXPECT_EQ(CallPlane("GetPlaneFrontResponse", plane).Word(), 4u);
    // 261 is 256 + 5, so the stored response is 5 and the higher bit is dropped.
    CallPlane("SetPlaneFrontResponse", plane, 261);
    EXPECT_EQ(plane->mFrontResponse, kMoveObject);
    EXPECT_EQ(CallPlane("GetPlaneBackResponse", plane).Word(), 4u);
    // 263 is 256 + 7, and both sides end up as 7, which the getter returns below.
    CallPlane("SetPlaneResponses", plane, 263);
    EXPECT_EQ(plane->mFrontResponse, kThrowBack);
    EXPECT_EQ(plane->mBackResponse, kThrowBack);
    EXPECT_EQ(CallPlane("GetPlaneBackResponse", plane).Word(), 7u);
}

TEST(GcTriggerPlane, AScriptSetsTheBackResponseAndTweaksThePlaneByName)
{
    GrLinkTriggerPlaneScript();
    const McAutoRefPtr<GcTriggerPlane> plane =
        new GcTriggerPlane({0, 10, 0}, {4, 10, 0}, {0, 0, 0}, {4, 0, 0}, {0, 0, 5});
    GcTriggerPlane* const object = plane;
    // Goes through the script interpreter instead of CallPlane, with the argument pushed by a
    // script instruction. 258 is 256 + 2, which leaves 2 as the back response.
    EXPECT_EQ(
        RunScriptOn(object, "GcTriggerPlane", "SetPlaneBackResponse", {"PushConstanti32 258"}).first.mError,
        _kNoException);
    EXPECT_EQ(plane->mBackResponse, kPushBack) << "the low byte";
    EXPECT_EQ(plane->mFrontResponse, kIgnoreCollision) << "the front keeps its own";
    EXPECT_EQ(
        RunScriptOn(object, "GcTriggerPlane", "SetTweakable", {"PushConstantString \"Door\""}).first.mError,
        _kNoException);
    ExpectPoint(plane->mTweakPosition, P(2, 5, 0), "the centre of the quad");
    // Guards the reads of the last entry below, since the list would otherwise be allowed to be
    // empty here.
    ASSERT_GE(GcTweak::sData.size(), 3u);
    EXPECT_STREQ(GcTweak::sData.back().mName.c_str(), "Door Z");
    EXPECT_EQ(GcTweak::sData.back().mFloatValue, &plane->mTweakPosition.mZ);
}

} // namespace
