#pragma once
// A looping animated picture standing in the world, turned toward the camera or standing at
// its own turn: frame i is the texture named by the art prefix followed by i in four digits. This form plays
// from the first frame; its tint, its size and its place are those given.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfPoint3d.h"
#include "render/MfDrawableTexture.h"
#include "render/MfSprite.h"

#include <vector>

class GcAnimSprite : public McSprite {
public:
    GcAnimSprite(const char* name, float width, float height, MtUInt16 frames, MtUInt16 passesPerFrame,
                 float x, float y, float z, const char* artPrefix, bool randomStart, bool bobbing,
                 float bobStep, bool looping);

    // Casts a ray from 2.5 units above the position down to it; on a hit the sprite stands 1.5
    // units above the hit point, otherwise it stays.
    void Drop();

    // Whether the frames turn toward the camera; frames that do not stand turned by their yaw.
    void FaceCamera(bool on) { mFaceCamera = on; }
    // Turns the frames further about the vertical axis.
    void Yaw(float degrees);
    // 255 draws the frames opaque; lower values blend them by value / 255.
    void SetTransparency(MtUInt8 value);

    // Advances the frame every passes-per-frame renders; waits for the transparent bucket.
    int Render(McRenderNode* node) override;

    McFixedStringTemplate<255> mName;
    McPoint3d mPosition;
    MtUInt16 mFrames;
    MtUInt16 mPassesPerFrame;
    McFixedStringTemplate<255> mArtPrefix;
    bool mLooping;
    MtUInt16 mFrame = 0;
    MtUInt16 mPass = 0;
    bool mFaceCamera = true;
    McMatrix mRotations = kIdentityMatrix;

private:
    std::vector<McAutoRefPtr<McDrawableTexture>> mTextures;
};
