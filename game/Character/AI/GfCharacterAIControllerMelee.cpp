// The close attack behaviours of state 2: melee (run in, strike, back off, circle, strike
// again), the kamikaze charge, the circling around the hero, and the steps they share with the
// other attack behaviours.
#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "foundation/MfRandom.h"
#include "platform/crt/MfRand.h"

#include <cmath>
#include <cstdlib>

namespace {

// Moves the creature through the close attack and supplies the steps that the jump and ranged
// behaviours reuse. Melee goes from approach to attack to recoil to circling and back to attack,
// keeping its place in mMeleePhase. Distances move it on, as does the single timer, which is
// restarted at each change except the one into recoil. Kamikaze has no phases and simply keeps
// running. The setTargetVec flag carries over to the next step and decides whether the creature
// turns towards the hero or keeps a heading set directly.
constexpr MtULong kAttackKeys = 0x1400000;

} // namespace

void GcCharacterAIController::AttackEntryReset(bool enter)
{
    // Coming back from the same state must not stop the timer that a running phase depends on.
    if (!enter || mLastState == kSwitchMoveToAttack)
        return;
    StopTimer();
    if (mPatrolOnSpline)
        mSplineStartTime = 0.0;
}

// Needs mAmountToTurn to be current, since the rate is derived from its largest angle. A zero move
// time gives nothing to derive from, so 60 is used.
void GcCharacterAIController::AttackTurnRate(double step)
{
    mTimeToTurn = mMoves->GetTimeToMoveDist(mDistToRuk, step, 1.0f);
    mInterpolationRate = mTimeToTurn == 0.0
                             ? 60.0f
                             : 5.0f * GetInterpolationRate(GetMaxAngle(mAmountToTurn), step, mTimeToTurn);
}

// A zero vector has no direction, as when there is no hero to aim at; +Z stands in for it.
void GcCharacterAIController::GuardHeading()
{
    if (mTargetVector.mX == 0.0f && mTargetVector.mY == 0.0f && mTargetVector.mZ == 0.0f)
        mTargetVector.mZ = 1.0f;
}

bool GcCharacterAIController::AttackHitOrGiveUp(_GcAIInfo& info, float giveUpDistance)
{
    if (mNumRealReactions != 0 && TakeHit() && !(mFlags & kFlashing)) {
        // The hit is used up even when reactions are off, so it can't trigger one later.
        mFlags &= MtUInt16(~(kStruck | kShot));
        if (!(mFlags & kHandlesReactions))
            return false;
        info.genericFloat1 = 1.0f;
        info.genericFloat2 = 0.0f;
        info.genericFloat3 = 0.0f;
        info.genericFloat4 = 1.2f;
        SetState(kReact, info);
        return true;
    }
    if (!(mFlags & kRukNoticed) && mDistToRuk > giveUpDistance &&
        !(mTargeteer && mTargeteer->CurrentTargetIsInSights())) {
        SetState(mIdleState, info);
        return true;
    }
    return false;
}

void GcCharacterAIController::Kamikaze(bool enter, _GcAIInfo& info, double, double step)
{
    AttackEntryReset(enter);
    // Within a distance of 1 the charge holds its heading instead of turning after the hero.
    if (mDistToRuk <= 1.0f) {
        mAmountToTurn.mY = 0.0f;
        mInterpolationRate = 0.0f;
    } else {
        McVector v = VectorToRuk();
        GetAmountToTurn(mTargetVector, v, &mAmountToTurn);
        AttackTurnRate(step);
    }
    if (!RavineThrow(info)) {
        info.speed = 2.0f;
        info.keyFlag = kAttackKeys;
        info.forceID = -1;
    }
    AttackHitOrGiveUp(info, float(mPatrolRadius));
}

