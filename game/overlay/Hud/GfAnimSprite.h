#pragma once
// A flip-book of numbered pictures (the prefix followed by the frame number in four digits),
// built once as one sprite per frame: world sprites standing in the scene, or HUD sprites over
// a rectangle of the screen. Every Render steps the count by the tuned steps of its frame and
// lets the current frame draw; it loops, or plays once and stops (and may then take itself out
// of the no-light director).

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfTunedSteps.h"
#include "overlay/Hud/GfHudSprite.h"
#include "overlay/Hud/GfSprite.h"
#include "render/MfRenderObject.h"

#include "foundation/MfFixedString.h"
#include "script/osi/MfOSIClassName.h"
#include <vector>

class GcAnimSprite : public McRenderObject {
public:
    MR_DECLARE_TYPE_INFO(GcAnimSprite)

    // No frames: stopped, so Render never reaches a frame.
    GcAnimSprite();
    // The world form. The label is for the reader of the creating code only. A sprite that
    // does not loop is built stopped, until Play. A random start needs two frames or more.
    GcAnimSprite(const char* label, float width, float height, MtInt16 frames, MtInt16 rate, float x, float y,
                 float z, const _McBaseString& prefix, bool randomStart, bool bounce, float yStep, bool loop);
    // The HUD form, over the rectangle from (x, y) to (x + width, y + height); it loops.
    GcAnimSprite(float width, float height, MtInt16 frames, MtInt16 rate, float x, float y, float z,
                 const _McBaseString& prefix);

    // Steps (while the game runs, or in a pause when the pause is ignored, but never while the
    // window is in the background) and draws the current frame.
    // The frame's answer is handed on; -1 when stopped or when a single play ends here.
    int Render(McRenderNode* node) override;

    // Restarts a single play, at frame 0 or at a random frame of the first half; a looping
    // sprite is left alone.
    void Play(bool random);
    // Onto ground found from 2.5 above the position it was built at down to that position,
    // 1.5 above the hit; nothing hit, nothing moves.
    void Drop();
    // Back to the position it was built at.
    void Float();
    void SetPosition(const McPoint3d& position);
    void SetPosition(float x, float y, float z) { SetPosition(McPoint3d(x, y, z)); }
    void SetDimensions(float width, float height);
    void SetColor(float red, float green, float blue, float alpha);
    // The world frames only: 255 switches their transparency off, below it on at value / 255.
    void SetTransparency(MtUInt8 value);
    void Pitch(float degrees);
    void Yaw(float degrees);
    void FaceCamera(bool on);

    MtInt16 mFrames = 0;
    MtInt16 mCurFrame = 0;
    MtInt16 mRate = 1;
    MtInt16 mRateCount = 0;
    std::vector<McAutoRefPtr<GcSprite>> mSprites;
    std::vector<McAutoRefPtr<GcHudSprite>> mHudSprites;
    float mWidth = 0.0f;
    float mHeight = 0.0f;
    float mYStep = 0.0f;
    McPoint3d mPos;
    McPoint3d mOrigPos;
    bool mBounce = false;
    bool mLoop = false;
    bool mPlaying = false;
    bool mFloat = false;
    bool mIgnorePause = false;
    bool mSelfDestruct = false;
    McIdentifier mID = kNoIdentifier;
    // The part of a tuned step the frames drawn so far have left over.
    McTunedSteps mTunedSteps;

private:
    // False, with one release-log line, for a sprite that could never step.
    bool CheckCounts(const _McBaseString& prefix) const;
    void SetBounds();
};

OSI_SCRIPT_CLASS(GcAnimSprite);
// Keeps the script class "GcAnimSprite" in a static link.
void GrLinkAnimSpriteScript();

// The texture name of frame i: the prefix and i in four digits, cut to 63 characters; past
// 9999 the name of frame 9999.
McFixedStringTemplate<64> GrFrameName(const _McBaseString& prefix, int frame);
