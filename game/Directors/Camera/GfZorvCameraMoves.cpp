// The game camera's mode changes, toggles and manual moves, and the services the modes share:
// shake, interpolated moves, the conversation framing and the smoothing rings.

#include "Area/GfTweak.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "foundation/MfRandom.h"
#include "foundation/MfTimer.h"

#include <cmath>

namespace {

// Two kinds of work meet here: calls that act at once on the eye, heading or look vector, and
// calls that only store state for Process to play out on later frames. Splines, shakes and
// interpolations are of the second kind: a start or end time is stored with the data, and the mode
// decides which of them runs. Manual moves depend on mHeading, mSide and mPitchMatrix, which
// ToggleManualCamera prepares, and on gLastDeltaTime, which Process writes.
constexpr float kTolerance = 0.00001f;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr McIdentifier kShakeStream{0};

McPoint3d Offset(const McPoint3d& p, const McVector& v, float scale)
{
    return {p.mX + v.mX * scale, p.mY + v.mY * scale, p.mZ + v.mZ * scale};
}

McVector Difference(const McPoint3d& a, const McPoint3d& b)
{
    return {a.mX - b.mX, a.mY - b.mY, a.mZ - b.mZ};
}

// Plus or minus the amount, by a draw from the random stream: the sign is + when the
// remainder of the draw by 101 is at most 50 in size.
float ShakeSign(float amount)
{
    // The remainder takes the sign of the draw, so its size is compared: a draw of -30 counts like
    // 30 and gives plus.
    const MtLong draw = MrRandom(kShakeStream);
    return std::abs(draw % 101) <= 50 ? amount : -amount;
}

// The manual view looks down -z of the heading's frame; the pitch matrix tilts that before it
// goes back into the world.
McVector ManualForward(McVector heading, const McMatrix& pitch)
{
    // heading is a copy, so normalising it leaves mHeading alone. With no pitch local.mZ is -1 and
    // the result is the level heading; tilted by 60 degrees, the level part shrinks to 0.5 and mY
    // grows to about 0.87 in size.
    heading.Normalize(kTolerance);
    McVector local{0.0f, 0.0f, -1.0f};
    MrVectorXMatrix(local, pitch);
    return {heading.mX * -local.mZ, local.mY, heading.mZ * -local.mZ};
}

} // namespace

// Takes radians. Only the x and z terms differ from the identity, so a turned vector keeps its
// height.
McMatrix GcZorvCamera::GetYRotation(float angle)
{
    const float c = float(std::cos(double(angle)));
    const float s = float(std::sin(double(angle)));
    McMatrix m = kIdentityMatrix;
    m[0][0] = c;
    m[0][2] = s;
    m[2][0] = -s;
    m[2][2] = c;
    return m;
}

void GcZorvCamera::SetCameraAIMode(MtUInt8 mode)
{
    const MtUInt8 previous = mCameraAIMode;
    mCameraAIMode = mode;
    if (mode == kFollowMode) {
        // Entering follow mode also makes it the mode that the manual and watch toggles go back
        // to.
        mResetFollow = true;
        mReturnMode = kFollowMode;
    } else if (mode == kSplineMode || mode == kSplineLookMode) {
        mSplineStartTime = MrGetSeconds(false);
    }
    // Switching between the two spline modes keeps the path; leaving them for another mode drops
    // the pointer without deleting the spline.
    const bool wasSpline = previous == kSplineMode || previous == kSplineLookMode;
    if (wasSpline && mode != kSplineMode && mode != kSplineLookMode)
        mSpline = nullptr;
}

// Leaves the mode as it is and keeps the pointer itself, so the spline must stay alive while a
// spline mode plays it.
void GcZorvCamera::SetCameraSpline(McMLOSISLKCubicSpline* spline, MtULong channel, float duration,
                                   bool forward, bool lookAhead)
{
    mSpline = spline;
    mCameraChannel = channel;
    mSplineDuration = duration;
    mSplineForward = forward;
    mSplineLookAhead = lookAhead;
    mSplineStartTime = MrGetSeconds(false);
}

// The target channel is read in kSplineLookMode alone; kSplineMode plays just the camera channel.
void GcZorvCamera::SetTargetSpline(McMLOSISLKCubicSpline* spline, MtULong cameraChannel,
                                   MtULong targetChannel, float duration, bool forward, bool lookAhead)
{
    SetCameraSpline(spline, cameraChannel, duration, forward, lookAhead);
    mTargetChannel = targetChannel;
}

