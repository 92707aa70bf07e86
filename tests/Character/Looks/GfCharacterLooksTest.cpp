// What a character looks like beyond its body: its ground shadow (the kind it may have, the
// sprite sized by its height above the ground), the slow death's groups and mask animation, and
// the villagers' masks and tints.
#include "Area/GfGame.h"
#include "Area/GfGraphicsOptions.h"
#include "Character/GfCharacter.h"
#include "Character/Looks/GfMask.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Directors/GfTransDirector.h"
#include "Directors/Lighting/GfShadow.h"
#include "Object/Events/GfEventManager.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfContextManager.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Hud/GfSprite.h"
#include "render/MfDrawableModel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// This one key ties the fixture together: the character's controller, its move interpreter, its
// entry in the model director, its shadow sprite in the no-light director and its collision entry
// are all found under it. The death mask's identifier is derived from it too.
constexpr McIdentifier kController{MrFourCC("cnt7")};

// Compares node addresses and counts repeats, so a node added twice to a group gives 2 where a
// plain membership test would still say yes.
long CountIn(McRenderNodeGroup& group, const McRenderNode* node)
{
    return std::count_if(group.begin(), group.end(),
                         [&](const McAutoRefPtr<McRenderNode>& child) { return child == node; });
}

bool InGroup(McRenderNodeGroup& group, const McRenderNode* node)
{
    return CountIn(group, node) != 0;
}

// Holds a bare character, put together by hand instead of being loaded, with the two directors and
// main groups that its shadow, death and mask code draws into. Those are static and outlive a
// test, so the constructor sets them up and the destructor takes them down again.
class LooksTest : public ::testing::Test {
protected:
    LooksTest()
    {
        GcGame::sMainNoLightNode = new GcRenderNodeGroup;
        GcGame::sMainTransNode = new GcRenderNodeGroup;
        GcNoLightDirector::Init();
        GcTransDirector::Init();
        // The detail is a global setting that some tests change, so each test starts from 2, which
        // allows shadows.
        GcGraphicsOptions::SetShadowDetail(2);
        mCharacter->mControllerID = kController;
        // The interpreter holds the position that the shadow's height and the death mask's
        // starting place are worked out from; tests move the character by writing to it.
        mCharacter->mMoveInterpreter = new GcCharacterMoveInterpreter(kController, 0);
        mCharacter->mpModel = new McDrawableModel;
        // The full width of the shadow sprite at a size factor of 1; the widths expected below are
        // fractions of this 3.
        mCharacter->mShadowSpriteDim = 3.0f;
    }
    ~LooksTest() override
    {
        // The shadow sprite is registered in the no-light director, so it has to go while that
        // director is still up.
        mCharacter->SetShadowType(GcCharacter::NO_SHADOW);
        GcModelDirector::Remove(kController);
        // A slow death ends by queuing the character's removal for a pass that never comes here.
        GcModelDirector::sSafeRemoveIDs.clear();
        McContextManager::RemoveContextProvider(kController);
        GrInitNoLightDirector(true);
        GrInitTransDirector(true);
        GcGame::sMainNoLightNode = nullptr;
        GcGame::sMainTransNode = nullptr;
        // The villager test sets the level, which is static and would otherwise leak into later
        // tests.
        GcAreaDirector::sLevelID = kNoIdentifier;
    }

    // Made by its initialiser, so it already exists when the constructor body starts filling in
    // its parts.
    McAutoRefPtr<GcCharacter> mCharacter = new GcCharacter;
};

