// The character's AI commands: each writes the state's parameters into mAIInfo and asks the AI
// controller for the state, or sets one of the controller's options. A character without an
// AI controller ignores them.
#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/Ruk/GfRuk.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "render/MfDrawableModel.h"

#include <bit>

namespace {

using Ai = GcCharacterAIController;

// Clears the request first unless told not to; genericFloat1 takes first.
void Request(GcCharacter& c, MtULong state, bool clear = true, float first = 0.0f)
{
    // Without a controller nothing is cleared either, so mAIInfo keeps its earlier parameters.
    if (!c.mAIController)
        return;
    // SetState resets the forced move, speed, keys and steering but not the generic floats. With
    // clear false, the floats of the previous request therefore reach the new state's entry.
    if (clear) {
        c.ClearAIInfo();
        c.mAIInfo.genericFloat1 = first;
    }
    c.mAIController->SetState(state, c.mAIInfo);
}

void SetFlag(GcCharacter& c, MtUInt16 bit, bool on)
{
    if (!c.mAIController)
        return;
    MtUInt16& flags = c.mAIController->mFlags;
    // The complement is computed as int after promotion, so the cast cuts the result back to 16
    // bits; the other flags keep their values.
    flags = on ? MtUInt16(flags | bit) : MtUInt16(flags & ~bit);
}

} // namespace

void GcCharacter::AIIdle()
{
    Request(*this, Ai::kIdle);
}

void GcCharacter::AIPatrol()
{
    Request(*this, Ai::kPatrol);
}

void GcCharacter::AIChaseTarget()
{
    Request(*this, Ai::kSwitchMoveToAttack);
}

void GcCharacter::AIAttackCurrentTarget(MtULong attack)
{
    // The attack number travels as a float, which holds whole numbers exactly up to 16,777,216.
    Request(*this, Ai::kAttack, true, float(attack));
}

void GcCharacter::AIReact(MtUInt16 reaction, MtUInt16 force, McIdentifier attacker, float flashTime)
{
    // A hit that lands during a reaction or a flash is dropped whole: it neither restarts React
    // nor overwrites mDamagedAmount.
    if (!mAIController || mAIController->mState == Ai::kReact || mFlashing)
        return;
    // A force of 0 would cancel the damage product below, so it counts as 1.
    if (force == 0)
        force = 1;
    ClearAIInfo();
    mAIInfo.genericFloat1 = float(reaction);
    // The identifier's bits travel unchanged in the float field.
    mAIInfo.genericFloat2 = std::bit_cast<float>(attacker.mIdentifier);
    mAIInfo.genericFloat3 = float(force);
    mAIInfo.genericFloat4 = flashTime;
    // Without a hero object the damage is 0, yet the reaction still runs.
    const MtULong damage = GcGame::sRuk ? GcGame::sRuk->mRukDamage : 0;
    // Stored before SetState because that call runs React's entry at once. Force 3 with a hero
    // damage of 10 gives 30.
    mAIController->mDamagedAmount = float(MtULong(force) * damage);
    mAIController->SetState(Ai::kReact, mAIInfo);
}

void GcCharacter::AIBlock()
{
    // The request is not cleared, so the generic floats stay as the last command left them.
    Request(*this, Ai::kBlock, false);
}

void GcCharacter::AIDie(double seconds)
{
    Request(*this, Ai::kDie, true, float(seconds));
}

void GcCharacter::AIWatchTarget()
{
    Request(*this, Ai::kWatch);
}

void GcCharacter::AIStun(double seconds)
{
    Request(*this, Ai::kStun, true, float(seconds));
}

void GcCharacter::AITakeOff()
{
    Request(*this, Ai::kTakeOff, false);
}

void GcCharacter::AILand(float, float)
{
    Request(*this, Ai::kLand);
}

void GcCharacter::AISetSplinePaths(McMLOSISLKCubicSpline* paths, MtULong index)
{
    if (mAIController)
        mAIController->SetSplinePaths(paths, index);
}

void GcCharacter::AISetAmountToTurn(float degrees, double seconds)
{
    if (mAIController)
        mAIController->SetAmountToTurn(degrees, seconds);
}

void GcCharacter::AISetHandleReaction(bool on)
{
    SetFlag(*this, GcCharacterAIController::kHandlesReactions, on);
}

void GcCharacter::AISetBecomesHappy(bool on)
{
    SetFlag(*this, GcCharacterAIController::kBecomesHappy, on);
}

void GcCharacter::AISetCanChangeState(bool on)
{
    SetFlag(*this, GcCharacterAIController::kCanChangeState, on);
}

void GcCharacter::AISetBenign(bool on)
{
    if (mAIController)
        mAIController->SetBenign(on);
}

bool GcCharacter::AIRukInSights()
{
    if (!mAIController)
        return false;
    // A creature approaching or watching its target counts as seeing it, without asking the
    // targeteer.
    if (mAIController->mState == Ai::kSwitchMoveToAttack || mAIController->mState == Ai::kWatch)
        return true;
    return mTargeteer && mTargeteer->CurrentTargetIsInSights();
}
