/*
 * Gives the base collision system a cylinder for a body and puts the script announcements between
 * its search and its response.
 */
#include "Object/Collision/GfCollisionCylinderSystem.h"

#include "Object/Collision/GfBoundingCylinder.h"
#include "Object/Collision/GfCollisionAnnouncer.h"

#include <string_view>

namespace {

// One kind of sparkle for tokens, ammunition, fruit and spheres, another for the rest.
MtULong PickupSparkle(McIdentifier pickup)
{
    char text[5];
    pickup.GetText(text);
    // Only the first two characters decide: an identifier starting with "am" gives 27 whatever
    // follows.
    const std::string_view kind(text, 2);
    const bool token = kind == "et" || kind == "am" || kind == "ph" || kind == "pe";
    return token ? 27 : 26;
}

} // namespace

MR_DEFINE_TYPE_INFO(GcCollisionCylinderSystem, GcCollisionSystem)

void GcCollisionCylinderSystem::Init(const McPoint3d& min, const McPoint3d& max)
{
    mCollisionObject = new GcBoundingCylinder(min, max);
}

bool GcCollisionCylinderSystem::Collide(GcMoveInterpreter& mover, double step, MtUInt8 flags)
{
    // The flag test comes first, so with no flags the base search, and any change it makes to the
    // records, is skipped.
    return flags != 0 && GcCollisionSystem::Collide(mover, step, flags);
}

MtLong GcCollisionCylinderSystem::Respond(GcMoveInterpreter& mover, double step, bool collided)
{
    if (collided)
        GrAnnounceContacts(*this, PickupSparkle);
    return GcCollisionSystem::Respond(mover, step, collided);
}
