// The game camera's frame update: the pause rule, the branch of each mode that this camera
// places itself, and the nearest selection that ends every update.

#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfGame.h"
#include "Character/GfScriptEvents.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "foundation/MfTimer.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <cmath>

// Runs one camera frame: the current mode picks the branch that moves the eye, the target or both,
// and the nearest things are then chosen around the hero or the eye. Spline and interpolation
// modes measure the given time against a start stored beforehand, so both must come from the same
// clock, and they report their end to the script through OnEvent. An interpolation then gives way
// to the mode it interrupted, while a spline starts its pass again. The step kept here also scales
// the manual moves made between frames.
double gLastDeltaTime = 0.0;

namespace {

constexpr float kTolerance = 0.00001f;

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kDegreesToRadians = 0.0174533f;
// A tenth of pi, or 18 degrees: how near its starting yaw the head look must be before it may end.
constexpr float kHeadYawReturn = 0.31415927f;
constexpr GeScriptEvents kSplineRunEnded{6};
constexpr GeScriptEvents kInterpolationEnded{14};
constexpr McIdentifier kCameraEventID{MrFourCC("ZCam")};
constexpr McIdentifier kNormalInput{MrFourCC("ninp")};
constexpr McOSIVariant kNothing{};

// A point of the three splines that start at channel, each number taken modulo 256.
McPoint3d SplinePoint(const McMLOSISLKCubicSpline& spline, MtULong channel, float key)
{
    return {spline.Interpolate(MtUInt8(channel), key), spline.Interpolate(MtUInt8(channel + 1), key),
            spline.Interpolate(MtUInt8(channel + 2), key)};
}

// Whether the three splines from channel (each number taken modulo 256) are in the table: a
// script's column beyond it leaves the camera where it is.
bool HasSplines(const McMLOSISLKCubicSpline& spline, MtULong channel)
{
    const MtUInt8 count = spline.GetCount();
    // All three are tested because the numbers wrap: with 10 splines, channel 254 gives 254, 255
    // and 0, and the last alone would pass.
    return MtUInt8(channel) < count && MtUInt8(channel + 1) < count && MtUInt8(channel + 2) < count;
}

// start + the travel's unit direction times its length and t.
McPoint3d Along(const McPoint3d& start, const McVector& travel, float t)
{
    // A travel of (3, 0, 4) has length 5 and direction (0.6, 0, 0.8), so t = 0.5 adds (1.5, 0, 2).
    // With no travel the length is zero and the start comes back, whatever direction Normalize
    // yields.
    const float length = std::sqrt(travel.mX * travel.mX + travel.mY * travel.mY + travel.mZ * travel.mZ);
    McVector direction = travel;
    direction.Normalize(0.00001f);
    return {start.mX + direction.mX * length * t, start.mY + direction.mY * length * t,
            start.mZ + direction.mZ * length * t};
}

// Points into the hero's move interpreter rather than at a copy, so it is fetched anew each frame;
// null when the hero or its interpreter is absent.
const McPoint3d* HeroPosition()
{
    GcRuk* hero = GcGame::sRuk;
    if (!hero || !hero->mMoveInterpreter)
        return nullptr;
    return &hero->mMoveInterpreter->mPosition;
}

void GiveHeroItsInput()
{
    if (GcGame::sRuk)
        GcGame::sRuk->SetInputState(kNormalInput);
}

} // namespace

