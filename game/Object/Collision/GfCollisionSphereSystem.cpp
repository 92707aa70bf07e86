/*
 * Gives the base collision pass a sphere as its volume, built from a box or from a radius and
 * centre. Contacts found by Collide stay in the base's records until Respond announces them and
 * passes them to the base response.
 */
#include "Object/Collision/GfCollisionSphereSystem.h"

#include "Object/Collision/GfBoundingSphere.h"
#include "Object/Collision/GfCollisionAnnouncer.h"

MR_DEFINE_TYPE_INFO(GcCollisionSphereSystem, GcCollisionSystem)

namespace {

// The sphere shows the same sparkle whatever was picked up.
MtULong SameSparkle(McIdentifier)
{
    return 26;
}

} // namespace

void GcCollisionSphereSystem::Init(const McPoint3d& min, const McPoint3d& max)
{
    mCollisionObject = new GcBoundingSphere(min, max);
}

void GcCollisionSphereSystem::Init(float radius, const McPoint3d& centre)
{
    mCollisionObject = new GcBoundingSphere(radius, centre);
}

bool GcCollisionSphereSystem::Collide(GcMoveInterpreter& mover, double step, MtUInt8 flags)
{
    return flags != 0 && GcCollisionSystem::Collide(mover, step, flags);
}

MtLong GcCollisionSphereSystem::Respond(GcMoveInterpreter& mover, double step, bool collided)
{
    // The announcement reads this system's records, so it relies on collided belonging to the
    // latest Collide.
    if (collided)
        GrAnnounceContacts(*this, SameSparkle);
    return GcCollisionSystem::Respond(mover, step, collided);
}
