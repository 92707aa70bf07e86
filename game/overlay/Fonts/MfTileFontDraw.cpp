// Drawing with a tile font: the device set up once per string (texture times the colour as
// texture factor, no culling, the filter, blending) and put back afterwards, then one tile per
// glyph, its cell from x to x + w and from y - h to y.
#include "overlay/Fonts/MfFontWalk.h"
#include "overlay/Fonts/MfTileFont.h"
#include "overlay/Hud/GfSpriteStates.h"
#include "platform/d3d/MfD3DMath.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

#include <cmath>

namespace {

constexpr float kGlyphDepth = -7499.0f;

// The cell height in whole pixels, truncated toward zero.
float LineHeight(MtULong charHeight, float yScale)
{
    // At charHeight 15 and scale 1.5 this gives 22, not 22.5. Draw steps its lines by this value
    // and DrawJust shifts by it, so both stay on the same whole-pixel grid.
    return std::trunc(float(charHeight) * yScale);
}

// The alpha-test reference: the value truncated toward zero; none when out of range.
MtULong AlphaReference(float value)
{
    // The range test comes first because converting a float outside the target's range is
    // undefined; a NaN fails both comparisons and also gives 0.
    return value >= 0.0f && value < 4294967296.0f ? MtULong(value) : 0;
}

// Sets a stage-0 state only where it differs; true when it did.
bool SetStage(IDirect3DDevice8* device, D3DTEXTURESTAGESTATETYPE type, MtULong value, MtULong& old)
{
    // The old value is written even when nothing changes; the returned flag tells Draw whether it
    // has to put it back.
    device->GetTextureStageState(0, type, &old);
    if (old == value)
        return false;
    device->SetTextureStageState(0, type, value);
    return true;
}

} // namespace

MtLong McTileFont::Draw(float x, float y, float, const _McBaseString& text)
{
    const float kern = float(mKerning);
    const float x0 = x;
    const float w = float(mFontHeader.charWidth) * mXScale;
    const float h = float(mFontHeader.charHeight) * mYScale;
    // Draw moves y by the scaled baseline before placing a cell: with y 100, charHeight 32,
    // baseline 8 and scale 1, the first line's cells span 76 to 108. DrawJust takes this shift
    // into account.
    y += float(mFontHeader.baseline) * mYScale;

    const bool blend = mDoTransparency || mDoAlphaChannel;
    const McRenderer* renderer = McRendererDirector::sCurrentRenderer;
    // Leaving here comes before any device state is touched, so the same call can simply be
    // repeated in the transparent bucket. With no current renderer the text is drawn at once.
    if (blend && renderer && renderer->GetRenderPriority() != McRenderer::kTransparentPriority)
        return McRenderer::kTransparentPriority;
    IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
    if (!device)
        return McRenderer::kDone;

    MtULong arg1 = 0, op = 0, arg2 = 0;
    const bool setArg1 = SetStage(device, D3DTSS_COLORARG1, D3DTA_TEXTURE, arg1);
    const bool setOp = SetStage(device, D3DTSS_COLOROP, D3DTOP_MODULATE, op);
    const bool setArg2 = SetStage(device, D3DTSS_COLORARG2, D3DTA_TFACTOR, arg2);
    // Unlike the stage states around it, the texture factor is not read first or put back, so
    // later code that uses it has to set its own.
    device->SetRenderState(D3DRS_TEXTUREFACTOR, GrColourFactor(mDiffuseColor));
    MtULong cull = 0;
    device->GetRenderState(D3DRS_CULLMODE, &cull);
    const bool setCull = cull != D3DCULL_NONE;
    if (setCull)
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    MtULong filter = 0;
    device->GetTextureStageState(0, D3DTSS_MINFILTER, &filter);
    // Only the minification filter is read, and its value goes back into both filters at the end,
    // so the two are taken to be equal on entry.
    const bool setFilter = !mLinear || filter != D3DTEXF_LINEAR;
    if (setFilter) {
        const MtULong wanted = mLinear ? D3DTEXF_LINEAR : D3DTEXF_POINT;
        device->SetTextureStageState(0, D3DTSS_MINFILTER, wanted);
        device->SetTextureStageState(0, D3DTSS_MAGFILTER, wanted);
    }
    // Alpha testing comes on top of blending, not instead of it: mDoAlphaChannel alone already
    // makes blend true.
    const bool alphaTest = mDoAlphaChannel && mAlphaStyle == kNoBlend;
    if (blend) {
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        if (alphaTest) {
            device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
            device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
            device->SetRenderState(D3DRS_ALPHAREF, AlphaReference(mTransparentValue));
        }
        // Blended quads must not write depth, or their see-through parts would hide what is drawn
        // behind them later.
        device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    }

    const char* s = text.c_str();
    const MtULong n = text.length();
    for (MtULong i = 0; i < n;) {
        const MtFontCharacter c = GrFontCharacterAt(s, n, i);
        // A break returns to the x the caller passed, which DrawJust has already shifted by the
        // first line's width; later lines are not justified on their own.
        if (c.IsLineBreak()) {
            x = x0;
            y += LineHeight(mFontHeader.charHeight, mYScale);
        } else if (c.IsEscape()) {
            // Without a callback the escape and its character are passed over, as measures do.
            const MtULong next = mFunctionCallback ? mFunctionCallback(text, i) : GrSkipEscape(s, n, i);
            // A callback that returns its own index or an earlier one would loop forever, so the
            // walk moves at least one byte on. An index at or past the length ends the string.
            i = next > i ? next : i + 1;
            continue;
        } else if (c.IsSpace()) {
            x += (float(mFontHeader.spaceWidth) + kern) * mXScale;
        } else if (const MtLong j = FindCharacter(c.mCode); j < 0) {
            // A character without a record leaves a blank gap as wide as the widest glyph.
            x += (float(mFontHeader.maxWidth) + kern) * mXScale;
        } else {
            const MsFontCharacter& glyph = mChar[std::size_t(j)];
            // The tile is the whole cell, so the pen steps back by the glyph's offset to put its
            // first column at the pen. With offset 3, width 10, kerning 1 and scale 2, a pen at
            // 100 draws the cell from 94, then adds 28 and ends at 122, which is 100 plus (10 + 1)
            // x 2.
            x -= float(glyph.xOffset) * mXScale;
            DrawGlyph(MtULong(j), x, y, w, h);
            x += (float(MtULong(glyph.xOffset + glyph.width)) + kern) * mXScale;
        }
        i = c.mNext;
    }

    if (setArg1)
        device->SetTextureStageState(0, D3DTSS_COLORARG1, arg1);
    if (setOp)
        device->SetTextureStageState(0, D3DTSS_COLOROP, op);
    if (setArg2)
        device->SetTextureStageState(0, D3DTSS_COLORARG2, arg2);
    if (setCull)
        device->SetRenderState(D3DRS_CULLMODE, cull);
    if (setFilter) {
        device->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
        device->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
    }
    // These states go to fixed values, not to those found on entry: blending and alpha test off,
    // reference 1, depth writes on. The blend factors and the alpha function stay as set above.
    if (blend) {
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        if (alphaTest) {
            device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
            device->SetRenderState(D3DRS_ALPHAREF, 1);
        }
        device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    }
    return McRenderer::kDone;
}

