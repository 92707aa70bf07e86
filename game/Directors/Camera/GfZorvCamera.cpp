/*
 * Runs the game camera in several modes, which differ in what steers the view: in some the heading
 * and a pitch decide and the target follows from them, in the others the eye and target decide and
 * the heading follows. BuildViewMatrix settles this first, then makes the view and brings the
 * look-at vector, the frustum and the sound listener into line with it. Key callbacks collect held
 * keys as bits and can switch the follow camera to looking around. The script functions at the end
 * mostly read or write camera fields, marking the view or the projection where a rebuild is
 * needed.
 */
#include "Directors/Camera/GfZorvCamera.h"

#include "Area/Controls/GfKeyMapper.h"
#include "Area/GfGame.h"
#include "Area/GfTweak.h"
#include "Area/Save/GfSaver.h"
#include "Audio/Gf3DSound.h"
#include "Character/Ruk/GfRuk.h"
#include "foundation/MfSharedConstants.h"
#include "input/GfControllerProcess.h"
#include "input/MfCallbackAction.h"
#include "input/MfControlTrigger.h"
#include "input/MfInputDriver.h"
#include "input/MfTriggerManager.h"
#include "platform/d3d/MfD3DXMath.h"
#include "script/osi/MfOSIBinding.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTolerance = 0.00001f;
constexpr McIdentifier kFirstController{MrFourCC("cnt1")};
constexpr McIdentifier kHeadLookAction{MrFourCC("ZcRo")};

// The camera's actions with their bits and the Windows virtual-key codes of their keypad keys.
constexpr struct {
    McIdentifier action;
    MtULong bit;
    MtUInt16 key;
} kKeypad[] = {
    {McIdentifier(MrFourCC("ZcUp")), GcZorvCamera::kKeyUp, 0x68},
    {McIdentifier(MrFourCC("ZcDw")), GcZorvCamera::kKeyDown, 0x62},
    {McIdentifier(MrFourCC("ZcLt")), GcZorvCamera::kKeyLeft, 0x64},
    {McIdentifier(MrFourCC("ZcRt")), GcZorvCamera::kKeyRight, 0x66},
    {McIdentifier(MrFourCC("ZcCt")), GcZorvCamera::kKeyCentre, 0x65},
};

// Look height (before the 0.1 that every framing adds) and follow distance of each hero.
constexpr struct {
    McIdentifier hero;
    float height;
    float distance;
} kHeroFraming[] = {
    {McIdentifier(MrFourCC("uvno")), 2.91f, 7.0f}, {McIdentifier(MrFourCC("vyra")), 4.12f, 7.0f},
    {McIdentifier(MrFourCC("drav")), 3.75f, 7.0f}, {McIdentifier(MrFourCC("ysel")), 4.0f, 7.0f},
    {McIdentifier(MrFourCC("fenu")), 4.0f, 7.0f},  {McIdentifier(MrFourCC("vask")), 3.92f, 7.0f},
    {McIdentifier(MrFourCC("orva")), 8.0f, 14.0f}, {McIdentifier(MrFourCC("selt")), 8.0f, 14.0f},
};

// True for the modes where BuildViewMatrix derives the target from the heading. A new mode that
// steers by heading has to be added here, and its source of pitch chosen in both BuildViewMatrix
// and GetForwardY.
bool IsHeadingDriven(MtUInt8 mode)
{
    return mode == GcZorvCamera::kFixedMode || mode == GcZorvCamera::kHeadingMode ||
           mode == GcZorvCamera::kHeadingPitchMode || mode == GcZorvCamera::kManualMode;
}

McPoint3d AsPoint(const McVector& v)
{
    return {v.mX, v.mY, v.mZ};
}

// A finite view with a side axis; a look-at without a direction across the up vector has none.
bool IsView(const McMatrix& m)
{
    // One NaN or infinity let through would stay in the stored view and spread through its inverse
    // into every frustum corner.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(m[r][c]))
                return false;
    // The side axis is the first column, laid out as in GcLookatCamera::BuildViewMatrix.
    return m[0][0] != 0.0f || m[1][0] != 0.0f || m[2][0] != 0.0f;
}

} // namespace

