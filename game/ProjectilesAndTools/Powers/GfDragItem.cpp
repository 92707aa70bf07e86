/*
 * Handles the hook tool from set-up through launch and recall to its end. Setup registers the head
 * sprite under mID, and Head looks it up there on each use, so Activate does nothing until Setup
 * has run. Activate serves as both launch and recall, depending on mIsActive, and sets the mState
 * that Process steps on. Launching hides the hand bone and saves the hero's gravity; DeActivate
 * undoes both, so a launched tool has to end through it.
 */
#include "ProjectilesAndTools/Powers/GfDragItem.h"

#include "Area/GfGame.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Events/GfEvent.h"
#include "Object/Events/GfEventManager.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Particles/GfEmitter.h"
#include "render/MfFastMatrix.h"

#include <utility>

namespace {

constexpr const char* kAnchorBoneName = "Bip01_R_Forearm";

// The animation each hero ends a drag with.
constexpr std::pair<McIdentifier, McIdentifier> kFinishAnimations[] = {
    {McIdentifier(MrFourCC("uvno")), McIdentifier(MrFourCC("u000"))},
    {McIdentifier(MrFourCC("vyra")), McIdentifier(MrFourCC("r000"))},
    {McIdentifier(MrFourCC("drav")), McIdentifier(MrFourCC("d000"))},
    {McIdentifier(MrFourCC("fenu")), McIdentifier(MrFourCC("f000"))},
    {McIdentifier(MrFourCC("ysel")), McIdentifier(MrFourCC("y000"))},
    {McIdentifier(MrFourCC("vask")), McIdentifier(MrFourCC("a000"))},
};

McFastMatrix HiddenBoneShift()
{
    McFastMatrix shift = McFastMatrix::Identity();
    // The _42 element is the y translation, matching how AnchorPoint reads a bone, so the art
    // drops 10000 units.
    shift._42 = -10000.0f;
    return shift;
}

} // namespace

GcDragItem::GcDragItem()
{
    // mSpeed belongs to a base class, so it is set in the body rather than in the initialiser
    // list.
    mSpeed = 50.0f;
    mDragSpeed = mSpeed;
    GcEventManager::RegisterHandler(&mItemCollisionHandler, kProjectileHitEventType, kAllEventObjects);
}

GcDragItem::~GcDragItem()
{
    // A handler registered by address must not outlive the tool, nor the collision group's
    // entry.
    GcEventManager::RemoveHandler(&mItemCollisionHandler);
    GcProjectile::Cleanup();
}

MtULong GcDragItem::Setup(const char* directory, const char* name, McIdentifier, McIdentifier dragged,
                          float size, MtInt16 frames, MtInt16 rate)
{
    // A null directory counts as an empty one, and the path then starts with "/".
    mArtPathName = directory ? directory : "";
    const MtULong length = mArtPathName.size();
    if (length == 0 || mArtPathName[length - 1] != '/')
        mArtPathName.append("/");
    if (name)
        mArtPathName.append(name);
    mID = kDragItemID;

    // The local reference holds the sprite during registration and is given up on return; from
    // then on the head is reached through the director.
    McAutoRefPtr<GcAnimSprite> head =
        new GcAnimSprite("DRAG", size, size, frames, rate, 0.0f, 0.0f, 0.0f,
                         _McBaseString(mArtPathName.c_str()), false, false, 0.0f, true);
    GcNoLightDirector::AddAnimSprite(*head, mID, mID);

    mItemCollisionHandler.SetDraggedCharacter(dragged);
    GcEventManager::RegisterHandler(&mItemCollisionHandler, kCollisionEventType, dragged);
    mIsSetUp = true;
    mFullyExtended = false;
    mHasCharacterCollided = false;
    return 0;
}

void GcDragItem::CleanUp(McIdentifier)
{
    // Every key, not only the one set-up was last given: a second set-up registers again.
    GcEventManager::RemoveHandler(&mItemCollisionHandler);
}

MtULong GcDragItem::SetFireSpeed(float speed)
{
    mSpeed = speed;
    return 0;
}

MtULong GcDragItem::SetDragSpeed(float speed)
{
    mDragSpeed = speed;
    return 0;
}

MtULong GcDragItem::SetAnchorBoneIndex(MtLong index)
{
    mAnchorBoneIndex = index;
    return 0;
}

MtULong GcDragItem::SetMaxRange(float range)
{
    mMaxRange = range;
    return 0;
}

MtULong GcDragItem::SetReaction(GtDragItemReactions reaction)
{
    mReaction = reaction;
    return 0;
}

MtULong GcDragItem::SetReactionAnimationID(McIdentifier id)
{
    mReactionAnimationSwitchID = id;
    return 0;
}

MtULong GcDragItem::SetItemCollided(McIdentifier id)
{
    mItemDraggerCollidedWithID = id;
    // Stays set until DeActivate clears it, so a hit is remembered across frames.
    mHasDragItemCollided = true;
    return 0;
}

GcAnimSprite* GcDragItem::Head() const
{
    McRenderNode* node = GcNoLightDirector::Get(mID, kNoIdentifier);
    // Yields null both when no node is registered and when the node's render object is not an
    // animated sprite.
    return node ? dynamic_cast<GcAnimSprite*>(static_cast<McRenderObject*>(node->mRenderObject)) : nullptr;
}

