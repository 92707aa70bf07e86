// Tile fonts: loading and refusing metrics files, the layout of glyphs (line breaks, spaces,
// missing characters, two-byte codes, escapes), measuring, justification, box fitting and the
// wait for the transparent bucket.
#include "Area/GfGameUtils.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfLittleEndian.h"
#include "overlay/Hud/GfSpriteMaterial.h"
#include "tests/overlay/Fonts/TileFontTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using G = MtDrawnGlyph;

// Checks the header, the records and the tiles against the known test font, and that the archive
// mounted for loading is gone afterwards.
TEST_F(TileFontTest, LoadsTheMetricsAndOneTilePerCellThenUnmountsTheArchive)
{
    McAutoRefPtr<McTileFont> font;
    // An error raised while loading becomes a status, so the assertion can print its name instead
    // of ending the test program.
    const McCatchMessage status = MrGuard([&] { font = Load(); });
    ASSERT_EQ(status.mError, _kNoException)
        << MrAsString(McIdentifier(MtULong(status.mError.mError))).c_str();
    const MsFontHeader& header = font->mFontHeader;
    EXPECT_EQ(header.numberOfCharacters, 4u);
    EXPECT_EQ(header.charWidth, 10u);
    EXPECT_EQ(header.charHeight, 12u);
    EXPECT_EQ(header.kerning, 1) << "the file keeps the kerning before the base line";
    EXPECT_EQ(header.baseline, 2u);
    EXPECT_EQ(header.spaceWidth, 4);
    // The file has six records but only four can be looked up; the widest, 9, is sought among all
    // six. This width later stands in for missing characters.
    EXPECT_EQ(header.maxWidth, 9u) << "records beyond the looked-up ones count";
    EXPECT_EQ(header.minWidth, 0u);
    EXPECT_EQ(font->mKerning, 1);
    ASSERT_EQ(font->mChar.size(), 6u);
    EXPECT_STREQ(font->mChar[4].texture.c_str(), "Test/Test1_1");
    EXPECT_TRUE(GrHasPicture(font->mTexture[0]));
    EXPECT_FALSE(GrHasPicture(font->mTexture[5])) << "a cell without a tile draws nothing";
    // A two-byte code is looked up as one 16-bit number, lead byte first.
    EXPECT_EQ(font->FindCharacter(0xF041), 2);
    EXPECT_EQ(font->FindCharacter('C'), -1) << "beyond the number of characters";
    EXPECT_EQ(McFileManager::GetSubVolume(_McBaseString("Test")), nullptr);
}

