// The special-texture table: its records' paths lie beside the target's directory under
// "textures", the frame count keeps its low eight bits, characters take every record's settings,
// and a damaged table is refused whole.
#include "Directors/GfSpecTextureLoader.h"

#include "Character/GfCharacter.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/formats/MfSpecTextureTableWriter.h"

#include <string>

namespace {

class SpecTextureTable : public MfFileFixture {
protected:
    // Writes the records as a table image and opens it through GetSLKFile. The file is written by
    // its relative name and read back by the same name with "Root/" in front.
    McAutoRefPtr<GcSpecTextureLoader> Load(const std::vector<MtSpecTextureRecord>& records)
    {
        Write("Data/Levels/lev1/textures.slb", MrSpecTextureTableImage(records));
        return GcSpecTextureLoader::GetSLKFile("Root/Data/Levels/lev1/textures.slb");
    }
};

TEST_F(SpecTextureTable, RecordsNameTexturesBesideTheDirectory)
{
    // The second record's frame count, 0x201, does not fit in a byte: its low eight bits are 0x01,
    // so one frame must come back, while 12 fits and stays 12.
    const McAutoRefPtr<GcSpecTextureLoader> table =
        Load({{"water.tga", 0.5f, 0.25f, -1.0f, 12}, {"", 1.0f, 0.0f, 0.0f, 0x201}});
    ASSERT_TRUE(table);
    ASSERT_EQ(table->GetSize(), 2u);

    // The directory loses what follows its last slash and gains "/textures/" and the name. With no
    // slash in "abc" nothing of it is left, so the path begins with the slash.
    struct Case {
        const char* directory;
        const char* path;
    };
    for (const Case& c : {Case{"Root/Data/Levels/lev1/are1", "Root/Data/Levels/lev1/textures/water.tga"},
                          Case{"Root/Data/characters/crit", "Root/Data/characters/textures/water.tga"},
                          Case{"abc", "/textures/water.tga"}}) {
        const GcSpecTextureLoader::Record record = table->GetRecord(c.directory, 0);
        EXPECT_STREQ(record.mPath.c_str(), c.path) << c.directory;
    }
    const GcSpecTextureLoader::Record water = table->GetRecord("Root/Data/Levels/lev1/are1", 0);
    EXPECT_EQ(water.mTransparency, 0.5f);
    EXPECT_EQ(water.mU, 0.25f);
    EXPECT_EQ(water.mV, -1.0f);
    EXPECT_EQ(water.mFrames, 12u);
    const GcSpecTextureLoader::Record empty = table->GetRecord("Root/Data/Levels/lev1/are1", 1);
    EXPECT_EQ(empty.mFrames, 1u) << "only the low eight bits count";
}

TEST_F(SpecTextureTable, CharactersTakeEverySettingInTableOrder)
{
    // The first record holds only plain values, so a loader that passed over such records would
    // leave one entry and move "eyes.tga" to index 0.
    const McAutoRefPtr<GcSpecTextureLoader> table =
        Load({{"skin.tga", 1.0f, 0.0f, 0.0f, 0}, {"eyes.tga", 0.25f, 0.5f, 0.0f, 12}});
    const McAutoRefPtr<GcCharacter> character = new GcCharacter;
    table->LoadCharacterTextures("Root/Data/characters/crit", character);
    ASSERT_EQ(character->mCharacterTexture.size(), 2u);
    EXPECT_STREQ(character->mCharacterTexture[0].name.c_str(), "Root/Data/characters/textures/skin.tga");
    EXPECT_EQ(character->mCharacterTexture[0].origTrans, 1.0f) << "a plain record still reaches a character";
    EXPECT_STREQ(character->mCharacterTexture[1].name.c_str(), "Root/Data/characters/textures/eyes.tga");
    EXPECT_EQ(character->mCharacterTexture[1].origTrans, 0.25f);
}

TEST_F(SpecTextureTable, DamagedTablesAreRefused)
{
    // The image starts out whole and only bytes 4 to 7 are overwritten, giving a count of
    // 0xFFFFFFFF, so the refusal can come from nothing but the count.
    std::vector<MtUInt8> image = MrSpecTextureTableImage({{"water.tga", 0.5f, 0.0f, 0.0f, 0}});
    // The count claims records far past the image's end.
    for (int at = 4; at < 8; ++at)
        image[at] = 0xFF;
    Write("Data/Levels/lev1/textures.slb", image);
    // MrGuard gives the error raised in the lambda back as a status, so the test can go on. A name
    // with no file behind it must fail too.
    EXPECT_NE(MrGuard([] { GcSpecTextureLoader::GetSLKFile("Root/Data/Levels/lev1/textures.slb"); }).mError,
              _kNoException);
    EXPECT_NE(MrGuard([] { GcSpecTextureLoader::GetSLKFile("Root/Data/Levels/lev1/none.slb"); }).mError,
              _kNoException);
}

} // namespace