TEST_F(LooksTest, ShadowKindFollowsTheDetailAndWhatTheSystemCanDraw)
{
    struct Case {
        unsigned char detail;
        GcCharacter::GeShadowType asked, got;
    };
    // No stencil drawing exists, so a model shadow always falls back to a sprite.
    for (const Case c : {Case{0, GcCharacter::SPRITE_SHADOW, GcCharacter::NO_SHADOW},
                         Case{1, GcCharacter::MODEL_SHADOW, GcCharacter::SPRITE_SHADOW},
                         Case{2, GcCharacter::MODEL_SHADOW, GcCharacter::SPRITE_SHADOW},
                         Case{2, GcCharacter::NO_SHADOW, GcCharacter::NO_SHADOW}}) {
        // The detail has to be in place before the request, because the kind granted is settled
        // when SetShadowType is called: at detail 0 a request for a sprite ends as no shadow.
        GcGraphicsOptions::SetShadowDetail(c.detail);
        mCharacter->SetShadowType(c.asked);
        EXPECT_EQ(mCharacter->mShadowType, c.got) << int(c.detail);
        const bool sprite = c.got == GcCharacter::SPRITE_SHADOW;
        EXPECT_EQ(bool(mCharacter->mShadowSprite), sprite);
        EXPECT_EQ(GcNoLightDirector::Get(kController, kNoIdentifier) != nullptr, sprite);
        if (sprite) {
            EXPECT_TRUE(InGroup(*GcNoLightDirector::sNoLightNode,
                                GcNoLightDirector::Get(kController, kNoIdentifier)));
            // It lies flat on the ground, whatever the camera, blended in by its picture's alpha.
            const GcSprite& shadow = *mCharacter->mShadowSprite;
            EXPECT_FALSE(shadow.faceCamera);
            EXPECT_TRUE(shadow.mDoAlphaChannel);
            // A 1 in this place pairs the y axis with the z axis: a quarter turn about x, which
            // lays the upright picture down.
            EXPECT_NEAR(shadow.myRotations[1][2], 1.0f, 1e-6f);
        }
        // The next case must start without a shadow, or its checks could pass on the sprite left
        // by this one.
        mCharacter->SetShadowType(GcCharacter::NO_SHADOW);
    }
}

// With the capability forced on, a model shadow is granted as asked, and its matrix list is sized
// from the model's hierarchy, here with no bones.
TEST_F(LooksTest, ModelShadowKeepsTheUnplacedBonesWithinItsList)
{
    GcShadow::sCapable = true;
    mCharacter->mpShadowModel = mCharacter->mpModel;
    mCharacter->SetShadowType(GcCharacter::MODEL_SHADOW);
    // Switched off again before the first assertion, so that a failure cannot leave the static
    // flag set for other tests.
    GcShadow::sCapable = false;
    ASSERT_EQ(mCharacter->mShadowType, GcCharacter::MODEL_SHADOW);
    // A model never loaded has an empty hierarchy: an empty list that no pass writes past.
    EXPECT_EQ(mCharacter->mShadowMatrixCount, 0u);
    // Runs the per-frame shadow work on the empty list; the count of 0 has to keep it from
    // touching an element.
    mCharacter->Animate(0.0, 0.1);
    mCharacter->SetShadowType(GcCharacter::NO_SHADOW);
    EXPECT_TRUE(mCharacter->mShadowMatrixList.empty());
}

// The factor is (15 - d) / 15, where d is the distance between the ray's start and the ground,
// taken without sign and not allowed below a factor of 0. At y = 0, d is 0.5 and the width 3 *
// 14.5 / 15 = 2.9. At y = -5, d is 4.5 and the factor 0.7. At 14.5, d reaches 15 and nothing is
// left, and 40 stays at 0.
TEST_F(LooksTest, SpriteShrinksWithHeightAboveTheGround)
{
    mCharacter->SetShadowType(GcCharacter::SPRITE_SHADOW);
    mCharacter->mMotionSystem = new GcMotionSystem;
    GcMotionSystem& motion = *mCharacter->mMotionSystem;
    motion.mOnGround = true;
    struct Case {
        float y;
        float factor;
    };
    // The ray starts 0.5 above the position: standing on the ground is 0.5 above it.
    for (const Case c :
         {Case{0.0f, float((15.0 - 0.5) / 15.0)}, Case{-5.0f, 0.7f}, Case{14.5f, 0.0f}, Case{40.0f, 0.0f}}) {
        // The ground is fixed at height 0, so the y of the case is the height above it.
        motion.mGroundPointBelow = McPoint3d(1.0f, 0.0f, 2.0f);
        mCharacter->mMoveInterpreter->mPosition = McPoint3d(1.0f, c.y, 2.0f);
        mCharacter->Animate(0.0, 0.0);
        const GcSprite& sprite = *mCharacter->mShadowSprite;
        EXPECT_NEAR(sprite.mHalfWidth * 2.0f, 3.0f * c.factor, 1e-5) << c.y;
        EXPECT_EQ(sprite.mHalfHeight, sprite.mHalfWidth);
        // The sprite lies 0.15 above the ground point, however high the character is.
        EXPECT_EQ(sprite.mY, 0.15f) << c.y;
        EXPECT_EQ(sprite.mX, 1.0f);
    }
    // Off the ground with nothing below: the sprite vanishes at the origin.
    motion.mOnGround = false;
    mCharacter->Animate(0.0, 0.0);
    EXPECT_EQ(mCharacter->mShadowSprite->mHalfWidth, 0.0f);
    EXPECT_EQ(mCharacter->mShadowSprite->mX, 0.0f);
    EXPECT_EQ(mCharacter->mShadowPos.mX, 0.0f);
}