void McTileFont::DrawGlyph(MtULong record, float x, float y, float width, float height)
{
    // A record without a tile draws nothing, yet Draw still advances the pen by its width.
    McDrawableMaterial* tile = mTexture[record];
    if (!tile)
        return;
    mScale = McFastMatrix::Identity();
    mScale._11 = width;
    mScale._22 = height;
    mScale._33 = 1.0f;
    McFastMatrix world;
    D3DMath_MatrixMultiply(world.mMatrix, mRotate.mMatrix, mScale.mMatrix);
    // The shift is added after the rotation and goes to the cell's centre, so mRotate turns each
    // glyph about its own middle, not the string about the pen. A 64 by 32 cell at x 94, y 108 is
    // centred on (126, 92).
    world._41 += x + 0.5f * width;
    world._42 += y - 0.5f * height;
    world._43 += kGlyphDepth;
    tile->Draw(McGraphicsDriver::mpContext, &world, 1, 0.0f, 0);
}

MtLong McTileFont::DrawJust(MeFontJustify justify, float x, float y, float z, const _McBaseString& text)
{
    const float line = LineHeight(mFontHeader.charHeight, mYScale);
    const float baseline = float(mFontHeader.baseline) * mYScale;
    // If several flags are set, the first match wins. Bottom and centre take off the baseline that
    // Draw adds: for a 32-pixel line, bottom puts the cell's lower edge on y and centre puts it 16
    // below.
    if (justify & kFontVTop)
        y += line;
    else if (justify & kFontVBottom)
        y -= baseline;
    else if (justify & kFontVCenter)
        y += float(MtLong(line) >> 1) - baseline;
    // The width is halved as an integer, so 25 shifts by 12. It is measured with the file's
    // kerning, so it matches the drawn width only while mKerning holds the same value.
    if (justify & kFontHCenter)
        x -= float(GetStrLen(text) >> 1);
    else if (justify & kFontHRight)
        x -= float(GetStrLen(text));
    return Draw(x, y, z, text);
}

MtLong McTileFont::DrawBox(float xMin, float yMin, float xMax, float yMax, float z, const _McBaseString& text)
{
    // The measures multiply by the member scales, so these are set to 1 to get the text's natural
    // size, and both ways out must restore them.
    const float xScale = mXScale, yScale = mYScale;
    mXScale = 1.0f;
    mYScale = 1.0f;
    float descent = 0.0f;
    const MtULong width = GetStrLen(text);
    const MtULong height = GetStrHeight(text, descent);
    // A zero here would be a divisor below.
    if (width == 0 || height == 0) {
        mXScale = xScale;
        mYScale = yScale;
        return Draw(xMin, yMin, z, text);
    }
    // Text measuring 50 by 20 in a box of 200 by 60 gets scales 4 and 3; a descent of 5 then
    // starts the pen 15 below yMin.
    mXScale = (xMax - xMin) / float(width);
    mYScale = (yMax - yMin) / float(height);
    const MtLong result = Draw(xMin, yMin + descent * mYScale, z, text);
    mXScale = xScale;
    mYScale = yScale;
    return result;
}
