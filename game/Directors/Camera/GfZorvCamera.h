#pragma once
// The game camera: a look-at camera that each game view port makes for itself, carrying a
// behaviour mode and the state of every mode. Its view comes only from its eye and target (or,
// in the heading-driven modes, its eye and heading) with the world's up; its node places
// nothing.

#include "Directors/Camera/GfLookatCamera.h"
#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "input/MfTrigger.h"
#include "script/osi/MfOSIClassName.h"
#include "script/osi/extensions/MfMLOSISLKCubicSpline.h"

#include <vector>

class GcCharacter;
class GcRuk;
class McAction;

// The step of the most recent camera update of an unpaused game, in seconds; the manual
// camera's moves go on using it while the game is paused.
extern double gLastDeltaTime;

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

    // The conversation shot word: camera line, camera angle and camera target bits.
    static constexpr MtUInt16 kConvRight = 0x0001;
    static constexpr MtUInt16 kConvLeft = 0x0002;
    static constexpr MtUInt16 kConvSide = 0x0004;
    static constexpr MtUInt16 kConvHead = 0x0008;
    static constexpr MtUInt16 kConvShldr = 0x0010;
    static constexpr MtUInt16 kConvTop = 0x0020;
    static constexpr MtUInt16 kConvRuk = 0x0040;
    static constexpr MtUInt16 kConvChar = 0x0080;
    static constexpr MtUInt16 kConvBoth = 0x0100;

    // Bits of mKeyFlags, one per camera action.
    static constexpr MtULong kKeyUp = 0x01;
    static constexpr MtULong kKeyDown = 0x02;
    static constexpr MtULong kKeyLeft = 0x04;
    static constexpr MtULong kKeyRight = 0x08;
    static constexpr MtULong kKeyCentre = 0x10;
    static constexpr MtULong kKeyHeadLook = 0x20;

    // Speed of the manual camera's moves, in units per second.
    static constexpr float kMoveSpeed = 25.0f;
    // One pitch step of the fixed and heading modes, 5 degrees.
    static constexpr float kRotateAngleRad = 0.0872664600610733f;
    // The follow camera's pitch stays within plus or minus 0.45 pi.
    static constexpr float kFollowPitchLimit = 1.4137167f;
    // Pitch per unit of vertical mouse movement in the follow mode; a held camera key counts as
    // kLookKeyInput units a frame, on either axis.
    static constexpr float kPitchPerMouseUnit = 0.001f;
    static constexpr float kLookKeyInput = 40.0f;
    // Degrees the follow camera turns the hero per unit of horizontal look input, before the
    // sensitivity.
    static constexpr float kTurnPerLookUnit = 0.2f;
    // The turn handed to the vine the hero hangs on per unit of horizontal look input, before
    // the sensitivity.
    static constexpr float kVineTurnPerLookUnit = 0.05f;
    // How far the follow eye is kept below a water surface it would sit just above.
    static constexpr float kWaterClearance = 1.25f;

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
    // The vertical part of the forward direction: -tan of mPitch in modes 11 to 13, else of
    // the pitch steps.
    float GetForwardY() const;

    // Starts the rubber heading at the facing of the character that carries the hero (else the
    // hero), not yet turning; without a hero only the turning stops.
    void InitRubberCamera();
    // One frame of the rubber heading: its turn rate accelerates (doubly when fast) towards 0.4
    // of the way to wanted's heading and is damped near it. Returns the new horizontal unit
    // heading.
    McVector ProcessRubberCamera(const McVector& wanted, double dt, int fast);

    // Once per frame: under a pause only the manual mode runs; then the mode's branch and the
    // nearest selection. Always true.
    bool Process(double time, double step, McRenderNode* node) override;

    // Stores the mode; below 15 the new mode's entry action runs. Leaving the spline modes
    // drops the spline.
    void SetCameraAIMode(MtUInt8 mode);
    // The spline the eye (and, for the target form, the target) runs along, restarted now; the
    // mode stays.
    void SetCameraSpline(McMLOSISLKCubicSpline* spline, MtULong channel, float duration, bool forward,
                         bool lookAhead);
    void SetTargetSpline(McMLOSISLKCubicSpline* spline, MtULong cameraChannel, MtULong targetChannel,
                         float duration, bool forward, bool lookAhead);

    // Into the manual camera (only from a follow camera) and back; true unless it left mode 13.
    bool ToggleManualCamera();
    // There is no head camera: false.
    bool ToggleHeadCamera() { return false; }
    // From the manual camera into the watch camera (true) and from watch back (false).
    bool ToggleWatchCamera();
    // Turn the look-at vector only, by minus the degrees, about the world's x or y axis.
    void AddPitch(float degrees);
    void AddYaw(float degrees);
    // The manual camera's moves by kMoveSpeed times gLastDeltaTime; nothing in other modes.
    void MoveForward();
    void MoveBackward();
    void MoveRight();
    void MoveLeft();
    void MoveUp();
    void MoveDown();

    // Shakes by amount on each axis until duration seconds of real time have passed; refused
    // in mode 1.
    void ShakeCamera(float duration, float amount);
    // Glides eye and target to the given points over duration seconds of game time in mode 8,
    // then returns to the current mode and raises "OnEvent" 14.
    void Interpolate(McPoint3d endEye, McPoint3d endTarget, double duration);
    void Interpolate(float x1, float y1, float z1, float x2, float y2, float z2, float duration);
    // The framing of the conversation that mode 14 shows.
    void InitConversation(float heroHeight, float heroSide, float heroDistance, McIdentifier partner,
                          float partnerHeight, float partnerSide, float partnerDistance,
                          MtUInt16 conversationMode);
    // A conversation frame's shot word, rewritten to the clear side or to the view from above
    // when the side test finds the shot blocked.
    void SetConversationMode(MtUInt16 word);
    // Registers the eye's coordinates and the look height with the tweak service.
    void SetTweakable();

    MtUInt8 GetCameraAIMode() const { return mCameraAIMode; }
    McVector GetLookAtVector() const { return mLookAtVector; }
    void LockPitch(bool lock, float pitch);
    void SetMouseTurnLimit(bool on, float degreesPerSecond);
    void SetPitch(float radians) { mPitch = radians; }
    float GetPitch() const { return mPitch; }
    bool IsUnderWater() const { return mUnderWater; }
    void SetFollowDistance(float distance) { mFollowDistance = distance; }
    void SetConversationDistance(float distance) { mConversationDistance = distance; }

    McPoint3d mEyeHistory[10] = {};
    McPoint3d mTargetHistory[10] = {};
    MtUInt8 mHistoryIndex = 0;
    MtUInt8 mHistoryCount = 5;
    MtUInt16 mConversationMode = 0;
    McIdentifier mConversationPartner = kNoIdentifier;
    // The conversation engine's distance for a frame without its own.
    float mConversationDistance = 8.0f;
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
    // Stored by "InitCamera"; nothing reads it.
    float mFollowSpare = 2.0f;
    float mFollowDistance = 5.0f;
    bool mResetFollow = true;
    // A reset taken by the follow mode: its next frame places the camera at once.
    bool mRestartPending = false;
    bool mSplineForward = false;
    bool mSplineLookAhead = false;
    float mHeadYawStart = 0.0f;
    float mHeadYaw = 0.0f;
    bool mShaking = false;
    double mShakeEndTime = 0.0;
    float mShakeAmount = 0.0f;
    float mMaxTurnRate = 0.0f; // degrees per second
    bool mLimitTurnRate = false;
    MtULong mKeyFlags = 0;
    bool mUnderWater = false;
    McVector mRubberDirection;
    float mRubberTurnRate = 0.0f; // radians per second
    bool mShowMouseHint = true;
    double mMouseIdleTime = 0.0;
    McIdentifier mMouseHintSprite = kNoIdentifier;
    // Pitch of modes 1 and 6 in steps of kRotateAngleRad; nothing changes it.
    MtInt8 mPitchStep = 0;
    // Stored by scripts; nothing reads them.
    double mPopbackTime = 2.0;
    bool mUsePopback = true;

    // The directors' choice of the characters and objects of this frame and their draw orders,
    // made after the mode's branch and the lights' choice: around is the point to choose near,
    // eye the camera's eye for the sorting. Unset, nothing is chosen.
    inline static void (*sSelectNearest)(const McPoint3d& around, const McPoint3d& eye) = nullptr;

    // While true the mouse steers the camera and the keypad changes no bit; the control
    // presets set it.
    inline static bool sCameraUseMouse = false;

