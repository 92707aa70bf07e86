// The sample hero from the built sample data: the model director builds it under 'cnt1' and
// publishes it, its body comes from its cylinder table (or a directory's), and showing it
// registers that body with the collision group.
#include "Character/Ruk/GfRuk.h"
#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/Lighting/GfShadow.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSharedConstants.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"
#include "tests/support/MfScratchRoot.h"
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfCharacterTablesWriter.h"
#include "tools/formats/MfFormatFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

// "Root" is a folder of the test's own, with the sample Data through a link or Data of its own.
class SampleHero : public ::testing::Test {
protected:
    void SetUp() override
    {
        MrCompressionInit(false);
        ASSERT_TRUE(mRoot.Mount("quarvine-hero-test"));
    }
    void LinkSampleData() { fs::create_directory_symlink(QUARVINE_SAMPLE_DATA, mRoot / "Data"); }
    void TearDown() override
    {
        GcModelDirector::Remove(kCont1);
        // With no unlit group, the hero's removal leaves its sprites registered (as the game does).
        GrInitNoLightDirector(true);
        GcCollisionPhysicsGroup::ResetNodes();
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        MrInitFileManager(true);
        MrCompressionInit(true);
        mRoot.Release();
    }

    GcRuk* Hero() { return dynamic_cast<GcRuk*>(GcModelDirector::Get(kCont1)); }
    static void ExpectCorners(const GcRuk& hero, const McPoint3d& low, const McPoint3d& high)
    {
        McPoint3d min, max;
        hero.GetCollisionPts(min, max);
        for (const auto& [got, want] : {std::pair{min, low}, std::pair{max, high}}) {
            EXPECT_EQ(got.mX, want.mX);
            EXPECT_EQ(got.mY, want.mY);
            EXPECT_EQ(got.mZ, want.mZ);
        }
    }

    McScratchRoot mRoot;
};

TEST_F(SampleHero, TheModelDirectorBuildsRegistersAndPublishesOneHero)
{
    LinkSampleData();
    GcSaver::sAmmoCount = 7;
    ASSERT_TRUE(GcModelDirector::AddRuk(_McBaseString("fenu"), nullptr));
    GcRuk* hero = Hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(GcGame::sRuk, hero);
    EXPECT_EQ(hero->mCharacterID, McIdentifier(MrFourCC("fenu")));
    EXPECT_EQ(hero->mControllerID, kCont1);
    EXPECT_EQ(hero->mID, kCont1);
    EXPECT_EQ(hero->GetInputState(), kNormalInput);
    // Its own model casts its shadow where the device has a stencil buffer; else a sprite does.
    EXPECT_EQ(hero->mShadowType,
              GcShadow::IsCapable() ? GcCharacter::MODEL_SHADOW : GcCharacter::SPRITE_SHADOW);
    EXPECT_EQ(GcSaver::sAmmoCount, 250) << "a new hero fills the ammunition";
    EXPECT_EQ(hero->mMoveInterpreter->mCurrentEntry.AnimID(), McIdentifier(MrFourCC("idle")));

    // The body: a cylinder between the table's corners, registered under the controller.
    ExpectCorners(*hero, {-0.5f, 0.0f, -0.5f}, {0.5f, 3.0f, 0.5f});
    ASSERT_TRUE(hero->mCollisionPhysics);
    GcCollisionSystem* body = hero->mCollisionPhysics->GetCollisionSystem(kCylinderSystem);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mObjectID, kCont1);

    // Shown, the collision group knows the body; hidden, it does not.
    GcModelDirector::Show(kCont1, kNoIdentifier);
    EXPECT_EQ(GcCollisionPhysicsGroup::GetCollisionPhysics(kCont1), hero->mCollisionPhysics);
    GcModelDirector::Hide(kCont1, kNoIdentifier);
    EXPECT_EQ(GcCollisionPhysicsGroup::GetCollisionPhysics(kCont1), nullptr);

    // The player steers the hero, or whoever carries it.
    EXPECT_EQ(GcGame::MainCharacterID(), kCont1);
    McAutoRefPtr<GcCharacter> carrier = new GcCharacter;
    carrier->mControllerID = McIdentifier(MrFourCC("grub"));
    hero->mHolderObj = carrier;
    EXPECT_EQ(GcGame::MainCharacterID(), McIdentifier(MrFourCC("grub")));
    hero->mHolderObj = nullptr;

    EXPECT_FALSE(GcModelDirector::AddRuk(_McBaseString("fenu"), nullptr)) << "'cnt1' is taken";
    EXPECT_EQ(GcGame::sRuk, hero);
    GcModelDirector::Remove(kCont1);
    EXPECT_EQ(GcGame::sRuk, nullptr);
}