// The sprite was made at a detail that allows it: a detail of 0 set since shows it at no size,
// and one that allows it again brings its size back.
TEST_F(LooksTest, ASpriteShadowShowsNothingOnceTheDetailAllowsNoShadows)
{
    GcGraphicsOptions::SetShadowDetail(1);
    mCharacter->SetShadowType(GcCharacter::SPRITE_SHADOW);
    mCharacter->mMotionSystem = new GcMotionSystem;
    mCharacter->mMotionSystem->mOnGround = true;
    mCharacter->mMotionSystem->mGroundPointBelow = McPoint3d(1.0f, 0.0f, 2.0f);
    // Half a unit below the ground puts the ray's start exactly on it, so d is 0 and the factor 1.
    // The width is then the full 3 unless the detail takes it away.
    mCharacter->mMoveInterpreter->mPosition = McPoint3d(1.0f, -0.5f, 2.0f);
    for (const unsigned char detail : {1, 0, 2}) {
        // SetShadowType is not called again here: the same sprite stays, and Animate has to look
        // at the detail on each call.
        GcGraphicsOptions::SetShadowDetail(detail);
        mCharacter->Animate(0.0, 0.0);
        EXPECT_EQ(mCharacter->mShadowSprite->mHalfWidth * 2.0f, detail == 0 ? 0.0f : 3.0f) << int(detail);
    }
}

// Insert makes the character known to the director; Show then puts it in the main group, enters
// its collision physics and gives it a shadow, and Hide undoes these three. A second Show must not
// add it again.
TEST_F(LooksTest, AShownCharacterIsHeldOnceForTheSelectionAndMeetsTheCollisionGroup)
{
    // Needed before Show, which is what enters the collision physics under the character's key.
    mCharacter->mCollisionPhysics = new GcCollisionPhysics(mCharacter->mMoveInterpreter);
    ASSERT_TRUE(GcModelDirector::Insert(mCharacter, kController));
    GcModelDirector::Show(kController, kNoIdentifier);
    GcModelDirector::Show(kController, kNoIdentifier);
    ASSERT_TRUE(GcModelDirector::sMainGuyNode);
    EXPECT_EQ(CountIn(*GcModelDirector::sMainGuyNode, mCharacter), 1) << "held once";
    EXPECT_EQ(GcModelDirector::sCharacterIDs, std::vector{kController});
    EXPECT_EQ(GcCollisionPhysicsGroup::GetCollisionPhysics(kController), mCharacter->mCollisionPhysics);
    // The test asked for no shadow itself; Show did, and the detail of 2 with no stencil drawing
    // gives a sprite.
    EXPECT_EQ(mCharacter->mShadowType, GcCharacter::SPRITE_SHADOW);

    GcModelDirector::Hide(kController, kNoIdentifier);
    EXPECT_FALSE(InGroup(*GcModelDirector::sMainGuyNode, mCharacter));
    EXPECT_EQ(GcCollisionPhysicsGroup::GetCollisionPhysics(kController), nullptr);
    EXPECT_EQ(mCharacter->mShadowType, GcCharacter::NO_SHADOW);

    // Shown again, it is back in both.
    GcModelDirector::Show(kController, kNoIdentifier);
    EXPECT_TRUE(InGroup(*GcModelDirector::sMainGuyNode, mCharacter));
    EXPECT_EQ(GcCollisionPhysicsGroup::GetCollisionPhysics(kController), mCharacter->mCollisionPhysics);
    // Removed while still shown: Remove has to take it out of the main group without a Hide before
    // it.
    GcModelDirector::Remove(kController);
    EXPECT_FALSE(InGroup(*GcModelDirector::sMainGuyNode, mCharacter));
    GrInitModelDirector(true);
}

