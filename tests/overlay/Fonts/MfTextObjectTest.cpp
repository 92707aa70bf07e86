// Text objects: which of the font's three ways draws them, what they hand the font, and the
// font references they hold.
#include "overlay/Fonts/MfTextObject.h"
#include "render/MfRenderNode.h"
#include "tests/overlay/Fonts/TileFontTestSupport.h"

#include <gtest/gtest.h>

namespace {

using G = MtDrawnGlyph;

class TextObjectTest : public TileFontTest {
protected:
    // In the transparent bucket a text draws at once instead of only naming the bucket it waits
    // for.
    TextObjectTest() { SetPriority(McRenderer::kTransparentPriority); }

    // The first glyph the text object draws.
    G First(McTextObject& text)
    {
        // Forgets the glyphs of earlier draws, so the front one belongs to this text; when none is
        // drawn the result is a glyph of zeros.
        mDrawn.clear();
        EXPECT_EQ(text.Render(mNode), McRenderer::kDone);
        return mDrawn.empty() ? G{} : mDrawn.front();
    }
};

TEST_F(TextObjectTest, DrawsAtItsPositionJustifiedOrFittedWithBoxFitFirst)
{
    const auto font = Recorded();
    const McAutoRefPtr<McTextObject> text =
        new McTextObject(100, 50, 0, font, McFixedStringTemplate<255>("AB"));
    EXPECT_EQ(First(*text), (G{0, 99, 52, 10, 12}));
    text->mJustification = kFontHCenter;
    EXPECT_EQ(First(*text), (G{0, 99, 52, 10, 12})) << "justification waits for its switch";
    text->mJustified = true;
    // The line is 15 wide and its half is cut to 7, which moves the left edge from 99 to 92.
    EXPECT_EQ(First(*text), (G{0, 92, 52, 10, 12}));
    text->mBoxFit = true;
    EXPECT_EQ(First(*text), (G{0, 0, 0, 0, 0})) << "a box never set is (0, 0, 0, 0)";
    text->mXMax = 30;
    text->mYMax = 20;
    // The line measures 15 by 10, so a box of 30 by 20 doubles it: the cell of 10 by 12 becomes 20
    // by 24.
    EXPECT_EQ(First(*text), (G{0, -2, 22, 20, 24}));

    const McAutoRefPtr<McTextObject> boxed =
        McTextObject::CreateTextObject(0, 0, 30, 20, 0, font, McFixedStringTemplate<255>("AB"));
    // The factory switches the fitting on and sets the box itself, so it draws like the text set
    // up by hand above.
    EXPECT_EQ(First(*boxed), (G{0, -2, 22, 20, 24}));
}

TEST_F(TextObjectTest, HandsItsTransparencyAndScalesToTheFontWhichKeepsThem)
{
    const auto font = Recorded();
    const McAutoRefPtr<McTextObject> a = new McTextObject(0, 0, 0, font, McFixedStringTemplate<255>("A"));
    const McAutoRefPtr<McTextObject> b = new McTextObject(0, 0, 0, font, McFixedStringTemplate<255>("A"));
    a->mTransparentValue = 127.9f;
    a->mXScale = 2.0f;
    b->mYScale = 3.0f;
    EXPECT_EQ(First(*a).mWidth, 20.0f);
    // The fraction is dropped before the division by 255: 127.9 counts as 127.
    EXPECT_EQ(font->mTransparentValue, 127.0f * 0.003921568859368563f);
    EXPECT_EQ(First(*b).mHeight, 36.0f) << "each text draws at its own scale";
    // The second text hands over both of its scales, so its 1.0 replaces the 2.0 left by the
    // first.
    EXPECT_EQ(font->mXScale, 1.0f);
    EXPECT_EQ(font->mYScale, 3.0f) << "the scales of the one drawn last stay on the font";

    SetPriority(0);
    // The text passes on the font's answer, so the renderer learns which bucket it waits for.
    EXPECT_EQ(a->Render(mNode), McRenderer::kTransparentPriority);
}

TEST_F(TextObjectTest, HoldsOneReferenceToItsFontAndDrawsNothingWithout)
{
    const McAutoRefPtr<McTileFont> old = Load();
    const McAutoRefPtr<McTileFont> replacement = Load();
    {
        const McAutoRefPtr<McTextObject> text =
            new McTextObject(0, 0, 0, old, McFixedStringTemplate<255>("A"));
        // One reference is the test's own, the other the text's.
        EXPECT_EQ(old->mRefCount, 2);
        text->mFont = replacement;
        EXPECT_EQ(old->mRefCount, 1) << "the old font is released";
        EXPECT_EQ(replacement->mRefCount, 2);
    }
    EXPECT_EQ(replacement->mRefCount, 1);

    // The type record's object has no font.
    const McAutoRefPtr<McTextObject> empty = dynamic_cast<McTextObject*>(McTextObject::_rtti_node.New());
    ASSERT_TRUE(empty);
    // Rendering without a font has to be harmless, since an object made through its type record
    // starts that way.
    EXPECT_EQ(empty->Render(mNode), McRenderer::kDone);
}

} // namespace
