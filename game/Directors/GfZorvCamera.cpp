/*
 * Sets up the game camera, turns its input actions into held-key bits and builds its view matrix.
 * The constructor binds keypad triggers that call KeyPressed, which keeps mKeyFlags current, and
 * the destructor withdraws those same triggers. The behaviour mode decides in BuildViewMatrix
 * whether the heading places the target or merely follows the look-at vector, and whether the
 * pitch turns the view. GetForwardY turns that pitch into the vertical part of the look-at vector.
 */
#include "Directors/GfZorvCamera.h"

#include "Area/GfGame.h"
#include "Area/GfKeyMapper.h"
#include "Area/GfSaver.h"
#include "Audio/Gf3DSound.h"
#include "foundation/MfSharedConstants.h"
#include "input/GfControllerProcess.h"
#include "input/MfCallbackAction.h"
#include "input/MfControlTrigger.h"
#include "input/MfInputDriver.h"
#include "input/MfTriggerManager.h"
#include "platform/d3d/MfD3DXMath.h"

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

bool IsHeadingDriven(MtUInt8 mode)
{
    return mode == GcZorvCamera::kFixedMode || mode == GcZorvCamera::kHeadingMode ||
           mode == GcZorvCamera::kHeadingPitchMode || mode == GcZorvCamera::kManualMode;
}

McPoint3d AsPoint(const McVector& v)
{
    return {v.mX, v.mY, v.mZ};
}

} // namespace

GcZorvCamera::GcZorvCamera(McPoint3d eye, McPoint3d target, McPoint3d up, float fieldOfViewDegrees,
                           float aspectRatio, float nearDistance, float farDistance)
    : GcLookatCamera(eye, target, up, fieldOfViewDegrees, aspectRatio, nearDistance, farDistance),
      mHeading(mLookAtVector)
{
    // The side vector is perpendicular to the up vector and the heading, so it depends on the
    // heading copied from the look-at vector in the initialiser list.
    MrCrossProduct(mUpVector, mHeading * -1.0f, mSide);
    mSide.Normalize(kTolerance);
    BindKeypad();
    if (GcKeyMapper* mapper = GcGame::GetKeyMapper())
        mapper->SetKeyOption(GcSaver::GetKeyOption());
    mRubberTurnRate = 0.0f;
}

GcZorvCamera::~GcZorvCamera()
{
    // The context and provider must be the ones BindKeypad adds to, or the triggers would not be
    // found here.
    McTriggerTree* tree = McTriggerManager::GetTriggerTree(kAllContexts, kDefaultContextProvider, false);
    if (!tree)
        return;
    // Triggers are matched by pointer against this camera's own list, so another owner's trigger
    // for the same action stays in the tree.
    std::erase_if(tree->mElements, [this](const McTriggerTree::McElement& element) {
        McTrigger* trigger = element.first();
        return trigger &&
               std::any_of(mKeypadTriggers.begin(), mKeypadTriggers.end(),
                           [trigger](const McAutoRefPtr<McTrigger>& own) { return own == trigger; });
    });
}

void GcZorvCamera::BindKeypad()
{
    McInputDriver* driver = GrChooseDriver(kFirstController);
    if (!driver)
        return;
    for (const auto& key : kKeypad) {
        // The driver looks up a key by an identifier made from its virtual-key code, so 0x68 asks
        // for keypad 8. A key it lacks is passed over and the others are still bound.
        McInputElement* element = driver->GetElement(McIdentifier(key.key));
        if (!element)
            continue;
        // Both the start and the end are requested because KeyPressed sets the bit on one and
        // clears it on the other; without the end a key would seem held for good.
        auto* action =
            new McCallbackAction<GcZorvCamera>(key.action, kStart | kEnd, this, &GcZorvCamera::KeyPressed);
        McAutoRefPtr<McTrigger> trigger = new McControlTrigger(key.action, action, element);
        McTriggerManager::AddTrigger(trigger, kAllContexts, kDefaultContextProvider, false);
        // Kept so that the destructor can recognise the triggers it has to withdraw.
        mKeypadTriggers.push_back(trigger);
    }
}

