// The targeting reticle on the small world: what it names and where it aims along the view, how
// its crosshair fades near the eye, that it hides over the hero, and how its halves turn green
// over an object the drag tool can reach.
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Powers/GfDragItem.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "foundation/MfBlockFile.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "overlay/Hud/GfSprite.h"
#include "overlay/Hud/GfSpriteMaterial.h"
#include "render/MfDrawableTexture.h"
#include "render/MfRenderNodeGroup.h"
#include "tests/ProjectilesAndTools/ProjectileTestSupport.h"
#include "tests/support/MfScratchRoot.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Installs a hero and a camera as the game's globals and builds a reticle over them, which the
// tests step by hand with Process. A test steers by moving the camera or the hero before a step,
// then reads the reticle's fields and looks its sprites up in GcNoLightDirector by identifier.
// GreenReticle extends this world with a rock, a drag tool and picture files. Its setup has to run
// after this one and its teardown before this one, because it hangs the tool and the targeteer on
// mHero.
class TargetingReticle : public ProjectileWorld {
protected:
    void SetUp() override
    {
        ProjectileWorld::SetUp();
        mHero = new GcRuk;
        mHero->mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, 0);
        // Fifteen units behind the eye at z 0, so the view along +z does not run into the hero
        // unless a test moves it.
        mHero->mMoveInterpreter->mPosition = McPoint3d(0, 0, -15);
        GcGame::sRuk = mHero;
        mCamera = new GcZorvCamera({0, 1, 0}, {0, 1, 10}, {0, 1, 0}, 60.0f, 1.0f, 1.0f, 1000.0f);
        GcGame::sCamera = mCamera;
        mReticle = new GcTargetingReticle;
    }
    // Undoes SetUp in reverse order. The reticle goes first, while the hero and camera are still
    // in place, and each global is cleared before the fixture drops its own reference, so no
    // global is left naming an object already let go.
    void TearDown() override
    {
        mReticle = nullptr;
        GcGame::sCamera = nullptr;
        mCamera = nullptr;
        GcGame::sRuk = nullptr;
        mHero = nullptr;
        ProjectileWorld::TearDown();
    }
    // Valid only while the identifier is registered and belongs to a sprite: the lookup result is
    // dereferenced without a null test, and the casts are unchecked. After CleanUp the lookup
    // gives null, so this must not be called then.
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
    // The distance ahead is the wall's z 30 less the eye's z: 30 gives full opacity, 16 gives
    // 204/255 or 0.8, and 10 gives 0. With nothing in the way the aim is 300 units along the view,
    // so an eye at height 12 looking up aims at 312.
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
        // Only height and depth are compared; x is 0 for the eye, the target and the expected aim
        // in every row.
        EXPECT_NEAR(mReticle->mTargetedPosition.mY, c.aimed.mY, 1e-3f);
        EXPECT_NEAR(mReticle->mTargetedPosition.mZ, c.aimed.mZ, 1e-3f);
        EXPECT_NEAR(Alpha(kToolReticleID), c.toolAlpha, 1e-6f);
        // Holds in the last row too, where the alpha is 0: fading out is not the same as being
        // hidden.
        EXPECT_TRUE(mReticle->mIsShown);
    }
}

TEST_F(TargetingReticle, HidesOverTheHeroAndKeepsItsLastAim)
{
    // On the view line at z 26, between the eye and the wall at 30. The first step still names the
    // wall, so that name is what the hidden reticle has to keep.
    mHero->mMoveInterpreter->mPosition = McPoint3d(0, 0, 26);
    mReticle->Process(0.0, kStep);
    EXPECT_FALSE(mReticle->mIsShown);
    EXPECT_EQ(mReticle->mElementTarget, kWorldTarget);
    // Turns the view from the wall to straight up, so an unchanged target shows that the second
    // step did not aim.
    mCamera->SetTargetPosition(McPoint3d(0, 2, 0));
    mReticle->Process(0.0, kStep);
    EXPECT_EQ(mReticle->mElementTarget, kWorldTarget) << "a hidden reticle does not aim";
    mReticle->CleanUp();
    EXPECT_EQ(GcNoLightDirector::Get(kSightReticleID, kNoIdentifier), nullptr);
    // Nothing is expected after this point except that Show and Process return, with no hero and
    // with the sprites already taken out.
    GcGame::sRuk = nullptr;
    mReticle->Show();
    mReticle->Process(0.0, kStep);
}

