#include "overlay/Hud/GfSprite.h"

#include "overlay/Hud/GfHudQuad.h"
#include "render/MfDxStates.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

GcSprite::GcSprite(float width, float height, float x, float y, float z, const _McBaseString& textureName)
    : McSprite(textureName, width, height), mCentre(x, y, z),
      mTexture(McDrawableTexture::Create(textureName.c_str()))
{
}

void GcSprite::SetMiddle(float x, float y, float z)
{
    mMiddle = McPoint3d(x, y, z);
}

void GcSprite::Pitch(float degrees)
{
    mPitch += degrees * 0.017453292f;
}

void GcSprite::SetPosition(float width, float height, float x, float y, float z)
{
    mHalfWidth = width * 0.5f;
    mHalfHeight = height * 0.5f;
    mCentre = McPoint3d(x, y, z);
}

int GcSprite::Render(McRenderNode* node)
{
    McRenderer* renderer = McRendererDirector::sCurrentRenderer;
    if (!renderer)
        return McRenderer::kDone;
    if (renderer->GetRenderPriority() != McRenderer::kTransparentPriority)
        return McRenderer::kTransparentPriority;
    McMatrix model = kIdentityMatrix;
    if (!mFaceCamera)
        model.RotateX(mPitch);
    else if (!GetModelMatrix(*node, model))
        return McRenderer::kDone;
    model[3][0] += mCentre.mX;
    model[3][1] += mCentre.mY;
    model[3][2] += mCentre.mZ;
    // With its alpha channel the sprite's clear texels leave the depth alone, so the sprites
    // behind show through them.
    if (mDoAlphaChannel) {
        McDxStates::SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
        McDxStates::SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
        McDxStates::SetRenderState(D3DRS_ALPHAREF, 1);
    }
    MrDrawQuad(model, -mHalfWidth, mHalfHeight, mHalfWidth, -mHalfHeight, 0.0f, mTexture,
               mDoColor ? mDiffuseColor : kWhiteRGBAFloats);
    if (mDoAlphaChannel)
        McDxStates::SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    return McRenderer::kDone;
}
