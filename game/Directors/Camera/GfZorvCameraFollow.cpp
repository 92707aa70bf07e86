// The follow mode: the third-person camera behind the hero. Each frame reads the hero's states,
// takes the look input, turns the hero and pitches the camera, orbits the eye around the point
// it frames, checks it against water and walls, fades a hero the eye comes too near, and
// smooths and shakes the result.

#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfHudDirector.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "foundation/MfSharedConstants.h"
#include "foundation/MfTimer.h"
#include "overlay/Hud/GfHudSprite.h"
#include "overlay/Hud/GfLayoutPlace.h"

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
// follow distance per radian of pitch, but never nearer than kNearestDrawnIn.
constexpr float kDrawIn = -0.63661975f;
constexpr float kNearestDrawnIn = 1.0f;
// The eye sits this much higher than the follow height above the hero.
constexpr float kEyeLift = 1.0f;
// Swimming at the surface tilts the camera down by pi/8.
constexpr float kSurfaceSwimPitch = 0.39269909f;
constexpr float kQuarterTurn = 1.5707964f;
// The frame point rides this far above the head bone.
constexpr float kHeadLift = 1.5f;
// On a vine the eye hangs this far back from the frame point.
constexpr float kVineEyeDistance = 4.5f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kDegreesToRadians = 0.017453292f;
// The mouse hint: after this much follow time without look input, this art at this place of
// the 640 by 480 layout, at the middle of its right edge.
constexpr double kMouseHintDelay = 10.0;
constexpr MtLayoutRect kHintPlace = {570.0f, 215.0f, 620.0f, 265.0f};
constexpr const char* kMouseHintArt = "Root/art/Hud/MouseMov";

McVector ForwardOf(const GcCharacter& character)
{
    return character.mMoveInterpreter ? character.mMoveInterpreter->GetForwardVector() : kZAxis;
}

McPoint3d AsPoint(const McVector& v)
{
    return {v.mX, v.mY, v.mZ};
}

McVector Turned(McVector v, const McMatrix& m)
{
    MrVectorXMatrix(v, m);
    return v;
}

// (x, y, z) to (x cos a + z sin a, y, -x sin a + z cos a).
McVector TurnAboutY(const McVector& v, float a)
{
    const auto s = float(std::sin(double(a))), c = float(std::cos(double(a)));
    return Turned(v, McMatrix{c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1});
}

// (x, y, z) to (x, y cos a - z sin a, y sin a + z cos a).
McVector TiltAboutX(const McVector& v, float a)
{
    const auto s = float(std::sin(double(a))), c = float(std::cos(double(a)));
    return Turned(v, McMatrix{1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1});
}

const GcCharacter& Followed(const GcRuk& hero, const GcCharacter* holder)
{
    return holder ? *holder : static_cast<const GcCharacter&>(hero);
}

const McIdentifier& HeadBone()
{
    static const McIdentifier head{MrHashString(_McBaseString("Bip01_Head"))};
    return head;
}

float YawOf(const GcCharacter& character)
{
    const float e = character.mMoveInterpreter ? character.mMoveInterpreter->mEulerAngles.mY : 0.0f;
    return e * kRadiansToDegrees * kDegreesToRadians;
}

} // namespace

GcZorvCamera::GtHeroStates GcZorvCamera::ReadHeroStates(const GcRuk& hero)
{
    GtHeroStates states;
    const MtULong flags = hero.mMotionSystem ? hero.mMotionSystem->mMS2_Flags : 0;
    states.swimming = hero.IsSwimming();
    states.dolphinDiving = hero.IsDolphinDiving();
    states.lifting = hero.mMoveInterpreter && hero.mMoveInterpreter->IsPlayingForceable(kLiftSlot, 1);
    states.onVine = hero.mVineHolderMatrix != nullptr;
    states.hanging = hero.IsHanging();
    states.surfing = (flags & GcMotionSystem::kSurfing) != 0;
    states.atSurface = (flags & GcMotionSystem::kAtSurface) != 0;
    states.pullingUp = hero.IsPullingUp();
    states.noInput = hero.GetInputState() == kNoInput;
    states.levitating = (flags & GcMotionSystem::kLevitating) != 0;
    states.holder = hero.mHolderObj;
    states.bullRun = states.holder && states.holder->mMotionSystem &&
                     (states.holder->mMotionSystem->mMS2_Flags & GcMotionSystem::kBullRun);
    return states;
}