// Tables are looked up in the hero's own archive, by their file name.
TEST_F(SampleHero, ShowingTheHeroTwiceKeepsItsTargetAndHidingAHiddenHeroLeavesTheTargets)
{
    LinkSampleData();
    ASSERT_TRUE(GcModelDirector::AddRuk(_McBaseString("fenu"), nullptr));
    const auto bodies = [] {
        return std::count_if(GcCollisionPhysicsGroup::sCollisionObjects.begin(),
                             GcCollisionPhysicsGroup::sCollisionObjects.end(),
                             [](const _GcCollisionPhysicsPair& pair) { return pair.mID == kCont1; });
    };

    GcModelDirector::Show(kCont1, kNoIdentifier);
    const GcTargetObject* target = GcCandidateTargetsArray::GetRukTarget();
    ASSERT_NE(target, nullptr);
    GcModelDirector::Show(kCont1, kNoIdentifier);
    EXPECT_EQ(GcCandidateTargetsArray::GetRukTarget(), target) << "the shown hero's record was replaced";
    EXPECT_EQ(bodies(), 1) << "the body was registered twice";

    GcModelDirector::Hide(kCont1, kNoIdentifier);
    EXPECT_EQ(GcCandidateTargetsArray::GetRukTarget(), nullptr);
    EXPECT_EQ(bodies(), 0);
    // Whatever record the hidden hero has is not the director's to drop.
    GcCandidateTargetsArray::AddTarget(kCont1, kNoIdentifier, kTargetTypeCharacter);
    GcModelDirector::Hide(kCont1, kNoIdentifier);
    EXPECT_NE(GcCandidateTargetsArray::GetRukTarget(), nullptr);
    GcCandidateTargetsArray::ClearTargetsArray();
}

TEST_F(SampleHero, TheBodyComesFromTheDirectorysTableOrTheHeroIsRefused)
{
    McBlockArchiveWriter archive;
    archive.Add("ruk9_cylinder.slb", MrCylinderImage({-2, 0, -1}, {2, 5, 1}));
    fs::create_directories(mRoot / "Data/Characters");
    MrWriteFormatFile(mRoot / "Data/Characters/ruk9.blk", archive.Bytes());
    const McAutoRefPtr<GcRuk> hero = new GcRuk("ruk9", McIdentifier(MrFourCC("ruk9")), nullptr);

    // The hero cannot play without its body: a missing table is refused.
    const McCatchMessage missing = MrGuard([&] { hero->InitializeCollisionPhysics(kCont1, nullptr); });
    EXPECT_EQ(missing.mError, kFileBad);
    EXPECT_FALSE(hero->mCollisionPhysics) << "no cylinder.slb: no body";

    hero->InitializeCollisionPhysics(kCont1, "Root/Data/alt");
    ASSERT_TRUE(hero->mCollisionPhysics);
    ExpectCorners(*hero, {-2.0f, 0.0f, -1.0f}, {2.0f, 5.0f, 1.0f});
    const GcCollisionPhysics* body = hero->mCollisionPhysics;

    // A directory whose table path cannot be held is refused before anything is done.
    const std::string tooLong(43, 'd');
    const McCatchMessage refused =
        MrGuard([&] { hero->InitializeCollisionPhysics(kCont1, tooLong.c_str()); });
    EXPECT_EQ(refused.mError, kLenTooLong);
    EXPECT_EQ(hero->mCollisionPhysics, body);
}

// Without its body table the model director refuses the hero and keeps nothing of it.
TEST_F(SampleHero, AHeroWithoutItsBodyTableIsNotAdded)
{
    McBlockArchiveWriter archive;
    archive.Add("ruk9_cylinder.slb", MrCylinderImage({-2, 0, -1}, {2, 5, 1}));
    fs::create_directories(mRoot / "Data/Characters");
    MrWriteFormatFile(mRoot / "Data/Characters/ruk9.blk", archive.Bytes());
    const McCatchMessage refused = MrGuard([] { GcModelDirector::AddRuk(_McBaseString("ruk9"), nullptr); });
    EXPECT_EQ(refused.mError, kFileBad);
    EXPECT_EQ(GcModelDirector::Get(kCont1), nullptr);
    EXPECT_EQ(GcGame::sRuk, nullptr);
}

} // namespace