bool GcZorvCamera::ToggleManualCamera()
{
    mViewDirty = true;
    if (mCameraAIMode == kManualMode) {
        mCameraAIMode = mReturnMode;
        mResetFollow = true;
        return false;
    }
    MrCrossProduct(mUpVector, mHeading * -1.0f, mSide);
    mSide.Normalize(kTolerance);
    if (mReturnMode == kFollowMode) {
        mCameraAIMode = kManualMode;
        mPitch = 0.0f;
        mPitchMatrix = kIdentityMatrix;
        // The manual view starts level: pitch is held apart in mPitch and its matrix, so the
        // heading must carry no height of its own. The target is then put one unit ahead of the
        // eye.
        mHeading.mY = 0.0f;
        mHeading.Normalize(kTolerance);
        SetTargetPosition(Offset(mCameraPosition, mHeading, 1.0f));
    }
    return true;
}

bool GcZorvCamera::ToggleWatchCamera()
{
    mViewDirty = true;
    if (mCameraAIMode == kWatchMode) {
        mCameraAIMode = mReturnMode;
        mResetFollow = true;
        return false;
    }
    // Watch mode can be entered from manual mode alone; from other modes the call returns false
    // and the mode stays.
    if (mCameraAIMode == kManualMode) {
        mCameraAIMode = kWatchMode;
        return true;
    }
    return false;
}

// Turns mLookAtVector about the fixed x axis, not about mSide, and leaves mPitch untouched. In
// kFixedMode the next full Process copies mHeading over the result.
void GcZorvCamera::AddPitch(float degrees)
{
    const float a = -degrees * kDegreesToRadians;
    const float c = float(std::cos(double(a))), s = float(std::sin(double(a)));
    const McMatrix turn{1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1};
    MrVectorXMatrix(mLookAtVector, turn);
    mViewDirty = true;
}

void GcZorvCamera::AddYaw(float degrees)
{
    const float a = -degrees * kDegreesToRadians;
    const float c = float(std::cos(double(a))), s = float(std::sin(double(a)));
    // Laid out as in GetYRotation, with the same negated angle that ProcessManual uses for its
    // yaw.
    const McMatrix turn{c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1};
    MrVectorXMatrix(mLookAtVector, turn);
    mViewDirty = true;
}

void GcZorvCamera::MoveAlong(const McVector& direction, float sign)
{
    if (mCameraAIMode != kManualMode)
        return;
    // Speed times the last running frame's step. Process leaves gLastDeltaTime alone while the
    // game stands, so the manual camera can still move then.
    mCameraPosition = Offset(mCameraPosition, direction, sign * kMoveSpeed * float(gLastDeltaTime));
    mViewDirty = true;
}

void GcZorvCamera::MoveForward()
{
    MoveAlong(ManualForward(mHeading, mPitchMatrix), 1.0f);
}

void GcZorvCamera::MoveBackward()
{
    MoveAlong(ManualForward(mHeading, mPitchMatrix), -1.0f);
}

// mSide is turned together with mHeading in ProcessManual, so sideways moves follow the view.
void GcZorvCamera::MoveRight()
{
    MoveAlong(mSide, 1.0f);
}

void GcZorvCamera::MoveLeft()
{
    MoveAlong(mSide, -1.0f);
}

void GcZorvCamera::MoveUp()
{
    MoveAlong(mUpVector, 1.0f);
}

void GcZorvCamera::MoveDown()
{
    MoveAlong(mUpVector, -1.0f);
}

void GcZorvCamera::ShakeCamera(float duration, float amount)
{
    if (mCameraAIMode == kFixedMode)
        return;
    // A new shake replaces the running one, end time and amount alike, even if that ends it
    // sooner. The end is kept on the MrGetSeconds(true) clock, so the now given to ShakeOffset
    // must come from there too.
    mShakeEndTime = MrGetSeconds(true) + duration;
    mViewDirty = true;
    mShaking = true;
    mShakeAmount = amount;
}

