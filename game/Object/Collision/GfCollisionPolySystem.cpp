/*
 * Builds a prism volume from a box or a file, then puts two small steps around the base collision
 * pass. Collide skips the pass when no flag is set, and Respond announces the recorded contacts
 * before the base handles them.
 */
#include "Object/Collision/GfCollisionPolySystem.h"

#include "Object/Collision/GfBoundingPoly.h"
#include "Object/Collision/GfCollisionAnnouncer.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfFileManagerStream.h"

#include <memory>

MR_DEFINE_TYPE_INFO(GcCollisionPolySystem, GcCollisionSystem)

void GcCollisionPolySystem::Init(const McPoint3d& min, const McPoint3d& max, MtULong creationFlags,
                                 const char* path)
{
    if (creationFlags == kCreatePolyBox) {
        mCollisionObject = new GcBoundingPoly(min, max);
        return;
    }
    if (creationFlags != kCreatePolyFile)
        return;
    McFileManagerStream* opened = nullptr;
    MrGuard(
        [&] {
            opened = McFileManager::Open(McFixedStringTemplate<255>(path ? path : ""),
                                         kReadAccess | kOpenExisting);
        },
        [&](const McCatchMessage&) {
            // The volume is dropped before the error travels on, so a failed second Init does not
            // keep the earlier shape.
            mCollisionObject = nullptr;
            return true;
        });
    const auto close = [](McFileManagerStream* stream) { McFileManager::Close(stream); };
    // The stream is owned before the reader runs, so it is closed even when the constructor below
    // throws on damaged data.
    const std::unique_ptr<McFileManagerStream, decltype(close)> stream(opened, close);
    mCollisionObject = new GcBoundingPoly(stream.get());
}

bool GcCollisionPolySystem::Collide(GcMoveInterpreter& mover, double step, MtUInt8 flags)
{
    // With zero flags the base is not entered, so its clearing of records and count does not
    // happen either.
    return flags != 0 && GcCollisionSystem::Collide(mover, step, flags);
}

MtLong GcCollisionPolySystem::Respond(GcMoveInterpreter& mover, double step, bool collided)
{
    if (collided)
        GrAnnounceContacts(*this);
    return GcCollisionSystem::Respond(mover, step, collided);
}