void GcZorvCamera::KeyPressed(const McAction* action)
{
    const bool pressed = action->mState == kStart;
    // Stays 0 for an action that is not in the table, and then neither branch at the end changes a
    // flag.
    MtULong bit = 0;
    // Head look is tested ahead of the mouse check, so it works whether or not the mouse steers.
    if (action->mID == kHeadLookAction) {
        bit = kKeyHeadLook;
    } else {
        if (sCameraUseMouse)
            return;
        for (const auto& key : kKeypad)
            if (key.action == action->mID)
                bit = key.bit;
    }
    if (pressed)
        mKeyFlags |= bit;
    else
        mKeyFlags &= ~bit;
}

void GcZorvCamera::NewRuk(McIdentifier hero)
{
    // The follow distance of a hero that has no entry in the table.
    mFollowDistance = 7.0f;
    for (const auto& framing : kHeroFraming)
        if (framing.hero == hero) {
            mTargetHeight = framing.height;
            mFollowDistance = framing.distance;
        }
    // 'uvno' ends with a look height of 2.91 + 0.1 = 3.01 at distance 7, 'orva' with 8.1 at
    // distance 14.
    mTargetHeight += 0.1f;
    mFollowHeight = mTargetHeight;
}

float GcZorvCamera::GetForwardY() const
{
    const bool pitched =
        mCameraAIMode == kFollowMode || mCameraAIMode == kHeadingPitchMode || mCameraAIMode == kManualMode;
    const float a = pitched ? mPitch : 0.0f;
    const float s = std::sin(a), c = std::cos(a);
    // The sum reduces to -sin/cos. For a pitch of 0.5 it is -(0.067 + 0.479) = -0.546, which is
    // -tan 0.5, so a positive pitch looks down. The pitch must stay short of a quarter turn, where
    // the cosine reaches 0.
    return -(s * (1.0f - c) / c + s);
}

void GcZorvCamera::LockPitch(bool lock, float pitch)
{
    mPitchLocked = lock;
    // Unlocking ignores the argument and leaves the pitch where it was.
    if (lock)
        mPitch = pitch;
}

void GcZorvCamera::SetMouseTurnLimit(bool on, float degreesPerSecond)
{
    mLimitMouseTurn = on;
    mMaxMouseTurnRate = degreesPerSecond;
}

void GcZorvCamera::BuildViewMatrix()
{
    const bool headingDriven = IsHeadingDriven(mCameraAIMode);
    // In the other modes the heading is refreshed from the look-at vector, so a later change to a
    // heading-driven mode starts from the direction the camera already faces.
    if (headingDriven)
        mTargetPosition = mCameraPosition + AsPoint(mHeading);
    else
        mHeading = mLookAtVector;

    const D3DXVECTOR3 eye{mCameraPosition.mX, mCameraPosition.mY, mCameraPosition.mZ};
    const D3DXVECTOR3 at{mTargetPosition.mX, mTargetPosition.mY, mTargetPosition.mZ};
    // The world's up is used in place of mUpVector, so a tilted up vector does not roll the view.
    const D3DXVECTOR3 up{0.0f, 1.0f, 0.0f};
    D3DXMATRIX m;
    D3DXMatrixLookAtRH(&m, &eye, &at, &up);
    mViewMatrix = McMatrix(m._11, m._12, m._13, m._14, m._21, m._22, m._23, m._24, m._31, m._32, m._33, m._34,
                           m._41, m._42, m._43, m._44);

    // The fixed and heading modes never pitch: nothing gives them a pitch step.
    const bool pitched = mCameraAIMode == kHeadingPitchMode || mCameraAIMode == kManualMode;
    if (pitched)
        mViewMatrix.RotateX(mPitch);
    if (mCameraAIMode == kHeadingMode || pitched) {
        mLookAtVector = mHeading;
        // Relies on a level heading of length one: (0, 0, -1) with pitch 0.5 becomes (0, -0.546,
        // -1) and, normalised, (0, -0.479, -0.878). In the heading mode the value is 0, which
        // levels the vector.
        mLookAtVector.mY = GetForwardY();
        mLookAtVector.Normalize(kTolerance);
    }
    // Comes after the matrix and the look-at vector are final, so that the frustum and the sound
    // listener are not brought up to date from the previous view.
    PlaceFrustum();
    Gc3DSound::SetListenerNeedsProcessing();
    mViewDirty = false;
}