// Each axis draws its own sign, so the point lands on a corner of a cube: an amount of 0.1 shifts
// it by about 0.17. The call that finds the time over still shifts the point once more.
void GcZorvCamera::ShakeOffset(const double& now, McPoint3d& point)
{
    if (now >= mShakeEndTime)
        mShaking = false;
    point.mX += ShakeSign(mShakeAmount);
    point.mY += ShakeSign(mShakeAmount);
    point.mZ += ShakeSign(mShakeAmount);
}

void GcZorvCamera::ShakeLookAt(const double& now, const McPoint3d& target)
{
    McPoint3d shaken = target;
    ShakeOffset(now, shaken);
    SetTargetPosition(shaken);
}

void GcZorvCamera::ShakePosition(const double& now, const McPoint3d& eye)
{
    McPoint3d shaken = eye;
    ShakeOffset(now, shaken);
    SetCameraPosition(shaken);
}

void GcZorvCamera::Interpolate(McPoint3d endEye, McPoint3d endTarget, double duration)
{
    const double now = MrGetSeconds(false);
    // The mode is set directly, not through SetCameraAIMode, so a spline in use is kept for the
    // return.
    mInterpolateReturnMode = mCameraAIMode;
    mCameraAIMode = kInterpolateMode;
    mCameraStartKey = {mCameraPosition, now};
    // The end keys hold the duration in their time field, not an end time; ProcessInterpolation
    // relies on that.
    mCameraEndKey = {endEye, duration};
    mTargetStartKey = {mTargetPosition, now};
    mTargetEndKey = {endTarget, duration};
    mCameraTravel = Difference(endEye, mCameraPosition);
    mTargetTravel = Difference(endTarget, mTargetPosition);
}

void GcZorvCamera::Interpolate(float x1, float y1, float z1, float x2, float y2, float z2, float duration)
{
    Interpolate(McPoint3d{x1, y1, z1}, McPoint3d{x2, y2, z2}, double(duration));
}

void GcZorvCamera::InitConversation(float heroHeight, float heroSide, float heroDistance,
                                    McIdentifier partner, float partnerHeight, float partnerSide,
                                    float partnerDistance, MtUInt16 conversationMode)
{
    mConvHeroHeight = heroHeight;
    mConvHeroSide = heroSide;
    mConvHeroDistance = heroDistance;
    mConversationPartner = partner;
    mConvPartnerHeight = partnerHeight;
    mConvPartnerSide = partnerSide;
    mConvPartnerDistance = partnerDistance;
    mConversationMode = conversationMode;
    // Comes last, once the whole new framing is stored.
    CheckConversationSides();
}

// Each ring slot stands for about a thirtieth of a second, so the smoothing lasts about as long at
// any frame rate. A step of 0.1 gives 3.003 + 0.5, floored to 3 slots; a very short step still
// fills one, and a long one at most the whole ring. mHistoryCount must be above zero, as it
// divides the index and both sums.
void GcZorvCamera::SmoothCamera(const McPoint3d& eye, const McPoint3d& target, const float& step)
{
    const float samples = std::floor(step * 30.03003f + 0.5f);
    MtULong count = samples < 1.0f ? 1 : samples > float(mHistoryCount) ? mHistoryCount : MtULong(samples);
    while (count-- > 0) {
        mTargetHistory[mHistoryIndex] = target;
        mEyeHistory[mHistoryIndex] = eye;
        mHistoryIndex = MtUInt8((mHistoryIndex + 1) % mHistoryCount);
    }
    McPoint3d eyeSum{}, targetSum{};
    for (MtUInt8 i = 0; i < mHistoryCount; ++i) {
        eyeSum = eyeSum + mEyeHistory[i];
        targetSum = targetSum + mTargetHistory[i];
    }
    SetTargetPosition(targetSum / float(mHistoryCount));
    SetCameraPosition(eyeSum / float(mHistoryCount));
}

// Registers the members' own addresses. A value written through them bypasses SetCameraPosition
// and does not set mViewDirty.
void GcZorvCamera::SetTweakable()
{
    GcTweak::RegisterFloat("Camera X", &mCameraPosition.mX, true);
    GcTweak::RegisterFloat("Camera Y", &mCameraPosition.mY, true);
    GcTweak::RegisterFloat("Camera Z", &mCameraPosition.mZ, true);
    GcTweak::RegisterFloat("Camera H", &mTargetHeight, true);
}
