// State 2: the creature goes after the hero with the behaviour its attack type names; the plain
// run at the hero for flyers and unknown types; the attack type re-chosen from distance and height.
#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "foundation/MfRandom.h"

#include <cmath>

namespace {

// Runs one step of the approach by dispatching on the attack type held in mSLKInfo, read again at
// each call. CheckForNewAttackType writes that same type, so a new choice made inside one
// behaviour takes effect at the next dispatch. MoveToAttack is the fallback: it aims, puts the run
// request into info, then tests for a change of state.
constexpr MtULong kRunKeys = 0x01400000;

} // namespace

void GcCharacterAIController::SwitchMoveToAttack(bool enter, _GcAIInfo& info, double time, double step)
{
    switch (mSLKInfo->AttackType()) {
    case kAttack_Melee:
        Melee(enter, info, time, step);
        break;
    case kAttack_Kamikaze:
        Kamikaze(enter, info, time, step);
        break;
    case kAttack_Jump:
        Jump(enter, info, time, step);
        break;
    case kAttack_Ranged:
        Ranged(enter, info, time, step);
        break;
    case kAttack_MiniBoss:
        MiniBoss(enter, info, time, step);
        break;
    default:
        MoveToAttack(enter, info, time, step);
        break;
    }
}

void GcCharacterAIController::MoveToAttack(bool enter, _GcAIInfo& info, double, double step)
{
    AttackEntryReset(enter);
    // After a touch the turn values stay as they were, so the creature stops correcting its aim.
    if (!(mFlags & kTouchedRuk)) {
        McVector v = VectorToRuk();
        GetAmountToTurn(mTargetVector, v, &mAmountToTurn);
        mTimeToTurn = mMoves->GetTimeToMoveDist(mDistToRuk, step, 2.0f);
        mInterpolationRate = mTimeToTurn == 0.0
                                 ? 60.0f
                                 : 5.0f * GetInterpolationRate(GetMaxAngle(mAmountToTurn), step, mTimeToTurn);
    }
    if (!RavineThrow(info)) {
        info.speed = 2.0f;
        info.keyFlag = kRunKeys;
        info.forceID = -1;
    }
    if (!mDefault)
        return;
    // With a patrol radius of 20 the notice is dropped beyond 20, while half is 10. Between the
    // two, kRukNoticed is enough to keep the creature from going idle.
    if ((mFlags & kRukNoticed) && float(mPatrolRadius) < mDistToRuk)
        mFlags &= MtUInt16(~kRukNoticed);
    const float half = 0.5f * float(mPatrolRadius);
    // The order is the priority: hit, touch, shot, giving up. Attack reads genericFloat1 as the
    // kind of request, 0 for a drawn melee attack and a negative value for a projectile.
    if (TakeHit()) {
        ReactToHit(info);
    } else if (!Benign() && (mFlags & kTouchedRuk) && mNumRealAttacks != 0) {
        mFlags &= MtUInt16(~kTouchedRuk);
        info.genericFloat1 = 0.0f;
        SetState(kAttack, info);
    } else if (mNumProjectileAttacks != 0 && half < mDistToRuk) {
        info.genericFloat1 = -1.0f;
        SetState(kAttack, info);
    } else if (!(mFlags & (kRukNoticed | kAlerted)) && half < mDistToRuk &&
               !(mTargeteer && mTargeteer->CurrentTargetIsInSights())) {
        SetState(mIdleState, info);
    }
}

void GcCharacterAIController::CheckForNewAttackType(MtUInt8 chance)
{
    if (!mMoves || !GcGame::sRuk || !GcGame::sRuk->mMoveInterpreter)
        return;
    const float dy = std::fabs(GcGame::sRuk->mMoveInterpreter->mPosition.mY - mMoves->mPosition.mY);
    // Without a projectile no rule answers for a hero out of reach; the behaviour running goes on.
    MtUInt16 type = mSLKInfo->AttackType();
    // With mRangedDistMin 4 and mJumpHeight 3, a hero 2 away and 0.3 higher gives melee, and one
    // 1.5 higher gives a jump.
    if (mDistToRuk < mRangedDistMin && dy < 0.5f)
        type = kAttack_Melee;
    else if (mDistToRuk < mRangedDistMin && dy < mJumpHeight)
        type = kAttack_Jump;
    else if (mProjectile)
        type = kAttack_Ranged;
    // Only a creature already on melee may draw a jump instead. A chance of 33 accepts r from 0 to
    // 33; a chance of 0 skips the draw.
    if (type == kAttack_Melee && mSLKInfo->AttackType() == kAttack_Melee && chance > 0) {
        const MtUInt8 r = MtUInt8(MrRandom(McIdentifier(0)) % 101);
        if (r <= chance)
            type = kAttack_Jump;
    }
    mSLKInfo->SetAttackType(type);
}