// Damages a good file in one place at a time and expects the same outcome for each: no error, an
// empty font, no archive left mounted and the current block file as before.
TEST_F(TileFontTest, AFileCutShortOrWithAGlyphOutsideItsCellIsRefusedWithALogLineOnceARunAndDrawsNothing)
{
    const std::vector<MtUInt8> good = MrWriteFontMetrics(TestFontData());
    // Overwrites four bytes of a copy in little-endian order, so the good file stays whole for the
    // next case.
    auto with = [&](std::size_t at, MtULong value) {
        std::vector<MtUInt8> bytes = good;
        MrStoreLE32(bytes.data() + at, value);
        return bytes;
    };
    // The header takes 32 bytes, so 31 is one too few, and the records of 18 bytes follow it: 32 +
    // 10 lies in the first record and 32 + 18 + 14 in the second. Seven characters are one more
    // than the six cells there are.
    const struct {
        const char* what;
        std::vector<MtUInt8> metrics;
    } cases[] = {
        {"header cut short", std::vector<MtUInt8>(good.begin(), good.begin() + 31)},
        {"last record cut short", std::vector<MtUInt8>(good.begin(), good.end() - 1)},
        {"more characters than cells", with(8, 7)},
        {"cells beyond the file", with(0, 0x10000)},
        {"glyph right of its cell", with(32 + 10, 5)},
        {"glyph below its cell", with(32 + 18 + 14, 3)},
    };
    // A font of this test's own: a refusal told by an earlier test of the run is not told again.
    const std::string name = "Cut";
    McBlockFile current;
    // Loading uses a current block file of its own; this one is set beforehand to see that a
    // refusal puts it back.
    MrSetCurBlockFile(&current);
    for (const auto& c : cases) {
        WriteMetrics(c.metrics, name);
        const int before = LogLines("Tile font Root/fonts/Cut refused");
        McAutoRefPtr<McTileFont> font;
        EXPECT_EQ(MrGuard([&] { font = Load(name); }).mError, _kNoException) << c.what;
        // One line a refusal, once a run: a refusal told before is not told again.
        EXPECT_GE(LogLines("Tile font Root/fonts/Cut refused"), 1) << c.what;
        EXPECT_LE(LogLines("Tile font Root/fonts/Cut refused"), before + 1) << c.what;
        // Loading the same damaged file again must leave the count of lines as it is.
        const int told = LogLines("Tile font Root/fonts/Cut refused");
        EXPECT_EQ(MrGuard([&] { Load(name); }).mError, _kNoException) << c.what;
        EXPECT_EQ(LogLines("Tile font Root/fonts/Cut refused"), told) << c.what;
        ASSERT_TRUE(font) << c.what;
        // Nothing read before the damage was noticed may remain: records, tiles and header count
        // are cleared together, so measuring gives 0 instead of reaching into missing records.
        EXPECT_TRUE(font->mChar.empty() && font->mTexture.empty()) << c.what;
        EXPECT_EQ(font->mFontHeader.numberOfCharacters, 0u) << c.what;
        EXPECT_EQ(font->GetStrLen(McFixedStringTemplate<255>("AB")), 0u) << c.what;
        EXPECT_EQ(McFileManager::GetSubVolume(_McBaseString(name.c_str())), nullptr) << c.what;
        EXPECT_EQ(MrGetCurBlockFile(), &current) << c.what;
    }
    // The address of a local variable must not stay behind as the current file once the test
    // returns.
    MrSetCurBlockFile(nullptr);

    // Files that cannot be read leave a font without characters too, and say why.
    const int before = LogLines("not loaded");
    const McAutoRefPtr<McTileFont> missing = new McTileFont(McFixedStringTemplate<255>("Root/fonts/Missing"));
    EXPECT_TRUE(missing->mChar.empty());
    Write("fonts/Cut.col", {1, 2, 3});
    EXPECT_TRUE(Load(name)->mChar.empty()) << "a damaged archive";
    // One line comes from the missing font and one from the damaged archive.
    EXPECT_EQ(LogLines("not loaded"), before + 2);
    const McAutoRefPtr<McTileFont> root = new McTileFont(McFixedStringTemplate<255>("Root/fonts/Root"));
    EXPECT_NE(McFileManager::GetSubVolume(_McBaseString("Root")), nullptr)
        << "a folder's volume stays mounted";
}

// 'A' is 6 wide and drawn 1 left of the pen, 'B' 8 wide and drawn at the pen. After 'A' the pen is
// at 100 + 6 + 1 = 107, and a space takes it on by 4 + 1 to 112. A line break returns it to 100
// and goes 12 down. A character without a record advances by 10: "CB" puts the 'B' at 110. 0xF0
// joins the next byte into one code, and 0xFF swallows the next byte without moving the pen.
TEST_F(TileFontTest, GlyphsFollowThePenAcrossSpacesLineBreaksMissingAndTwoByteCharacters)
{
    // From (100, 50) the pen stands on the cell bottom at 52 (the base line 2 below).
    const struct {
        const char* text;
        std::vector<G> glyphs;
    } cases[] = {
        {"", {}},
        {"AB", {{0, 99, 52, 10, 12}, {1, 107, 52, 10, 12}}},
        {"A B", {{0, 99, 52, 10, 12}, {1, 112, 52, 10, 12}}},
        {"A\nB", {{0, 99, 52, 10, 12}, {1, 100, 64, 10, 12}}},
        {"AxB", {{0, 99, 52, 10, 12}, {1, 117, 52, 10, 12}}},
        {"CB", {{1, 110, 52, 10, 12}}},
        {"\xF0"
         "AB",
         {{2, 98, 52, 10, 12}, {1, 106, 52, 10, 12}}},
        {"\xFF"
         "AB",
         {{1, 100, 52, 10, 12}}},
        {"A\xF0", {{0, 99, 52, 10, 12}}},
    };
    const auto font = Recorded();
    SetPriority(McRenderer::kTransparentPriority);
    for (const auto& c : cases) {
        // The recorders append to one shared list, so it is emptied before each text.
        mDrawn.clear();
        EXPECT_EQ(font->Draw(100, 50, 0, McFixedStringTemplate<255>(c.text)), McRenderer::kDone);
        EXPECT_EQ(mDrawn, c.glyphs) << "\"" << c.text << "\"";
    }
    // The cast down holds only because Recorded put recorders in place of the font's tiles.
    EXPECT_EQ(static_cast<McGlyphRecorder*>(static_cast<McDrawableMaterial*>(font->mTexture[1]))->mDepth,
              -7499.0f);

    // The kerning a script sets moves the glyphs apart; the measures keep the file's.
    font->mKerning = 5;
    mDrawn.clear();
    font->Draw(100, 50, 0, McFixedStringTemplate<255>("AB"));
    // The pen now moves by 6 + 5, which puts the 'B' at 111, while the length below is still 6 + 1
    // + 8 = 15.
    EXPECT_EQ(mDrawn.back(), (G{1, 111, 52, 10, 12}));
    EXPECT_EQ(font->GetStrLen(McFixedStringTemplate<255>("AB")), 15u);
}

