// The conversation side test and the shot word it rewrites: walls block the side view on the
// current side, then the other side, then the view from above. And the eye that a surface hides
// its look point from, which the side test does not see, drawn in before that surface.
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"
#include "Object/Octree/GfOctreeDirector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Cam = GcZorvCamera;

// A square of side 2 * half around centre in the plane of u and v, facing along v x u.
void AddSquare(GcPolyList& list, const McPoint3d& centre, const McPoint3d& u, const McPoint3d& v, float half)
{
    const McPoint3d a = centre - u * half - v * half, b = centre + u * half - v * half;
    const McPoint3d c = centre + u * half + v * half, d = centre - u * half + v * half;
    list.Insert(GcPoly(GcPolyNC(a, d, b, 0)));
    list.Insert(GcPoly(GcPolyNC(b, d, c, 0)));
}

McAutoRefPtr<GcCharacter> Speaker(const McPoint3d& at)
{
    McAutoRefPtr<GcCharacter> character = new GcCharacter;
    character->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("spkr"), 0);
    character->mMoveInterpreter->mPosition = at;
    character->mMoveInterpreter->mForwardVector = {1, 0, 0};
    return character;
}

class ConversationSidesTest : public ::testing::Test {
protected:
    ConversationSidesTest()
    {
        mCamera = new GcZorvCamera({0, 0, 0}, {0, 0, -5}, {0, 1, 0}, 72.0f, 1.0f, 0.01f, 1000.0f);
        EXPECT_TRUE(GcModelDirector::Insert(mHero, kHero));
        EXPECT_TRUE(GcModelDirector::Insert(mPartner, kPartner));
    }
    ~ConversationSidesTest() override
    {
        GcModelDirector::Remove(kHero);
        GcModelDirector::Remove(kPartner);
        GcOctreeDirector::DestroyOctrees();
    }

    void BuildOne(const McPoint3d& centre, const McPoint3d& u, const McPoint3d& v, float half)
    {
        auto* list = new GcPolyList;
        AddSquare(*list, centre, u, v, half);
        GcOctreeDirector::sMain =
            std::make_unique<GcSurfaceOctree>(list, McPoint3d(-10, -10, -10), McPoint3d(20, 10, 10));
    }

    // Walls at z = 4 (before the right-hand side eye), z = -4 (before the left-hand one) and a
    // roof at y = 4, each facing the eye it blocks.
    void Build(bool right, bool left, bool roof)
    {
        auto* list = new GcPolyList;
        if (right)
            AddSquare(*list, {5, 0, 4}, {0, 1, 0}, {1, 0, 0}, 6.0f);
        if (left)
            AddSquare(*list, {5, 0, -4}, {1, 0, 0}, {0, 1, 0}, 6.0f);
        if (roof)
            AddSquare(*list, {5, 4, 0}, {1, 0, 0}, {0, 0, 1}, 6.0f);
        GcOctreeDirector::sMain =
            std::make_unique<GcSurfaceOctree>(list, McPoint3d(-10, -10, -10), McPoint3d(20, 10, 10));
    }

    static constexpr McIdentifier kHero{MrFourCC("cnt1")};
    static constexpr McIdentifier kPartner{MrFourCC("prt1")};
    McAutoRefPtr<GcZorvCamera> mCamera;
    McAutoRefPtr<GcCharacter> mHero = Speaker({0, 0, 0});
    McAutoRefPtr<GcCharacter> mPartner = Speaker({10, 0, 0});
};

TEST_F(ConversationSidesTest, FirstClearCandidateRewritesTheShotWord)
{
    // The hero at the origin, the partner 10 along x, distance 8: the side eyes stand at
    // (5, 0, 8) on the right and (5, 0, -8) on the left, the eye from above at
    // (5, 8 cos 5, 8 sin 5).
    constexpr MtUInt16 kShot = Cam::kConvSide | Cam::kConvRuk;
    const struct {
        bool right, left, roof;
        MtUInt16 word;
        MtUInt16 verdict;
        MtUInt16 rewritten;
    } rows[] = {
        {false, false, false, kShot | Cam::kConvRight, 0, kShot | Cam::kConvRight},
        {true, false, false, kShot | Cam::kConvRight, Cam::kConvLeft, kShot | Cam::kConvLeft},
        {true, false, false, kShot | Cam::kConvRight | Cam::kConvLeft, Cam::kConvLeft,
         kShot | Cam::kConvLeft},
        {false, true, false, kShot | Cam::kConvLeft, Cam::kConvRight, kShot | Cam::kConvRight},
        {false, true, false, kShot, Cam::kConvRight, kShot | Cam::kConvRight},
        {true, false, false, kShot, 0, kShot}, // no side bit counts as left
        {true, true, false, kShot | Cam::kConvRight, 0x0120, 0x0120 | Cam::kConvRight},
        {true, true, true, kShot | Cam::kConvRight, Cam::kConvHead, kShot | Cam::kConvRight},
        {false, false, true, kShot | Cam::kConvRight, 0, kShot | Cam::kConvRight},
    };
    mCamera->SetCameraAIMode(GcZorvCamera::kConversationMode);
    mCamera->InitConversation(0.0f, 0.0f, 0.0f, kPartner, 0.0f, 0.0f, 0.0f, 0);
    for (const auto& row : rows) {
        Build(row.right, row.left, row.roof);
        mCamera->SetConversationMode(row.word);
        EXPECT_EQ(mCamera->mConversationSides, row.verdict) << row.right << row.left << row.roof << row.word;
        EXPECT_EQ(mCamera->mConversationMode, row.rewritten) << row.right << row.left << row.roof << row.word;
    }
}

