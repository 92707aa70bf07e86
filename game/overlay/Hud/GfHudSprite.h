#pragma once
// A picture on the HUD over a rectangle of screen pixels, drawn from its texture.

#include "foundation/MfAutoRefPtr.h"
#include "render/MfDrawableTexture.h"
#include "render/MfSprite.h"

class GcHudSprite : public McSprite {
public:
    // The texture is loaded at once, through the block archives current now.
    GcHudSprite(float left, float top, float right, float bottom, const _McBaseString& texture);

    void SetZDepth(float z) { mZ = z; }
    // Draws the rectangle with the texture under the HUD camera; with its alpha channel it is
    // drawn in the transparent bucket.
    int Render(McRenderNode* node) override;

    float mLeft;
    float mTop;
    float mRight;
    float mBottom;
    float mZ = 0.0f;

private:
    McAutoRefPtr<McDrawableTexture> mTexture;
};
