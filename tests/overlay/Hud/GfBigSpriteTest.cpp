// Big sprites: the picture set's archive or loose files, the grid and frame layouts, and the
// description files that cannot be read.
#include "overlay/Hud/GfBigSprite.h"
#include "foundation/MfFileManager.h"
#include "tests/overlay/Hud/FlatPictureTestSupport.h"
#include "tools/formats/MfCollectiveArchiveWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<MtUInt8> Grid(MtULong rows, MtULong columns)
{
    std::vector<MtUInt8> bytes;
    for (const MtULong v : {rows, columns})
        for (int i = 0; i < 4; ++i)
            bytes.push_back(MtUInt8(v >> (8 * i)));
    return bytes;
}

class BigSpriteTest : public FlatPictureTest {
protected:
    BigSpriteTest() { SetPriority(100); }

    void Pieces(const std::string& prefix, MtUInt16 size)
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                Write(prefix + std::to_string(r) + "_" + std::to_string(c) + ".tga", MakeTga(size, size, 32));
    }
    static McFixedStringTemplate<255> Name(const char* name) { return McFixedStringTemplate<255>(name); }
};

TEST_F(BigSpriteTest, APlainGridFromLooseFilesLaysItsTilesRowsFromTheTop)
{
    Write("big/setReadMe.bin", Grid(2, 3));
    const McAutoRefPtr<GcBigSprite> big =
        new GcBigSprite(100, 40, 0, 0, 5, Name("Root/big/set"), false, false);
    ASSERT_EQ(big->mRows, 2u);
    ASSERT_EQ(big->mColumns, 3u);
    EXPECT_STREQ(big->mName.c_str(), "set");
    // 100 does not divide by 3: the tiles still meet and the last ends at the border.
    const GcSprite& first = *big->Tile(0, 0);
    const GcSprite& last = *big->Tile(1, 2);
    EXPECT_FLOAT_EQ(first.GetWidth(), 100.0f / 3.0f);
    EXPECT_FLOAT_EQ(first.mX - first.GetWidth() / 2, -50.0f);
    EXPECT_NEAR(last.mX + last.GetWidth() / 2, 50.0f, 1e-4f);
    EXPECT_EQ(first.mY, 10.0f);
    EXPECT_EQ(last.mY, -10.0f);
    EXPECT_EQ(last.mZ, 5.0f);
    EXPECT_STREQ(last.mTextureName.c_str(), "Root/big/set1_2.tga");
    EXPECT_TRUE(first.tile);
    EXPECT_FALSE(first.linear);
    EXPECT_EQ(first.mMidZ, 5.0f);
    // Every tile is drawn with the big sprite's node; missing pictures draw nothing.
    EXPECT_EQ(big->Render(mNode), -1);
    EXPECT_TRUE(big->Process(0, 0, mNode));
}

TEST_F(BigSpriteTest, TheArchiveIsMountedOnceUnderTheBaseNameAndItsMembersNamedFromIt)
{
    McCollectiveArchiveWriter archive(McCollectiveArchiveWriter::Directory::kName);
    archive.Add("other.bin", Grid(1, 1));
    Write("art/pack.col", archive.Bytes());
    // The archive holds no description file: the HUD form takes one tile from the volume.
    const McAutoRefPtr<GcBigSprite> a =
        GcBigSprite::LoadHudSprite(0, 0, 2, 1, Name("Root/art/pack"), false, false);
    ASSERT_NE(McFileManager::GetSubVolume(McFixedStringTemplate<255>("pack")), nullptr);
    ASSERT_EQ(a->mHudSprites.size(), 1u);
    EXPECT_STREQ(a->HudTile(0, 0)->mTextureName.c_str(), "pack/pack.tga");
    // A second one with the same base name reads the mounted volume, whatever its path.
    const McAutoRefPtr<GcBigSprite> b =
        GcBigSprite::LoadHudSprite(0, 0, 2, 1, Name("Root/elsewhere/pack"), false, false);
    EXPECT_STREQ(b->HudTile(0, 0)->mTextureName.c_str(), "pack/pack.tga");
    // The world form does not take a description file missing from the archive.
    EXPECT_THROW(GcBigSprite(2, 1, 0, 0, 0, Name("Root/art/pack"), false, false), McCatchMessage);
    EXPECT_STREQ(GrBigSpriteBaseName(Name("plain")).c_str(), "plain");
    EXPECT_STREQ(GrBigSpriteBaseName(Name("a/b\\c")).c_str(), "c");
}

TEST_F(BigSpriteTest, DescriptionFilesThatCannotBeReadGiveOneTileOrFailTheWorldForm)
{
    // Missing loose: one tile showing the name's own picture, in both forms.
    const McAutoRefPtr<GcBigSprite> world =
        new GcBigSprite(4, 2, 1, 1, 0, Name("Root/big/none"), false, false);
    ASSERT_EQ(world->mSprites.size(), 1u);
    EXPECT_STREQ(world->Tile(0, 0)->mTextureName.c_str(), "Root/big/none.tga");
    EXPECT_EQ(world->Tile(0, 0)->GetWidth(), 4.0f);

    // Cut short: the world form fails with the read error and one log line; the HUD form
    // falls back to one tile.
    Write("big/shortReadMe.bin", {1, 0, 0, 0, 2});
    const int before = LogLines("Big sprite Root/big/short not made");
    try {
        GcBigSprite failed(4, 2, 0, 0, 0, Name("Root/big/short"), false, false);
        ADD_FAILURE() << "made";
    } catch (const McCatchMessage& failure) {
        EXPECT_EQ(failure.mError, kFileRead);
    }
    EXPECT_EQ(LogLines("Big sprite Root/big/short not made"), before + 1);
    const McAutoRefPtr<GcBigSprite> hud =
        GcBigSprite::LoadHudSprite(0, 0, 8, 8, Name("Root/big/short"), false, false);
    ASSERT_EQ(hud->mHudSprites.size(), 1u);
    EXPECT_EQ(hud->HudTile(0, 0)->mScale._11, 8.0f);

    // Counts of no tiles, or of tables too big to make.
    Write("big/emptyReadMe.bin", Grid(0, 5));
    const McAutoRefPtr<GcBigSprite> empty =
        new GcBigSprite(4, 2, 0, 0, 0, Name("Root/big/empty"), false, false);
    EXPECT_TRUE(empty->mSprites.empty());
    EXPECT_TRUE(empty->Process(0, 0, mNode));
    EXPECT_EQ(empty->Render(mNode), -1);
    Write("big/hugeReadMe.bin", Grid(0x10000, 0x10000));
    EXPECT_THROW(GcBigSprite(4, 2, 0, 0, 0, Name("Root/big/huge"), false, false), McCatchMessage);
}

