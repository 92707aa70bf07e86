// The mini-boss behaviour of state 2: it chases the hero from afar, side-steps it close by
// (remembering the side), dodges the hero's shot aimed at it, and after a second of chasing or
// side-stepping throws a projectile attack.
#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr MtULong kAttackKeys = 0x1400000;

// Works on its own copy, so the caller's vector keeps its height. Flattening before normalising
// makes the angles taken from the result pure ground-plane angles.
McVector FlatUnit(McVector v)
{
    v.mY = 0.0f;
    return v.Normalize(0.00001f);
}

} // namespace

// A shot counts while the hero exists, has launched, and his reticle's target is this creature's
// controller. The null tests must come first, as the last comparison reads through both pointers.
bool GcCharacterAIController::ShotAtMe() const
{
    const GcRuk* hero = GcGame::sRuk;
    return hero && hero->LaunchedElemental() && hero->mReticle &&
           hero->mReticle->mElementTarget == mController;
}

void GcCharacterAIController::MiniBoss(bool enter, _GcAIInfo& info, double, double step)
{
    if (enter) {
        AttackEntryReset(enter);
        mFlags |= kSideLeft;
    }
    mFlags |= kHandlesReactions;
    const McVector f = FlatUnit(mMoves->GetForwardVector());
    const McVector fh = FlatUnit(RukForward());
    // The hero's facing is compared with the reverse of the creature's: 0 means they look at each
    // other, about 3.14 that both look the same way. The clamp matters because rounding can push
    // the dot product just past 1, where acos gives NaN.
    const float facing = std::acos(std::clamp(MrDotProduct(fh, f * -1.0f), -1.0f, 1.0f));
    info.speed = 1.0f;
    info.setTargetVec = true;
    McVector v = VectorToRuk();
    GetAmountToTurn(f, v, &mAmountToTurn);
    McVector d = f;
    AttackTurnRate(step);
    // Half the width of the ranged band, not a point inside it: limits of 10 and 30 give 10.
    const float close = (mRangedDistMax - mRangedDistMin) * 0.5f;
    if (GcCharacter* creature = Creature())
        creature->mAnimationRate = 2.0f;
    bool startTimer = true;
    if (ShotAtMe()) {
        // Away from the hero's shot, to the side that worked last, else the other; hits until
        // the next step pass it by.
        const bool side = (mFlags & kSideRight) != 0;
        bool moved = CheckCanMoveDirection(d, 10.0f, side);
        if (!moved) {
            // CheckCanMoveDirection overwrites d even when it fails, so the forward vector must be
            // put back before the other side is tried.
            d = f;
            moved = CheckCanMoveDirection(d, 10.0f, !side);
        }
        if (!moved)
            d = f;
        // Either way out is remembered as side true.
        mFlags &= MtUInt16(~(kSideLeft | kSideRight));
        if (moved)
            mFlags |= kSideRight;
        // A successful probe leaves d ten units long, hence the normalising.
        mTargetVector = d.Normalize(0.00001f);
        info.speed = 4.0f;
        info.keyFlag = kAttackKeys;
        info.forceID = -1;
        mFlags &= MtUInt16(~kHandlesReactions);
        // A dodge does not start the attack timer, but one that is already running goes on.
        startTimer = false;
    } else if (facing > 1.5707964f || mDistToRuk > close) {
        // Chasing covers two cases: the hero looks more than 90 degrees away from the creature, or
        // he is farther off than close.
        mTargetVector = f;
        info.speed = 2.0f;
        info.keyFlag = kAttackKeys;
        info.forceID = -1;
    } else {
        bool side = (mFlags & kSideRight) != 0;
        bool record = true;
        // The remainder's size runs from 0 to 50, and 0 to 4 forgets the side. The side was read
        // beforehand, so this step still uses it; the next one finds no flag and starts with side
        // false.
        if (std::abs(Draw() % 51) < 5) {
            mFlags &= MtUInt16(~(kSideLeft | kSideRight));
            record = false;
        }
        if (!CheckCanMoveDirection(d, 10.0f, side)) {
            side = !side;
            d = f;
            if (!CheckCanMoveDirection(d, 10.0f, side)) {
                d = f;
                mFlags &= MtUInt16(~(kSideLeft | kSideRight));
                record = false;
            }
        }
        // Stores the side that was really free, after any swap, and leaves exactly one of the two
        // flags set.
        if (record)
            mFlags = MtUInt16((mFlags & ~(kSideLeft | kSideRight)) | (side ? kSideRight : kSideLeft));
        mTargetVector = FlatUnit(d);
        // Stops DoMove from replacing this sideways target with the forward vector.
        info.setTargetVec = false;
        info.speed = 3.0f;
        info.keyFlag = kAttackKeys;
        info.forceID = -1;
    }
    // Restarting a timer in mid-cycle on every step would keep pushing the throw back, so it is
    // started just when idle.
    if (startTimer && !mTimer->mInCycle) {
        mTimer->mTargetTime = mTimer->mLastTargetTime = 1.0;
        mTimer->Start();
    }
    // Copied before the flag is cleared because the choice of state comes later. A hit in the same
    // step wins, and the throw is then used up without happening.
    const bool fired = (mFlags & kTimerFired) != 0;
    if (fired) {
        mFlags &= MtUInt16(~kTimerFired);
        StopTimer();
    }
    if (TakeHit()) {
        ReactToHit(info);
    } else if (fired) {
        info.genericFloat1 = -1.0f;
        SetState(kAttack, info);
    } else if ((mFlags & kTouchedRuk) && mNumRealAttacks != 0) {
        mFlags &= MtUInt16(~kTouchedRuk);
        info.genericFloat1 = 0.0f;
        SetState(kAttack, info);
    } else if (!(mFlags & kRukNoticed) && mDistToRuk > mRangedDistMax &&
               !(mTargeteer && mTargeteer->CurrentTargetIsInSights())) {
        SetState(mIdleState, info);
    }
}