bool GcZorvCamera::Process(double time, double step, McRenderNode*)
{
    const bool stands = GcGame::GameStands();
    if (stands && mCameraAIMode != kManualMode)
        return true;
    // While the game stands the last running step is kept, so manual moves still have a length.
    if (!stands)
        gLastDeltaTime = step;
    if (mCameraAIMode == kFixedMode)
        mLookAtVector = mHeading;

    // The modes that frame the hero choose the nearest things around the hero; without one
    // they do nothing and choose around the eye.
    const McPoint3d* hero = HeroPosition();
    switch (mCameraAIMode) {
    case kManualMode:
        ProcessManual();
        break;
    case kHoldMode:
        if (mShaking)
            ShakeLookAt(MrGetSeconds(true), mTargetPosition);
        break;
    case kSplineMode:
    case kSplineLookMode:
        ProcessSpline(time);
        break;
    case kScriptMode:
        break;
    case kConversationMode:
        // A false result ends the update at once, without the nearest selection.
        if (!ProcessConversation())
            return true;
        break;
    case kInterpolateMode:
        ProcessInterpolation(time);
        break;
    default:
        if (!hero)
            break;
        // Kept fresh for the manual camera, which a script may select directly.
        MrCrossProduct(mUpVector, mHeading * -1.0f, mSide);
        mSide.Normalize(kTolerance);
        // Tested before the circling goes on: once the key is up, the eye keeps turning until it
        // is back near where it began. Follow mode then starts with the next frame, since just one
        // branch of this chain runs.
        if (mCameraAIMode == kHeadLookMode && !(mKeyFlags & kKeyHeadLook) &&
            std::fabs(mHeadYaw - mHeadYawStart) <= kHeadYawReturn) {
            GiveHeroItsInput();
            SetCameraAIMode(kFollowMode);
        } else if (mCameraAIMode == kHeadLookMode) {
            ProcessHeadLook(*hero, step);
        } else if (mCameraAIMode == kFollowMode) {
            ProcessFollow(*hero, step);
        } else if (mCameraAIMode == kWatchMode) {
            // Only the target moves in this mode. It is built from the hero each frame, so shake
            // offsets do not add up.
            const McPoint3d target{hero->mX, hero->mY + mTargetHeight, hero->mZ};
            if (mShaking)
                ShakeLookAt(MrGetSeconds(true), target);
            else
                SetTargetPosition(target);
        }
        SelectNearest(*hero);
        return true;
    }
    SelectNearest(mCameraPosition);
    return true;
}

// The lights are chosen on each call; sSelectNearest is an optional hook that also gets the eye's
// position.
void GcZorvCamera::SelectNearest(const McPoint3d& around)
{
    GcLightDirector::GetNearest(around);
    if (sSelectNearest)
        sSelectNearest(around, mCameraPosition);
}

void GcZorvCamera::ProcessHeadLook(const McPoint3d& hero, double step)
{
    // The eye circles the hero's neck a quarter turn a second, keeping its distance and height.
    static const McIdentifier kNeck{MrHashString(_McBaseString("Bip01_Neck"))};
    McPoint3d neck{hero.mX, hero.mY + mTargetHeight, hero.mZ};
    GcGame::sRuk->GetBonePosition(kNeck, &neck);
    SetTargetPosition(neck);
    const auto a = float(step * kHalfPi);
    mHeadYaw += a;
    // One subtraction is enough while a step stays under four seconds, a full circle. For example,
    // 3.13 + 0.03 = 3.16 becomes about -3.12.
    if (mHeadYaw > kPi)
        mHeadYaw -= kTwoPi;
    // Taken after the target has moved, so the eye circles this frame's neck position.
    const McPoint3d offset = mTargetPosition - mCameraPosition;
    McVector turned{offset.mX, offset.mY, offset.mZ};
    MrVectorXMatrix(turned, GetYRotation(a));
    SetCameraPosition(mTargetPosition - McPoint3d(turned.mX, turned.mY, turned.mZ));
}

void GcZorvCamera::ProcessManual()
{
    float moveX = 0.0f, moveY = 0.0f;
    MtUInt16 buttons = 0;
    GcMouseDriver::GetMouseData(moveX, moveY, buttons);

    if (moveY != 0.0f) {
        const bool allowed = mInvertMouse
                                 ? (moveY > 0.0f && mPitch < kHalfPi) || (moveY < 0.0f && mPitch > -kHalfPi)
                                 : (moveY > 0.0f && mPitch > -kHalfPi) || (moveY < 0.0f && mPitch < kHalfPi);
        if (allowed) {
            // Mouse movement is already an amount per frame, so no step enters: 10 units at a
            // sensitivity of 0.5 turn by 5 degrees, about 0.087 radians.
            const float turn = moveY * mMouseSensitivity * kDegreesToRadians;
            mPitch = mInvertMouse ? mPitch - turn : mPitch + turn;
            mPitch = std::fmin(std::fmax(mPitch, -kHalfPi), kHalfPi);
            // Rebuilt from the whole pitch each time, so rounding errors do not pile up.
            // ManualForward reads this matrix for the forward and backward moves.
            mPitchMatrix = kIdentityMatrix;
            mPitchMatrix.RotateX(-mPitch);
            mViewDirty = true;
        }
    }
    if (moveX != 0.0f) {
        const float a = moveX * mMouseSensitivity * kDegreesToRadians;
        const McMatrix yaw = GetYRotation(-a);
        // Heading and side turn by the same matrix, which keeps them at right angles.
        MrVectorXMatrix(mHeading, yaw);
        MrVectorXMatrix(mSide, yaw);
        mViewDirty = true;
    }
}