// Measuring stops at the line break, so "A\nB" is only the 6 of its 'A'. The last character adds
// no kerning. The missing 'x' counts as the widest record: 6 + 1 + 9 + 1 + 8 = 25.
TEST_F(TileFontTest, TheFirstLineIsMeasuredWithTheFileKerning)
{
    const struct {
        const char* text;
        MtULong length;
    } cases[] = {
        {"", 0},
        {"AB", 15},
        {"A B", 20},
        {"A\nB", 6},
        {"AxB", 25},
        {"\xFF"
         "AB",
         8},
        {"\xF0"
         "A",
         5},
    };
    const auto font = Load();
    for (const auto& c : cases)
        EXPECT_EQ(font->GetStrLen(McFixedStringTemplate<255>(c.text)), c.length) << "\"" << c.text << "\"";
    // The widest record is 9, and the kerning of 1 makes it 10.
    EXPECT_EQ(font->GetWidth('x'), 10.0f) << "a missing character is as wide as the widest";
    EXPECT_EQ(font->GetHeight('x'), 12.0f);
    EXPECT_EQ(font->GetHeight(' '), 0.0f);
    font->mXScale = 2.0f;
    // (4 + 1) * 2 = 10: the kerning is scaled along with the space.
    EXPECT_EQ(font->GetWidth(' '), 10.0f);
    float descent = -1.0f;
    font->mXScale = 1.0f;
    // The descent returned is the part of the height above the base line: "AB" is 10 high with 9
    // above it, while 'A' stands on the line with all of its 8.
    EXPECT_EQ(font->GetStrHeight(McFixedStringTemplate<255>("AB"), descent), 10u);
    EXPECT_EQ(descent, 9.0f);
    EXPECT_EQ(font->GetStrHeight(McFixedStringTemplate<255>("A"), descent), 8u);
    EXPECT_EQ(descent, 8.0f);
    // A character without a record stands as a full cell.
    EXPECT_EQ(font->GetStrHeight(McFixedStringTemplate<255>("x"), descent), 12u);
    EXPECT_EQ(descent, 10.0f);
    EXPECT_EQ(font->GetStrHeight(McFixedStringTemplate<255>(""), descent), 0u);
    EXPECT_EQ(descent, 0.0f);
}

