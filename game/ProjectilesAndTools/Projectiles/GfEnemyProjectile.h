#pragma once
// The creatures' and bosses' projectiles: they hit the hero alone, and carry their art as an
// unlit animated sprite or as a moveable object of the area, shown at launch, moved with every
// step and taken away at the clean-up.

#include "ProjectilesAndTools/Projectiles/GfProjectile.h"
#include "foundation/MfAutoRefPtr.h"

class GcAnimSprite;
class GcMoveableObj;

enum _GcEnemyProjectileType : MtUInt8 { kSpriteProj, kMoveableObjProj, kNoProj };

class GcEnemyProjectile : public GcProjectile {
public:
    explicit GcEnemyProjectile(_GcEnemyProjectileType type);
    // Cleans up as this class does, so a destroyed projectile is out of the group.
    ~GcEnemyProjectile() override;

    // Shows the art at the position and registers the point projectile; nothing while marked.
    // Missing art is skipped.
    void Launch(MtUInt8 kind);
    void AcceptPosition() override;
    bool CheckCollisions(GcCollisionSystem* system) override;
    // The sprite leaves the unlit director (the projectile keeps it for a later launch); the
    // object is hidden and stays registered with the area director.
    void Cleanup() override;

    McAutoRefPtr<GcAnimSprite> mpArt;
    McAutoRefPtr<GcMoveableObj> mpObject;
    _GcEnemyProjectileType mProjType;

private:
    void CleanupArt();
};
