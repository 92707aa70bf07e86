#include "Object/Collision/GfCollisionCylinderSystem.h"

#include "Directors/GfNoLightDirector.h"
#include "Object/Collision/GfBoundingCylinder.h"
#include "Object/Collision/GfCollisionAnnouncer.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Particles/GfEmitter.h"

#include <string_view>

namespace {

// A sparkle two units above a pickup's sprite as it is taken: one kind for tokens, ammunition,
// fruit and spheres, another for the rest. A pickup without a sprite has nowhere to show it.
void ShowPickupEffect(McIdentifier pickup)
{
    McRenderNode* node = GcNoLightDirector::Get(pickup, kNoIdentifier);
    const auto* sprite =
        node ? dynamic_cast<const GcAnimSprite*>(static_cast<McRenderObject*>(node->mRenderObject)) : nullptr;
    if (!sprite)
        return;
    char text[5];
    pickup.GetText(text);
    const std::string_view kind(text, 2);
    const bool token = kind == "et" || kind == "am" || kind == "ph" || kind == "pe";
    GcEmitter::Create(token ? 27 : 26)->Set(sprite->mPos + McPoint3d(0.0f, 2.0f, 0.0f), true, nullptr);
}

} // namespace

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
    if (collided) {
        for (MtUInt16 i = 0; i < mCollisionEventCount; ++i)
            if (mCollisionEvents[i]->mCollisionType == kPointCollision)
                ShowPickupEffect(mCollisionEvents[i]->mObjectCollided);
        GrAnnounceContacts(*this);
    }
    return GcCollisionSystem::Respond(mover, step, collided);
}
