#pragma once
// The hero's drag tool: a hook whose head, an animated sprite among the unlit objects, leaves a
// bone of the hero's right arm for the point the reticle aims at. What the head meets and the
// tool's reaction decide whether the head comes back, pulls the hero to the object it hooked,
// or vanishes. The hero runs its Process once a frame; the collision pass sees the head as a
// point projectile while it flies.

#include "ProjectilesAndTools/Powers/GfDragItemCollisionEvent.h"
#include "ProjectilesAndTools/Projectiles/GfRukProjectile.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfVector.h"

#include <array>

class GcAnimSprite;

enum GtDragItemStates : MtULong {
    kDragItemInactive = 0,
    kDragItemStartFiring = 1,
    kDragItemFiring = 2,
    kDragItemDraggingShooter = 3,
    kDragItemDraggingTarget = 4,
    kDragItemRetracting = 5,
};

enum GtDragItemReactions : MtULong {
    kDI_DragShooter = 0,
    kDI_DragTarget = 1,
    kDI_Retract = 2,
    kDI_Disappear = 3,
};

class GcDragItem : public GcRukProjectile {
public:
    static constexpr McIdentifier kDragItemID{MrFourCC("DRAG")};
    // Shifted far below while the tool is out, so the hand bone's own art does not show.
    static constexpr MtULong kHiddenBone = 18;
    static constexpr MtULong kHitSound = 1063;
    static constexpr MtULong kPullSound = 1064;
    static constexpr MtULong kLaunchSound = 1065;
    static constexpr MtULong kHeadEmitterClass = 17;
    static constexpr std::size_t kAverageCount = 5;

    // Its handler hears every projectile hit (type 6).
    GcDragItem();
    // Withdraws whatever registrations the handler still has and leaves the collision group.
    ~GcDragItem() override;

    // The head's art: frames named by directory, "/" (when the directory lacks it), the name and
    // the frame number in four digits, looping, registered with the unlit director as 'DRAG'
    // (not shown; a second set-up keeps the first head, which the director will not replace).
    // The dragged character's collisions (type 1) reach the handler from now on. The third
    // value is not used. Always 0; a path of 128 characters or more raises kLenTooLong (or
    // kOutOfRange for the directory alone) before anything is registered.
    MtULong Setup(const char* directory, const char* name, McIdentifier, McIdentifier dragged, float size,
                  MtInt16 frames, MtInt16 rate);
    // Withdraws every registration of the handler.
    void CleanUp(McIdentifier dragged);

    // Each keeps the value; always 0.
    MtULong SetFireSpeed(float speed);
    MtULong SetDragSpeed(float speed);
    MtULong SetAnchorBoneIndex(MtLong index);
    MtULong SetMaxRange(float range);
    float GetMaxRange() const { return mMaxRange; }
    // No range test: a value above 3 pulls on a hook and comes back at full extension.
    MtULong SetReaction(GtDragItemReactions reaction);
    MtULong SetReactionAnimationID(McIdentifier id);

    // An inactive tool goes out from the anchor bone (looked up as "Bip01_R_Forearm" while the
    // index is negative) toward the target; an active one is called back (a pulled hero flies
    // on toward the hook at the drag speed), or with kDI_Disappear ends. Nothing before set-up,
    // without a registered head, or when the hero lacks the anchor bone. Always 0.
    MtULong Activate(const McPoint3d& target);
    // Ends the tool: the head hidden, the hero's animation, gravity and hand bone restored,
    // the pull sound stopped, the head's particles and its collision entry given back.
    // Always 0.
    MtULong DeActivate();
    MtULong HideArt();
    bool IsSetUp() const { return mIsSetUp; }
    bool IsActive() const { return mIsActive; }
    // The handler's record of what the head met. Always 0.
    MtULong SetItemCollided(McIdentifier id);

    // One step of the state machine; always true.
    bool Process(double time, double step) override;
    // The head moves in Process alone.
    void CalcPosition(double, double) override {}
    void AcceptPosition() override {}

    bool mIsSetUp = false;
    bool mIsActive = false;
    McFixedStringTemplate<128> mArtPathName;
    GtDragItemReactions mReaction = kDI_DragShooter;
    McIdentifier mReactionAnimationSwitchID = kNoIdentifier;
    McIdentifier mFinishReactionAnimationID = kNoIdentifier;
    float mPreDragGravity = 0.0f;
    McPoint3d mOldDrageePosition;
    McPoint3d mTargetPoint;
    float mDragSpeed = 50.0f;
    GtDragItemStates mState = kDragItemInactive;
    float mMaxRange = 100.0f;
    MtLong mAnchorBoneIndex = -1;
    std::array<McVector, kAverageCount> mAverageVectors{};
    MtUInt16 mOldestAverageIndex = 0;
    GcDragItemCollisionEvent mItemCollisionHandler;
    bool mHasDragItemCollided = false;
    McIdentifier mItemDraggerCollidedWithID = kNoIdentifier;
    bool mHasCharacterCollided = false;
    McIdentifier mItemDraggeeCollidedWithID = kNoIdentifier;
    bool mFullyExtended = false;
    // The head's particles by emitter handle (0: none), so that one ended elsewhere is never
    // touched.
    MtULong mpEmitter = 0;

private:
    // The registered head sprite, or null.
    GcAnimSprite* Head() const;
    // The hero's anchor bone in the world; false without the hero or the bone.
    bool AnchorPoint(McPoint3d& point) const;
    void SetEmitterPoint(const McPoint3d& point);
    void ReleaseEmitter();
    void StartFiring(GcAnimSprite& head, float step);
    void Fire(GcAnimSprite& head, float step);
    void Hook(GcAnimSprite& head);
    void DragShooter(GcAnimSprite& head, float step);
    void Retract(GcAnimSprite& head, float step);
    // The pull ends: the hero's finish animation, the pull sound stopped, the head comes back.
    void FinishDrag();
};
