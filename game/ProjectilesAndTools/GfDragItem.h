#pragma once
// The hero's drag tool, as far as the hero and its script reach it: its set-up values, whether
// it is out, and what it met. Its flight is not built yet: the tool never goes out by itself.

#include "ProjectilesAndTools/GfDragItemCollisionEvent.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"

enum GtDragItemReactions : MtULong {
    kDragShooter = 0,
    kDragTarget = 1,
    kRetract = 2,
    kDisappear = 3,
};

class GcDragItem : public MxReferenceCountable {
public:
    // Its handler hears every projectile hit (type 6).
    GcDragItem();

    // Keeps the art path (directory, a "/" added when missing, then the file), the dragged
    // character, whose collisions (type 1) the handler hears from now on, the size and the two
    // frame values. The identifier is not used. Always 0.
    MtULong Setup(const char* directory, const char* file, McIdentifier, McIdentifier dragged, float size,
                  MtInt16 frames, MtInt16 rate);
    // Withdraws both registrations of the handler (type 6, and type 1 of dragged).
    void CleanUp(McIdentifier dragged);
    // Each keeps the value; always 0.
    MtULong SetFireSpeed(float speed);
    MtULong SetDragSpeed(float speed);
    MtULong SetMaxRange(float range);
    MtULong SetReactionAnimationID(McIdentifier id);
    MtULong SetReaction(GtDragItemReactions reaction);
    bool IsActive() const { return mIsActive; }
    // Retracts the tool. Always 0.
    MtULong DeActivate();
    // Keeps what the tool met. Always 0.
    MtULong SetItemCollided(McIdentifier id);

    GcDragItemCollisionEvent mItemCollisionHandler;
    bool mSetUp = false;
    bool mIsActive = false;
    McFixedStringTemplate<255> mArtPath;
    float mSize = 0.0f;
    MtInt16 mFrames = 0;
    MtInt16 mFrameRate = 0;
    float mFireSpeed = 0.0f;
    float mDragSpeed = 0.0f;
    float mMaxRange = 0.0f;
    McIdentifier mReactionAnimationID = kNoIdentifier;
    GtDragItemReactions mReaction = kDragShooter;
    McIdentifier mItemDraggerCollidedWithID = kNoIdentifier;
    bool mHasDragItemCollided = false;
};