GcZorvCamera::GcZorvCamera(McPoint3d eye, McPoint3d target, McPoint3d up, float fieldOfViewDegrees,
                           float aspectRatio, float nearDistance, float farDistance)
    : GcLookatCamera(eye, target, up, fieldOfViewDegrees, aspectRatio, nearDistance, farDistance),
      mHeading(mLookAtVector)
{
    // Up crossed with the reversed heading points to the camera's right: looking along (0, 0,
    // -6000) with up (0, 1, 0) gives (6000, 0, 0), which normalises to (1, 0, 0).
    MrCrossProduct(mUpVector, mHeading * -1.0f, mSide);
    mSide.Normalize(kTolerance);
    BindKeypad();
    if (GcKeyMapper* mapper = GcGame::GetKeyMapper())
        mapper->SetKeyOption(GcSaver::GetKeyOption());
    mRubberTurnRate = 0.0f;
}

GcZorvCamera::~GcZorvCamera()
{
    // Tweaks are unregistered by the address of the field, so this has to happen while the camera
    // still exists.
    GcTweak::Unregister(&mCameraPosition.mX);
    GcTweak::Unregister(&mCameraPosition.mY);
    GcTweak::Unregister(&mCameraPosition.mZ);
    GcTweak::Unregister(&mTargetHeight);
    McTriggerTree* tree = McTriggerManager::GetTriggerTree(kAllContexts, kDefaultContextProvider, false);
    if (!tree)
        return;
    // The triggers' actions hold a plain pointer to this camera, and a key press after its
    // destruction would call into freed memory. Matching by trigger pointer and not by action
    // identifier leaves alone the triggers that another camera made for the same keys.
    std::erase_if(tree->mElements, [this](const McTriggerTree::McElement& element) {
        McTrigger* trigger = element.first();
        return trigger &&
               std::any_of(mKeypadTriggers.begin(), mKeypadTriggers.end(),
                           [trigger](const McAutoRefPtr<McTrigger>& own) { return own == trigger; });
    });
}

// Without a driver for the first controller no key is bound and the camera works on without them;
// a missing element skips that one key.
void GcZorvCamera::BindKeypad()
{
    McInputDriver* driver = GrChooseDriver(kFirstController);
    if (!driver)
        return;
    for (const auto& key : kKeypad) {
        McInputElement* element = driver->GetElement(McIdentifier(key.key));
        if (!element)
            continue;
        // Both states are needed: the start sets the key's bit in KeyPressed and the end clears
        // it.
        auto* action =
            new McCallbackAction<GcZorvCamera>(key.action, kStart | kEnd, this, &GcZorvCamera::KeyPressed);
        McAutoRefPtr<McTrigger> trigger = new McControlTrigger(key.action, action, element);
        McTriggerManager::AddTrigger(trigger, kAllContexts, kDefaultContextProvider, false);
        // Kept so that the destructor can find its own triggers in the shared tree.
        mKeypadTriggers.push_back(trigger);
    }
}

// Turns a press or release into a bit of mKeyFlags. Every state other than kStart counts as a
// release.
void GcZorvCamera::KeyPressed(const McAction* action)
{
    const bool pressed = action->mState == kStart;
    MtULong bit = 0;
    if (action->mID == kHeadLookAction) {
        bit = kKeyHeadLook;
        // Looking around from the follow camera takes the hero's input until it hands back.
        if (pressed && mCameraAIMode == kFollowMode && GcGame::sRuk) {
            GcGame::sRuk->SetInputState(kNoInput);
            mCameraAIMode = kHeadLookMode;
            // Looking straight down has no yaw: it starts at 0.
            const float yaw = std::atan(mLookAtVector.mZ / mLookAtVector.mX);
            mHeadYawStart = mHeadYaw = std::isnan(yaw) ? 0.0f : yaw;
        }
    } else {
        // While the mouse steers, the keypad keys are ignored; the head-look action was dealt with
        // above and works with either.
        if (sCameraUseMouse)
            return;
        for (const auto& key : kKeypad)
            if (key.action == action->mID)
                bit = key.bit;
    }
    // An action found in no table leaves bit at 0, and then neither branch changes a flag.
    if (pressed)
        mKeyFlags |= bit;
    else
        mKeyFlags &= ~bit;
}

