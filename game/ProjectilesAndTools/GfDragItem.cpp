/*
 * Stores the drag tool's settings and manages its collision handler's registrations. The
 * constructor registers for projectile hits from all objects, and Setup adds the collisions of one
 * dragged character. CleanUp withdraws both, so it must be given the same identifier as Setup. The
 * setters store their values without a range test.
 */
#include "ProjectilesAndTools/GfDragItem.h"

#include "Object/Events/GfEvent.h"
#include "Object/Events/GfEventManager.h"
#include "foundation/MfSharedConstants.h"

#include <cstring>

GcDragItem::GcDragItem()
{
    GcEventManager::RegisterHandler(&mItemCollisionHandler, kProjectileHitEventType, kAllEventObjects);
}

MtULong GcDragItem::Setup(const char* directory, const char* file, McIdentifier, McIdentifier dragged,
                          float size, MtInt16 frames, MtInt16 rate)
{
    McFixedStringTemplate<255> path(directory);
    const std::size_t length = std::strlen(directory);
    // Testing for length 0 first keeps the index from running below the string. "Art" and "Art/"
    // with file "hook" both give "Art/hook"; an empty directory gives "/hook". The directory must
    // not be null, since strlen reads it.
    if (length == 0 || directory[length - 1] != '/')
        path += McFixedStringTemplate<255>("/");
    path += McFixedStringTemplate<255>(file);
    mArtPath = path;
    mItemCollisionHandler.SetDraggedCharacter(dragged);
    GcEventManager::RegisterHandler(&mItemCollisionHandler, kCollisionEventType, dragged);
    mSize = size;
    mFrames = frames;
    mFrameRate = rate;
    mSetUp = true;
    return 0;
}

void GcDragItem::CleanUp(McIdentifier dragged)
{
    GcEventManager::RemoveHandler(&mItemCollisionHandler, kProjectileHitEventType, kAllEventObjects);
    GcEventManager::RemoveHandler(&mItemCollisionHandler, kCollisionEventType, dragged);
}

MtULong GcDragItem::SetFireSpeed(float speed)
{
    mFireSpeed = speed;
    return 0;
}

MtULong GcDragItem::SetDragSpeed(float speed)
{
    mDragSpeed = speed;
    return 0;
}

MtULong GcDragItem::SetMaxRange(float range)
{
    mMaxRange = range;
    return 0;
}

MtULong GcDragItem::SetReactionAnimationID(McIdentifier id)
{
    mReactionAnimationID = id;
    return 0;
}

MtULong GcDragItem::SetReaction(GtDragItemReactions reaction)
{
    mReaction = reaction;
    return 0;
}

MtULong GcDragItem::DeActivate()
{
    mIsActive = false;
    return 0;
}

MtULong GcDragItem::SetItemCollided(McIdentifier id)
{
    // The identifier and the flag are set together, and nothing here resets the flag.
    mItemDraggerCollidedWithID = id;
    mHasDragItemCollided = true;
    return 0;
}