TEST_F(TargetingReticle, PutsItsSpritesBackAfterAnAreasCleanUpDetachedThem)
{
    mReticle->Process(0.0, kStep);
    GcNoLightDirector::ResetNodes();
    mReticle->Process(0.0, kStep);
    ASSERT_TRUE(mReticle->mIsShown);
    const McRenderNodeGroup& unlit = *GcNoLightDirector::sNoLightNode;
    const std::pair<const char*, McIdentifier> sprites[] = {
        {"element half", kElementReticleID}, {"tool half", kToolReticleID}, {"crosshair", kSightReticleID}};
    for (const auto& [name, id] : sprites) {
        McRenderNode* node = GcNoLightDirector::Get(id, kNoIdentifier);
        // Finding the node by identifier is not enough; it must also be a member of the unlit
        // group that was reset.
        EXPECT_NE(std::find(unlit.begin(), unlit.end(), node), unlit.end()) << name;
    }
}

// A rock the view meets 23 units ahead (its cylinder of radius 3 at z 20 is met where the ray
// leaves it), which the drag tool may take; the hero with its tool and targeteer; the halves' pictures as
// loose files.
class GreenReticle : public TargetingReticle {
protected:
    void SetUp() override
    {
        TargetingReticle::SetUp();
        ASSERT_TRUE(mRoot.Mount("quarvine"));
        std::filesystem::create_directories(mRoot / "data/art/Particles");
        for (const char* art : {"LeftReticle", "LeftGreenReticle", "RightReticle", "RightGreenReticle"}) {
            // All four files get the same pixels, so a test can tell green from plain by the
            // reticle's flags or the texture name, not by the picture.
            const std::vector<MtUInt8> picture = Tga();
            std::ofstream(mRoot / "data/art/Particles" / (std::string(art) + ".tga"), std::ios::binary)
                .write(reinterpret_cast<const char*>(picture.data()), std::streamsize(picture.size()));
        }
        // Each test loads its pictures afresh.
        McDrawableTexture::FlushCache();
        GrInitEventManager(false);
        mHero->mDragger = new GcDragItem;
        mHero->mTargeteer = new GcTargeteer;
        mRock = new GcMoveableObj("rock", kRock);
        mRock->mID = kRock;
        mRock->mCollisionPhysics = new GcCollisionPhysics(mRock->mMoveInterpreter);
        // The body reaches from height 0 to 4, so the level view at height 1 passes through it.
        mRock->mCollisionPhysics->Init(kMoveableObj, kRock, {-3, 0, -3}, {3, 4, 3}, kCreateCylinder, nullptr);
        mRock->mMoveInterpreter->SetPosition({0, 0, 20}, false);
        // The mover and the collision body are placed separately and must be given the same point.
        mRock->mCollisionPhysics->ResetPosition({0, 0, 20});
        ASSERT_TRUE(GcAreaDirector::Add(mRock, kRock));
        GcAreaDirector::Show(kRock, kNoIdentifier);
        GcAreaDirector::sNearestNode = new McRenderNodeGroup;
        GcAreaDirector::sNearestNode->push_back(McAutoRefPtr<McRenderNode>(mRock));
        mCamera->SetCameraPosition({0, 1, 0});
        mCamera->SetTargetPosition({0, 1, 10});
    }
    void TearDown() override
    {
        mRock = nullptr;
        GcCandidateTargetsArray::ClearTargetsArray();
        GcAreaDirector::ResetNodes();
        // Has to come before the base teardown, which clears mHero. Dropping the tool before the
        // event manager is shut down also mirrors SetUp, where the manager comes up first.
        mHero->mDragger = nullptr;
        GrInitEventManager(true);
        TargetingReticle::TearDown();
        MrInitFileManager(true);
        // Released last, after the file manager that was reading from this root has been shut
        // down.
        mRoot.Release();
    }
    // A 2 by 2 uncompressed true-colour picture.
    static std::vector<MtUInt8> Tga()
    {
        std::vector<MtUInt8> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 8};
        bytes.resize(bytes.size() + 16, 0xFF);
        return bytes;
    }
    static GcSprite* Half(McIdentifier id)
    {
        McRenderNode* node = GcNoLightDirector::Get(id, kNoIdentifier);
        return static_cast<GcSprite*>(static_cast<McRenderObject*>(node->mRenderObject));
    }
    McScratchRoot mRoot;

    static constexpr McIdentifier kRock{MrFourCC("rock")};
    McAutoRefPtr<GcMoveableObj> mRock;
};

