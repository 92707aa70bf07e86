#pragma once
// The hero's projectiles: they never hit the hero's own volume.

#include "ProjectilesAndTools/Projectiles/GfProjectile.h"

class GcRukProjectile : public GcProjectile {
public:
    bool CheckCollisions(GcCollisionSystem* system) override;
};
