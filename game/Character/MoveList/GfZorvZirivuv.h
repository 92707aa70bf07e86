#pragma once
// Plays the skeletal animations of one animated thing (a character, a moveable object, a vine):
// owns its animations, loaded by identifier from ".bkd" files below a path prefix, knows the
// current one, its time, the time before the last step, a playing flag and a done flag, and
// once per frame writes the current pose into the caller's bone matrices. It never loops and
// never chooses the next animation: callers watch mDone and switch. It also keeps the list of
// animations its callers have disabled, and maps times to frame numbers for scripts.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfIdentifierMap.h"
#include "foundation/MfReferenceCountable.h"
#include "render/MfFastMatrix.h"
#include "render/ZorvAnimation/MfBKDAnimation.h"
#include "script/osi/MfOSIClassName.h"

#include <vector>

class GcZorvZirivuv : public MxReferenceCountable {
public:
    // The primary screen's frame rate; start-up sets it and nothing changes it later.
    static constexpr MtLong kScreenFrameRate = 120;

    // A null prefix gives an empty one; more than 64 characters raise kOutOfRange.
    explicit GcZorvZirivuv(const char* pathPrefix);
    ~GcZorvZirivuv() override;

    // Gives the animation the next load number and loads "<prefix><id>.bkd". A missing file
    // gives an empty animation (length 0, identity pose), noted in the release log. A number
    // or an identifier already present keeps its earlier entry. The object is not read.
    void LoadAnimation(McIdentifier object, McIdentifier animation);

    // Disabling lists an identifier once; enabling removes it. Always 0.
    MtLong EnableAnimation(McIdentifier animation, bool enable);
    bool IsAnimationEnabled(McIdentifier animation) const;

    // Makes a loaded animation current at time 0; the flags stay. An identifier that was never
    // loaded changes nothing.
    void ActivateAnimation(McIdentifier animation);
    // Makes a loaded animation current at the time the player stands at; false, changing
    // nothing, for an identifier that was never loaded.
    bool SetCurrentAnimation(McIdentifier animation);
    // ActivateAnimation, then Play when the player was playing or restart is set. The blend flag
    // has no effect.
    void SwitchAnimation(McIdentifier animation, bool blend, bool restart);

    // Past the end: done, playing unchanged; otherwise playing and not done. Without a current
    // animation nothing changes.
    void Play();
    void Stop();
    void Pause() { mPlaying = false; }
    void Repeat(MtULong) {}
    bool IsPlaying() const { return mPlaying; }
    // Both times; a non-finite time is ignored.
    void StartAtTime(double seconds);
    void StartAtFrame(MtULong frame);
    float GetTime() const { return mCurrentAnimTime; }
    float GetPrevTime() const { return mPreviousAnimTime; }
    // Truncated toward zero; a negative time gives 0.
    MtULong GetFrame() const;
    // Rates that give no positive whole frame rate are ignored, keeping the frame numbers
    // finite.
    void SetFPS(MtLong fps);
    // Frames per second = screen rate x rate (not compounding); playback speed is unchanged.
    void SetRate(float rate);
    float GetDuration() const;
    MtLong GetNumFrames() const;
    // The identifier loaded under the number; an unknown number is entered with the none
    // identifier and counts from then on.
    McIdentifier GetAnimIDFromNumber(MtULong number);
    MtULong GetNumAnims() const { return mAnimTable.size(); }

    // Writes count matrices of the current animation's pose and advances the time by step
    // (times mAnimationScalar). Outside a cut-scene the pose is that before the step; while the
    // game camera is in its script mode (a cut-scene) it is the pose after the step and the
    // scalar is not applied. The time clamps at the length, raising mDone. Without a current
    // animation it writes identity matrices and keeps the time.
    void PlayBackAnimation(McFastMatrix* matrices, MtULong count, float step);

    McFixedStringTemplate<64> mFilePath;
    std::vector<McIdentifier> mDisabledAnimations;
    float mFrameSpeed;
    // Written by the character's script methods and area loading.
    float mAnimationScalar = 1.0f;
    MtLong mFPS = kScreenFrameRate;
    McIdentifierMap<McIdentifier> mAnimTable;
    float mCurrentAnimTime = 0.0f;
    float mPreviousAnimTime = 0.0f;
    bool mPlaying = false;
    McIdentifierMap<McAutoRefPtr<McBKDAnimation>> mBKDAnimations;
    McAutoRefPtr<McBKDAnimation> mCurrentAnimation;
    bool mDone = true;

private:
    float Length() const;
    void Clamp();
};

OSI_SCRIPT_CLASS(GcZorvZirivuv);
