/*
 * Builds fonts from a text, a grid of character cells and a cell size, draws them through the
 * exposed DoRender and reads back the sprite fields. Each character overwrites the texture offsets
 * with those of its own cell and moves the horizontal offset on, so after a draw the fields
 * describe the last character and the total advance. Single characters therefore test the cell
 * choice, and longer texts the spacing.
 */
#include "SpriteTestSupport.h"

#include "foundation/MfIdentifier.h"
#include "render/MfFont.h"

#include <string>

namespace {

// Draws the text as Render would, without a camera.
class OpenFont : public McFont {
public:
    using McFont::DoRender;
    using McFont::McFont;
};

McFixedStringTemplate<255> Text(const char* text)
{
    return McFixedStringTemplate<255>(text);
}

// 16 columns, 8 rows, first character the space, cells 10 by 12.
OpenFont* MakeFont(const char* text, MtULong columns = 16, MtULong rows = 8)
{
    return new OpenFont(Text("Root/font.tga"), columns, rows, 32, Text(text), 10, 12);
}

using FontTest = SpriteSceneTest;

TEST_F(FontTest, ConstructorsMakeABillboardOrA2DFontOfCharacterCells)
{
    const McFont plain;
    EXPECT_EQ(plain.mStyle, kBillboard);
    EXPECT_TRUE(plain.mText.empty());
    EXPECT_EQ(plain.mFirstCharacter, 0u);
    EXPECT_EQ(plain.mInterCharSpacing, 0.0f);
    EXPECT_EQ(plain.mGridCountX, 1u);

    const McAutoRefPtr<OpenFont> font = MakeFont("Score");
    EXPECT_EQ(font->mStyle, k2D);
    EXPECT_EQ(font->mHalfWidth, 5.0f);
    EXPECT_EQ(font->mHalfHeight, 6.0f);
    // Half the cell is 5 by 6, so the squared distance from centre to corner is 25 + 36 = 61.
    EXPECT_EQ(font->mBounder.mRadiusSquared, 61.0f);
    EXPECT_EQ(font->mShininess, 15.0f);
    EXPECT_STREQ(font->mText.c_str(), "Score");
    EXPECT_STREQ(font->mTextureName.c_str(), "Root/font.tga");
    EXPECT_EQ(font->mFirstCharacter, 32u);
    EXPECT_EQ(font->mGridCountX, 16u);
    EXPECT_EQ(font->mGridCountY, 8u);

    font->SetText(Text("Lives"));
    font->SetInterCharSpacing(-2.0f);
    EXPECT_STREQ(font->mText.c_str(), "Lives");
    EXPECT_EQ(font->mInterCharSpacing, -2.0f);

    // One character more than the font's text can hold, though it fits the 300-character source
    // string. Construction must throw rather than cut the text short.
    const std::string tooLong(256, 'x');
    try {
        McFont(Text("Root/font.tga"), 16, 8, 32, McFixedStringTemplate<300>(tooLong.c_str()), 10, 12);
        ADD_FAILURE() << "a text beyond 255 characters must be refused";
    } catch (const McCatchMessage& message) {
        EXPECT_EQ(message.mError, kOutOfRange);
    }
}

TEST_F(FontTest, GridCountsKeepTheirLow16BitsAndZeroBecomesOne)
{
    struct Case {
        MtULong columns, rows;
        MtUInt16 keptColumns, keptRows;
    };
    // 65552 keeps 16 in its low bits, while 65536 and 131072 keep 0, which is raised to 1. Without
    // that, the repeat of 1 / count would divide by zero.
    const Case cases[] = {{65536 + 16, 8, 16, 8}, {0, 8, 1, 8}, {16, 65536, 16, 1}, {131072, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows);
        const McAutoRefPtr<OpenFont> font = MakeFont("A", c.columns, c.rows);
        EXPECT_EQ(font->mGridCountX, c.keptColumns);
        EXPECT_EQ(font->mGridCountY, c.keptRows);
        font->DoRender();
        EXPECT_FLOAT_EQ(font->mRepeatS, 1.0f / float(c.keptColumns));
        EXPECT_FLOAT_EQ(font->mRepeatT, 1.0f / float(c.keptRows));
    }
}

TEST_F(FontTest, EachCharacterSelectsItsCellAsAnUnsignedByte)
{
    struct Case {
        const char* text;
        float offsetS, offsetT;
    };
    // The cell is the character code minus 32, kept in 16 bits. With 16 columns, cell % 16 is the
    // column and cell / 16 the row. The offsets are column / 16 and 7/8 - row / 8, so the first
    // row has the largest T offset.
    const Case cases[] = {
        // Cell 33: column 1, row 2.
        {"A", 1.0f / 16.0f, 7.0f / 8.0f - 2.0f / 8.0f},
        {" ", 0.0f, 7.0f / 8.0f},
        // The last character's cell stays selected.
        {"A ", 0.0f, 7.0f / 8.0f},
        // 31 - 32 wraps to cell 65535: column 15, row 4095, far beyond the grid.
        {"\x1F", 15.0f / 16.0f, 7.0f / 8.0f - 4095.0f / 8.0f},
        // 233 is not negative: cell 201, column 9, row 12.
        {"\xE9", 9.0f / 16.0f, 7.0f / 8.0f - 12.0f / 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const McAutoRefPtr<OpenFont> font = MakeFont(c.text);
        font->DoRender();
        EXPECT_FLOAT_EQ(font->mOffsetS, c.offsetS);
        EXPECT_FLOAT_EQ(font->mOffsetT, c.offsetT);
        EXPECT_FLOAT_EQ(font->mRepeatS, 1.0f / 16.0f);
        EXPECT_FLOAT_EQ(font->mRepeatT, 1.0f / 8.0f);
    }
}

TEST_F(FontTest, CharactersAdvanceByTheirWidthPlusTheSpacing)
{
    struct Case {
        const char* text;
        float spacing, offsetX;
    };
    // The advance is the length times (10 + spacing): 3 * 8 = 24 and 3 * 13 = 39. The spacing is
    // added after the last character too, and an empty text stays at 0 whatever its spacing.
    const Case cases[] = {
        {"ABC", 0.0f, 30.0f}, {"ABC", -2.0f, 24.0f}, {"ABC", 3.0f, 39.0f}, {"", 5.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" spacing " << c.spacing);
        const McAutoRefPtr<OpenFont> font = MakeFont(c.text);
        font->SetInterCharSpacing(c.spacing);
        // Start values that must disappear: a draw begins again at 0 on both axes instead of
        // adding to the last one.
        font->mOffsetX = 100.0f;
        font->mOffsetY = 100.0f;
        font->DoRender();
        EXPECT_FLOAT_EQ(font->mOffsetX, c.offsetX);
        EXPECT_EQ(font->mOffsetY, 0.0f);
    }
}

TEST_F(FontTest, OnlyADefaultFontWaitsForTheTransparentBucket)
{
    OpenFont* billboard = new OpenFont;
    billboard->mDoTransparency = true;
    McRenderNode& node = Place(billboard, kIdentityMatrix);
    mRenderer->mRenderPriority = 0;
    // The transparent billboard font answers with a bucket of 100 instead of drawing. The 2D font
    // has the same flag but returns -1 and has moved on by one cell, so it drew at once.
    EXPECT_EQ(billboard->Render(&node), 100);

    OpenFont* flat = MakeFont("A");
    flat->mDoTransparency = true;
    McRenderNode& other = Place(flat, kIdentityMatrix);
    EXPECT_EQ(flat->Render(&other), -1);
    EXPECT_FLOAT_EQ(flat->mOffsetX, 10.0f);
}

TEST_F(FontTest, DrawingRegistersTheTextureOnlyWhenThereIsText)
{
    Write("font.tga", MakeTga(4, 4, 32));
    const McAutoRefPtr<OpenFont> empty = MakeFont("");
    // The texture file exists, so only the empty text can keep the table empty.
    empty->DoRender();
    EXPECT_EQ(RegisteredTextures(), 0u);

    const McAutoRefPtr<OpenFont> font = MakeFont("Hello");
    font->DoRender();
    EXPECT_EQ(RegisteredTextures(), 1u);
    EXPECT_NE(McImageLoader::mTextures.find(MrHashString(Text("Root/font.tga"))),
              McImageLoader::mTextures.end());
    // Registering the name does not create a device texture during this draw.
    EXPECT_EQ(Count(MeDeviceCall::kCreateTexture), 0u);
}

} // namespace