// Sets the framing for a hero: "uvno" gets a height of 2.91 + 0.1 = 3.01 and a distance of 7,
// "orva" 8.1 and 14. The distance of 7 set first also serves a hero that has no row.
void GcZorvCamera::NewRuk(McIdentifier hero)
{
    mFollowDistance = 7.0f;
    for (const auto& framing : kHeroFraming)
        if (framing.hero == hero) {
            mTargetHeight = framing.height;
            mFollowDistance = framing.distance;
        }
    mTargetHeight += 0.1f;
    mFollowHeight = mTargetHeight;
}

// The vertical part of the view direction for a level heading of length 1. The sum reduces to
// -tan(a), so a positive pitch looks down: at 30 degrees s is 0.5 and c about 0.866, which gives
// about -0.577. A pitch of a quarter turn has no finite result.
float GcZorvCamera::GetForwardY() const
{
    const bool pitched =
        mCameraAIMode == kFollowMode || mCameraAIMode == kHeadingPitchMode || mCameraAIMode == kManualMode;
    // The modes without a free pitch count it in whole steps of kRotateAngleRad.
    const float a = pitched ? mPitch : float(mPitchStep) * kRotateAngleRad;
    const float s = std::sin(a), c = std::cos(a);
    return -(s * (1.0f - c) / c + s);
}

// Unlocking ignores the pitch argument and keeps the current one. The view is not marked here, so
// a new pitch shows with the next view build.
void GcZorvCamera::LockPitch(bool lock, float pitch)
{
    mPitchLocked = lock;
    if (lock)
        mPitch = pitch;
}

void GcZorvCamera::SetMouseTurnLimit(bool on, float degreesPerSecond)
{
    mLimitTurnRate = on;
    mMaxTurnRate = degreesPerSecond;
}

void GcZorvCamera::BuildViewMatrix()
{
    const bool headingDriven = IsHeadingDriven(mCameraAIMode);
    // The target is put one heading ahead of the eye and so moves along with it. In the other
    // modes the heading copies the look-at vector, so that a later switch to a heading-driven mode
    // starts out in the direction last looked at.
    if (headingDriven)
        mTargetPosition = mCameraPosition + AsPoint(mHeading);
    else
        mHeading = mLookAtVector;

    const D3DXVECTOR3 eye{mCameraPosition.mX, mCameraPosition.mY, mCameraPosition.mZ};
    const D3DXVECTOR3 at{mTargetPosition.mX, mTargetPosition.mY, mTargetPosition.mZ};
    // World up is used here, whatever up vector the camera was constructed with.
    const D3DXVECTOR3 up{0.0f, 1.0f, 0.0f};
    D3DXMATRIX m;
    D3DXMatrixLookAtRH(&m, &eye, &at, &up);
    // Both matrix types keep the translation in the fourth row, so the cells are copied across
    // without transposing.
    McMatrix view(m._11, m._12, m._13, m._14, m._21, m._22, m._23, m._24, m._31, m._32, m._33, m._34, m._41,
                  m._42, m._43, m._44);
    // The pitch comes from the same source as in GetForwardY for these modes. The two choices have
    // to change together, or the picture and the look-at vector would disagree.
    if (mCameraAIMode == kHeadingPitchMode || mCameraAIMode == kManualMode)
        view.RotateX(mPitch);
    else if (headingDriven)
        view.RotateX(float(mPitchStep) * kRotateAngleRad);
    // A target on the eye, or straight above or below it, gives no view: the last one stays.
    if (IsView(view))
        mViewMatrix = view;
    // Gives the look-at vector the pitch that the heading lacks, leaving the heading itself as it
    // is. A heading of (0, 0, -1) pitched by 30 degrees becomes (0, -0.577, -1) and normalises to
    // about (0, -0.5, -0.866).
    if (mCameraAIMode == kHeadingMode || mCameraAIMode == kHeadingPitchMode || mCameraAIMode == kManualMode) {
        mLookAtVector = mHeading;
        mLookAtVector.mY = GetForwardY();
        mLookAtVector.Normalize(kTolerance);
    }
    // Has to follow the assignment of mViewMatrix, because it inverts that matrix.
    PlaceFrustum();
    Gc3DSound::SetListenerNeedsProcessing();
    mViewDirty = false;
}

