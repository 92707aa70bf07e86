// The drag tool's flight, frame by frame: out from the anchor bone to the aimed point (never
// past the range nor through the level), a hook on an accepted object, the hero's pull to it,
// and the head's way back to the anchor bone, which it follows as the hero moves.
#include "ProjectilesAndTools/Powers/GfDragItem.h"

#include "Area/GfGame.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Collision/GfCollisionObject.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Particles/GfEmitter.h"

#include <cmath>

namespace {

// The launch fills the ring with these, so that a drag runs at least until five real samples
// replace them.
constexpr McVector kLaunchSample{2.0f, 2.0f, 2.0f};
// Gap left between the hero and the hooked object, on top of both radii.
constexpr float kHookClearance = 5.0f;

float Length(const McVector& v)
{
    return std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
}

// The direction must have length 1 for the distance to be exact, since it is scaled and not
// normalized here.
McPoint3d Along(const McPoint3d& from, const McVector& dir, float distance)
{
    return McPoint3d(from.mX + dir.mX * distance, from.mY + dir.mY * distance, from.mZ + dir.mZ * distance);
}

const GcCollisionObject* MainVolume(const GcCollisionPhysics* physics)
{
    return physics ? physics->MainVolume() : nullptr;
}

} // namespace

bool GcDragItem::Process(double, double step)
{
    GcAnimSprite* head = Head();
    if (!head || !mIsActive)
        return true;
    // Saved before the state moves the head, because Hook needs the earlier position to tell which
    // way the head came from.
    mOldPosition = mPosition;
    switch (mState) {
    case kDragItemStartFiring:
        StartFiring(*head, float(step));
        break;
    case kDragItemFiring:
        Fire(*head, float(step));
        break;
    case kDragItemDraggingShooter:
        DragShooter(*head, float(step));
        break;
    case kDragItemRetracting:
        Retract(*head, float(step));
        break;
    default:
        break;
    }
    return true;
}

// Runs for one frame only: it settles the end point, sets up the flight and then flies the first
// step at once through Fire. Without an anchor the tool goes inactive before any sound or emitter
// is started.
void GcDragItem::StartFiring(GcAnimSprite& head, float step)
{
    if (!AnchorPoint(mPosition)) {
        DeActivate();
        return;
    }
    // The range is applied first, so the ray tests only the stretch the head can reach. With a
    // range of 30, a point 50 away is pulled in to 30; a wall found at 12 then shortens the flight
    // to 12.
    if (MrDistanceBetweenPoints(mPosition, mTargetPoint, false) > mMaxRange)
        mTargetPoint = Along(mPosition, GrProjectileDirection(mPosition, mTargetPoint), mMaxRange);
    if (const GtRayResult wall = GcOctreeDirector::CastRay(mPosition, mTargetPoint); wall.mPolys)
        mTargetPoint = wall.mHit;
    GcStaticSoundsPtrArray::PlayTableSound(kLaunchSound, false, false);
    mAverageVectors.fill(kLaunchSample);
    mState = kDragItemFiring;
    // The former emitter is let go before mpEmitter is overwritten, or its handle would be lost.
    ReleaseEmitter();
    GcEmitter* emitter = GcEmitter::Create(kHeadEmitterClass);
    emitter->Set(McPoint3d(), true, nullptr);
    mpEmitter = emitter->GetHandle();
    Fire(head, step);
}

// Flies one step toward mTargetPoint, then decides what follows. A hit is looked at before full
// extension, so an object met on the very last step is still hooked.
void GcDragItem::Fire(GcAnimSprite& head, float step)
{
    const float move = mSpeed * step;
    const McVector dir = GrProjectileDirection(mPosition, mTargetPoint);
    // The last step lands on the point instead of passing it. With a move of 3 and 7 to go, the
    // head advances 3, then 3, and the remaining 1 is covered by setting the position.
    if (MrDistanceBetweenPoints(mPosition, mTargetPoint, false) <= move) {
        mPosition = mTargetPoint;
        head.SetPosition(mPosition);
        mFullyExtended = true;
    } else {
        mPosition = Along(mPosition, dir, move);
        head.SetPosition(mPosition);
        SetEmitterPoint(mPosition);
    }
    if (mHasDragItemCollided) {
        Hook(head);
    } else if (mFullyExtended) {
        // Cleared here, as Hook does on its own path, so that the next flight does not begin as
        // already extended.
        mFullyExtended = false;
        if (mReaction == kDI_Disappear)
            DeActivate();
        else
            mState = kDragItemRetracting;
    }
}

