// The sample area's character table builds the sample creature from the built sample data: it
// stands where the table puts it, in the first pose of its idle, under its AI; the model director
// follows the creatures of the kind for the kind's animation events while they are registered.
#include "Area/GfGameUtils.h"
#include "Area/Loading/GfCharacterLoader.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSharedConstants.h"
#include "foundation/MfSystemVolume.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Builds creatures from the sample data on disk and checks them through the model director. SetUp
// mounts the folder above the data as the volume Root, which has to happen before a path such as
// Root/Data/Levels can be opened. The tests register creatures with AddCharacter and note the
// identifiers they are given in mCreated. TearDown takes those creatures out first, then flushes
// the model and hierarchy caches, and closes the file manager and compression last.
class SampleCharacter : public ::testing::Test {
protected:
    void SetUp() override
    {
        MrCompressionInit(false);
        const std::filesystem::path data = QUARVINE_SAMPLE_DATA;
        MrMountSystemVolume("Root", data.parent_path().c_str());
    }
    void TearDown() override
    {
        for (McIdentifier id : mCreated)
            GcModelDirector::Remove(id);
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        MrInitFileManager(true);
        MrCompressionInit(true);
    }

    // Identifiers still registered when the test ends; a test that removes its creatures itself
    // has to empty the list.
    std::vector<McIdentifier> mCreated;
};

TEST_F(SampleCharacter, TheFirstAreaPlacesTheSampleCreature)
{
    McBlockFile area;
    ASSERT_TRUE(area.LoadHeader("Root/Data/Levels/lev1/are1.blk"));
    // The table is read out of the current block file. That setting is global while the block file
    // is local to this test, so it is put back to null as soon as the table is loaded.
    MrSetCurBlockFile(&area);
    McAutoRefPtr<GcCharacterLoader> table =
        GcCharacterLoader::GetSLKFile(GcCharacterLoader::FileName("lev1", "are1").c_str());
    MrSetCurBlockFile(nullptr);

    const McSLKVector<McSLKRecord> rows = table->GetCharacters();
    ASSERT_EQ(rows.Count(), 1u);
    for (MtULong r = 0; r < rows.Count(); ++r) {
        const McSLKRecord row = rows[r];
        const McIdentifier kind = row.U32(0);
        // Passed in as no identifier and filled in by AddCharacter; the creature is looked up and
        // later removed by what comes back, which need not equal its kind.
        McIdentifier id = kNoIdentifier;
        ASSERT_TRUE(GcModelDirector::AddCharacter(MrAsString(kind).c_str(), kind, MrFourCC("are1"), kAIInput,
                                                  id, nullptr));
        mCreated.push_back(id);
        auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
        ASSERT_NE(character, nullptr);
        // Fields are addressed by offset, four apart: the kind at 0, then x, y and z at 4, 8 and
        // 12.
        const McPoint3d position(row.Float(4), row.Float(8), row.Float(12));
        character->SetPosition(position);

        EXPECT_EQ(character->mName, "grub");
        EXPECT_EQ(character->mMoveInterpreter->mPosition.mZ, position.mZ);
        EXPECT_EQ(character->mMoveInterpreter->mCurrentEntry.AnimID(), McIdentifier(MrFourCC("idle")));
        EXPECT_TRUE(character->mMoveInterpreter->mZirivuv->IsPlaying());
        EXPECT_EQ(character->GetNumMatrices(), 3u);
        ASSERT_TRUE(character->mAIController);
        EXPECT_EQ(character->mAIController->mMaxHitPoints, 30);
        EXPECT_GT(character->mShadowSpriteDim, 0.0f);
        // Its two attack spheres hang on its bones and switch together.
        ASSERT_TRUE(character->mCollisionPhysics);
        auto* attack = character->mCollisionPhysics->GetCollisionSystem(kAttackSystem);
        ASSERT_NE(attack, nullptr);
        character->ActivateAttackCollisions(McIdentifier(0));
        EXPECT_TRUE(character->AttackCollisionActive());
        character->DeactivateAttackCollisions(McIdentifier(0));
        EXPECT_FALSE(character->AttackCollisionActive());
        // The character's answer and the attack system's own flag have to agree once the spheres
        // are off.
        EXPECT_FALSE(attack->mEnabled);
    }
}

// A kind's tracker list holds one entry for the kind plus one per registered creature: 3 entries
// with two creatures, 2 after one is removed, and no list at all after the second goes.
TEST_F(SampleCharacter, CreaturesOfAKindAreTrackedWhileTheyAreRegistered)
{
    const McIdentifier kind(MrFourCC("grub"));
    std::vector<AnimationMultiTriggerTracker>* trackers = nullptr;
    for (int n = 0; n < 2; ++n) {
        McIdentifier id = kNoIdentifier;
        ASSERT_TRUE(GcModelDirector::AddCharacter("grub", kind, MrFourCC("are1"), kAIInput, id, nullptr));
        mCreated.push_back(id);
    }
    // The first creature takes the kind itself as its identifier. For the second that is already
    // in use, so the last two characters give way to a number: grub, then gr01.
    EXPECT_EQ(mCreated, (std::vector<McIdentifier>{kind, McIdentifier(MrFourCC("gr01"))}));
    // A return of 0 means the kind is tracked and 1 that it is not. The list is asked for again
    // after a removal instead of relying on the earlier pointer.
    ASSERT_EQ(GcModelDirector::GetTrackersOfType(kind, &trackers), 0u);
    ASSERT_EQ(trackers->size(), 3u) << "the kind, then each creature";
    EXPECT_EQ((*trackers)[2].mID, mCreated[1]);

    GcModelDirector::Remove(mCreated[0]);
    ASSERT_EQ(GcModelDirector::GetTrackersOfType(kind, &trackers), 0u);
    EXPECT_EQ(trackers->size(), 2u);
    GcModelDirector::Remove(mCreated[1]);
    EXPECT_EQ(GcModelDirector::GetTrackersOfType(kind, &trackers), 1u) << "the last one takes the kind along";
    // Both are gone already, so TearDown must not find them here and remove them again.
    mCreated.clear();
}

} // namespace