// The script class "GcZorvCamera": 45 methods, each taking the camera as argument 0. Integers
// taken as modes or flags count by their low 8 bits.
namespace {

void SetCamPos(GcZorvCamera* camera, float x, float y, float z)
{
    camera->SetCameraPosition({x, y, z});
}
// In a heading-driven mode the next view build replaces this target with the eye plus the heading,
// so it steers the view in the other modes.
void SetTargPos(GcZorvCamera* camera, float x, float y, float z)
{
    camera->SetTargetPosition({x, y, z});
}
float GetCamX(GcZorvCamera* camera)
{
    return camera->mCameraPosition.mX;
}
float GetCamY(GcZorvCamera* camera)
{
    return camera->mCameraPosition.mY;
}
float GetCamZ(GcZorvCamera* camera)
{
    return camera->mCameraPosition.mZ;
}
float GetTargX(GcZorvCamera* camera)
{
    return camera->mTargetPosition.mX;
}
float GetTargY(GcZorvCamera* camera)
{
    return camera->mTargetPosition.mY;
}
float GetTargZ(GcZorvCamera* camera)
{
    return camera->mTargetPosition.mZ;
}
// The heading stays normalised in the camera.
float GetForwardX(GcZorvCamera* camera)
{
    return camera->mHeading.Normalize(0.00001f).mX;
}
// Comes from the pitch and not from the heading's own y. It goes with an x and z of length 1, so
// the three values together are a direction but not a unit vector unless the pitch is 0.
float GetForwardY(GcZorvCamera* camera)
{
    return camera->GetForwardY();
}
float GetForwardZ(GcZorvCamera* camera)
{
    return camera->mHeading.Normalize(0.00001f).mZ;
}
// Lasts until GcViewPort::SetBoxSize computes an aspect from a new size.
void SetAspectRatio(GcZorvCamera* camera, float ratio)
{
    camera->mAspect = ratio;
    camera->mProjectionDirty = true;
}
float GetAspectRatio(GcZorvCamera* camera)
{
    return camera->mAspect;
}
void SetCameraAIMode(GcZorvCamera* camera, MtULong mode)
{
    camera->SetCameraAIMode(MtUInt8(mode));
}
GcZorvCamera::CameraAIModes GetCameraAIMode(GcZorvCamera* camera)
{
    return GcZorvCamera::CameraAIModes(camera->GetCameraAIMode());
}
float GetZoomFactor(GcZorvCamera* camera)
{
    return camera->mZoomFactor;
}
void SetZoomFactor(GcZorvCamera* camera, float factor)
{
    camera->mZoomFactor = factor;
    camera->mViewDirty = true;
}
// Overrides the follow height and distance that NewRuk chose for the hero; the next NewRuk sets
// both again. The target height is not touched.
void InitCamera(GcZorvCamera* camera, float height, float spare, float distance)
{
    camera->mFollowHeight = height;
    camera->mFollowSpare = spare;
    camera->mFollowDistance = distance;
}
// Stands behind five script names, so that scripts calling them find a method although the camera
// does not react.
void DoNothing(GcZorvCamera*) {}
void SetPopbackTime(GcZorvCamera* camera, float seconds)
{
    camera->mPopbackTime = seconds;
}
void SetUsePopback(GcZorvCamera* camera, bool use)
{
    camera->mUsePopback = use;
}
void SetInvertMouse(GcZorvCamera* camera, bool invert)
{
    camera->mInvertMouse = invert;
}
// Stored negated, within [-1, 0].
void SetMouseSensitivity(GcZorvCamera* camera, float sensitivity)
{
    // For example 0.4 is stored as -0.4, 3 as -1, and -2 as 0.
    float stored = -sensitivity;
    if (stored < -1.0f)
        stored = -1.0f;
    else if (stored > 0.0f)
        stored = 0.0f;
    camera->mMouseSensitivity = stored;
}
// Returns the value after clamping, so setting 3 reads back as 1.
float GetMouseSensitivity(GcZorvCamera* camera)
{
    return -camera->mMouseSensitivity;
}
void Interpolate(GcZorvCamera* camera, float x1, float y1, float z1, float x2, float y2, float z2,
                 float duration)
{
    camera->Interpolate(x1, y1, z1, x2, y2, z2, duration);
}

// Registers the script methods when the static object below is constructed. Camera methods are
// registered directly where their signature serves the script as it is; the free functions above
// cover plain fields and calls that need their arguments converted or spread out.
const struct GcZorvCameraScriptClass {
    GcZorvCameraScriptClass()
    {
        McOSISystem& system = GetGlobalOSISystem();
        const char* const name = "GcZorvCamera";
        MrOSIRegisterMethod<&SetCamPos>(system, name, "SetCamPos");
        MrOSIRegisterMethod<&SetTargPos>(system, name, "SetTargPos");
        MrOSIRegisterMethod<&GetCamX>(system, name, "GetCamX");
        MrOSIRegisterMethod<&GetCamY>(system, name, "GetCamY");
        MrOSIRegisterMethod<&GetCamZ>(system, name, "GetCamZ");
        MrOSIRegisterMethod<&GetTargX>(system, name, "GetTargX");
        MrOSIRegisterMethod<&GetTargY>(system, name, "GetTargY");
        MrOSIRegisterMethod<&GetTargZ>(system, name, "GetTargZ");
        MrOSIRegisterMethod<&GetForwardX>(system, name, "GetForwardX");
        MrOSIRegisterMethod<&GetForwardY>(system, name, "GetForwardY");
        MrOSIRegisterMethod<&GetForwardZ>(system, name, "GetForwardZ");
        MrOSIRegisterMethod<&SetAspectRatio>(system, name, "SetAspectRatio");
        MrOSIRegisterMethod<&GetAspectRatio>(system, name, "GetAspectRatio");
        MrOSIRegisterMethod<&GcZorvCamera::AddPitch>(system, name, "AddPitch");
        MrOSIRegisterMethod<&GcZorvCamera::AddYaw>(system, name, "AddYaw");
        MrOSIRegisterMethod<&SetCameraAIMode>(system, name, "SetCameraAIMode");
        MrOSIRegisterMethod<&GetCameraAIMode>(system, name, "GetCameraAIMode");
        MrOSIRegisterMethod<&GetZoomFactor>(system, name, "GetZoomFactor");
        MrOSIRegisterMethod<&SetZoomFactor>(system, name, "SetZoomFactor");
        MrOSIRegisterMethod<&GcZorvCamera::ToggleManualCamera>(system, name, "ToggleManualCamera");
        MrOSIRegisterMethod<&GcZorvCamera::ToggleHeadCamera>(system, name, "ToggleHeadCamera");
        MrOSIRegisterMethod<&GcZorvCamera::ToggleWatchCamera>(system, name, "ToggleWatchCamera");
        MrOSIRegisterMethod<&InitCamera>(system, name, "InitCamera");
        MrOSIRegisterMethod<&GcZorvCamera::MoveForward>(system, name, "MoveForward");
        MrOSIRegisterMethod<&GcZorvCamera::MoveBackward>(system, name, "MoveBackward");
        MrOSIRegisterMethod<&GcZorvCamera::MoveRight>(system, name, "MoveRight");
        MrOSIRegisterMethod<&GcZorvCamera::MoveLeft>(system, name, "MoveLeft");
        MrOSIRegisterMethod<&GcZorvCamera::MoveUp>(system, name, "MoveUp");
        MrOSIRegisterMethod<&GcZorvCamera::MoveDown>(system, name, "MoveDown");
        for (const char* idle : {"PitchUp", "PitchDown", "YawRight", "YawLeft", "SetCamBehindCharacter"})
            MrOSIRegisterMethod<&DoNothing>(system, name, idle);
        MrOSIRegisterMethod<&GcZorvCamera::ShakeCamera>(system, name, "ShakeCamera");
        MrOSIRegisterMethod<&GcZorvCamera::SetTweakable>(system, name, "SetTweakable");
        MrOSIRegisterMethod<&Interpolate>(system, name, "Interpolate");
        MrOSIRegisterMethod<&GcZorvCamera::SetCameraSpline>(system, name, "SetCameraSpline");
        MrOSIRegisterMethod<&GcZorvCamera::SetTargetSpline>(system, name, "SetTargetSpline");
        MrOSIRegisterMethod<&SetPopbackTime>(system, name, "SetPopbackTime");
        MrOSIRegisterMethod<&SetUsePopback>(system, name, "SetUsePopback");
        MrOSIRegisterMethod<&SetInvertMouse>(system, name, "SetInvertMouse");
        MrOSIRegisterMethod<&SetMouseSensitivity>(system, name, "SetMouseSensitivity");
        MrOSIRegisterMethod<&GetMouseSensitivity>(system, name, "GetMouseSensitivity");
        MrOSIRegisterMethod<&GcZorvCamera::LockPitch>(system, name, "LockPitch");
    }
} theZorvCameraScriptClass;

} // namespace