void GcCharacterAIController::Melee(bool enter, _GcAIInfo& info, double time, double step)
{
    if (enter && mLastState != kSwitchMoveToAttack) {
        AttackEntryReset(enter);
        mMeleePhase = Melee_approach;
        mOrbitVariation = 0.0f;
    }
    info.speed = 1.0f;
    McVector v = VectorToRuk();
    // Read before it is set to true below: it still holds what the last step's phase left, false
    // after circling or recoil.
    if (!info.setTargetVec) {
        mAmountToTurn.mY = 0.0f;
    } else {
        McVector goal = v;
        GetAmountToTurn(mTargetVector, goal, &mAmountToTurn);
    }
    AttackTurnRate(step);
    if (RavineThrow(info)) {
        AttackHitOrGiveUp(info, mRangedDistMax);
        return;
    }

    const float rS = CollisionRadius(Creature());
    const float reach = rS + CollisionRadius(GcGame::sRuk);
    const float k = SizeFactor(0.3f);
    info.setTargetVec = true;
    // With both radii 0.5, reach is 1: beyond 7 the approach starts over, inside 3.5 the attack
    // begins, below 0.45 it recoils, and from 1.5 on it circles.
    if (mDistToRuk > 7.0f * reach) {
        CheckForNewAttackType(0);
        mMeleePhase = Melee_approach;
        mOrbitVariation = 0.0f;
    }
    switch (mMeleePhase) {
    case Melee_approach:
        ApproachPhase(info, k, mDistToRuk < 3.5f * reach);
        break;
    case Melee_circle_left:
    case Melee_circle_right:
        CirclePhase(info, 3.5f * reach, 2.5f);
        break;
    case Melee_attack:
        info.speed = 2.5f * k;
        info.keyFlag = kAttackKeys;
        info.forceID = -1;
        if (mDistToRuk < 0.9f * rS)
            mMeleePhase = Melee_recoil;
        // The timer ends an attack run that never gets close enough.
        if (mFlags & kTimerFired)
            mMeleePhase = Melee_recoil;
        break;
    case Melee_recoil: {
        info.speed = k;
        info.setTargetVec = false;
        McVector away = v;
        // Dropping the height keeps the retreat level when the hero stands higher or lower.
        away.mY = 0.0f;
        away.Normalize(0.00001f);
        mTargetVector = away * -1.0f;
        if (mDistToRuk >= 3.0f * rS) {
            const MtULong seconds = MtULong(MtInt64(time));
            MrSrand(seconds);
            mMeleePhase = MrRand() % 2 == 0 ? Melee_circle_left : Melee_circle_right;
            info.setTargetVec = true;
            RunTimer(double(seconds % 3 + 1));
            // After a recoil, melee may give way to a jump if the hero is still in melee range.
            CheckForNewAttackType(33);
        }
        break;
    }
    }
    GuardHeading();
    AttackHitOrGiveUp(info, mRangedDistMax);
}

// The caller judges the distance. The 1.5 seconds started here limit the melee run and serve as
// aiming time in Ranged.
void GcCharacterAIController::ApproachPhase(_GcAIInfo& info, float k, bool strikeNow)
{
    info.speed = 1.5f * k;
    info.keyFlag = kAttackKeys;
    info.forceID = -1;
    if (strikeNow) {
        mMeleePhase = Melee_attack;
        RunTimer(1.5);
    }
}

void GcCharacterAIController::CirclePhase(_GcAIInfo& info, float radius, float variation)
{
    OrbitRuk(mMeleePhase == Melee_circle_right, info, radius, variation);
    if (mFlags & kTimerFired) {
        mMeleePhase = Melee_attack;
        // Must follow OrbitRuk, which clears the flag; the attack then turns to the hero from the
        // next step.
        info.setTargetVec = true;
        RunTimer(1.5);
    }
}

void GcCharacterAIController::OrbitRuk(bool right, _GcAIInfo& info, float radius, float variation)
{
    const float k = SizeFactor(0.3f);
    const McVector v = VectorToRuk();
    const float effective = radius + mOrbitVariation;
    // For an effective radius of 3.5 the ring runs from 3.465 to 3.535; inside it no correction is
    // applied.
    const bool onCircle = 0.99f * effective < mDistToRuk && mDistToRuk < 1.01f * effective;
    if (variation <= 0.0f)
        mOrbitVariation = 0.0f;
    else if (onCircle)
        mOrbitVariation = float(std::abs(MrRandom(McIdentifier(0)) % 201)) * 0.01f * variation - variation;
    // A quarter turn of v on the ground plane: for v = (0, 0, 3), right gives (3, 0, 0) and left
    // (-3, 0, 0).
    McVector tangent = right ? McVector(v.mZ, 0.0f, -v.mX) : McVector(-v.mZ, 0.0f, v.mX);
    tangent.Normalize(0.00001f);
    // The tangent has length 1, so at distance 5 the pull towards the hero is 0.2, which bends the
    // path gently back to the ring.
    if (mDistToRuk > 1.01f * effective)
        tangent = tangent + v * 0.04f;
    else if (mDistToRuk < 0.99f * effective)
        tangent = tangent + v * -0.04f;
    mTargetVector = tangent.Normalize(0.00001f);
    info.speed = 0.7f * k;
    info.keyFlag = kAttackKeys;
    info.forceID = -1;
    info.setTargetVec = false;
    // The creature faces the hero while moving sideways. This angle is in degrees: v = (1, 0, 1)
    // gives 45.
    mOrientation.mY = 57.29578f * std::atan2(v.mX, v.mZ);
}
