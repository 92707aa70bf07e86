/*
 * Turns away a null system and the main character's own, leaving other systems to the base sweep.
 */
#include "ProjectilesAndTools/Projectiles/GfRukProjectile.h"
#include "Area/GfGame.h"
#include "Object/Collision/GfCollisionSystem.h"

bool GcRukProjectile::CheckCollisions(GcCollisionSystem* system)
{
    if (!system || system->mObjectID == GcGame::MainCharacterID())
        return false;
    return GcProjectile::CheckCollisions(system);
}
