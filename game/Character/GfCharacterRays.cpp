// Ray tests against a character: its body's collision volume and its attack spheres.
#include "Character/GfCharacter.h"

#include "Object/PhysicsGroup/GfCollisionPhysics.h"

bool GcCharacter::CastRay(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit)
{
    GcCollisionSystem* body =
        mCollisionPhysics ? static_cast<GcCollisionSystem*>(mCollisionPhysics->mSystemArray[0]) : nullptr;
    if (!body || !body->CastRay(from, to, hit))
        return false;
    // With mDoAttackRayCasting set, the ray must strike the body and an attack sphere as well, and
    // the second test is given the same hit point to fill.
    return !mDoAttackRayCasting || CastAttackRay(from, to, hit);
}

bool GcCharacter::CastAttackRay(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit)
{
    // Reads slot 1 of the system array, the body being slot 0; without physics or spheres nothing
    // is hit.
    GcCollisionSystem* spheres =
        mCollisionPhysics ? static_cast<GcCollisionSystem*>(mCollisionPhysics->mSystemArray[1]) : nullptr;
    return spheres && spheres->CastRay(from, to, hit);
}
