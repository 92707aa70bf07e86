/*
 * Lays out and draws one line of HUD text from a sheet of glyph cells. Render asks FirstCellX for
 * the left edge, then selects and draws one cell per character through RenderFont, which loads the
 * sheet when first needed. Sizes are held as halves, so a cell's width is mHalfWidth twice.
 */
#include "overlay/Fonts/GfHudFont.h"

#include "foundation/MfReleaseLog.h"
#include "overlay/Hud/GfHudQuad.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

#include <cmath>
#include <cstdint>

namespace {

// The HUD camera draws camera depths from -7500 to 0.
constexpr float kFarDepth = 7500.0f;

} // namespace

GcHudFont::GcHudFont(const _McBaseString& textureName, MtULong columns, MtULong rows, MtULong firstCharacter,
                     const _McBaseString& text, MtULong cellWidth, MtULong cellHeight)
    : McFont(textureName, columns, rows, firstCharacter, text, cellWidth, cellHeight)
{
}

void GcHudFont::SetPosition(float x, float y)
{
    mOffsetX = x;
    mOffsetY = y;
}

MtInt16 GcHudFont::GetWidth() const
{
    const float width = float(mText.size()) * (mHalfWidth + mHalfWidth);
    // Written as a negation so that a NaN width also gives 0. The limit lies below 2,147,483,647,
    // which keeps the cast to 32 bits defined.
    if (!(std::fabs(width) < 2.1e9f))
        return 0;
    return MtInt16(MtUInt16(std::int32_t(width) & 0xFFFF));
}

float GcHudFont::FirstCellX() const
{
    // Spacing is counted after the last character too: 4 characters of width 16 with spacing 2
    // make 72, so an anchor at 100 starts the line at 28 right-aligned and at 64 centred.
    const float line = float(MtLong(mText.size())) * (mHalfWidth + mHalfWidth + mInterCharSpacing);
    if (mJustification == kRight)
        return mOffsetX - line;
    if (mJustification == kCentre)
        return mOffsetX - line * 0.5f;
    return mOffsetX;
}

int GcHudFont::Render(McRenderNode*)
{
    const MtLong n = MtLong(mText.size());
    const float advance = mHalfWidth + mHalfWidth + mInterCharSpacing;
    const McRenderer* renderer = McRendererDirector::sCurrentRenderer;
    if ((mDoTransparency || mDoAlphaChannel) && renderer &&
        renderer->GetRenderPriority() != McRenderer::kTransparentPriority)
        return McRenderer::kTransparentPriority;
    float x = FirstCellX();
    for (MtLong i = 0; i < n; ++i) {
        // Taken as unsigned, or characters above 127 would turn negative. The cell must be
        // selected before RenderFont reads its offsets: with first character 32, code 65 selects
        // cell 33.
        const auto code = static_cast<unsigned char>(mText.c_str()[i]);
        SetGridToDraw(MtUInt16(MtULong(code) - mFirstCharacter));
        RenderFont(x, mOffsetY);
        x += advance;
    }
    return McRenderer::kDone;
}

void GcHudFont::RenderFont(float x, float y)
{
    if (!mSheetLooked) {
        // Set before loading, so a missing sheet is neither looked for nor logged again at every
        // glyph.
        mSheetLooked = true;
        if (!mTextureName.empty()) {
            mSheet = McDrawableTexture::Create(mTextureName.c_str());
            if (!mSheet || !mSheet->mTexture) {
                __MrDebugMessageRelease("Font glyph sheet not found: %s", mTextureName.c_str());
                mSheet = nullptr;
            }
        }
    }
    if (!mSheet)
        return;
    // A copy, so the fade does not build up in mColor from glyph to glyph.
    McRGBAFloats colour = mColor;
    if (mDoTransparency)
        colour.mAlpha *= mTransparentValue;
    // The cell's rows count up the texture's T axis; the quad's v runs down the picture.
    const float u0 = mOffsetS, u1 = mOffsetS + mRepeatS;
    const float v0 = 1.0f - (mOffsetT + mRepeatT), v1 = 1.0f - mOffsetT;
    GrDrawHudQuad(x, y, x + 2.0f * mHalfWidth, y + 2.0f * mHalfHeight, mZDepth - kFarDepth, mSheet, colour,
                  u0, v0, u1, v1);
}
