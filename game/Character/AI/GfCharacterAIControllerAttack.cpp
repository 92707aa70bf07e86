// State 3: one attack move, a melee attack by its key flag or a projectile attack by its forced
// move, then back to the state the creature left to attack.
#include "Character/AI/GfCharacterAIController.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"

#include <cmath>
#include <cstdlib>

void GcCharacterAIController::Attack(bool enter, _GcAIInfo& info, double, double)
{
    if (enter && mLastState != kAttack) {
        StopTimer();
        if (mPatrolOnSpline)
            mSplineStartTime = 0.0;
        // Counted in int: more projectile than real attacks leaves no melee attack at all.
        const int melee = int(mNumRealAttacks) - int(mNumProjectileAttacks);
        const float request = info.genericFloat1;
        if (request < 0.0f) {
            // A request the creature cannot serve plays nothing; the attack ends on the next step.
            if (mNumProjectileAttacks != 0) {
                const int k = mNumProjectileAttacks == 1 ? 0 : std::abs(Draw() % mNumProjectileAttacks);
                McVector v = VectorToRuk();
                GetAmountToTurn(mTargetVector, v, &mAmountToTurn);
                mInterpolationRate = 60.0f;
                info.forceID = MtLong(kProjectileAttackSlot) + k;
                info.keyFlag = 0;
            }
        } else if (melee == 1 || (melee > 1 && request < float(melee) + 1.0f)) {
            int i = 0;
            if (melee != 1)
                i = request == 0.0f ? std::abs(Draw() % melee) : int(request - 1.0f);
            info.keyFlag = mAttackAnims[std::size_t(i)];
            info.forceID = -1;
        }
    } else if (!enter) {
        info.forceID = -1;
        info.keyFlag = 0;
        info.speed = 1.0f;
        McVector v = VectorToRuk();
        if (std::sqrt(MrDotProduct(v, v)) > 1.0f) {
            GetAmountToTurn(mTargetVector, v, &mAmountToTurn);
            mInterpolationRate = 60.0f;
        }
    }
    if (!mDefault)
        return;
    if (TakeHit())
        ReactToHit(info);
    else if (!enter && AtRest())
        SetState(mLastDifferentState < kNumStates ? mLastDifferentState : mIdleState, info);
}
