// The targeting reticle on the small world: what it names and where it aims along the view, how
// its crosshair fades near the eye, and that it hides over the hero.
#include "ProjectilesAndTools/GfTargetingReticle.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "overlay/Hud/GfSprite.h"
#include "tests/ProjectilesAndTools/ProjectileTestSupport.h"

namespace {

// Sets up a hero, a camera and a reticle in the shared projectile world and steps the reticle by
// hand. The hero and camera are published through GcGame before the reticle is made, and taken
// down in the reverse order. Each test moves the camera or the hero, calls Process, then reads the
// named target, the aimed point, the shown flag or the sprite's opacity.
class TargetingReticle : public ProjectileWorld {
protected:
    void SetUp() override
    {
        ProjectileWorld::SetUp();
        mHero = new GcRuk;
        mHero->mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, 0);
        // Behind the eye and out of the view line, so the hero hides nothing until a test moves
        // him.
        mHero->mMoveInterpreter->mPosition = McPoint3d(0, 0, -15);
        GcGame::sRuk = mHero;
        mCamera = new GcZorvCamera({0, 1, 0}, {0, 1, 10}, {0, 1, 0}, 60.0f, 1.0f, 1.0f, 1000.0f);
        GcGame::sCamera = mCamera;
        mReticle = new GcTargetingReticle;
    }
    void TearDown() override
    {
        mReticle = nullptr;
        GcGame::sCamera = nullptr;
        mCamera = nullptr;
        GcGame::sRuk = nullptr;
        mHero = nullptr;
        ProjectileWorld::TearDown();
    }
    static float Alpha(McIdentifier id)
    {
        McRenderNode* node = GcNoLightDirector::Get(id, kNoIdentifier);
        return static_cast<GcSprite*>(static_cast<McRenderObject*>(node->mRenderObject))->mTransparentValue;
    }

    McAutoRefPtr<GcRuk> mHero;
    McAutoRefPtr<GcZorvCamera> mCamera;
    McAutoRefPtr<GcTargetingReticle> mReticle;
};

TEST_F(TargetingReticle, AimsAtTheWorldOrIntoTheOpenAndFadesNearTheEye)
{
    struct Case {
        const char* name;
        McPoint3d eye, target;
        McIdentifier named;
        McPoint3d aimed;
        float toolAlpha;
    };
    // The wall is at z 30. With no hit the aim is put 300 units along the view: from y 12 straight
    // up gives 312. The last two rows fade the tool crosshair by distance to the wall: 204 of 255
    // from 16 away, nothing from 10 away.
    const Case cases[] = {
        {"the wall far ahead", {0, 1, 0}, {0, 1, 10}, kWorldTarget, {0, 1, 30}, 1.0f},
        {"nothing up in the open", {0, 12, 0}, {0, 13, 0}, kNoIdentifier, {0, 312, 0}, 1.0f},
        {"the wall 16 ahead", {0, 1, 14}, {0, 1, 20}, kWorldTarget, {0, 1, 30}, 204.0f / 255.0f},
        {"the wall 10 ahead", {0, 1, 20}, {0, 1, 25}, kWorldTarget, {0, 1, 30}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mCamera->SetCameraPosition(c.eye);
        mCamera->SetTargetPosition(c.target);
        mReticle->Process(0.0, kStep);
        EXPECT_EQ(mReticle->mElementTarget, c.named);
        EXPECT_EQ(mReticle->mToolTarget, c.named);
        EXPECT_NEAR(mReticle->mTargetedPosition.mY, c.aimed.mY, 1e-3f);
        EXPECT_NEAR(mReticle->mTargetedPosition.mZ, c.aimed.mZ, 1e-3f);
        EXPECT_NEAR(Alpha(kToolReticleID), c.toolAlpha, 1e-6f);
        EXPECT_TRUE(mReticle->mIsShown);
    }
}

TEST_F(TargetingReticle, HidesOverTheHeroAndKeepsItsLastAim)
{
    // On the view line at z 26, in front of the wall at z 30.
    mHero->mMoveInterpreter->mPosition = McPoint3d(0, 0, 26);
    mReticle->Process(0.0, kStep);
    EXPECT_FALSE(mReticle->mIsShown);
    EXPECT_EQ(mReticle->mElementTarget, kWorldTarget);
    // The camera now looks straight up, where an aiming reticle would name nothing, so a target
    // still naming the wall proves that the aim was skipped.
    mCamera->SetTargetPosition(McPoint3d(0, 2, 0));
    mReticle->Process(0.0, kStep);
    EXPECT_EQ(mReticle->mElementTarget, kWorldTarget) << "a hidden reticle does not aim";
    mReticle->CleanUp();
    EXPECT_EQ(GcNoLightDirector::Get(kSightReticleID, kNoIdentifier), nullptr);
    // With no hero set, Process has to get through without reading his position.
    GcGame::sRuk = nullptr;
    mReticle->Show();
    mReticle->Process(0.0, kStep);
}

} // namespace