// Sideways the line moves by its length of 15: by 15 to the right edge, and by 7, the half without
// its fraction, to the centre. Vertically the cell counts, not the height of the letters: its
// bottom goes to 50 for the bottom, 6 lower for the centre.
TEST_F(TileFontTest, JustificationAndBoxFitMoveAndStretchTheFirstLine)
{
    const auto font = Recorded();
    SetPriority(McRenderer::kTransparentPriority);
    const McFixedStringTemplate<255> text("AB");
    const struct {
        MtUInt16 justify;
        float left, bottom;
    } cases[] = {
        {kFontHLeft | kFontVBaseLine, 99, 52},
        {kFontHCenter, 92, 52},
        {kFontHRight, 84, 52},
        {kFontVTop, 99, 64},
        {kFontVBottom, 99, 50},
        {kFontVCenter | kFontHCenter, 92, 56},
    };
    for (const auto& c : cases) {
        mDrawn.clear();
        font->DrawJust(MeFontJustify(c.justify), 100, 50, 0, text);
        ASSERT_FALSE(mDrawn.empty());
        EXPECT_EQ(mDrawn.front(), (G{0, c.left, c.bottom, 10, 12})) << c.justify;
    }

    // At twice the height the base line lies twice as far below the cell's bottom edge.
    font->mYScale = 2.0f;
    mDrawn.clear();
    font->DrawJust(kFontVBottom, 100, 50, 0, text);
    ASSERT_FALSE(mDrawn.empty());
    EXPECT_EQ(mDrawn.front(), (G{0, 99, 50, 10, 24}));

    // The line measures 15 by 10 with a descent of 9: twice that fills the box.
    font->mXScale = 0.5f;
    font->mYScale = 0.25f;
    mDrawn.clear();
    font->DrawBox(0, 0, 30, 20, 0, text);
    // The scale of 2 comes from the box alone, not from the 0.5 and 0.25 set before. 'A' starts at
    // -1 * 2 = -2 and 'B' at (6 + 1) * 2 = 14. The base line lies 9 * 2 = 18 below the top of the
    // box, and the cell's bottom another 2 * 2 lower, at 22.
    EXPECT_EQ(mDrawn, (std::vector<G>{{0, -2, 22, 20, 24}, {1, 14, 22, 20, 24}}));
    EXPECT_EQ(font->mXScale, 0.5f) << "the scales are put back";
    EXPECT_EQ(font->mYScale, 0.25f);
    mDrawn.clear();
    font->DrawBox(0, 0, 30, 20, 0, McFixedStringTemplate<255>("\nA"));
    // The font's own scales apply: the cell is 5 by 3, and the second line ends at 12 * 0.25 + 2 *
    // 0.25 = 3.5.
    EXPECT_EQ(mDrawn, (std::vector<G>{{0, -0.5f, 3.5f, 5, 3}})) << "an empty first line is not stretched";
}

TEST_F(TileFontTest, ATransparentFontWaitsForTheTransparentBucketAndPutsTheDeviceBack)
{
    const auto font = Recorded();
    font->SetColor(0x11, 0x22, 0x33, 255);
    SetPriority(0);
    EXPECT_EQ(font->Draw(0, 0, 0, McFixedStringTemplate<255>("A")), McRenderer::kTransparentPriority);
    EXPECT_TRUE(mDrawn.empty());

    SetPriority(McRenderer::kTransparentPriority);
    // blend and zWrite start with the opposite of what is expected, so a query that filled in
    // nothing would fail the checks.
    DWORD op = 0, arg2 = 0, factor = 0, blend = 1, zWrite = 0;
    // Gives the stage a known value that differs from what the font needs, to see it restored.
    mDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    EXPECT_EQ(font->Draw(0, 0, 0, McFixedStringTemplate<255>("A")), McRenderer::kDone);
    EXPECT_EQ(mDrawn.size(), 1u);
    mDevice->GetTextureStageState(0, D3DTSS_COLOROP, &op);
    mDevice->GetTextureStageState(0, D3DTSS_COLORARG2, &arg2);
    mDevice->GetRenderState(D3DRS_TEXTUREFACTOR, &factor);
    mDevice->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
    mDevice->GetRenderState(D3DRS_ZWRITEENABLE, &zWrite);
    EXPECT_EQ(arg2, DWORD(D3DTA_DIFFUSE));
    EXPECT_NE(op, DWORD(0));
    EXPECT_EQ(factor, 0xFF112233u) << "the colour stays as texture factor";
    EXPECT_EQ(blend, DWORD(FALSE));
    EXPECT_EQ(zWrite, DWORD(TRUE));
    // The recorded writes are the test's own, the font's switch to the texture factor, and its
    // return to the earlier value.
    EXPECT_EQ(mDevice->StageStateWrites(0, D3DTSS_COLORARG2),
              (std::vector<DWORD>{D3DTA_DIFFUSE, D3DTA_TFACTOR, D3DTA_DIFFUSE}));

    // Opaque, it draws at once.
    font->mDoTransparency = false;
    // Both switches have to be off for the font to draw outside the transparent bucket.
    font->mDoAlphaChannel = false;
    SetPriority(0);
    EXPECT_EQ(font->Draw(0, 0, 0, McFixedStringTemplate<255>("A")), McRenderer::kDone);
    // The list was not emptied since the transparent draw, so this is the second glyph.
    EXPECT_EQ(mDrawn.size(), 2u);
}

} // namespace