// Kill does not remove the character at once. It hides it from the main group, hangs it in the
// transparent one and starts a mask sprite above it; Process then lifts both until the death has
// run out, and the character is shown again.
TEST_F(LooksTest, SlowDeathHangsInTheTransparentGroupUnderItsRisingMask)
{
    ASSERT_TRUE(GcModelDirector::Insert(mCharacter, kController));
    GcModelDirector::Show(kController, kNoIdentifier);
    mCharacter->mMoveInterpreter->mPosition = McPoint3d(1, 2, 3);
    mCharacter->Kill();
    // Derived from the character's key and the word mask, so the test can work out the name under
    // which Kill registers the sprite.
    const McIdentifier mask = GcEventManager::EventKey(kController, McIdentifier(MrFourCC("mask")));
    EXPECT_EQ(mCharacter->mCharacterDeathMaskID, mask);
    EXPECT_FALSE(GcModelDirector::IsShown(kController));
    // In the transparent director's group, sorted with the rest, not beside the particles.
    EXPECT_TRUE(InGroup(*GcTransDirector::sTransNode, mCharacter));
    EXPECT_FALSE(InGroup(*GcGame::sMainTransNode, mCharacter));
    McRenderNode* node = GcNoLightDirector::Get(mask, kNoIdentifier);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(InGroup(*GcNoLightDirector::sNoLightNode, node));
    auto* sprite = dynamic_cast<GcAnimSprite*>(static_cast<McRenderObject*>(node->mRenderObject));
    ASSERT_NE(sprite, nullptr);
    // One above the character's y of 2, where the rise begins.
    EXPECT_EQ(sprite->mPos.mY, 3.0f);
    EXPECT_FALSE(sprite->mLoop);
    EXPECT_TRUE(sprite->mPlaying) << "a single play from frame 0";
    EXPECT_TRUE(sprite->mSelfDestruct);
    EXPECT_EQ(sprite->mID, mask);

    // A second kill while dying changes nothing.
    mCharacter->Kill();
    // A count rather than a membership test, since a repeated Kill could hang the character in the
    // group a second time.
    EXPECT_EQ(CountIn(*GcTransDirector::sTransNode, mCharacter), 1);

    mCharacter->Process(0.0, 0.5);
    mCharacter->Process(0.0, 0.5);
    // The sprite is moved along with the death position, so the two heights are equal after each
    // step and not merely close.
    EXPECT_EQ(sprite->mPos.mY, mCharacter->mDeathPos.mY);
    EXPECT_GT(sprite->mPos.mY, 3.0f);
    EXPECT_EQ(mCharacter->mShadowType, GcCharacter::NO_SHADOW);
    // The value is non-zero as long as the death runs and is set to exactly 0 at its end, so the
    // comparison needs no tolerance. The sprite pointer must not be used after this loop, as the
    // mask has left its director.
    while (mCharacter->mPainfullySlowDeath != 0.0f)
        mCharacter->Process(0.0, 0.5);
    EXPECT_EQ(GcNoLightDirector::Get(mask, kNoIdentifier), nullptr);
    EXPECT_FALSE(InGroup(*GcTransDirector::sTransNode, mCharacter));
    EXPECT_TRUE(GcModelDirector::IsShown(kController));
}