protected:
    // Rows (c, 0, s), (0, 1, 0), (-s, 0, c): the rotation about y by minus the angle.
    static McMatrix GetYRotation(float angle);
    // One shake step on the target or the eye: plus or minus mShakeAmount on each axis; ends
    // the shake once now reaches its end, after this step.
    void ShakeLookAt(const double& now, const McPoint3d& target);
    void ShakePosition(const double& now, const McPoint3d& eye);
    // Records the placement in the rings (more often for longer steps) and applies their
    // averages.
    void SmoothCamera(const McPoint3d& eye, const McPoint3d& target, const float& step);

    // In the heading-driven modes the target is put one unit along the heading and the view is
    // pitched; in the others the heading follows the look-at vector.
    void BuildViewMatrix() override;

    // The top shot's bearing from the partner to the hero, dx and dz their differences, from the
    // one-argument arc tangent put in its half-plane; with dx 0 it stays the principal value.
    static float TopShotBearing(float dx, float dz);

private:
    void BindKeypad();
    // The branches of Process.
    void ProcessManual();
    // The head look: the eye circles the hero's neck while the look-around key is held.
    void ProcessHeadLook(const McPoint3d& hero, double step);
    void ProcessSpline(double time);
    void ProcessInterpolation(double time);
    // False when hero or partner is missing: the frame then ends without a selection.
    bool ProcessConversation();
    // The hero's and the partner's points, raised by their conversation heights; false when
    // either is missing.
    bool ConversationPoints(McPoint3d* hero, McPoint3d* partner) const;
    // Whether a side view on this side, the other side or from above sees both speakers:
    // the verdict goes into mConversationSides (only in the conversation mode).
    void CheckConversationSides();
    bool CheckConversation(MtUInt8 attempt) const;
    // The hero's states that the follow mode reads once a frame.
    struct GtHeroStates {
        bool swimming = false;
        bool dolphinDiving = false;
        bool lifting = false;
        bool onVine = false;
        bool hanging = false;
        bool surfing = false;
        bool atSurface = false;
        bool pullingUp = false;
        bool noInput = false;
        bool levitating = false;
        bool bullRun = false;
        GcCharacter* holder = nullptr;
    };
    // What the obstacle probes found: whether any counted, and the distance from the follow
    // point at which they put the eye.
    struct GtProbeResult {
        bool counted = false;
        float pulledIn = 0.0f;
    };
    static GtHeroStates ReadHeroStates(const GcRuk& hero);
    // The third-person camera behind the hero, who stands at hero.
    void ProcessFollow(const McPoint3d& hero, double step);
    // The point on the hero that the follow camera frames and casts its rays from: the head
    // (raised by 1.5) while pulling up, swimming or on a vine, the neck while hanging, else
    // mTargetHeight above the hero.
    McPoint3d FollowAnchor(const GcRuk& hero, const GtHeroStates& states, const McPoint3d& at) const;
    // This frame's look input: the mouse's movement under the mouse preset, else the held
    // camera keys. The centre key alone levels the follow camera.
    struct GtLookInput {
        float horizontal = 0.0f;
        float vertical = 0.0f;
    };
    GtLookInput ReadLookInput();
    // Shows the mouse hint after ten seconds of follow camera without look input or use of an
    // editor's pointer; the first of either takes it away for good.
    void ShowMouseHint(const GtLookInput& input, double step);
    // While the hero hangs on a vine, the horizontal look input turns the vine in place of the
    // hero. True when it did.
    bool TurnVine(float horizontal);
    // The horizontal look input turns the hero, or the character carrying it, at most once a
    // frame; the camera behind it turns with it.
    void TurnHero(float horizontal, double step);
    // The follow pitch: level on a vine, tilted down at the water surface, else steered by
    // the vertical look input unless something holds it.
    void SteerFollowPitch(const GtHeroStates& states, float vertical, bool restart);
    // The unit direction the follow camera trails: the facing of the hero (or of the character
    // carrying it), or the rubber heading while the hero surfs or rides a bull run.
    McVector FollowDirection(const GtHeroStates& states, double step);
    // Where the eye stands for the look direction: on its arc around the hero, drawn in along
    // the level back direction when looking up, or raised along the view's up while swimming.
    McPoint3d PlaceFollowEye(const GtHeroStates& states, const McPoint3d& hero, const McPoint3d& anchor,
                             const McVector& back, const McVector& look, float yaw) const;
    // Keeps eye out of the band just above a water surface between it and the hero's head and
    // tracks whether the camera is under water.
    void KeepEyeOutOfWater(McPoint3d& eye, const McPoint3d& head);
    // Five rays from the follow point past the corners and the centre of the view: the nearest
    // obstacle draws the eye in towards the follow point.
    GtProbeResult ProbeObstacles(const McPoint3d& follow, McPoint3d& eye, float yaw) const;
    // An eye drawn in nearer than a unit makes the hero see-through; one that is not restores
    // a hero that was.
    static void FadeHero(GcRuk& hero, const GtProbeResult& probes);
    // Fills the eye's smoothing ring with eye, so that the smoothing starts afresh from it.
    void RestartEyeHistory(const McPoint3d& eye);
    void ShakeOffset(const double& now, McPoint3d& point);
    // Moves the manual camera's eye by kMoveSpeed * gLastDeltaTime along direction.
    void MoveAlong(const McVector& direction, float sign);
    void SelectNearest(const McPoint3d& around);

    std::vector<McAutoRefPtr<McTrigger>> mKeypadTriggers;
};

OSI_SCRIPT_CLASS(GcZorvCamera);
