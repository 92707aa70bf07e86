// The AI's resting states: Idle between patrols, Stun for a given time, Die for a given time.
#include "Character/AI/GfCharacterAIController.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"

void GcCharacterAIController::Idle(bool enter, _GcAIInfo& info, double, double)
{
    if (!enter) {
        info.forceID = -1;
        info.keyFlag = 0;
    } else {
        // States that fall back to mIdleState will return here from now on.
        mIdleState = kIdle;
        // Entering again from idle keeps the timer already running instead of drawing a new one.
        if (mLastState != kIdle) {
            const float idle = DrawBetween(mSLKInfo->MinTimeToIdle(), mSLKInfo->MaxTimeToIdle());
            RunTimer(idle);
            info.keyFlag = 0;
            info.forceID = kIdleSlot;
            // Moves the path's clock on by the pause, so the creature resumes where it stopped: a
            // start of 100 with a rest of 3 becomes 103. A start of 0 means not yet begun and must
            // stay 0.
            if (mPatrolOnSpline && mSplineStartTime != 0.0)
                mSplineStartTime += idle;
        }
    }
    if (!mDefault || ReactToHitOrTouch(info))
        return;
    if (!Benign() && RukNoticed()) {
        mFlags |= kRukNoticed;
        SetState(kSwitchMoveToAttack, info);
    } else if ((mFlags & kTimerFired) || Flying()) {
        // Cleared before the change of state because Patrol tests the same flag as the end of its
        // own time.
        mFlags &= MtUInt16(~kTimerFired);
        SetState(kPatrol, info);
    }
}

void GcCharacterAIController::Stun(bool enter, _GcAIInfo& info, double, double)
{
    if (enter) {
        info.forceID = -1;
        info.keyFlag = 0;
        if (mLastState != kStun) {
            // The creature is benign for the length of the stun; the timer branch below lifts this
            // again.
            mSLKInfo->SetBenign(true);
            info.forceID = kStunSlot;
            RunTimer(info.genericFloat1);
        }
    } else {
        info.forceID = -1;
        info.keyFlag = 0;
        // The flag is left set here, since the transition at the end of the method still needs it.
        if (mDefault && (mFlags & kTimerFired)) {
            mTimer->Reset(false);
            mSLKInfo->SetBenign(false);
            TellStunOrDeathOver();
        }
    }
    // A hit takes precedence over the end of the stun.
    if (TakeHit()) {
        ReactToHit(info);
    } else if (mFlags & kTimerFired) {
        mFlags &= MtUInt16(~kTimerFired);
        SetState(kPatrol, info);
    }
}

void GcCharacterAIController::Die(bool enter, _GcAIInfo& info, double, double)
{
    if (enter) {
        // Entering again while dying must not restart the timer or the animation.
        if (mLastState == kDie)
            return;
        info.forceID = kDyingSlot;
        info.keyFlag = 0;
        SetBenign(true);
        RunTimer(info.genericFloat1);
        return;
    }
    info.forceID = -1;
    info.keyFlag = 0;
    if (!mDefault || !(mFlags & kTimerFired))
        return;
    // Clearing the flag lets the ending below run once for a fired timer.
    mFlags &= MtUInt16(~kTimerFired);
    mTimer->Reset(false);
    SetBenign(false);
    // An identifier of 0 marks an empty slot; without a dead pose nothing further is forced.
    if (mMoves && mMoves->mForceableAnims[kDeadSlot] != McIdentifier(0)) {
        info.forceID = kDeadSlot;
        info.keyFlag = 0;
    }
    TellStunOrDeathOver();
}