void GcZorvCamera::InitRubberCamera()
{
    mRubberTurnRate = 0.0f;
    const GcRuk* hero = GcGame::sRuk;
    if (!hero)
        return;
    mRubberDirection = ForwardOf(Followed(*hero, hero->mHolderObj));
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

McPoint3d GcZorvCamera::FollowAnchor(const GcRuk& hero, const GtHeroStates& states, const McPoint3d& at) const
{
    static const McIdentifier kNeck{MrHashString(_McBaseString("Bip01_Neck"))};
    McPoint3d bone;
    if ((states.pullingUp || states.swimming || states.onVine) && hero.GetBonePosition(HeadBone(), &bone))
        return {bone.mX, bone.mY + kHeadLift, bone.mZ};
    if ((states.hanging || states.dolphinDiving) && hero.GetBonePosition(kNeck, &bone))
        return bone;
    // A body without the bone is framed as though it stood.
    return {at.mX, at.mY + mTargetHeight, at.mZ};
}

McVector GcZorvCamera::FollowDirection(const GtHeroStates& states, double step)
{
    const GcCharacter& subject = Followed(*GcGame::sRuk, states.holder);
    const McVector forward = ForwardOf(subject);
    McVector direction = forward;
    if (states.surfing) {
        const McVector velocity = subject.mMotionSystem ? subject.mMotionSystem->GetVelocity() : kZeroVector;
        const bool travelling = MrDotProduct(velocity, velocity) > kSurfTravelSpeedSquared;
        direction = ProcessRubberCamera(travelling ? velocity : forward, step, 0);
    } else if (states.bullRun) {
        direction = ProcessRubberCamera(forward, step, 1);
    }
    return direction.Normalize(kTolerance);
}

void GcZorvCamera::SteerFollowPitch(const GtHeroStates& states, float vertical, bool restart)
{
    if (states.onVine) {
        mPitch = 0.0f;
        return;
    }
    if (states.atSurface) {
        mPitch = kSurfaceSwimPitch;
        return;
    }
    if (states.noInput || restart || vertical == 0.0f || states.lifting || mPitchLocked)
        return;
    const float turn = vertical * kPitchPerMouseUnit;
    mPitch = std::clamp(mInvertMouse ? mPitch - turn : mPitch + turn, -kFollowPitchLimit, kFollowPitchLimit);
}

void GcZorvCamera::ShowMouseHint(const GtLookInput& input, double step)
{
    if (!mShowMouseHint)
        return;
    // An editor's pointer moved or clicked is the mouse in use, though the look input shows none.
    if (input.horizontal != 0.0f || input.vertical != 0.0f || GcMouseDriver::IsEditorPointerUsed()) {
        mShowMouseHint = false;
        if (mMouseHintSprite != kNoIdentifier)
            GcHudDirector::Remove(mMouseHintSprite);
        mMouseHintSprite = kNoIdentifier;
        return;
    }
    if (mMouseHintSprite != kNoIdentifier)
        return;
    mMouseIdleTime += step;
    if (mMouseIdleTime < kMouseHintDelay)
        return;
    const MtLayoutRect at = GrLayoutPlace(MeLayoutStand::kRightEdge).Rect(kHintPlace);
    // The HUD director keeps the hint from here on; the camera keeps only its identifier.
    const McAutoRefPtr<GcHudSprite> hint =
        new GcHudSprite(at.mLeft, at.mTop, at.mRight, at.mBottom, _McBaseString(kMouseHintArt));
    mMouseHintSprite = GcHudDirector::AddSprite(*hint);
    GcHudDirector::Show(mMouseHintSprite);
}

McPoint3d GcZorvCamera::PlaceFollowEye(const GtHeroStates& states, const McPoint3d& hero,
                                       const McPoint3d& anchor, const McVector& back, const McVector& look,
                                       float yaw) const
{
    const float distance = mFollowDistance;
    if (states.swimming) {
        // Raised along the view's own up: the look direction turned a further quarter turn
        // about the followed character's side axis.
        McVector up = TurnAboutY(TiltAboutX(TurnAboutY(look, -yaw), kQuarterTurn), yaw);
        up.Normalize(kTolerance);
        McVector along = look;
        along.Normalize(kTolerance);
        return anchor + AsPoint(up) + AsPoint(along) * distance;
    }
    McPoint3d eye;
    if (mPitch >= 0.0f || (states.levitating && !states.pullingUp)) {
        eye = hero + AsPoint(look) * distance;
    } else {
        // Looking up, the eye does not swing below the hero: it comes in along the level
        // direction and looks up past the hero instead.
        float drawnIn = distance - distance * mPitch * kDrawIn;
        if (drawnIn < kNearestDrawnIn)
            drawnIn = kNearestDrawnIn;
        eye = hero + AsPoint(back) * drawnIn;
    }
    if (states.pullingUp)
        eye.mY += anchor.mY - hero.mY;
    else
        eye.mY += kEyeLift + mFollowHeight;
    return eye;
}

void GcZorvCamera::ProcessFollow(const McPoint3d& heroAt, double step)
{
    GcRuk& hero = *GcGame::sRuk;
    const GtHeroStates states = ReadHeroStates(hero);
    const McPoint3d anchor = FollowAnchor(hero, states, heroAt);

    const GtLookInput input = ReadLookInput();
    ShowMouseHint(input, step);
    // A reset levels the camera at once; the frame after it places the camera without turning
    // or gliding.
    bool restart = false;
    if (mResetFollow) {
        mResetFollow = false;
        mPitch = 0.0f;
        mRestartPending = true;
    } else if (mRestartPending) {
        mRestartPending = false;
        restart = true;
    }
    const bool vineTurned = states.onVine && !restart && TurnVine(input.horizontal);
    if (!vineTurned && !restart && !states.noInput && !states.lifting && !states.hanging &&
        !states.dolphinDiving)
        TurnHero(input.horizontal, step);
    SteerFollowPitch(states, input.vertical, restart);

    // The eye orbits the frame point: the back direction raised by the pitch about the
    // followed character's side axis.
    const McVector ahead = FollowDirection(states, step);
    const McPoint3d pivot{anchor.mX + ahead.mX, anchor.mY + 1.0f, anchor.mZ + ahead.mZ};
    const McVector back = ahead * -1.0f;
    const float yaw = YawOf(Followed(hero, states.holder));
    const McVector look = TurnAboutY(TiltAboutX(TurnAboutY(back, -yaw), mPitch), yaw);

    McPoint3d eye;
    const bool checked = !states.onVine && GcOctreeDirector::sMain;
    GtProbeResult probes;
    if (states.onVine) {
        eye = anchor + AsPoint(back) * kVineEyeDistance;
    } else {
        eye = PlaceFollowEye(states, heroAt, anchor, back, look, yaw);
        if (checked) {
            McPoint3d head{heroAt.mX, heroAt.mY + mTargetHeight, heroAt.mZ};
            hero.GetBonePosition(HeadBone(), &head);
            KeepEyeOutOfWater(eye, head);
            probes = ProbeObstacles(anchor, eye, yaw);
        }
    }
    if (checked)
        FadeHero(hero, probes);

    const McPoint3d target = mPitch < 0.0f ? eye - AsPoint(look) * mFollowDistance : pivot;
    if (restart) {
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
