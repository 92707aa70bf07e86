/*
 * Runs the contact search for one object and keeps its results in a fixed set of reusable records.
 * Collide clears the records, tests the volume against the registered objects, then the hero's
 * registries and point projectiles, and the count serves throughout as the index of the next free
 * record. Placement calls are passed on to the volume if there is one, with a latch that stops
 * repeated transforms. CastRay uses the same volume as a first test before the finer triangle
 * model.
 */
#include "Object/Collision/GfCollisionSystem.h"

#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfMoveInterpreter.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfSharedConstants.h"

MR_DEFINE_TYPE_INFO(GcCollisionSystem, MxTypedBase)

GcCollisionSystem::GcCollisionSystem(McIdentifier id, _GcCollisionObjectType type)
    : mEnabled(true), mObjectType(type), mObjectID(id)
{
    mCollisionEvents[0] = std::make_unique<GcCollisionEvent>(id);
}

void GcCollisionSystem::SetPosition(const McPoint3d& position)
{
    if (mCollisionObject)
        mCollisionObject->SetPosition(position);
}

void GcCollisionSystem::Transform(McFastMatrix* matrix)
{
    if (mAlreadyTransformed)
        return;
    // The latch is set even when there is no volume, so one assigned later stays unplaced until
    // the flag is cleared and Transform runs again.
    mAlreadyTransformed = true;
    if (mCollisionObject)
        mCollisionObject->Transform(matrix);
}

void GcCollisionSystem::ResetPosition(const McPoint3d& position)
{
    if (mCollisionObject)
        mCollisionObject->ResetPosition(position);
}

namespace {

// The character registered under id; null for other objects.
GcCharacter* CharacterOf(McIdentifier id)
{
    return dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
}

} // namespace

GcCollisionEvent& GcCollisionSystem::NextEvent()
{
    // The count must be below kMaxEvents here; Collide returns as soon as its object loop reaches
    // that limit.
    std::unique_ptr<GcCollisionEvent>& slot = mCollisionEvents[mCollisionEventCount];
    if (!slot)
        slot = std::make_unique<GcCollisionEvent>(mObjectID);
    return *slot;
}

