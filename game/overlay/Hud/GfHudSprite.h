#pragma once
// A picture on the HUD stretched over a rectangle of screen pixels (origin top-left, y down):
// tinted, faded as a whole or cut out by its alpha channel, filtered linearly or by point.

#include "foundation/MfAutoRefPtr.h"
#include "render/MfDrawableMaterial.h"
#include "render/MfFastMatrix.h"
#include "render/MfSprite.h"
#include "script/osi/MfOSIClassName.h"

class GcHudSprite : public McSprite {
public:
    // (x1, y1) the top-left corner, (x2, y2) the bottom-right one; the picture is loaded at
    // once, through the block archives current now.
    GcHudSprite(float x1, float y1, float x2, float y2, const _McBaseString& textureName);

    // The depth stays -7499 whatever the Z depth holds.
    void SetPosition(float x1, float y1, float x2, float y2);
    void SetLinear(bool on) { linear = on; }
    // Stored only: the depth drawn is fixed when the rectangle is placed.
    void SetZDepth(float z) { mZDepth = z; }
    // value / 255, unclamped; the switches stay.
    void SetTransparency(MtULong value);

    // 100 while transparent or alpha-tested and outside the transparent bucket; else draws.
    int Render(McRenderNode* node) override;

    float mZDepth = 1.0f;
    bool linear = true;
    McFastMatrix mScale;
    McFastMatrix mTranslate;
    McFastMatrix mRotate;
    McAutoRefPtr<McDrawableMaterial> mTexture;

private:
    void Place(float x1, float y1, float x2, float y2, float depth);
};

OSI_SCRIPT_CLASS(GcHudSprite);
// Keeps the script class "GcHudSprite" in a static link.
void GrLinkHudSpriteScript();
