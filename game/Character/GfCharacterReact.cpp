// A hit that lands on a character outside the creature AI: the flash, the reaction move, the
// script's event 40 and the knock-back.
#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfSharedConstants.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <cmath>

namespace {

constexpr MtUInt8 kHitEvent = 40;
constexpr MtULong kNumForceableSlots = 62;

} // namespace

void GcCharacter::React(MtUInt16 reaction, MtUInt16 force, McIdentifier attacker, float flashTime)
{
    // A flashing character other than the main one ignores the hit entirely. The main one goes on,
    // taking no new flash, move or event but still the knock-back.
    if (mControllerID != GcGame::MainCharacterID() && mFlashing)
        return;
    GcCharacter* hitter = dynamic_cast<GcCharacter*>(GcModelDirector::Get(attacker));
    // An attacker that is not a character, such as a projectile, counts as hurting.
    const bool hurts = !hitter || hitter->mCanDoDamage;
    // Forces outside 1 to 10 become 1, so 0 and 11 both give the weakest push.
    if (force == 0 || force > 10)
        force = 1;
    if (!mFlashing && hurts) {
        // With a flash time of 0 no flash starts, so the next hit is not held off by one.
        if (flashTime != 0.0f) {
            mFlashing = true;
            mFlashTime = 0.0f;
            mFlashMax = flashTime;
            if (GetInputState() == kAIInput && mAIController)
                mAIController->Flash(true);
        }
        // Slots past the table force nothing.
        const MtInt16 slot = MtInt16(MtUInt16(reaction + kReactSlot));
        if (mMoveInterpreter && slot >= 0 && MtULong(slot) < kNumForceableSlots)
            mMoveInterpreter->ForceAnim(MtULong(slot));
        if (GcGame::sVM)
            GcGame::sVM->Call("OnEvent", CreateVariant(kHitEvent), CreateVariant(force),
                              CreateVariant(attacker.mIdentifier));
    }
    const float speed = float(MtUInt16(10 * force));
    // A hit without an attacker still gets its flash and move above, but has no direction to push
    // in.
    if (attacker == McIdentifier(0) || !mMotionSystem)
        return;
    McVector v;
    McPoint3d position, oldPosition;
    // The direction comes from the first source that fits: the attacking character's facing, the
    // projectile's last movement, or the moveable object's facing.
    if (hitter && hitter->mMoveInterpreter)
        v = hitter->mMoveInterpreter->GetForwardVector();
    else if (GcCollisionPhysicsGroup::GetPointProjectilePos(attacker, position, oldPosition))
        v = McVector(position.mX - oldPosition.mX, position.mY - oldPosition.mY,
                     position.mZ - oldPosition.mZ);
    else if (const auto* object = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(attacker));
             object && object->mMoveInterpreter)
        v = object->mMoveInterpreter->GetForwardVector();
    else
        return; // no attacker to take a direction from: no knock-back
    // Reduced to length 1 so that force alone sets the speed: force 3 gives 30, however fast the
    // projectile flew. A vector too short to have a direction pushes along +Z.
    const float length = std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
    v = length > 0.00001f ? McVector(v.mX / length, v.mY / length, v.mZ / length)
                          : McVector(0.0f, 0.0f, 1.0f);
    mMotionSystem->SetVelocity(v.mX * speed, v.mY * speed, v.mZ * speed);
}
