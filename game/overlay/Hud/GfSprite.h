#pragma once
// A textured square standing in the world, placed and sized by its owner: turned toward the
// camera (the area's lens flare), or lying at a fixed pitch (a character's ground shadow).

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfBaseString.h"
#include "foundation/MfPoint3d.h"
#include "render/MfDrawableTexture.h"
#include "render/MfSprite.h"

class GcSprite : public McSprite {
public:
    // width by height, centred at (x, y, z), with the named texture.
    GcSprite(float width, float height, float x, float y, float z, const _McBaseString& textureName);

    // The point about which a tile's offset would turn; stored only.
    void SetMiddle(float x, float y, float z);
    void EnableAlphaChannel(bool on) { mDoAlphaChannel = on; }
    // Whether the square turns toward the camera; one that does not stands in the x-y plane,
    // turned about its x axis by its pitch.
    void FaceCamera(bool on) { mFaceCamera = on; }
    // Adds to the pitch, in degrees.
    void Pitch(float degrees);
    // The size becomes width by height and the centre (x, y, z).
    void SetPosition(float width, float height, float x, float y, float z);

    // Waits for the transparent bucket, then draws the square about its centre; with the alpha
    // channel on, texels of no alpha are not drawn at all.
    int Render(McRenderNode* node) override;

    McPoint3d mCentre;
    McPoint3d mMiddle;
    McAutoRefPtr<McDrawableTexture> mTexture;
    bool mFaceCamera = true;
    float mPitch = 0.0f;
};
