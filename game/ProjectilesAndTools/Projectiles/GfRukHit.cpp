/*
 * Passes the creature and the scale to the hero's own HitCreature.
 */
#include "ProjectilesAndTools/Projectiles/GfRukHit.h"
#include "Area/GfGame.h"
#include "Character/Ruk/GfRuk.h"

void GrRukHitCreature(GcCharacter& creature, float scale)
{
    GcGame::sRuk->HitCreature(&creature, scale);
}
