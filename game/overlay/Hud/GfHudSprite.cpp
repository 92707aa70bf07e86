#include "overlay/Hud/GfHudSprite.h"

#include "overlay/Hud/GfHudQuad.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

GcHudSprite::GcHudSprite(float left, float top, float right, float bottom, const _McBaseString& texture)
    : McSprite(texture, right - left, bottom - top), mLeft(left), mTop(top), mRight(right), mBottom(bottom)
{
    mStyle = k2D;
    mTexture = McDrawableTexture::Create(mTextureName.c_str());
}

int GcHudSprite::Render(McRenderNode*)
{
    // With its alpha channel it waits for the transparent bucket, over what is drawn at once.
    McRenderer* renderer = McRendererDirector::sCurrentRenderer;
    if (mDoAlphaChannel && renderer && renderer->GetRenderPriority() != McRenderer::kTransparentPriority)
        return McRenderer::kTransparentPriority;
    MrDrawHudQuad(mLeft, mTop, mRight, mBottom, mZ, mTexture, kWhiteRGBAFloats);
    return McRenderer::kDone;
}
