/*
 * Takes simple measurements of characters and keeps no state of its own. Where a mover or main
 * volume is missing, the position, size and direction functions return a default instead of
 * failing. GrAheadOf combines the hero's position with the unit vector from GrForwardOf;
 * GrIsHostileAI starts from the input context.
 */
#include "Character/Ruk/GfRukReach.h"

#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfSharedConstants.h"

#include <cmath>

McPoint3d GrPositionOf(const GcMoveInterpreter* mover)
{
    return mover ? mover->mPosition : McPoint3d();
}

float GrRadiusOf(const GcCollisionPhysics* physics)
{
    const GcCollisionObject* volume = physics ? physics->MainVolume() : nullptr;
    return volume ? volume->mRadius : 0.0f;
}

float GrTopOf(const GcCollisionPhysics* physics)
{
    const GcCollisionObject* volume = physics ? physics->MainVolume() : nullptr;
    return volume ? volume->mTop : 0.0f;
}

McVector GrForwardOf(const GcCharacter& character)
{
    if (!character.mMoveInterpreter)
        return kZAxis;
    McVector forward = character.mMoveInterpreter->GetForwardVector();
    const float length =
        std::sqrt(forward.mX * forward.mX + forward.mY * forward.mY + forward.mZ * forward.mZ);
    // Written as a negation so that a length that is not a number also ends in +z.
    if (!(length > 0.00001f))
        return kZAxis;
    return McVector(forward.mX / length, forward.mY / length, forward.mZ / length);
}

McIdentifier GrInputContextOf(const GcCharacter& character)
{
    return McContextManager::GetContextProvider(character.mControllerID, true)->GetCurrent();
}

bool GrIsHostileAI(const GcCharacter& character)
{
    // The controller is tested before it is asked, so a character without one is not hostile.
    return GrInputContextOf(character) == kAIInput && character.mAIController &&
           !character.mAIController->IsBenign();
}

bool GrAheadOf(const GcCharacter& hero, const McPoint3d& target, float reach)
{
    const McPoint3d at = GrPositionOf(hero.mMoveInterpreter);
    const float d = MrDistanceBetweenPoints(at, target, false);
    const McVector forward = GrForwardOf(hero);
    // With the hero at the origin facing +z and the target at (3, 0, 4), d is 5 and this point is
    // (0, 0, 5). It lies about 3.16 from the target: within a reach of 4, outside a reach of 3.
    const McPoint3d ahead(at.mX + forward.mX * d, at.mY + forward.mY * d, at.mZ + forward.mZ * d);
    return MrDistanceBetweenPoints(ahead, target, false) < reach;
}