// Settles a hit: a refused object sends the head back from where it is, an accepted one places the
// head on the object and lets mReaction choose the next state. Both ways clear the two flags and
// play the hit sound.
void GcDragItem::Hook(GcAnimSprite& head)
{
    GcRuk* hero = GcGame::sRuk;
    // Only a moveable object with a volume can be hooked; anything else (a creature, an object
    // removed since the hit) is refused like one the targeteer does not accept.
    auto* object = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(mItemDraggerCollidedWithID));
    const GcCollisionObject* volume = object ? MainVolume(object->mCollisionPhysics) : nullptr;
    const bool accepted = hero && hero->mTargeteer && volume &&
                          hero->mTargeteer->CheckObjectAndFlags(mItemDraggerCollidedWithID, true);
    if (!accepted) {
        mState = kDragItemRetracting;
    } else {
        // Points from the end of the flight toward where the head was a frame ago, which is back
        // along the flight. Both the hook point and the hero's stopping point are laid out in this
        // direction from the object.
        const McVector back = GrProjectileDirection(mTargetPoint, mOldPosition);
        const GcCollisionObject* heroVolume = MainVolume(hero->mCollisionPhysics);
        const float heroRadius = heroVolume ? heroVolume->mRadius : 0.0f;
        mPosition = Along(volume->mTransCenter, back, volume->mRadius);
        head.SetPosition(mPosition);
        switch (mReaction) {
        // Neither of these reactions pulls the hero; the head just returns.
        case kDI_DragTarget:
        case kDI_Retract:
            mState = kDragItemRetracting;
            break;
        case kDI_Disappear:
            DeActivate();
            break;
        default:
            // From here on mTargetPoint is where the hero must stop, no longer where the head
            // flies. With an object radius of 3 and a hero radius of 1 it lies 3 + 1 + 5 = 9 from
            // the hook point, so 12 from the object's centre.
            mTargetPoint = Along(mPosition, back, volume->mRadius + heroRadius + kHookClearance);
            mState = kDragItemDraggingShooter;
            if (mReactionAnimationSwitchID != kNoIdentifier && hero->mMoveInterpreter)
                hero->mMoveInterpreter->SwitchAnimation(mReactionAnimationSwitchID, false, true);
            GcStaticSoundsPtrArray::PlayTableSound(kPullSound, true, false);
            break;
        }
    }
    mFullyExtended = false;
    mHasDragItemCollided = false;
    GcStaticSoundsPtrArray::PlayTableSound(kHitSound, false, false);
}

// Common end of the pull, whether it arrived, was blocked or lost the hero's body. It leaves the
// hero's velocity alone, and gravity comes back with the first frame of Retract.
void GcDragItem::FinishDrag()
{
    if (GcRuk* hero = GcGame::sRuk; hero && hero->mMoveInterpreter)
        hero->mMoveInterpreter->SwitchAnimation(mFinishReactionAnimationID, false, true);
    GcStaticSoundsPtrArray::StopTableSound(kPullSound);
    mState = kDragItemRetracting;
}

// Moves the hero one step toward mTargetPoint while the head stays on the hook. The pull ends when
// the hero is blocked or when the rest of the way fits into one step.
void GcDragItem::DragShooter(GcAnimSprite& head, float step)
{
    GcRuk* hero = GcGame::sRuk;
    // The pull needs the hero's body to move; without it the head simply comes back.
    if (!hero || !hero->mMoveInterpreter || !hero->mMotionSystem) {
        FinishDrag();
        return;
    }
    const float move = mDragSpeed * step;
    // Zeroed on each frame of the pull, so that the hero is not drawn down on the way; Retract
    // restores it.
    hero->mMotionSystem->mLocalGravity = 0.0f;
    const McPoint3d position = hero->mMoveInterpreter->mPosition;
    // The distance really covered since the last frame, taken before the old position is
    // overwritten. It can be less than the step asked for when something holds the hero back.
    const McPoint3d moved = position - mOldDrageePosition;
    mOldDrageePosition = position;
    const McVector dir = GrProjectileDirection(mOldDrageePosition, mTargetPoint);
    McVector sum;
    // A sum of the last five movements, not their average. The launch samples alone give (10, 10,
    // 10), about 17.3 long, far above the limit of 1. Once they are replaced, five movements of
    // 0.1 in one direction add up to 0.5 and end the pull.
    for (const McVector& sample : mAverageVectors)
        sum = sum + sample;
    if (mHasCharacterCollided || Length(sum) < 1.0f) {
        // Blocked: the hero keeps whatever velocity it has.
        mHasCharacterCollided = false;
        FinishDrag();
        return;
    }
    if (MrDistanceBetweenPoints(mOldDrageePosition, mTargetPoint, false) <= move) {
        // On arrival the hero keeps moving at the drag speed instead of stopping dead.
        hero->mMotionSystem->SetVelocity(dir.mX * mDragSpeed, dir.mY * mDragSpeed, dir.mZ * mDragSpeed);
        FinishDrag();
        return;
    }
    hero->mMotionSystem->AddExternalMovement(McPoint3d(dir.mX * move, dir.mY * move, dir.mZ * move));
    SetEmitterPoint(head.mPos);
    // Stored after the test, so a movement counts from the next frame on. The index then goes to
    // the oldest entry and wraps from 4 to 0.
    mAverageVectors[mOldestAverageIndex] = McVector(moved.mX, moved.mY, moved.mZ);
    mOldestAverageIndex = MtUInt16((mOldestAverageIndex + 1) % kAverageCount);
}

// Brings the head home from its own position, head.mPos, since mPosition is not updated in this
// state. The tool goes inactive once the anchor is within one step.
void GcDragItem::Retract(GcAnimSprite& head, float step)
{
    const float move = mSpeed * step;
    GcRuk* hero = GcGame::sRuk;
    // This runs after a refused or missed shot as well as after a pull, so mPreDragGravity must
    // already hold the hero's gravity before the head first retracts.
    if (hero && hero->mMotionSystem)
        hero->mMotionSystem->mLocalGravity = mPreDragGravity;
    McPoint3d anchor;
    // Without its anchor the head has nowhere to come back to.
    if (!AnchorPoint(anchor)) {
        DeActivate();
        return;
    }
    const McPoint3d at = head.mPos;
    if (MrDistanceBetweenPoints(anchor, at, false) <= move) {
        head.SetPosition(anchor);
        DeActivate();
        return;
    }
    head.SetPosition(Along(at, GrProjectileDirection(at, anchor), move));
    SetEmitterPoint(head.mPos);
}