void GcZorvCamera::ProcessSpline(double time)
{
    // Without a usable path the camera stays put and no end event is sent.
    if (!mSpline || !HasSplines(*mSpline, mCameraChannel) ||
        (mCameraAIMode == kSplineLookMode && !HasSplines(*mSpline, mTargetChannel)))
        return;
    // Capped so that a late frame lands on the end of the path. Backwards the key runs from 1 to
    // 0: after 2 of 5 seconds it is 0.6, where forwards it is 0.4.
    const double elapsed = std::fmin(time - mSplineStartTime, mSplineDuration);
    const double progress = mSplineForward ? elapsed : mSplineDuration - elapsed;
    const double key = progress / mSplineDuration;
    // A pass of no length has no place on the path; it still ends, and tells the script so.
    if (!std::isnan(key)) {
        SetCameraPosition(SplinePoint(*mSpline, mCameraChannel, float(key)));
        if (mCameraAIMode == kSplineLookMode) {
            SetTargetPosition(SplinePoint(*mSpline, mTargetChannel, float(key)));
        } else if (mSplineLookAhead) {
            // The eye looks at the point a hundredth of a second further along its own path: at 2
            // of 5 seconds forwards, the eye uses key 0.4 and the target 0.402.
            const double ahead = mSplineForward ? progress + 0.01 : progress - 0.01;
            SetTargetPosition(SplinePoint(*mSpline, mCameraChannel, float(ahead / mSplineDuration)));
        }
    }
    // The negated comparisons make a NaN count as ended.
    const bool ended = mSplineForward ? !(time - mSplineStartTime < mSplineDuration) : !(progress > 0.0);
    if (!ended)
        return;
    // The pass repeats, with an event after each, until the mode changes. The clock is restarted
    // before the script is called, so a spline set by the handler keeps its own start time.
    mSplineStartTime = time;
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(kSplineRunEnded), CreateVariant(this),
                          CreateVariant(MtLong(0)), kNothing, kNothing, kNothing, kNothing, kNothing,
                          kNothing, kNothing);
}

void GcZorvCamera::ProcessInterpolation(double time)
{
    const double elapsed = time - mCameraStartKey.time;
    const double duration = mCameraEndKey.time;
    // A duration of zero ends here, before the division below. The end points are set exactly, not
    // through a t near 1.
    if (elapsed >= duration) {
        SetCameraPosition(mCameraEndKey.point);
        SetTargetPosition(mTargetEndKey.point);
        // The mode is restored before the event goes out, so a mode chosen by the handler is not
        // overwritten. Going through SetCameraAIMode also restarts a spline's clock or asks for a
        // follow reset.
        SetCameraAIMode(mInterpolateReturnMode);
        if (mInterpolateReturnMode == kPlacedMode)
            mResetFollow = false;
        if (GcGame::sVM)
            GcGame::sVM->Call("OnEvent", CreateVariant(kInterpolationEnded),
                              CreateVariant(kCameraEventID.mIdentifier));
        GiveHeroItsInput();
        return;
    }
    if (!(elapsed > 0.0))
        return;
    // Plain linear progress: 0.5 of 2 seconds gives 0.25, used for eye and target alike so that
    // they arrive together.
    const float t = float(elapsed / duration);
    SetCameraPosition(Along(mCameraStartKey.point, mCameraTravel, t));
    SetTargetPosition(Along(mTargetStartKey.point, mTargetTravel, t));
}