bool GcCollisionSystem::Collide(GcMoveInterpreter& mover, double, MtUInt8 flags)
{
    if (!mEnabled)
        return false;
    const bool hero = mObjectID == kCont1;
    if (mObjectType == kCharacter && !hero) {
        // A creature the model director does not know is taken as alive.
        const GcCharacter* self = CharacterOf(mObjectID);
        if (self && self->mPainfullySlowDeath >= 1.0f)
            return false;
    }
    // Existing records are reset in place instead of freed, so later passes reuse their memory.
    // Slots that were never needed stay empty.
    for (auto& event : mCollisionEvents) {
        if (event)
            *event = GcCollisionEvent(mObjectID);
    }
    mTopPoint.fill(0.0f);
    mCollisionEventCount = 0;
    // Without a volume there is nothing to meet anything with.
    if (!mCollisionObject)
        return false;
    bool collided = false;
    for (const _GcCollisionPhysicsPair& pair : GcCollisionPhysicsGroup::sCollisionObjects) {
        // Runs before the other system is read, and for each registered pair, including those
        // skipped below.
        pair.mPhysics->TransformSystem(0);
        GcCollisionSystem* other = pair.mPhysics->mSystemArray[0];
        if (!other || !other->mEnabled || !other->mCollisionObject)
            continue;
        // Between two characters, one must be the hero. The hero also skips creatures that are
        // unknown or whose death value has reached 1, whereas the check on the owner above lets an
        // unknown creature go on.
        if (mObjectType == kCharacter && other->mObjectType == kCharacter) {
            if (!hero && other->mObjectID != kCont1)
                continue;
            if (hero) {
                const GcCharacter* creature = CharacterOf(other->mObjectID);
                if (!creature || creature->mPainfullySlowDeath >= 1.0f)
                    continue;
            }
        }
        // The owner is itself in the registered list, so it has to be passed over by identifier.
        if (other->mObjectID == mObjectID || mover.IgnoreCollisionsWith(other->mObjectID, other->mObjectType))
            continue;
        _GcCollisionType type = kNoCollision;
        if (!mCollisionObject->CollisionWith(other->mCollisionObject, type))
            continue;
        collided = true;
        GcCollisionEvent& event = NextEvent();
        event.mCollisionType = type;
        event.mObjectCollided = other->mObjectID;
        event.mObjectCollidedType = other->mObjectType;
        // Written before the count is raised, so the height shares its index with the record just
        // filled.
        mTopPoint[mCollisionEventCount] = other->mCollisionObject->mTransTop;
        // A full set ends the pass at once, which also leaves out the hero's registries and the
        // projectiles.
        if (++mCollisionEventCount == kMaxEvents)
            return true;
    }
    // Four contacts already leave the hero's registries untested.
    if (hero && mCollisionEventCount < kMaxEvents - 1) {
        // Raising the count only on a hit lets the next test reuse the same slot after a miss.
        // With three object contacts, a pickup takes index 3 and a trigger box index 4; the count
        // is then 5, so planes and projectiles are not tested.
        const auto record = [&](bool hit) {
            if (hit) {
                collided = true;
                ++mCollisionEventCount;
            }
        };
        if ((flags & kCollidePickUps) && mCollisionEventCount < kMaxEvents)
            record(GcCollisionPhysicsGroup::CollisionWithPickUps(mover, mCollisionObject,
                                                                 mCollisionEvents[mCollisionEventCount]));
        if ((flags & kCollideTriggerBoxes) && mCollisionEventCount < kMaxEvents)
            record(GcCollisionPhysicsGroup::CollisionWithTriggerBoxes(
                mover, mCollisionObject, mCollisionEvents[mCollisionEventCount]));
        if ((flags & kCollideTriggerPlanes) && mCollisionEventCount < kMaxEvents) {
            // Refreshed first because the plane test below takes the mover's forward vector as its
            // direction.
            mover.UpdateForwardVector();
            record(GcCollisionPhysicsGroup::CollisionWithTriggerPlanes(
                mover, mCollisionObject, mover.GetForwardVector(), mCollisionEvents[mCollisionEventCount]));
        }
    }
    if ((flags & kCollidePointProjectiles) && mCollisionEventCount < kMaxEvents &&
        CollisionWithPointProjectiles(&mover))
        collided = true;
    return collided;
}

bool GcCollisionSystem::CollisionWithPointProjectiles(GcMoveInterpreter* mover)
{
    std::unique_ptr<GcCollisionEvent>& slot = mCollisionEvents[mCollisionEventCount];
    // The slot itself is passed, possibly still empty, so the callee must have put a record there
    // whenever it returns true. The type is set afterwards and replaces whatever the record held.
    if (!GcCollisionPhysicsGroup::CollisionWithPointProjectiles(mObjectID, mover, this, slot))
        return false;
    slot->mEventType = kProjectileHitEventType;
    ++mCollisionEventCount;
    return true;
}

bool GcCollisionSystem::CastRay(const McPoint3d& start, const McPoint3d& end, McPoint3d& hit)
{
    _GcCollisionType type = kNoCollision;
    // The volume is the cheap rejection: a segment that misses it never reaches the model. Without
    // a model its hit point is the answer.
    if (!mCollisionObject || !mCollisionObject->CollisionWith(start, end, type, &hit))
        return false;
    if (!mCollisionModel)
        return true;
    // A ray at an object meets its faces from either side; the next ray tests front faces, as
    // after a cast at the world.
    GcOctreeDirector::sCheckBackFace = true;
    const bool met = mCollisionModel->RayIntersects(start, end, hit, nullptr);
    GcOctreeDirector::sCheckBackFace = false;
    return met;
}

void GcCollisionSystem::Render()
{
    mRenderObject = true;
    if (mCollisionObject)
        mCollisionObject->Render();
}

void GcCollisionSystem::SetCollisionModel(GcCollisionModel* model)
{
    // The previous model is destroyed here, so pointers to it must not be kept across this call. A
    // null model just removes it.
    mCollisionModel.reset(model);
    if (auto* owner = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(mObjectID)); owner && model)
        model->m_objMotion = owner->mMotionSystem;
}
