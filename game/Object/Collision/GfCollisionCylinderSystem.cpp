#include "Object/Collision/GfCollisionCylinderSystem.h"

#include "Object/Collision/GfBoundingCylinder.h"
#include "Object/Collision/GfCollisionAnnouncer.h"

MR_DEFINE_TYPE_INFO(GcCollisionCylinderSystem, GcCollisionSystem)

void GcCollisionCylinderSystem::Init(const McPoint3d& min, const McPoint3d& max)
{
    mCollisionObject = new GcBoundingCylinder(min, max);
}

bool GcCollisionCylinderSystem::Collide(GcMoveInterpreter& mover, double step, MtUInt8 flags)
{
    return flags != 0 && GcCollisionSystem::Collide(mover, step, flags);
}

MtLong GcCollisionCylinderSystem::Respond(GcMoveInterpreter& mover, double step, bool collided)
{
    if (collided)
        GrAnnounceContacts(*this);
    return GcCollisionSystem::Respond(mover, step, collided);
}
