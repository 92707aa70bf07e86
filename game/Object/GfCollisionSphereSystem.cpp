/*
 * Gives a collision system a bounding sphere, built from a box, as its volume.
 */
#include "Object/GfCollisionSphereSystem.h"

#include "Object/GfBoundingSphere.h"

MR_DEFINE_TYPE_INFO(GcCollisionSphereSystem, GcCollisionSystem)

void GcCollisionSphereSystem::Init(const McPoint3d& min, const McPoint3d& max)
{
    mCollisionObject = new GcBoundingSphere(min, max);
}
