#pragma once
// One line of HUD text in a bitmap font: from its anchor on the screen the characters follow
// one another in the cells of the glyph sheet, left-aligned, right-aligned or centred on the
// anchor. Each glyph is the sheet's cell drawn at the cell size, tinted by the colour.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfRGBAFloats.h"
#include "render/MfDrawableTexture.h"
#include "render/MfFont.h"
#include "script/osi/MfOSIClassName.h"

class GcHudFont : public McFont {
public:
    enum MeJustification : MtInt16 { kLeft = 0, kRight = 1, kCentre = 2 };

    GcHudFont(const _McBaseString& textureName, MtULong columns, MtULong rows, MtULong firstCharacter,
              const _McBaseString& text, MtULong cellWidth, MtULong cellHeight);

    void SetPosition(float x, float y);
    // The left edge of the first cell: the anchor, or the line's advance (spacing counted)
    // before it when right-aligned, half of it when centred.
    float FirstCellX() const;
    // The text's length times the cell width, cut to 16 bits; the spacing is not counted.
    MtInt16 GetWidth() const;

    // 100 while transparent or alpha-tested and outside the transparent bucket; otherwise
    // lays the text out, one glyph per character, and answers -1.
    int Render(McRenderNode* node) override;

    McRGBAFloats mColor{1.0f, 1.0f, 1.0f, 1.0f};
    float mZDepth = 0.0f;
    // Values other than the three lay out as left.
    MtInt16 mJustification = kLeft;

protected:
    // Draws the cell last selected with its top-left corner at (x, y). The glyph sheet is
    // loaded on the first call; a sheet found nowhere gives one release-log line and no glyphs.
    void RenderFont(float x, float y);

private:
    McAutoRefPtr<McDrawableTexture> mSheet;
    bool mSheetLooked = false;
};

OSI_SCRIPT_CLASS(GcHudFont);
// Keeps the script class "GcHudFont" in a static link.
void GrLinkHudFontScript();