bool GcDragItem::AnchorPoint(McPoint3d& point) const
{
    const GcRuk* hero = GcGame::sRuk;
    // The index has to lie within the hero's matrix list: with 20 matrices, 19 is the last
    // accepted and 20 fails.
    if (!hero || mAnchorBoneIndex < 0 || std::size_t(mAnchorBoneIndex) >= hero->mMatrixList.size())
        return false;
    const McFastMatrix& bone = hero->mMatrixList[std::size_t(mAnchorBoneIndex)];
    point = McPoint3d(bone._41, bone._42, bone._43);
    return true;
}

MtULong GcDragItem::Activate(const McPoint3d& target)
{
    GcAnimSprite* head = Head();
    GcRuk* hero = GcGame::sRuk;
    if (!mIsSetUp || !head || !hero)
        return 0;
    // Calling back leaves mIsActive set, because the head still has to travel home; only the
    // kDI_Disappear branch ends the tool at once.
    if (mIsActive) {
        if (mReaction == kDI_Disappear) {
            DeActivate();
            return 0;
        }
        // Only a hero being pulled needs a velocity and a finish animation here; in other states
        // just the head turns back.
        if (mState == kDragItemDraggingShooter && hero->mMoveInterpreter && hero->mMotionSystem) {
            const McVector dir = GrProjectileDirection(hero->mMoveInterpreter->mPosition, mTargetPoint);
            // A direction of (0, 0.6, 0.8) at drag speed 50 gives the velocity (0, 30, 40).
            hero->mMotionSystem->SetVelocity(dir.mX * mDragSpeed, dir.mY * mDragSpeed, dir.mZ * mDragSpeed);
            hero->mMoveInterpreter->SwitchAnimation(mFinishReactionAnimationID, false, true);
            GcStaticSoundsPtrArray::StopTableSound(kPullSound);
        }
        mState = kDragItemRetracting;
        return 0;
    }

    // The bone is looked up by the hash of its name only while the index is negative, so an index
    // set through SetAnchorBoneIndex takes precedence.
    if (mAnchorBoneIndex < 0)
        mAnchorBoneIndex =
            MtLong(hero->GetBoneIndex(McIdentifier(MrHashString(_McBaseString(kAnchorBoneName)))));
    McPoint3d anchor;
    // A hero without the bone cannot fire; the next launch looks again.
    if (!AnchorPoint(anchor)) {
        mAnchorBoneIndex = -1;
        return 0;
    }
    mTargetPoint = target;
    mPosition = anchor;
    // Both positions start at the anchor, so no movement from an earlier flight is left between
    // them.
    mOldPosition = mPosition;
    // Done only after every check has passed, so a refused launch never leaves the hand bone
    // shifted.
    hero->AdjustBoneMatrix(kHiddenBone, HiddenBoneShift());
    head->SetPosition(mPosition);
    GcNoLightDirector::Show(mID, mID);
    Launch(1);
    // A hero missing from the table keeps the previous finish animation, at first kNoIdentifier.
    for (const auto& [heroID, animation] : kFinishAnimations)
        if (hero->mCharacterID == heroID)
            mFinishReactionAnimationID = animation;
    // Saved at launch only, not on a recall, so DeActivate restores the value from before the
    // drag.
    mPreDragGravity = hero->mMotionSystem ? hero->mMotionSystem->mLocalGravity : 0.0f;
    mState = kDragItemStartFiring;
    mIsActive = true;
    return 0;
}

MtULong GcDragItem::HideArt()
{
    GcNoLightDirector::Hide(mID, kNoIdentifier);
    return 0;
}

// Can end the tool in any state. The state and flag are reset even without a hero, while the
// animation, gravity and bone are restored only when there is one.
MtULong GcDragItem::DeActivate()
{
    mState = kDragItemInactive;
    mIsActive = false;
    HideArt();
    if (GcRuk* hero = GcGame::sRuk) {
        // A hanging hero keeps its current animation; the finish animation would replace it.
        if (!hero->IsHanging() && hero->mMoveInterpreter)
            hero->mMoveInterpreter->SwitchAnimation(mFinishReactionAnimationID, false, true);
        if (hero->mMotionSystem)
            hero->mMotionSystem->mLocalGravity = mPreDragGravity;
        hero->RemoveBoneMatrixAdjustment(kHiddenBone);
    }
    GcStaticSoundsPtrArray::StopTableSound(kPullSound);
    mFullyExtended = false;
    mHasDragItemCollided = false;
    // Ended from outside the machine too: the head's particles and its entry among the point
    // projectiles would otherwise stay taken for good.
    ReleaseEmitter();
    GcProjectile::Cleanup();
    return 0;
}

void GcDragItem::SetEmitterPoint(const McPoint3d& point)
{
    // The handle is resolved on each use, so an emitter that has already ended is skipped.
    if (GcEmitter* emitter = GcEmitter::FromHandle(mpEmitter))
        emitter->SetPosition(point);
}

void GcDragItem::ReleaseEmitter()
{
    if (GcEmitter* emitter = GcEmitter::FromHandle(mpEmitter))
        GcEmitter::Release(&emitter, true);
    // With the handle at 0, meaning none, a repeated release has no emitter left to give back.
    mpEmitter = 0;
}