TEST_F(ConversationSidesTest, OutsideTheConversationOrWithoutPartnerOrWorld)
{
    Build(true, true, true);
    // Not yet in the conversation mode: the word is kept whatever blocks it.
    mCamera->InitConversation(0.0f, 0.0f, 0.0f, kPartner, 0.0f, 0.0f, 0.0f, Cam::kConvRight);
    EXPECT_EQ(mCamera->mConversationSides, 0);
    mCamera->SetCameraAIMode(GcZorvCamera::kConversationMode);
    // A partner no director holds: no candidate is clear.
    mCamera->InitConversation(0.0f, 0.0f, 0.0f, McIdentifier(MrFourCC("nobo")), 0.0f, 0.0f, 0.0f,
                              Cam::kConvRight);
    EXPECT_EQ(mCamera->mConversationSides, Cam::kConvHead);
    // No world: every candidate is clear.
    GcOctreeDirector::DestroyOctrees();
    mCamera->InitConversation(0.0f, 0.0f, 0.0f, kPartner, 0.0f, 0.0f, 0.0f, Cam::kConvRight);
    EXPECT_EQ(mCamera->mConversationSides, 0);
    // The engine's distance for a frame without its own.
    EXPECT_EQ(mCamera->mConversationDistance, 8.0f);
}

TEST_F(ConversationSidesTest, AnEyeASurfaceHidesItsLookPointFromIsDrawnInBeforeIt)
{
    // Both speakers' points half a unit up: the side view of both on the right looks from
    // (5, h, 8) at the midpoint (5, h, 0); the shoulder shot at the partner from the hero's place
    // at the partner's. A surface that faces the look point, between it and the eye, lets no ray
    // from the eye through to the speakers only from its other side: the side test keeps the
    // shot, and the eye stands inside it.
    constexpr float h = 0.5f;
    constexpr MtUInt16 kSide = Cam::kConvBoth | Cam::kConvSide | Cam::kConvRight;
    constexpr MtUInt16 kShoulder = Cam::kConvShldr | Cam::kConvChar | Cam::kConvRight;
    const McPoint3d x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    const struct {
        const char* what;
        MtUInt16 word;
        bool wall;
        McPoint3d centre, u, v;
        McPoint3d eye;
    } rows[] = {
        {"nothing in the way", kSide, false, {}, {}, {}, {5, h, 8}},
        {"a wall halfway, facing the look point", kSide, true, {5, 0, 4}, x, y, {5, h, 3.5f}},
        {"a wall past the eye", kSide, true, {5, 0, 9}, x, y, {5, h, 8}},
        {"a wall too near the look point to stand before", kSide, true, {5, 0, 0.3f}, x, y, {5, h, 8}},
        {"a wall just that near", kSide, true, {5, 0, 0.5f}, x, y, {5, h, 8}},
        {"a wall across the shoulder shot", kShoulder, true, {5, 0, 0}, z, y, {5.5f, h, 0}},
    };
    mCamera->SetCameraAIMode(GcZorvCamera::kConversationMode);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        GcOctreeDirector::DestroyOctrees();
        if (row.wall)
            BuildOne(row.centre, row.u, row.v, 1.0f);
        mCamera->InitConversation(h, 0.0f, 0.0f, kPartner, h, 0.0f, 0.0f, row.word);
        mCamera->SetConversationDistance(8.0f);
        mCamera->Process(0.0, 0.01, nullptr);
        EXPECT_EQ(mCamera->mConversationMode, row.word) << "the side test changed the shot";
        EXPECT_NEAR(mCamera->mCameraPosition.mX, row.eye.mX, 1e-4f);
        EXPECT_NEAR(mCamera->mCameraPosition.mY, row.eye.mY, 1e-4f);
        EXPECT_NEAR(mCamera->mCameraPosition.mZ, row.eye.mZ, 1e-4f);
    }
}

} // namespace
