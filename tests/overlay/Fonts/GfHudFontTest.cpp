// HUD fonts: the layout of a line, its width, and its glyph sheet.
#include "overlay/Fonts/GfHudFont.h"
#include "tests/overlay/Hud/FlatPictureTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HudFontTest : public FlatPictureTest {
protected:
    // The sheet is on disk before a test makes its font, so the default name given to Make finds a
    // picture.
    HudFontTest() { Write("font/sheet.tga", MakeTga(64, 64, 32)); }

    // The sheet is divided into 4 by 4 cells and starts at character 33, the '!'. The one cell
    // argument gives both the width and the height of a drawn glyph.
    McAutoRefPtr<GcHudFont> Make(const char* text, MtULong cell = 16, const char* sheet = "Root/font/sheet")
    {
        return new GcHudFont(McFixedStringTemplate<255>(sheet), 4, 4, 33, McFixedStringTemplate<255>(text),
                             cell, cell);
    }
};

// Four cells of 16 with a spacing of 2 after each take 72: right-justified the line starts at 100
// - 72 = 28, centred at 100 - 36 = 64. Values outside the three known ones, here 3 and -1, lay out
// as left.
TEST_F(HudFontTest, TheLineIsLaidOutFromItsAnchorByItsJustification)
{
    const auto font = Make("ABCD");
    font->SetInterCharSpacing(2.0f);
    font->SetPosition(100, 50);
    SetPriority(0);
    const struct {
        MtInt16 justification;
        float first;
    } cases[] = {
        {GcHudFont::kLeft, 100}, {GcHudFont::kRight, 28}, {GcHudFont::kCentre, 64}, {3, 100}, {-1, 100}};
    for (const auto& c : cases) {
        font->mJustification = c.justification;
        EXPECT_EQ(font->FirstCellX(), c.first) << c.justification;
        const std::uint32_t before = Count(MeDeviceCall::kDrawPrimitiveUP);
        EXPECT_EQ(font->Render(mNode), -1);
        EXPECT_EQ(Count(MeDeviceCall::kDrawPrimitiveUP) - before, 4u) << "one glyph per character";
    }
}

// 250 characters of 200 are 50000, which a signed 16-bit width turns into 50000 - 65536 = -15536.
TEST_F(HudFontTest, TheWidthCountsCellsAndWrapsInSixteenBits)
{
    EXPECT_EQ(Make("")->GetWidth(), 0);
    EXPECT_EQ(Make("0123456789")->GetWidth(), 160);
    const std::string long250(250, 'x');
    EXPECT_EQ(Make(long250.c_str(), 200)->GetWidth(), -15536);
}

TEST_F(HudFontTest, CellsAreCountedFromTheFirstCharacterAndWrap)
{
    const auto font = Make(" ");
    SetPriority(0);
    font->Render(mNode);
    // A space below the first character 33 selects cell 65535: column 3 of row 16383.
    EXPECT_FLOAT_EQ(font->mOffsetS, 0.75f);
    // '%' is 37, so its cell is 37 - 33 = 4, and with four columns that is column 0.
    font->SetText(McFixedStringTemplate<255>("%"));
    font->Render(mNode);
    EXPECT_FLOAT_EQ(font->mOffsetS, 0.0f) << "cell 4 starts the second row";
    EXPECT_FLOAT_EQ(font->mOffsetT, 0.5f);
}

TEST_F(HudFontTest, WithItsAlphaChannelItWaitsForTheTransparentBucket)
{
    const auto font = Make("AB");
    font->mDoAlphaChannel = true;
    SetPriority(0);
    // The return value names the bucket to be drawn in, here 100, and -1 says the font is done; an
    // empty text is done at once.
    EXPECT_EQ(font->Render(mNode), 100);
    EXPECT_EQ(Count(MeDeviceCall::kDrawPrimitiveUP), 0u);
    SetPriority(100);
    EXPECT_EQ(font->Render(mNode), -1);
    EXPECT_EQ(Count(MeDeviceCall::kDrawPrimitiveUP), 2u);
    EXPECT_EQ(Make("")->Render(mNode), -1);
}

TEST_F(HudFontTest, AMissingGlyphSheetIsLoggedOnceAndDrawsNothing)
{
    const auto font = Make("AB", 16, "Root/font/gone");
    // The count is taken relative to the lines already there, and two renders may add only one.
    const int before = LogLines("Font glyph sheet not found: Root/font/gone");
    SetPriority(0);
    font->Render(mNode);
    font->Render(mNode);
    EXPECT_EQ(LogLines("Font glyph sheet not found: Root/font/gone"), before + 1);
    EXPECT_EQ(Count(MeDeviceCall::kDrawPrimitiveUP), 0u);
}

} // namespace
