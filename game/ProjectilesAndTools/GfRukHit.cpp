/*
 * Reports a hit on a creature as a combat event whose force is the hero's damage times a scale.
 */
#include "ProjectilesAndTools/GfRukHit.h"
#include "Area/GfGame.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/Events/GfCombatHitEvent.h"
#include "Object/Events/GfEventManager.h"
#include "foundation/MfSharedConstants.h"

void MrRukHitCreature(GcCharacter& creature, float scale)
{
    GcCombatHitEvent hit(kCont1);
    hit.mObjectCollided = creature.mControllerID;
    hit.mCollisionType = kBottomCollision;
    // The fraction is dropped before narrowing to 16 bits: damage 15 at scale 0.5 gives 7.
    hit.mForce = MtUInt16(MtLong(float(GcGame::sRuk->mRukDamage) * scale));
    GcEventManager::HandleEvents(&hit);
}
