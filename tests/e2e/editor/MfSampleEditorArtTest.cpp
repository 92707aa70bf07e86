// The sample Data holds every picture the editors name, each button in its three states and their
// pointer, as a picture the engine decodes, and the soundscape editor's speaker model: in the art
// archive, where the game finds them by their file names while an area is current; and the folders
// they save into. The same archive holds every particle group's picture.
#include "foundation/MfBlockFile.h"
#include "foundation/MfBlockFileLoad.h"
#include "platform/image/MfDecodedImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The art of every button, as the cut-scene, conversation and soundscape editors name it.
constexpr const char* kEditorArt[] = {
    "Root/Data/Art/Editor/Play",
    "Root/Data/Art/Editor/Pause",
    "Root/Data/Art/Editor/Stop",
    "Root/Data/Art/Editor/Rew",
    "Root/Data/Art/Editor/FF",
    "Root/Data/Art/Editor/RFrame",
    "Root/Data/Art/Editor/FFrame",
    "Root/Data/Art/Editor/Save",
    "Root/Data/Art/Editor/TextE",
    "Root/Data/Art/Editor/TextA",
    "Root/Data/Art/Editor/TextD",
    "Root/Data/Art/Editor/TextC",
    "Root/Data/Art/Editor/Conversation/Cam",
    "Root/Data/Art/Editor/Conversation/Left",
    "Root/Data/Art/Editor/Conversation/Right",
    "Root/Data/Art/Editor/Conversation/Ruk",
    "Root/Data/Art/Editor/Conversation/Char",
    "Root/Data/Art/Editor/Conversation/Side",
    "Root/Data/Art/Editor/Conversation/Shldr",
    "Root/Data/Art/Editor/Conversation/Head",
    "Root/Data/Art/Editor/Conversation/Top",
    "Root/Data/Art/Editor/Conversation/XCU",
    "Root/Data/Art/Editor/Conversation/CU",
    "Root/Data/Art/Editor/Conversation/MID",
    "Root/Data/Art/Editor/Conversation/WIDE",
    "Root/Data/Art/Editor/Conversation/Anim",
    "Root/Data/Art/Editor/Conversation/Idle",
    "Root/Data/Art/Editor/Conversation/Talk1",
    "Root/Data/Art/Editor/Conversation/Talk2",
    "Root/Data/Art/Editor/Conversation/Talk3",
    "Root/Data/Art/Editor/Conversation/Talk4",
    "Root/Data/Art/Editor/Conversation/Talk5",
    "Root/Data/Art/Editor/Conversation/A",
    "Root/Data/Art/Editor/Soundscape/Change",
    "Root/Data/Art/Editor/Soundscape/VolUp",
    "Root/Data/Art/Editor/Soundscape/VolDown",
};

} // namespace

TEST(SampleEditorArt, EveryPictureAndModelTheEditorsNameIsInTheSampleArtArchive)
{
    McBlockFile art;
    ASSERT_TRUE(art.LoadHeader((std::string(QUARVINE_SAMPLE_DATA) + "/Art/Art.blk").c_str()));
    for (const std::string name : kEditorArt)
        for (const char* state : {"_Button", "_Selected", "_Active"}) {
            // The path as the sprite names it: the archive looks it up by its file name.
            const std::string file = name + state + ".tga";
            MtULong size = 0;
            MtUInt8* bytes = art.LoadDiskBlock(file.c_str(), &size);
            ASSERT_NE(bytes, nullptr) << name << state;
            McDecodedImage image;
            EXPECT_EQ(MrDecodeImage(bytes, size, image), MeImageError::kNone) << name << state;
            EXPECT_GT(image.Width(), 0u) << name << state;
            MrBlockFileRelease(bytes);
        }
    EXPECT_GE(art.Find("spkr.x"), 0) << "the speaker marker";
    // The editors' pointer: an arrow on a clear ground, its tip in the top-left corner.
    MtULong size = 0;
    MtUInt8* bytes = art.LoadDiskBlock("Pointer.tga", &size);
    ASSERT_NE(bytes, nullptr) << "the editors' pointer";
    McDecodedImage pointer;
    ASSERT_EQ(MrDecodeImage(bytes, size, pointer), MeImageError::kNone);
    MrBlockFileRelease(bytes);
    ASSERT_GT(pointer.Width(), 8u);
    const auto alpha = [&pointer](MtULong x, MtULong y) {
        return pointer.mLevels[0].mBytes[4 * (std::size_t(y) * pointer.Width() + x) + 3];
    };
    EXPECT_EQ(alpha(0, 0), 255) << "the tip";
    EXPECT_EQ(alpha(pointer.Width() - 1, 0), 0) << "the clear ground";
}

// Every particle group's picture, those of the heroes the sample does not play included.
TEST(SampleEditorArt, EveryParticleGroupsPictureIsInTheSampleArtArchive)
{
    McBlockFile art;
    ASSERT_TRUE(art.LoadHeader((std::string(QUARVINE_SAMPLE_DATA) + "/Art/Art.blk").c_str()));
    for (const char* name :
         {"star", "dust", "LeftReticle", "uvnoring", "blast", "uvnosparks", "uvnoprojectile", "vyraring",
          "vyrasparks", "bubble", "dravekring", "draveksparks", "yselinring", "yselinspark"})
        EXPECT_GE(art.Find((std::string(name) + ".tga").c_str()), 0) << name;
}

TEST(SampleEditorArt, TheSampleDataHoldsTheFoldersTheEditorsSaveInto)
{
    for (const char* folder : {"Cinematics/lev1", "Conversations/lev1", "Levels/lev1/are1",
                               "Levels/lev1/are2", "Levels/lev1/are3"})
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(QUARVINE_SAMPLE_DATA) / folder))
            << folder;
}
