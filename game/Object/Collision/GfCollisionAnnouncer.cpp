/*
 * Walks a collision system's records from first to last and turns each into at most one "OnEvent"
 * call, chosen by its collision type. The records are only read, so the caller can still respond
 * to them afterwards.
 */
#include "Object/Collision/GfCollisionAnnouncer.h"

#include "Area/GfGame.h"
#include "Character/GfScriptEvents.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Particles/GfEmitter.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

namespace {

McOSIVariant Id(McIdentifier id)
{
    return CreateVariant(id.mIdentifier);
}

void StartPickupBurst(McIdentifier pickup, MtULong emitterClass)
{
    McRenderNode* node = GcNoLightDirector::Get(pickup, kNoIdentifier);
    const auto* sprite =
        node ? dynamic_cast<const GcAnimSprite*>(static_cast<McRenderObject*>(node->mRenderObject)) : nullptr;
    // The cast gives null for a render object of another class as well, and the emitter is created
    // only once a sprite is certain, so nothing is left half set up.
    if (!sprite)
        return;
    GcEmitter::Create(emitterClass)->Set(sprite->mPos + McPoint3d(0.0f, 2.0f, 0.0f), true, nullptr);
}

} // namespace

void GrAnnounceContacts(const GcCollisionSystem& system, MtPickupSparkle sparkle)
{
    for (MtUInt16 i = 0; i < system.mCollisionEventCount; ++i) {
        const GcCollisionEvent& event = *system.mCollisionEvents[i];
        const McIdentifier other = event.mObjectCollided;
        // Comes before the check for the virtual machine, so bursts appear even when no script is
        // running. For the same reason a missing machine skips to the next record instead of
        // ending the loop.
        if (sparkle && event.mCollisionType == kPointCollision)
            StartPickupBurst(other, sparkle(other));
        McOSIVirtualMachine* vm = GcGame::sVM;
        if (!vm)
            continue;
        switch (event.mCollisionType) {
        case kFrontCollision:
        case kTopCollision:
        case kBottomCollision:
            vm->Call("OnEvent", CreateVariant(GeScriptEvents(1)), Id(system.mObjectID), Id(other),
                     CreateVariant(MtLong(0)), CreateVariant(event.mCollisionType));
            break;
        case kPointCollision:
            vm->Call("OnEvent", CreateVariant(GeScriptEvents(2)), Id(other));
            break;
        case kEnterTriggerBoxCollision:
        case kExitTriggerBoxCollision:
            // Entering and leaving share event 3; the flag is true on entry and false on exit.
            vm->Call("OnEvent", CreateVariant(GeScriptEvents(3)), Id(other),
                     CreateVariant(event.mCollisionType == kEnterTriggerBoxCollision));
            break;
        case kHitFrontPlaneCollision:
        case kHitBackPlaneCollision:
            // Both plane sides share event 4, with true for a front hit.
            vm->Call("OnEvent", CreateVariant(GeScriptEvents(4)), Id(other),
                     CreateVariant(event.mCollisionType == kHitFrontPlaneCollision));
            break;
        default:
            break;
        }
    }
}
