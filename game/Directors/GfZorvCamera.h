#pragma once
// The game camera: a look-at camera that each game view port makes for itself, carrying a
// behaviour mode and the state of every mode. Its view comes only from its eye and target (or,
// in the heading-driven modes, its eye and heading) with the world's up; its node places
// nothing.

#include "Directors/GfLookatCamera.h"
#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "input/MfTrigger.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/extensions/MfMLOSISLKCubicSpline.h"

#include <vector>

class McAction;

// One key of an interpolated move.
struct GtCameraKey {
    McPoint3d point;
    double time = 0.0;
};

class GcZorvCamera : public GcLookatCamera {
public:
    // The behaviour mode, 0 to 14; larger values can be stored and start nothing.
    enum CameraAIModes : MtUInt8 {
        kHoldMode = 0,
        kFixedMode = 1,
        kSplineMode = 2,
        kSplineLookMode = 3,
        kHeadLookMode = 4,
        kPlacedMode = 5,
        kHeadingMode = 6,
        kWatchMode = 7,
        kInterpolateMode = 8,
        kScriptMode = 9,
        kHoldStillMode = 10,
        kFollowMode = 11,
        kHeadingPitchMode = 12,
        kManualMode = 13,
        kConversationMode = 14,
    };

    // Bits of mKeyFlags, one per camera action.
    static constexpr MtULong kKeyUp = 0x01;
    static constexpr MtULong kKeyDown = 0x02;
    static constexpr MtULong kKeyLeft = 0x04;
    static constexpr MtULong kKeyRight = 0x08;
    static constexpr MtULong kKeyCentre = 0x10;
    static constexpr MtULong kKeyHeadLook = 0x20;

    // Speed of the manual camera's moves, in units per second.
    static constexpr float kMoveSpeed = 25.0f;

    // Binds the numeric keypad's 8, 2, 4, 6 and 5 of the first controller (skipped without
    // that driver or key) and applies the stored control preset.
    GcZorvCamera(McPoint3d eye, McPoint3d target, McPoint3d up, float fieldOfViewDegrees, float aspectRatio,
                 float nearDistance, float farDistance);
    // Withdraws the keypad triggers, so that no action calls back into a dead camera.
    ~GcZorvCamera() override;

    // Sets or clears the action's bit; the keypad's bits only while the mouse does not steer.
    void KeyPressed(const McAction* action);
    // Frames the camera for the hero: follow distance and look height.
    void NewRuk(McIdentifier hero);
    // The vertical part of the forward direction, -tan of the pitch in modes 11 to 13, else 0.
    float GetForwardY() const;

    MtUInt8 GetCameraAIMode() const { return mCameraAIMode; }
    McVector GetLookAtVector() const { return mLookAtVector; }
    void LockPitch(bool lock, float pitch);
    void SetMouseTurnLimit(bool on, float degreesPerSecond);
    void SetPitch(float radians) { mPitch = radians; }
    float GetPitch() const { return mPitch; }
    bool IsUnderWater() const { return mUnderWater; }
    void SetFollowDistance(float distance) { mFollowDistance = distance; }
    void SetConversationDistance(float distance) { mConversationDistance = distance; }

    McPoint3d mEyeHistory[10];
    McPoint3d mTargetHistory[10];
    MtUInt8 mHistoryIndex = 0;
    MtUInt8 mHistoryCount = 5;
    MtUInt16 mConversationMode = 0;
    McIdentifier mConversationPartner = kNoIdentifier;
    float mConversationDistance = 0.0f;
    float mConvHeroHeight = 0.0f;
    float mConvPartnerHeight = 0.0f;
    float mConvHeroSide = 0.0f;
    float mConvHeroDistance = 0.0f;
    float mConvPartnerSide = 0.0f;
    float mConvPartnerDistance = 0.0f;
    MtUInt16 mConversationSides = 0;
    float mPitch = 0.0f; // radians
    // The sensitivity negated, within [-1, 0].
    float mMouseSensitivity = -0.5f;
    bool mInvertMouse = false;
    // The mode the manual and watch cameras return to.
    MtUInt8 mReturnMode = kPlacedMode;
    bool mPitchLocked = false;
    GtCameraKey mCameraStartKey;
    // Its time holds the move's duration.
    GtCameraKey mCameraEndKey;
    GtCameraKey mTargetStartKey;
    GtCameraKey mTargetEndKey;
    McVector mCameraTravel;
    McVector mTargetTravel;
    MtUInt8 mInterpolateReturnMode = kHoldMode;
    MtUInt8 mCameraAIMode = kHoldMode;
    McAutoRefPtr<McMLOSISLKCubicSpline> mSpline;
    double mSplineDuration = 0.0;
    double mSplineStartTime = 0.0;
    MtULong mCameraChannel = 0;
    MtULong mTargetChannel = 0;
    float mTargetHeight = 10.0f;
    McVector mHeading;
    McVector mSide;
    McMatrix mPitchMatrix = kIdentityMatrix;
    float mFollowHeight = 10.5f;
    float mFollowDistance = 5.0f;
    bool mResetFollow = true;
    bool mSplineForward = false;
    bool mSplineLookAhead = false;
    float mHeadYawStart = 0.0f;
    float mHeadYaw = 0.0f;
    bool mShaking = false;
    double mShakeEndTime = 0.0;
    float mShakeAmount = 0.0f;
    float mMaxMouseTurnRate = 0.0f; // degrees per second
    bool mLimitMouseTurn = false;
    MtULong mKeyFlags = 0;
    bool mUnderWater = false;
    McVector mRubberDirection;
    float mRubberTurnRate = 0.0f; // radians per second
    bool mShowMouseHint = true;
    double mMouseIdleTime = 0.0;
    McIdentifier mMouseHintSprite = kNoIdentifier;

    // While true the mouse steers the camera and the keypad changes no bit; the control
    // presets set it.
    inline static bool sCameraUseMouse = false;

protected:
    // In the heading-driven modes the target is put one unit along the heading and the view is
    // pitched; in the others the heading follows the look-at vector.
    void BuildViewMatrix() override;

private:
    void BindKeypad();

    std::vector<McAutoRefPtr<McTrigger>> mKeypadTriggers;
};

OSI_SCRIPT_CLASS(GcZorvCamera);