// The kind decides whether SetWevari does anything: grub gets neither mask nor tint. Of the three
// kinds that get a mask, just vlgr has its body tinted as well.
TEST_F(LooksTest, VillagersTakeMaskAndTintsOthersAreLeftAlone)
{
    struct Case {
        MtULong kind;
        MtULong level;
        bool acts;
        bool bodyTinted;
    };
    // Each channel differs between the two colours, so a mixed-up colour or channel shows in the
    // result.
    const MtRGBABytes a{10, 20, 30, 255}, b{40, 50, 60, 255};
    for (const Case c : {Case{MrFourCC("vlgr"), MrFourCC("lev3"), true, true},
                         Case{MrFourCC("wvri"), MrFourCC("lev7"), true, false},
                         Case{MrFourCC("3abc"), MrFourCC("levx"), true, false},
                         Case{MrFourCC("grub"), MrFourCC("lev1"), false, false}}) {
        mCharacter->mCharacterID = McIdentifier(c.kind);
        // The tint flag lives in the model. A new model per case keeps the tint of the first case
        // from showing up in the next ones, and the mask list is emptied for the same reason.
        mCharacter->mpModel = new McDrawableModel;
        mCharacter->mMasks.clear();
        mCharacter->mCurMask = nullptr;
        GcAreaDirector::sLevelID = McIdentifier(c.level);
        mCharacter->SetWevari(a, b, McIdentifier(MrFourCC("mk1a")));
        EXPECT_EQ(mCharacter->mMasks.size(), c.acts ? 1u : 0u) << c.kind;
        EXPECT_EQ(bool(mCharacter->mCurMask), c.acts);
        const McDrawableModel& body = *mCharacter->mpModel;
        EXPECT_EQ(body.mUseSpecialDiffuse, c.bodyTinted);
        if (c.bodyTinted) {
            // The first tint is a fixed colour, found in neither argument. The second comes from a
            // and the third from b, with bytes scaled to the range 0 to 1: the green of b is 50 /
            // 255, about 0.196.
            EXPECT_FLOAT_EQ(body.mSpecialDiffuse1.mColor.r, 222.0f / 255.0f);
            EXPECT_FLOAT_EQ(body.mSpecialDiffuse1.mColor.b, 128.0f / 255.0f);
            EXPECT_FLOAT_EQ(body.mSpecialDiffuse2.mColor.r, 10.0f / 255.0f);
            EXPECT_FLOAT_EQ(body.mSpecialDiffuse3.mColor.g, 50.0f / 255.0f);
        }
    }
}

TEST_F(LooksTest, OnlyTheGenericVillagerBecomesTheNamedOne)
{
    // The kind that changes comes last. The character is reused, so its mask and tint would
    // otherwise still be there when the other two are checked, and the checks after the loop read
    // what it leaves.
    for (const MtULong kind : {MrFourCC("wvri"), MrFourCC("2sav"), MrFourCC("vlgr")}) {
        mCharacter->mCharacterID = McIdentifier(kind);
        mCharacter->SetOstrig();
        const bool named = kind == MrFourCC("vlgr");
        EXPECT_EQ(mCharacter->mIsBrono, named);
        EXPECT_EQ(mCharacter->mpModel->mUseSpecialDiffuse, named);
        EXPECT_EQ(bool(mCharacter->mCurMask), named);
    }
    EXPECT_EQ(mCharacter->mCurMask->name, McIdentifier(MrFourCC("mk8a")));
    EXPECT_FLOAT_EQ(mCharacter->mpModel->mSpecialDiffuse3.mColor.b, 13.0f / 255.0f);
}

// AddMask keeps masks of the same name side by side, so the list is a, b, a, and a switch to a has
// to pick index 2 and not index 0.
TEST_F(LooksTest, SwitchMaskWearsTheLastOfItsNameWithItsPowerOff)
{
    const McIdentifier a(MrFourCC("mk0a")), b(MrFourCC("mk0b"));
    mCharacter->AddMask(a, "");
    mCharacter->AddMask(b, "");
    mCharacter->AddMask(a, "");
    // Turned on beforehand, so that the switch can be seen to turn it off.
    mCharacter->mMasks[2]->active = true;
    mCharacter->SwitchMask(a);
    EXPECT_EQ(mCharacter->mCurMask, mCharacter->mMasks[2]);
    EXPECT_FALSE(mCharacter->mCurMask->active);
    // A name that is not in the list takes the current mask off instead of leaving it on.
    mCharacter->SwitchMask(McIdentifier(MrFourCC("none")));
    EXPECT_FALSE(mCharacter->mCurMask);
    // Puts a mask back on first; otherwise the switch to no identifier would start from a bare
    // face and prove nothing.
    mCharacter->SwitchMask(b);
    mCharacter->SwitchMask(kNoIdentifier);
    EXPECT_FALSE(mCharacter->mCurMask);
}

} // namespace
