// The first half of a character's simulation step, and its attack spheres switched by group.
#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/GfCharacterCollisionScope.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Collision/GfCollisionAttackSystem.h"
#include "Object/Events/GfCombatHitEvent.h"
#include "Object/Events/GfEventManager.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "foundation/MfRandom.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "render/MfDrawableModel.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

GcCollisionAttackSystem* AttackSystem(GcCollisionPhysics* physics)
{
    // Null both without physics and without an attack system, so callers need a single test.
    return physics ? static_cast<GcCollisionAttackSystem*>(physics->GetCollisionSystem(kAttackSystem))
                   : nullptr;
}

// The remainder keeps the sign of the drawn value: -50 to 50 hundredths.
float ShakeOffset()
{
    return float(MrRandom(McIdentifier(0)) % 51) * 0.01f;
}

} // namespace

bool GcCharacter::PreProcess(double time, double step)
{
    const CharacterCollisionScope touched(*this);
    // Runs before the step is halved below, so status effects count down in full time while
    // movement, AI and motion slow down: a step of 0.04 becomes 0.02 for those.
    if (mIsFrozen || mIsShaking || mIsSpinning || mIsBurning)
        AdvanceStatusEffect(step);
    if (mIsBrono)
        step *= 0.5;
    GcCharacterMoveInterpreter& mover = *mMoveInterpreter;
    mover.UpdateForwardVector();
    const McIdentifier input = GetInputState();
    if (mover.mMoveList) {
        // Must come before CheckForNewAnim, which clears the key flags that set this step's
        // velocity.
        mover.ProcessAnimationFlags(step);
        if (input == kLoopInput) {
            // Loop input replays the current move when it ends and takes no splits or linked
            // moves.
            if (mover.AnimationDone())
                mover.SwitchAnimation(mover.mCurrentEntry.AnimID(), false, false);
        } else {
            mover.CheckForNewAnim();
        }
    }
    mover.PreProcess(time, step);
    // Comes after the move check, so key flags raised here are acted on in the next step. A frozen
    // or spinning character gets no AI turn; a shaking or burning one does.
    if (input == kAIInput && mAIController && !mIsFrozen && !mIsSpinning)
        mAIController->AIProcess(time, step, mAIInfo);
    // Done after the character's own movement, so the holder's place overrides it. The heading is
    // converted because SetOrientation takes degrees: 1.5708 radians becomes 90.
    if (mHolderObj) {
        const GcMoveInterpreter& holder = *mHolderObj->mMoveInterpreter;
        mover.SetPosition(holder.mPosition, false);
        mover.SetOrientation(kDegreesPerRadian * holder.mEulerAngles.mY);
    }
    if (mMotionSystem) {
        // The motion system runs last, on the position settled above, and the post-pass follows in
        // the same step.
        mMotionSystem->Process(time, step);
        PostProcess(time, step);
    }
    return true;
}

void GcCharacter::AdvanceStatusEffect(double step)
{
    // One timer: only the first running effect counts it down, with the whole step.
    mSpecialTime -= float(step);
    // The remainder is not carried over: 0.03 left with a step of 0.04 ends the effect now.
    const bool ended = mSpecialTime <= 0.0f;
    McPoint3d position = mMoveInterpreter->mPosition;
    if (mIsFrozen) {
        if (ended) {
            mIsFrozen = false;
            // Undoes the freeze: the glow goes back to black, the shell sprite leaves its
            // director, and identifier 0 turns all attack spheres on again.
            if (mpModel)
                mpModel->SetEmissive(McFastColor(MtUInt8(0), MtUInt8(0), MtUInt8(0), MtUInt8(255)));
            GcNoLightDirector::Remove(FreezeID(), kNoIdentifier);
            ActivateAttackCollisions(McIdentifier(0));
        } else if (McRenderNode* node = GcNoLightDirector::Get(FreezeID(), kNoIdentifier)) {
            // The shell is a separate object, so it has to be moved along with the character; a
            // node holding something other than a sprite is left alone.
            if (auto* shell = dynamic_cast<GcAnimSprite*>(static_cast<McRenderObject*>(node->mRenderObject)))
                shell->SetPosition(FreezeShellPosition(0.0f));
        }
    } else if (mIsShaking) {
        if (ended) {
            mIsShaking = false;
        } else {
            const float dx = ShakeOffset();
            const float dz = ShakeOffset();
            // Only the ground position shakes. The offset is added to the current position, not to
            // a remembered starting point.
            SetPosition(McPoint3d(position.mX + dx, position.mY, position.mZ + dz));
        }
    } else if (mIsSpinning) {
        if (ended) {
            mIsSpinning = false;
            GcCombatHitEvent hit(mControllerID);
            // The character is named as the object hit, so the event lands on itself. Without a
            // hero the force keeps the event's own default.
            hit.mObjectCollided = mControllerID;
            hit.mObjectCollidedType = kCharacter;
            hit.mCollisionType = kFrontCollision;
            // The spin is the hero's blow: it lands with the hero's damage.
            if (GcGame::sRuk)
                hit.mForce = GcGame::sRuk->mRukDamage;
            GcEventManager::HandleEvents(&hit);
        } else {
            // One full turn per second: a step of 0.05 adds 18 degrees.
            SetOrientation(
                float(double(kDegreesPerRadian * mMoveInterpreter->mEulerAngles.mY) + 360.0 * step));
            // Read again after the turn, so the height is added to the current position rather
            // than to the copy taken at the top.
            position = mMoveInterpreter->mPosition;
            position.mY = float(double(position.mY) + double(mSpinHeight) * step);
            SetPosition(position);
        }
    } else if (ended) {
        // Burning has no movement of its own here; the flag is read by the flash in Process.
        mIsBurning = false;
    }
}

void GcCharacter::ActivateAttackCollisions(McIdentifier id)
{
    GcCollisionAttackSystem* system = AttackSystem(mCollisionPhysics);
    if (!system || !system->Spheres())
        return;
    // Identifier 0 stands for every group; other identifiers switch one group.
    if (id == McIdentifier(0))
        system->Spheres()->ActivateAll();
    else
        system->Spheres()->Activate(id);
    system->mEnabled = true;
}

void GcCharacter::DeactivateAttackCollisions(McIdentifier id)
{
    GcCollisionAttackSystem* system = AttackSystem(mCollisionPhysics);
    if (!system || !system->Spheres())
        return;
    if (id == McIdentifier(0))
        system->Spheres()->DeactivateAll();
    else
        system->Spheres()->Deactivate(id);
    // The system stays enabled while spheres of another group are still active.
    if (system->Spheres()->mActiveCount == 0)
        system->mEnabled = false;
}

bool GcCharacter::AttackCollisionActive() const
{
    const GcCollisionAttackSystem* system = AttackSystem(mCollisionPhysics);
    // Judged by the active spheres, not by mEnabled.
    return system && system->Spheres() && system->Spheres()->mActiveCount != 0;
}
