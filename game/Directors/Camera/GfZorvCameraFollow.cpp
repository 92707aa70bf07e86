// The follow mode: the third-person camera behind the hero, with its pitch, the rubber heading
// that lags behind the hero while it surfs or rides a bull run, the water and obstacle checks,
// the smoothing and the shake.

#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "foundation/MfTimer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTolerance = 0.00001f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
// The rubber heading asks for this share of the remaining turn each frame, accelerates by
// these rates (radians per second squared) and is damped below kRubberDampedTurn.
constexpr float kRubberShare = 0.4f;
constexpr float kRubberAcceleration = 5.0f;
constexpr float kRubberFastAcceleration = 10.0f;
constexpr float kRubberDampedTurn = 0.1f;
// While surfing faster than 10 units a second the camera trails the direction of travel.
constexpr float kSurfTravelSpeedSquared = 100.0f;
// At a negative pitch the eye is drawn in along the level back direction by 2/pi of the
// follow distance per radian, but never nearer than kNearestDrawnIn.
constexpr float kDrawInPerRadian = 0.63661975f;
constexpr float kNearestDrawnIn = 1.0f;
// The eye sits this much higher than the follow height above the hero.
constexpr float kEyeLift = 1.0f;
// An under-water eye looks this far up for the surface above it.
constexpr float kWaterLookUp = 5.0f;

McVector ForwardOf(const GcCharacter& character)
{
    return character.mMoveInterpreter ? character.mMoveInterpreter->GetForwardVector() : kZAxis;
}

McPoint3d AsPoint(const McVector& v)
{
    return {v.mX, v.mY, v.mZ};
}

// The unit direction from 'from' to 'to'; (0, 0, 1) when they (nearly) coincide.
McPoint3d UnitFrom(const McPoint3d& from, const McPoint3d& to)
{
    const McPoint3d d = to - from;
    McVector unit{d.mX, d.mY, d.mZ};
    return AsPoint(unit.Normalize(kTolerance));
}

} // namespace

void GcZorvCamera::InitRubberCamera()
{
    mRubberTurnRate = 0.0f;
    const GcRuk* hero = GcGame::sRuk;
    if (!hero)
        return;
    const GcCharacter& subject =
        hero->mHolderObj ? *hero->mHolderObj : static_cast<const GcCharacter&>(*hero);
    mRubberDirection = ForwardOf(subject);
}

McVector GcZorvCamera::ProcessRubberCamera(const McVector& wanted, double dt, int fast)
{
    float heading = std::atan2(mRubberDirection.mX, mRubberDirection.mZ);
    float turn = std::atan2(wanted.mX, wanted.mZ) - heading;
    if (turn < -kPi)
        turn += kTwoPi;
    if (turn > kPi)
        turn -= kTwoPi;
    turn *= kRubberShare;
    const float acceleration = fast ? kRubberFastAcceleration : kRubberAcceleration;
    if (double(turn) > double(mRubberTurnRate) * dt)
        mRubberTurnRate += float(double(acceleration) * dt);
    else
        mRubberTurnRate -= float(double(acceleration) * dt);
    const float damping = (std::fabs(turn) + kRubberDampedTurn) * 5.0f;
    if (damping < 1.0f)
        mRubberTurnRate *= damping;
    heading += float(double(mRubberTurnRate) * dt);
    mRubberDirection = {std::sin(heading), 0.0f, std::cos(heading)};
    return mRubberDirection;
}

McVector GcZorvCamera::FollowDirection(double step)
{
    const GcRuk& hero = *GcGame::sRuk;
    const GcCharacter& subject = hero.mHolderObj ? *hero.mHolderObj : static_cast<const GcCharacter&>(hero);
    const McVector forward = ForwardOf(subject);
    const bool surfing = hero.mMotionSystem && (hero.mMotionSystem->mMS2_Flags & GcMotionSystem::kSurfing);
    const bool bullRun = hero.mHolderObj && hero.mHolderObj->mMotionSystem &&
                         (hero.mHolderObj->mMotionSystem->mMS2_Flags & GcMotionSystem::kBullRun);
    McVector direction = forward;
    if (surfing) {
        const McVector velocity = subject.mMotionSystem ? subject.mMotionSystem->GetVelocity() : kZeroVector;
        const bool travelling = MrDotProduct(velocity, velocity) > kSurfTravelSpeedSquared;
        direction = ProcessRubberCamera(travelling ? velocity : forward, step, 0);
    } else if (bullRun) {
        direction = ProcessRubberCamera(forward, step, 1);
    }
    return direction.Normalize(kTolerance);
}

