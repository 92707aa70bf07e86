// The sample data's footsteps: a creature stepping on the sample area's floor sounds the
// creatures' earth footstep of the sample sound table, chosen through the level's material table.
#include "tests/Audio/GfAudioFixture.h"

#include "Audio/GfSoundTableLoader.h"
#include "Character/GfCharacter.h"
#include "Character/GfCharacterMoveInterpreter.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/GfAnimationEvent.h"
#include "Object/GfMaterialTable.h"
#include "Object/GfOctreeDirector.h"
#include "foundation/MfBlockFile.h"
#include "foundation/MfBlockFileLoad.h"

#include <filesystem>

namespace fs = std::filesystem;

using G = GcStaticSoundsPtrArray;

class SampleFootsteps : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        const fs::path data = QUARVINE_SAMPLE_DATA;
        for (const char* file : {"Sounds/Sounds.blk", "Levels/lev1/material.slb", "Levels/lev1/are1.blk"}) {
            fs::create_directories((mRoot / "Data" / file).parent_path());
            fs::copy_file(data / file, mRoot / "Data" / file);
        }
    }
    void TearDown() override
    {
        GcModelDirector::Remove(kGrub);
        GcAreaDirector::sMaterialTable = nullptr;
        GcOctreeDirector::DestroyOctrees();
        MrSetCurBlockFile(nullptr);
        mArea.Cleanup();
        AudioTest::TearDown();
    }

    static constexpr McIdentifier kGrub{MrFourCC("grub")};
    McBlockFile mArea;
};

TEST_F(SampleFootsteps, AGrubOnTheFloorSoundsTheEarthFootstep)
{
    GcSoundTableLoader::LoadGameSounds();
    GcAreaDirector::sMaterialTable = GcMaterialTable::GetSLKFile("Root/Data/Levels/lev1/material.slb");
    ASSERT_TRUE(mArea.LoadHeader("Root/Data/Levels/lev1/are1.blk"));
    MrSetCurBlockFile(&mArea);
    ASSERT_TRUE(GcOctreeDirector::ImportOCL("Root/Data/Levels/lev1/are1/bcls/main.ocl", MrFourCC("main"),
                                            McIdentifier(0), false, nullptr));

    McAutoRefPtr<GcCharacter> grub = new GcCharacter;
    grub->mMoveInterpreter = new GcCharacterMoveInterpreter(kGrub, 0);
    grub->mMoveInterpreter->mPosition = McPoint3d(100.0f, 1.0f, 100.0f);
    ASSERT_TRUE(GcModelDirector::Insert(grub, kGrub));

    GcAnimationEvent step(kGrub);
    step.mAnimationEventType = MrFourCC("Estp");
    G::GetSoundEventHandler().HandleEvent(&step);
    Gc3DSound* earth = G::GetTableSoundPtr(960);
    ASSERT_NE(earth, nullptr);
    EXPECT_STREQ(earth->GetRootFilename().c_str(), "Root/data/sounds/GrubStep.wav");
    EXPECT_EQ(earth->GetOverlapBuffers().size(), 1u);
    EXPECT_TRUE(G::GetTableSoundPtr(964)->GetOverlapBuffers().empty());

    // High above the floor there is no ground to choose by, and the default slot is empty.
    grub->mMoveInterpreter->mPosition = McPoint3d(100.0f, 20.0f, 100.0f);
    G::GetSoundEventHandler().HandleEvent(&step);
    EXPECT_EQ(earth->GetOverlapBuffers().size(), 1u);
    EXPECT_EQ(G::GetTableSoundPtr(961), nullptr);
}