// A large grid (under the tile cap) whose tiles are all missing names them in one line for the
// set, once a run, in place of a line a tile; a second set of the same pictures says no more.
TEST_F(BigSpriteTest, AGridMissingItsTilesNamesThemInOneLine)
{
    Write("big/wideReadMe.bin", Grid(2, 11523));
    const int before = LogLines("Sprite picture not found: Root/big/wide");
    for (int load = 0; load < 2; ++load) {
        const McAutoRefPtr<GcBigSprite> wide =
            new GcBigSprite(4, 2, 0, 0, 0, Name("Root/big/wide"), false, false);
        ASSERT_EQ(wide->mSprites.size(), 23046u);
    }
    EXPECT_EQ(LogLines("Big sprite Root/big/wide: 23046 of its tile pictures not found, the first "
                       "Root/big/wide0_0.tga"),
              1);
    EXPECT_EQ(LogLines("Sprite picture not found: Root/big/wide"), before);
    // Outside a set, a missing picture is still named, once.
    for (int load = 0; load < 2; ++load)
        const McAutoRefPtr<GcSprite> alone = new GcSprite(1, 1, 0, 0, 0, Name("Root/big/wide0_0.tga"));
    EXPECT_EQ(LogLines("Sprite picture not found: Root/big/wide0_0.tga"), 1);
}

TEST_F(BigSpriteTest, AFrameKeepsItsCornersAtPixelSizeAgainstTheBorder)
{
    Pieces("frame/f", 16);
    const McAutoRefPtr<GcBigSprite> big =
        new GcBigSprite(100, 60, 0, 0, 0, Name("Root/frame/f"), true, false);
    const struct {
        int r, c;
        float w, h, x, y;
    } tiles[] = {{0, 0, 16, 16, -42, 22}, {0, 1, 68, 16, 0, 22}, {0, 2, 16, 16, 42, 22},
                 {1, 0, 16, 28, -42, 0},  {1, 1, 68, 28, 0, 0},  {2, 2, 16, 16, 42, -22}};
    for (const auto& t : tiles) {
        const GcSprite& tile = *big->Tile(MtULong(t.r), MtULong(t.c));
        EXPECT_EQ(tile.GetWidth(), t.w) << t.r << t.c;
        EXPECT_EQ(tile.GetHeight(), t.h) << t.r << t.c;
        EXPECT_EQ(tile.mX, t.x) << t.r << t.c;
        EXPECT_EQ(tile.mY, t.y) << t.r << t.c;
    }
    big->SetPosition(200, 60, 0, 0, 0);
    EXPECT_EQ(big->Tile(0, 1)->GetWidth(), 168.0f);
    EXPECT_EQ(big->Tile(1, 1)->GetWidth(), 168.0f);
    EXPECT_EQ(big->Tile(1, 1)->GetHeight(), 28.0f);
    EXPECT_EQ(big->Tile(2, 0)->mX, -92.0f);

    Pieces("odd/o", 15);
    const McAutoRefPtr<GcBigSprite> odd = new GcBigSprite(100, 60, 0, 0, 0, Name("Root/odd/o"), true, false);
    EXPECT_EQ(odd->Tile(0, 0)->mX, -43.0f) << "the half of 15 is 7";

    // A frame piece that is not there fails the construction.
    EXPECT_THROW(GcBigSprite(100, 60, 0, 0, 0, Name("Root/frame/missing"), true, false), McCatchMessage);
}

TEST_F(BigSpriteTest, HudGridsArePointFilteredAndKeepTheirTileSizeWhenMoved)
{
    Write("hud/gReadMe.bin", Grid(2, 2));
    const McAutoRefPtr<GcBigSprite> big =
        GcBigSprite::LoadHudSprite(10, 20, 50, 60, Name("Root/hud/g"), false, false);
    ASSERT_EQ(big->mHudSprites.size(), 4u);
    EXPECT_FALSE(big->HudTile(1, 1)->linear);
    EXPECT_EQ(big->HudTile(1, 1)->mOffsetX, 30.0f);
    EXPECT_EQ(big->HudTile(1, 1)->mOffsetY, 40.0f);
    big->SetHudPosition(100, 100, 300, 300);
    EXPECT_EQ(big->HudTile(1, 1)->mOffsetX, 120.0f);
    EXPECT_EQ(big->HudTile(1, 1)->mScale._11, 20.0f);
    big->SetColor(255, 255, 255, 255);
    EXPECT_FALSE(big->HudTile(0, 0)->mDoColor);
    big->EnableAlphaChannel(true);
    SetPriority(0);
    EXPECT_EQ(big->Render(mNode), 100) << "the tiles wait for the transparent bucket";
}

} // namespace
