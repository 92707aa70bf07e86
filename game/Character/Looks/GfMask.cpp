/*
 * Tests a mask's collision model against projectiles and rays. CheckCollisions moves the model to
 * the present bone matrix and raises an event for each projectile that crossed it; CastRay leaves
 * the pose alone, so it depends on an earlier CheckCollisions. Neither tests anything until owner,
 * collision model and matrix are set.
 */
#include "Character/Looks/GfMask.h"

#include "Object/Events/GfCollisionEvent.h"
#include "Object/Events/GfEventManager.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Projectiles/GfProjectile.h"

void GcMask::CheckCollisions()
{
    if (mCharacterID == kNoIdentifier || !mColModel || !mTransform)
        return;
    mColModel->Transform(McFastMatrix(*mTransform));
    for (const _GtPointProjectile& entry : GcCollisionPhysicsGroup::sPointProjectiles) {
        if (!entry.mProjectile)
            continue;
        McPoint3d hit;
        // The segment from the old to the present position catches a projectile that passes
        // through within one step.
        if (!mColModel->RayIntersects(entry.mProjectile->GetOldPosition(), entry.mProjectile->GetPosition(),
                                      hit, nullptr))
            continue;
        // The event's object is the mask's own name, not its owner.
        GcCollisionEvent event(name);
        event.mEventType = kMaskHitEventType;
        event.mObjectCollided = entry.mProjectile->GetID();
        event.mObjectCollidedType = kPointProjectile;
        event.mCollisionType = kPointProjectileCollision;
        GcEventManager::HandleEvents(&event);
    }
}

bool GcMask::CastRay(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit) const
{
    if (mCharacterID == kNoIdentifier || !mColModel || !mTransform)
        return false;
    return mColModel->RayIntersects(from, to, hit, nullptr);
}
