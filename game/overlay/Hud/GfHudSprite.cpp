/*
 * Keeps a sprite's rectangle as a scale, a half turn and a translation, and joins them into a
 * world matrix at each drawing. Render first decides whether it is being called in the right
 * bucket, then sets the states its switches ask for, draws the material and puts some of those
 * states back. Placing and the setters only store values, so a change shows at the next Render.
 */
#include "overlay/Hud/GfHudSprite.h"

#include "overlay/Hud/GfSpriteMaterial.h"
#include "overlay/Hud/GfSpriteStates.h"
#include "render/MfDxStates.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

namespace {

// The HUD camera draws camera depths from -7500 to 0.
constexpr float kFarDepth = 7500.0f;
// The depth the constructor reaches from the default Z depth of 1: 1 - 7500 = -7499.
constexpr float kPlacedDepth = -7499.0f;

} // namespace

GcHudSprite::GcHudSprite(float x1, float y1, float x2, float y2, const _McBaseString& textureName)
    : McSprite(textureName, x2 - x1, y2 - y1)
{
    mStyle = k2D;
    mTexture = GrLoadSpriteMaterial(textureName.c_str());
    Place(x1, y1, x2, y2, mZDepth - kFarDepth);
    mRotate = McFastMatrix::Identity();
    // Half a turn about x keeps x and negates y and z, which turns the picture over for a frame
    // whose y grows downward.
    D3DUtil_SetRotateXMatrix(mRotate.mMatrix, -3.1415927f);
}

// The scale is the full size and the translation the middle: x from 100 to 300 gives a scale of
// 200, a half width of 100 and a centre of 200. The rotation is left alone.
void GcHudSprite::Place(float x1, float y1, float x2, float y2, float depth)
{
    mOffsetX = x1;
    mOffsetY = y1;
    mHalfWidth = 0.5f * (x2 - x1);
    mHalfHeight = 0.5f * (y2 - y1);
    mScale = McFastMatrix::Identity();
    mScale._11 = x2 - x1;
    mScale._22 = y2 - y1;
    mTranslate = McFastMatrix::Identity();
    mTranslate._41 = x2 - 0.5f * (x2 - x1);
    mTranslate._42 = y2 - 0.5f * (y2 - y1);
    mTranslate._43 = depth;
}

void GcHudSprite::SetPosition(float x1, float y1, float x2, float y2)
{
    Place(x1, y1, x2, y2, kPlacedDepth);
}

void GcHudSprite::SetTransparency(MtULong value)
{
    mTransparentValue = float(double(value) * (1.0 / 255.0));
}

int GcHudSprite::Render(McRenderNode*)
{
    const McRenderer* renderer = McRendererDirector::sCurrentRenderer;
    // This stands before any state is set, so a call that only answers with the bucket leaves the
    // device as it was. Without a current renderer the sprite is drawn straight away.
    if ((mDoTransparency || mDoAlphaChannel) && renderer &&
        renderer->GetRenderPriority() != McRenderer::kTransparentPriority)
        return McRenderer::kTransparentPriority;

    McFastMatrix world;
    D3DMath_MatrixMultiply(world.mMatrix, mScale.mMatrix, mRotate.mMatrix);
    // Neither factor carries a translation, so adding the centre here moves the picture after it
    // is scaled and turned.
    world._41 += mTranslate._41;
    world._42 += mTranslate._42;
    world._43 += mTranslate._43;

    // Tint and fade both need the one texture factor, so the fade wins and a transparent sprite is
    // drawn untinted.
    const bool tinted = mDoColor && !mDoTransparency;
    McDxStates::SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    if (mDoAlphaChannel) {
        McDxStates::SetRenderState(D3DRS_ALPHAREF, MtULong(mTransparentValue));
        McDxStates::SetRenderState(D3DRS_ALPHAFUNC,
                                   mAlphaStyle == kNoBlend ? D3DCMP_GREATEREQUAL : D3DCMP_GREATER);
        if (!tinted)
            McDxStates::SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    }
    // The stage's alpha becomes the factor alone: the picture's own alpha is replaced and the
    // whole rectangle fades evenly.
    if (mDoTransparency) {
        McDxStates::SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
        McDxStates::SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
        McDxStates::SetRenderState(D3DRS_TEXTUREFACTOR, MrAlphaFactor(mTransparentValue));
    }
    if (tinted) {
        McDxStates::SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
        McDxStates::SetRenderState(D3DRS_TEXTUREFACTOR, GrColourFactor(mDiffuseColor));
    }
    if (!linear) {
        McDxStates::SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
        McDxStates::SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    }
    // Without a picture only the drawing is skipped; the states below are still put back.
    if (GrHasPicture(mTexture))
        mTexture->Draw(McGraphicsDriver::mpContext, &world, 1, 0.0f, 0);
    // ALPHAOP still selects argument 2, so pointing that at the texture brings back the picture's
    // own alpha in place of this sprite's factor.
    if (mDoTransparency)
        McDxStates::SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
    if (tinted) {
        McDxStates::RestoreTextureStageState(0, D3DTSS_COLORARG1);
        McDxStates::RestoreTextureStageState(0, D3DTSS_COLOROP);
        McDxStates::RestoreTextureStageState(0, D3DTSS_COLORARG2);
    }
    return McRenderer::kDone;
}
