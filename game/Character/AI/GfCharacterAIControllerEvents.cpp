// The AI controller's events and switches: hits, its timer and fire events become flag bits;
// the benign, ignore-hero and scripted-turn switches.
#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/Events/GfAnimationEvent.h"
#include "Object/Events/GfCombatHitEvent.h"
#include "foundation/MfSharedConstants.h"
#include "render/MfDrawableModel.h"

// Turns incoming events into bits of mFlags, which the states poll on their own steps, so no state
// changes inside HandleEvent. Hits also leave their strength in mDamagedAmount. A fire event is
// the exception and acts at once through Fire. The switches below decide what gets through:
// SetBenign clears kHandlesReactions, and from then on hits are no longer recorded.
bool GcCharacterAIController::HandleEvent(GcEvent* event)
{
    // A creature that is flashing, has reactions switched off or owns no reaction moves never gets
    // kStruck or kShot here, so TakeHit stays false for it.
    const bool canBeHurt = !(mFlags & kFlashing) && (mFlags & kHandlesReactions) && mNumRealReactions != 0;
    if (event->mEventType == kCombatHitEventType) {
        const auto* hit = static_cast<const GcCombatHitEvent*>(event);
        // The roles in the event tell the two cases apart: the creature as event object has
        // touched the hero, and the hero as event object has struck the creature.
        if (hit->mEventObject == mController && hit->mObjectCollided == kCont1)
            mFlags |= kTouchedRuk;
        if (hit->mEventObject == kCont1 && hit->mObjectCollided == mController && canBeHurt) {
            mFlags |= kStruck;
            mDamagedAmount = float(hit->mForce);
        }
    } else if (event->mEventType == kTimerEventType) {
        mFlags |= kTimerFired;
    } else if (event->mEventType == kProjectileHitEventType) {
        if (event->mEventObject == mController && canBeHurt) {
            mFlags |= kShot;
            mDamagedAmount = float(GcGame::sRuk ? GcGame::sRuk->mRukDamage : 0);
        }
    } else if (event->mEventType == kAnimationEventType) {
        const auto* animation = static_cast<const GcAnimationEvent*>(event);
        // Fire uses mProjectile without testing it, so this check must come first.
        if (animation->mAnimationEventType == kFireProjectileEvent && mProjectile)
            Fire(*animation);
    }
    return true;
}

// The first filled field decides the launch: a bone in mVar1, then a point in mVar2 to mVar4 if
// all three are non-zero, otherwise a launch from the creature itself with mVar5.
void GcCharacterAIController::Fire(const GcAnimationEvent& event)
{
    if (event.mVar1 != 0) {
        // A bone the skeleton lacks has no place to fire from: no shot.
        McPoint3d at;
        const GcCharacter* creature = Creature();
        if (creature && creature->GetBonePosition(McIdentifier(event.mVar1), &at))
            mProjectile->LaunchFrom(at.mX, at.mY, at.mZ);
    } else if (event.mVar2 != 0 && event.mVar3 != 0 && event.mVar4 != 0) {
        mProjectile->LaunchFrom(float(event.mVar2), float(event.mVar3), float(event.mVar4));
    } else {
        mProjectile->Launch(mController, float(event.mVar5));
    }
}

void GcCharacterAIController::SetBenign(bool benign)
{
    // The stored flag, the reaction bit and the trigger box state change even when the creature
    // object can't be found; only collisions and model need it.
    mSLKInfo->SetBenign(benign);
    mFlags = benign ? MtUInt16(mFlags & ~kHandlesReactions) : MtUInt16(mFlags | kHandlesReactions);
    mTriggerBoxState = benign ? 1 : 2;
    GcCharacter* creature = Creature();
    if (!creature)
        return;
    if (benign)
        creature->DeactivateAttackCollisions(McIdentifier(0));
    else
        creature->ActivateAttackCollisions(McIdentifier(0));
    if (!creature->mPermanentEvil && creature->mpModel)
        creature->mpModel->SetEvil(benign ? 0.0f : 1.0f);
}

// A creature switched to benign still counts as hostile while an attack collision is active.
bool GcCharacterAIController::IsBenign() const
{
    const GcCharacter* creature = Creature();
    return Benign() && !(creature && creature->AttackCollisionActive());
}

// Unlike SetBenign, this leaves kHandlesReactions and the attack collisions alone, so hits are
// still recorded.
void GcCharacterAIController::SetIgnoreRuk(bool ignore)
{
    mSLKInfo->SetBenign(ignore);
    if (mState == kSwitchMoveToAttack || mState == kAttack) {
        // The cleared request keeps values of the broken-off attack out of the idle state.
        mScratchInfo = {};
        SetState(kIdle, mScratchInfo);
    }
}

void GcCharacterAIController::SetAmountToTurn(float degrees, double seconds)
{
    // The turn is kept in radians: 90 degrees becomes about 1.571.
    mAmountToTurn.mY = degrees * 0.017453292f;
    mTimeToTurn = seconds;
}
