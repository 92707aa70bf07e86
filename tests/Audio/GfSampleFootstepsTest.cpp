// The sample data's footsteps: a creature stepping on the sample area's floor sounds the
// creatures' earth footstep of the sample sound table, chosen through the level's material table;
// the sample hero's walk raises its footsteps from the hero's animation-event table.
#include "tests/Audio/GfAudioFixture.h"

#include "Area/GfGame.h"
#include "Audio/GfSoundTableLoader.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Collision/GfMaterialTable.h"
#include "Object/Events/GfAnimationEvent.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "foundation/MfBlockFile.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfLittleEndian.h"
#include "foundation/MfSharedConstants.h"
#include "input/MfTriggerManager.h"

#include <algorithm>
#include <array>

#include <filesystem>

namespace fs = std::filesystem;

using G = GcStaticSoundsPtrArray;

// Works on copies of the sample archives and loads the floor, the material table and the sound
// table from them, so the slot numbers expected here depend on the sample data as well as on the
// code.
class SampleFootsteps : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        const fs::path data = QUARVINE_SAMPLE_DATA;
        for (const char* file :
             {"Sounds/Sounds.blk", "Levels/lev1/lev1.blk", "Levels/lev1/are1.blk", "Characters/fenu.blk"}) {
            fs::create_directories((mRoot / "Data" / file).parent_path());
            fs::copy_file(data / file, mRoot / "Data" / file);
        }
    }
    void TearDown() override
    {
        // Both ids are removed whichever test ran, because the directors keep static state.
        // Further down, the current archive is cleared before mArea and mLevel are closed, since
        // it may still point at one of them: LoadFloor leaves mArea current.
        GcModelDirector::Remove(kGrub);
        GcModelDirector::Remove(kCont1);
        GcAreaDirector::sMaterialTable = nullptr;
        GcOctreeDirector::DestroyOctrees();
        MrSetCurBlockFile(nullptr);
        mArea.Cleanup();
        mLevel.Cleanup();
        AudioTest::TearDown();
    }

    // The sample area's floor under the level's materials, read from the level's archive as the
    // game reads them, and the game's sounds.
    void LoadFloor()
    {
        GcSoundTableLoader::LoadGameSounds();
        ASSERT_TRUE(mLevel.LoadHeader("Root/Data/Levels/lev1/lev1.blk"));
        // An archive has to be current while its member is read: the material table comes from the
        // level's archive, the collision floor from the area's.
        MrSetCurBlockFile(&mLevel);
        GcAreaDirector::sMaterialTable = GcMaterialTable::GetSLKFile("Root/Data/Levels/lev1/material.slb");
        ASSERT_NE(GcAreaDirector::sMaterialTable, nullptr) << "the level's archive has no material table";
        MrSetCurBlockFile(nullptr);
        ASSERT_TRUE(mArea.LoadHeader("Root/Data/Levels/lev1/are1.blk"));
        MrSetCurBlockFile(&mArea);
        ASSERT_TRUE(GcOctreeDirector::ImportOCL("Root/Data/Levels/lev1/are1/bcls/main.ocl", MrFourCC("main"),
                                                McIdentifier(0), false, nullptr));
    }

    static constexpr McIdentifier kGrub{MrFourCC("grub")};
    McBlockFile mLevel, mArea;
};

TEST_F(SampleFootsteps, AGrubOnTheFloorSoundsTheEarthFootstep)
{
    LoadFloor();

    McAutoRefPtr<GcCharacter> grub = new GcCharacter;
    grub->mMoveInterpreter = new GcCharacterMoveInterpreter(kGrub, 0);
    grub->mMoveInterpreter->mPosition = McPoint3d(0.0f, 1.0f, -1150.0f);
    ASSERT_TRUE(GcModelDirector::Insert(grub, kGrub));

    GcAnimationEvent step(kGrub);
    step.mAnimationEventType = MrFourCC("Estp");
    // The event goes straight to the sound handler, without an animation. The same event is sent
    // three times and just the creature's position changes, so the floor decides the slot: 960 at
    // z -1150, 963 at z -1160, and no sound at height 20.
    G::GetSoundEventHandler().HandleEvent(&step);
    Gc3DSound* earth = G::GetTableSoundPtr(960);
    ASSERT_NE(earth, nullptr);
    EXPECT_STREQ(earth->GetRootFilename().c_str(), "Root/data/sounds/GrubStep.wav");
    // A step sounds through an overlap buffer, so the size counts the steps heard from this slot.
    // It must stay at 1 for the rest of the test.
    EXPECT_EQ(earth->GetOverlapBuffers().size(), 1u);
    EXPECT_TRUE(G::GetTableSoundPtr(964)->GetOverlapBuffers().empty());

    // Toward the gate the floor is soft earth, with a step of its own.
    grub->mMoveInterpreter->mPosition = McPoint3d(0.0f, 1.0f, -1160.0f);
    G::GetSoundEventHandler().HandleEvent(&step);
    ASSERT_NE(G::GetTableSoundPtr(963), nullptr);
    EXPECT_EQ(G::GetTableSoundPtr(963)->GetOverlapBuffers().size(), 1u);
    EXPECT_EQ(earth->GetOverlapBuffers().size(), 1u);

    // High above the floor there is no ground to choose by, and the default slot is empty.
    grub->mMoveInterpreter->mPosition = McPoint3d(0.0f, 20.0f, -1150.0f);
    G::GetSoundEventHandler().HandleEvent(&step);
    EXPECT_EQ(earth->GetOverlapBuffers().size(), 1u);
    EXPECT_EQ(G::GetTableSoundPtr(961), nullptr);
}