// Bit 1 of the rock's flags answers for the tool half and bit 2 for the element half, and the
// tool's range limits both. The edge lies 3 units beyond the distance and is exclusive: at 23
// ahead, 23 + 3 = 26 is not below a reach of 26, but it is below 27.
TEST_F(GreenReticle, AHalfTurnsGreenOnlyOverWhatItTakesWithinTheToolsReach)
{
    const struct {
        const char* name;
        MtULong flags;
        float range;
        bool tool, element;
    } cases[] = {
        {"the tool's object well within reach", 1, 100.0f, true, false},
        {"the element's object", 2, 100.0f, false, true},
        {"both", 3, 100.0f, true, true},
        {"neither", 0, 100.0f, false, false},
        {"23 ahead, reach 26: exactly at the edge", 3, 26.0f, false, false},
        {"23 ahead, reach 27", 3, 27.0f, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears both bits first so that a row's flags are exactly its own and nothing carries
        // over from the row before.
        GcCandidateTargetsArray::ClearTargetFilterFlags(kRock, 3);
        GcCandidateTargetsArray::SetTargetFilterFlags(kRock, c.flags);
        mHero->mDragger->SetMaxRange(c.range);
        mReticle->Process(0.0, kStep);
        // The rock is named in every row, even without flags or out of reach; only the colour
        // depends on those.
        EXPECT_EQ(mReticle->mToolTarget, kRock);
        EXPECT_EQ(mReticle->mElementTarget, kRock);
        EXPECT_EQ(mReticle->mIsToolReticleColorChanged, c.tool);
        EXPECT_EQ(mReticle->mIsElementReticleColorChanged, c.element);
        // The world behind brings both back.
        mCamera->SetTargetPosition({10, 1, 10});
        mReticle->Process(0.0, kStep);
        EXPECT_FALSE(mReticle->mIsToolReticleColorChanged);
        EXPECT_FALSE(mReticle->mIsElementReticleColorChanged);
        // Back on the rock for the next row, and for the check after the loop. The view just used
        // ran at 45 degrees and passed the rock's axis about 14 units away, well outside its
        // radius of 3.
        mCamera->SetTargetPosition({0, 1, 10});
    }

    // The last row left both flags set, a reach of 27 and the view on the rock, so the missing
    // tool alone accounts for the change.
    mHero->mDragger = nullptr;
    mReticle->Process(0.0, kStep);
    EXPECT_FALSE(mReticle->mIsToolReticleColorChanged) << "a hero without the tool reaches nothing";
}

TEST_F(GreenReticle, AGreenHalfIsReadFromTheDiskWhileALevelsArchiveIsCurrent)
{
    GcCandidateTargetsArray::SetTargetFilterFlags(kRock, 1);
    // Declared outside the inner block so that it outlives the scope that makes it current.
    McBlockFile level;
    {
        McCurrentBlockFileScope levelArchive(&level);
        mReticle->Process(0.0, kStep);
        // Checked inside the scope: loading the green picture must leave the level's archive
        // current for whatever loads next.
        EXPECT_EQ(MrGetCurBlockFile(), &level);
    }
    ASSERT_TRUE(mReticle->mIsToolReticleColorChanged);
    EXPECT_STREQ(Half(kToolReticleID)->mTextureName.c_str(), "Root/data/art/Particles/RightGreenReticle");
    // The name alone would not prove the load, so the texture must also hold a picture.
    EXPECT_TRUE(GrHasPicture(Half(kToolReticleID)->mTexture));
}

} // namespace
