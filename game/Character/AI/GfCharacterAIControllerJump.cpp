// The far attack behaviours of state 2: the jump attack (walk in, leap, back away, circle) and
// the ranged attack (keep to the middle of the band, aim, shoot, back off, circle), on one
// shared step frame.
#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "platform/crt/MfRand.h"

#include <algorithm>

// Drives the jump and ranged attacks as a cycle of phases held in mMeleePhase, advanced by
// distance and by the shared timer. Each step begins with FarAttackFrame, which aims and sets the
// turn rate; when it returns false for a ravine throw, only the exits are tested. After the phase
// has run, GuardHeading and FarAttackExits close the step. The phase is shared with melee and
// survives a change of attack type, so a creature can change behaviour in the middle of a cycle.
bool GcCharacterAIController::FarAttackFrame(bool enter, _GcAIInfo& info, double step, McVector* aim,
                                             float* k)
{
    if (enter && mLastState != kSwitchMoveToAttack) {
        AttackEntryReset(enter);
        mMeleePhase = Melee_approach;
        mOrbitVariation = 0.0f;
    }
    *aim = VectorToRuk();
    if (info.setTargetVec)
        GetAmountToTurn(mTargetVector, *aim, &mAmountToTurn);
    else
        mAmountToTurn.mY = 0.0f;
    AttackTurnRate(step);
    if (RavineThrow(info))
        return false;
    *k = SizeFactor(0.5f);
    info.setTargetVec = true;
    return true;
}

// Turning is switched off because the heading is set outright, to the reverse of the aim.
// FarAttackFrame sees the cleared setTargetVec on the next step and leaves the turn at zero.
void GcCharacterAIController::BackAway(_GcAIInfo& info, const McVector& aim, float k)
{
    info.speed = k;
    info.setTargetVec = false;
    McVector n = aim;
    n.Normalize(0.00001f);
    mTargetVector = n * -1.0f;
}

void GcCharacterAIController::StartCircling(_GcAIInfo& info, double time)
{
    // Seeding with whole seconds gives creatures that start circling in the same second the same
    // side.
    MrSrand(MtULong(MtInt64(time)));
    mMeleePhase = (MrRand() & 1) ? Melee_circle_right : Melee_circle_left;
    info.setTargetVec = true;
    // The circling lasts 1 to 3 seconds: at time 7.8 the remainder is 7 % 3 = 1, so 2 seconds.
    RunTimer(double(MtULong(MtInt64(time)) % 3 + 1));
    CheckForNewAttackType(0);
}

// Jump passes false for touchAttack, so touching the hero doesn't start the Attack state from
// there; Ranged passes true.
void GcCharacterAIController::FarAttackExits(_GcAIInfo& info, bool touchAttack)
{
    if (TakeHit()) {
        ReactToHit(info);
    } else if (touchAttack && !Benign() && (mFlags & kTouchedRuk) && mNumRealAttacks != 0) {
        mFlags &= MtUInt16(~kTouchedRuk);
        // For a miniboss, genericFloat1 reaches Attack as it stands.
        if (mSLKInfo->AttackType() != kAttack_MiniBoss)
            info.genericFloat1 = 0.0f;
        SetState(kAttack, info);
    } else if (!(mFlags & kRukNoticed) && mDistToRuk > mRangedDistMax &&
               !(mTargeteer && mTargeteer->CurrentTargetIsInSights())) {
        SetState(mIdleState, info);
    }
}

void GcCharacterAIController::Jump(bool enter, _GcAIInfo& info, double time, double step)
{
    McVector aim;
    float k = 1.0f;
    if (!FarAttackFrame(enter, info, step, &aim, &k)) {
        FarAttackExits(info, false);
        return;
    }
    GcCharacter* creature = Creature();
    const float rS = CollisionRadius(creature);
    const float reach = rS + CollisionRadius(GcGame::sRuk);
    // With both radii 0.5, reach is 1: beyond 7 the cycle restarts, and inside 3.5 the approach
    // turns into the attack.
    if (7.0f * reach < mDistToRuk) {
        CheckForNewAttackType(0);
        mMeleePhase = Melee_approach;
        mOrbitVariation = 0.0f;
    }
    if (mMeleePhase == Melee_attack) {
        // The phase moves on before the range test, so each attack phase gets one try at a leap;
        // out of range, this same step already backs away.
        mMeleePhase = Melee_recoil;
        const float rise = GcGame::sRuk && GcGame::sRuk->mMoveInterpreter
                               ? GcGame::sRuk->mMoveInterpreter->mPosition.mY - mMoves->mPosition.mY
                               : 0.0f;
        if (mDistToRuk < mJumpDist && rise < mJumpHeight) {
            const float lift = std::min(rise + 3.0f, mJumpHeight);
            info.speed = 0.0f;
            McVector n = aim;
            n.Normalize(0.00001f);
            // At distance 5 and equal height, with mJumpHeight 3, lift is 3 and s is 8: 8 forward
            // and 1.7 * 8 = 13.6 upward.
            const float s = mDistToRuk + lift;
            if (creature && creature->mMotionSystem)
                creature->mMotionSystem->SetVelocity(n.mX * s, (n.mY + 1.7f) * s, n.mZ * s);
            GuardHeading();
            FarAttackExits(info, false);
            return;
        }
    }
    switch (mMeleePhase) {
    case Melee_approach:
        ApproachPhase(info, k, mDistToRuk < 3.5f * reach);
        break;
    case Melee_circle_left:
    case Melee_circle_right:
        CirclePhase(info, 3.5f * reach, 2.5f);
        break;
    case Melee_recoil:
        BackAway(info, aim, k);
        if (mDistToRuk >= 3.0f * rS)
            StartCircling(info, time);
        break;
    default:
        break;
    }
    GuardHeading();
    FarAttackExits(info, false);
}

void GcCharacterAIController::Ranged(bool enter, _GcAIInfo& info, double time, double step)
{
    McVector aim;
    float k = 1.0f;
    if (!FarAttackFrame(enter, info, step, &aim, &k)) {
        FarAttackExits(info, true);
        return;
    }
    // A band from 4 to 20 has its middle at 12; farther out than that, any phase falls back to the
    // approach.
    const float mid = mRangedDistMin + (mRangedDistMax - mRangedDistMin) * 0.5f;
    if (mDistToRuk > mid) {
        mMeleePhase = Melee_approach;
        mOrbitVariation = 0.0f;
    }
    switch (mMeleePhase) {
    case Melee_approach:
        // A miniboss never passes from approach to attack here.
        ApproachPhase(info, k, mDistToRuk < mid && mSLKInfo->AttackType() != kAttack_MiniBoss);
        break;
    case Melee_circle_left:
    case Melee_circle_right:
        CirclePhase(info, mid, 10.0f);
        break;
    case Melee_attack:
        // The attack phase waits out the 1.5 second timer started by ApproachPhase, aiming
        // meanwhile.
        if (mFlags & kTimerFired) {
            info.speed = 0.0f;
            if (mProjectile && !ProjectileOut())
                mProjectile->Launch(mController, 1.0f);
            mMeleePhase = Melee_recoil;
            // The recoil follows even if a projectile was still out. RunTimer also clears the
            // fired bit, without which the recoil would end on its first step.
            RunTimer(1.5);
        }
        break;
    case Melee_recoil:
        BackAway(info, aim, k);
        // The timer ends the retreat for a creature that can't get back to the middle distance.
        if (mDistToRuk >= mid || (mFlags & kTimerFired))
            StartCircling(info, time);
        break;
    default:
        break;
    }
    GuardHeading();
    FarAttackExits(info, true);
}