TEST_F(SampleFootsteps, TheSampleHerosWalkSoundsAFootstepForEachFoot)
{
    GrInitEventManager(false);
    G::Init(false);
    LoadFloor();

    McAutoRefPtr<GcRuk> hero = new GcRuk;
    // Two ids with separate uses: mCharacterID selects the sound block through RukTypeOf, while
    // kCont1 is the id under which the director and the trigger tree know the hero.
    hero->mCharacterID = McIdentifier(MrFourCC("fenu"));
    hero->mControllerID = kCont1;
    hero->mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, 0);
    hero->mMoveInterpreter->mPosition = McPoint3d(0.0f, 1.0f, -1150.0f);
    hero->mMoveInterpreter->mZirivuv = new GcZorvZirivuv("");
    // The move entry is a zeroed record of kSize bytes in which just the first four are set, to
    // the code for walk in little-endian order.
    std::array<MtUInt8, GcMoveListBasicEntry::kSize> walk{};
    MrStoreLE32(walk.data(), MrFourCC("walk"));
    hero->mMoveInterpreter->mCurrentEntry = GcMoveListBasicEntry(walk.data(), 0);
    ASSERT_TRUE(GcModelDirector::Insert(hero, kCont1));
    GcGame::sRuk = hero;
    G::SetCurrentRuk(G::RukTypeOf(hero->mCharacterID));
    GcModelDirector::InitializeAnimationEvents(nullptr, hero, kCont1);
    McTriggerTree* events = McTriggerManager::GetTriggerTree(kAllContexts, kCont1, false);
    ASSERT_NE(events, nullptr) << "the sample hero has no animation events";
    mDevice->Take();

    // Half a second of walk in frames of a tenth: the left foot at 0.125, the right at 0.375.
    std::vector<int> plays;
    for (int frame = 0; frame < 5; ++frame) {
        // Each frame moves the window of animation time on by a tenth, and a step sounds in the
        // frame whose window holds its time: 0.125 lies between 0.1 and 0.2, frame 1, and 0.375
        // between 0.3 and 0.4, frame 3. That gives 0, 1, 0, 1, 0.
        hero->mMoveInterpreter->mZirivuv->mPreviousAnimTime = 0.1f * float(frame);
        hero->mMoveInterpreter->mZirivuv->mCurrentAnimTime = 0.1f * float(frame + 1);
        events->ProcessTrigger();
        const std::vector<std::string> calls = mDevice->Take();
        plays.push_back(int(std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.rfind("Play ", 0) == 0;
        })));
    }
    EXPECT_EQ(plays, (std::vector<int>{0, 1, 0, 1, 0}));
    // The hero's block starts at the slots per Ruk times its number. Its first slot is the one
    // that must sound; the next one must stay silent.
    const MtULong first = G::kSoundsPerRuk * kRukFenu;
    EXPECT_TRUE(G::GetTableSoundPtr(first)->IsPlaying()) << "Fenu's footstep on earth";
    EXPECT_FALSE(G::GetTableSoundPtr(first + 1)->IsPlaying());
    // Static state is put back for the tests that follow: the current Ruk returns to kRukUvno, the
    // hero is forgotten, and GrInitEventManager(true) pairs with the false call at the top.
    G::SetCurrentRuk(kRukUvno);
    GcGame::sRuk = nullptr;
    GrInitEventManager(true);
}
