// The sample Data's archives: the game finds a member by its file name alone, so a name held twice
// gives whichever copy the search meets, and which one that is shifts as members are added. Also
// the members the game asks for by name that no scene of the sample makes: the frames of the
// hero's death and revival flash and the hive's hum.
#include "foundation/MfBlock.h"
#include "foundation/MfBlockFile.h"
#include "foundation/MfBlockFileLoad.h"
#include "platform/image/MfDecodedImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(SampleArchives, EveryArchiveHoldsEachNameOnce)
{
    int archives = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(QUARVINE_SAMPLE_DATA)) {
        if (entry.path().extension() != ".blk")
            continue;
        McBlockFile archive;
        ASSERT_TRUE(archive.LoadHeader(entry.path().c_str())) << entry.path();
        ++archives;
        // The members stand in the search's order, so a name held twice stands next to itself.
        for (int i = 1; i < archive.GetNumBlocks(); ++i)
            EXPECT_NE(McBlock::StrCmp(archive.GetBlock(i - 1).mName, archive.GetBlock(i).mName), 0)
                << entry.path().filename() << " holds " << archive.GetBlock(i).mName << " twice";
    }
    EXPECT_GE(archives, 3);
}

TEST(SampleArchives, TheFlashFramesAndTheHivesHumAreReadable)
{
    const std::string data = QUARVINE_SAMPLE_DATA;
    McBlockFile art;
    ASSERT_TRUE(art.LoadHeader((data + "/Art/Art.blk").c_str()));
    for (int frame = 0; frame < 12; ++frame) {
        char name[64];
        std::snprintf(name, sizeof name, "Root/data/art/particles/flash/flash%04d.tga", frame);
        MtULong size = 0;
        MtUInt8* bytes = art.LoadDiskBlock(name, &size);
        ASSERT_NE(bytes, nullptr) << name;
        McDecodedImage image;
        EXPECT_EQ(MrDecodeImage(bytes, size, image), MeImageError::kNone) << name;
        MrBlockFileRelease(bytes);
    }
    McBlockFile sounds;
    ASSERT_TRUE(sounds.LoadHeader((data + "/Sounds/Sounds.blk").c_str()));
    MtULong size = 0;
    MtUInt8* hum = sounds.LoadDiskBlock("Root/Data/Sounds/HiveSounds.wav", &size);
    ASSERT_NE(hum, nullptr);
    EXPECT_GT(size, 44u) << "more than a wave header";
    MrBlockFileRelease(hum);
}