void GcZorvCamera::SteerFollowPitch(float vertical)
{
    if (mPitchLocked || vertical == 0.0f)
        return;
    const float turn = vertical * kPitchPerMouseUnit;
    mPitch = std::clamp(mInvertMouse ? mPitch - turn : mPitch + turn, -kFollowPitchLimit, kFollowPitchLimit);
}

void GcZorvCamera::ProcessFollow(const McPoint3d& hero, double step)
{
    // A fresh start levels the camera and puts it in place at once, without gliding there.
    const bool snap = mResetFollow;
    const GtLookInput input = ReadLookInput();
    if (snap) {
        mResetFollow = false;
        mPitch = 0.0f;
    } else {
        if (!TurnVine(input.horizontal))
            TurnHero(input.horizontal, step);
        SteerFollowPitch(input.vertical);
    }

    // The look direction points from the hero back to the eye: the level back direction
    // raised by the pitch.
    const McVector ahead = FollowDirection(step);
    McVector level{-ahead.mX, 0.0f, -ahead.mZ};
    if (std::hypot(level.mX, level.mZ) <= kTolerance)
        level = {0.0f, 0.0f, -1.0f};
    level.Normalize(kTolerance);
    const float sp = std::sin(mPitch), cp = std::cos(mPitch);
    const McPoint3d look{level.mX * cp, sp, level.mZ * cp};

    // Looking up, the eye does not swing below the hero: it comes in along the level direction
    // and looks up past the hero instead.
    const bool lookingUp = mPitch < 0.0f;
    McPoint3d eye;
    if (lookingUp) {
        const float drawnIn = std::max(mFollowDistance * (1.0f + kDrawInPerRadian * mPitch), kNearestDrawnIn);
        eye = hero + AsPoint(level) * drawnIn;
    } else {
        eye = hero + look * mFollowDistance;
    }
    eye.mY += kEyeLift + mFollowHeight;

    const McPoint3d anchor{hero.mX, hero.mY + mTargetHeight, hero.mZ};
    KeepEyeOutOfWater(eye, anchor);
    KeepEyeInFrontOfObstacles(eye, anchor);
    const McPoint3d target = lookingUp ? eye - look * mFollowDistance : anchor;

    if (snap) {
        RestartEyeHistory(eye);
        std::fill_n(mTargetHistory, mHistoryCount, target);
    }
    SmoothCamera(eye, target, float(step));
    if (mShaking) {
        const double now = MrGetSeconds(true);
        ShakeLookAt(now, mTargetPosition);
        ShakePosition(now, mCameraPosition);
    }
}

void GcZorvCamera::RestartEyeHistory(const McPoint3d& eye)
{
    std::fill_n(mEyeHistory, mHistoryCount, eye);
}

void GcZorvCamera::KeepEyeOutOfWater(McPoint3d& eye, const McPoint3d& anchor)
{
    const GcMotionSystem* motion = GcGame::sRuk->mMotionSystem;
    const bool heroUnder = motion && motion->IsHeadUnderWater();
    bool underWater = mUnderWater;
    McPoint3d surface;
    if (GcOctreeDirector::CastWaterRay(eye, anchor, &surface)) {
        // The ray runs down through the surface: the eye is above it, the hero below.
        const float above = eye.mY - surface.mY;
        if (above > 0.0f && above < kWaterClearance) {
            eye.mY = surface.mY - kWaterClearance;
            underWater = true;
        } else if (mUnderWater && heroUnder) {
            underWater = false;
        }
    } else if (mUnderWater && heroUnder) {
        const McPoint3d up{eye.mX, eye.mY + kWaterLookUp, eye.mZ};
        if (GcOctreeDirector::CastWaterRay(up, eye, &surface) && surface.mY - kWaterClearance < eye.mY)
            eye.mY = surface.mY - kWaterClearance;
    } else {
        underWater = heroUnder;
    }
    if (underWater != mUnderWater)
        RestartEyeHistory(eye);
    mUnderWater = underWater;
}

void GcZorvCamera::KeepEyeInFrontOfObstacles(McPoint3d& eye, const McPoint3d& anchor)
{
    if (!GcOctreeDirector::sMain)
        return;
    McPoint3d hit;
    GcOctreeDirector::sCheckBackFace = true;
    if (!GcOctreeDirector::CastRay(anchor, eye, &hit, nullptr))
        return;
    // A surface nearer than twice the clearance gets the eye halfway to it, so that the eye
    // never reaches the point it looks at.
    const float distance = MrDistanceBetweenPoints(anchor, hit, false);
    eye = anchor + UnitFrom(anchor, eye) * (distance - std::min(kObstacleClearance, distance * 0.5f));
}
