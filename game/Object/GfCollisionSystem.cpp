/*
 * Finds what an object's volume touches and reports it. Collide blanks the contact records, walks
 * the registered objects of the physics group and fills one record for each volume it meets;
 * Respond then hands the filled records to the event manager. Transform and the position setters
 * place the volume these tests use, and CastRay answers segment tests against the volume and, if
 * set, a triangle model.
 */
#include "Object/GfCollisionSystem.h"

#include "Character/GfMoveInterpreter.h"
#include "Directors/GfAreaDirector.h"
#include "Object/GfCollisionPhysics.h"
#include "Object/GfCollisionPhysicsGroup.h"
#include "Object/GfEventManager.h"
#include "Object/GfMoveableObj.h"
#include "Object/GfOctreeDirector.h"

MR_DEFINE_TYPE_INFO(GcCollisionSystem, MxTypedBase)

GcCollisionSystem::GcCollisionSystem(McIdentifier id, _GcCollisionObjectType type)
    : mEnabled(true), mObjectType(type), mObjectID(id)
{
    // The remaining records are created by Collide when first needed and then kept for later
    // passes.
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
    // Set even when there is no volume. GcMoveableObj::ClearTransformedInGroup clears it to allow
    // the next placement.
    mAlreadyTransformed = true;
    if (mCollisionObject)
        mCollisionObject->Transform(matrix);
}

void GcCollisionSystem::ResetPosition(const McPoint3d& position)
{
    if (mCollisionObject)
        mCollisionObject->ResetPosition(position);
}

bool GcCollisionSystem::Collide(GcMoveInterpreter& mover, double, MtUInt8)
{
    // Leaves before the count is reset, so an old count can remain. Callers must go by the
    // returned value, as Respond does through collided.
    if (!mEnabled || !mCollisionObject)
        return false;
    mCollisionEventCount = 0;
    for (auto& event : mCollisionEvents) {
        if (event)
            *event = GcCollisionEvent(mObjectID);
    }
    for (const _GcCollisionPhysicsPair& pair : GcCollisionPhysicsGroup::sCollisionObjects) {
        // Brings the other object's main volume up to date before it is tested.
        pair.mPhysics->TransformSystem(0);
        GcCollisionSystem* other = pair.mPhysics->mSystemArray[0];
        if (!other || other == this || !other->mEnabled || !other->mCollisionObject ||
            mover.IgnoreCollisionsWith(other->mObjectID, other->mObjectType))
            continue;
        _GcCollisionType type = kNoCollision;
        if (!mCollisionObject->CollisionWith(other->mCollisionObject, type))
            continue;
        // The count doubles as the index of the next free record. It can't pass the end, because
        // the loop stops once kMaxEvents records are filled; objects later in the list are then
        // not tested.
        auto& event = mCollisionEvents[mCollisionEventCount];
        if (!event)
            event = std::make_unique<GcCollisionEvent>(mObjectID);
        event->mObjectCollided = other->mObjectID;
        event->mObjectCollidedType = other->mObjectType;
        event->mCollisionType = type;
        if (++mCollisionEventCount == kMaxEvents)
            break;
    }
    return mCollisionEventCount > 0;
}

MtLong GcCollisionSystem::Respond(GcMoveInterpreter&, double, bool collided)
{
    if (!mEnabled || !collided)
        return 0;
    for (MtUInt16 i = 0; i < mCollisionEventCount; ++i) {
        if (mCollisionEvents[i]->mCollisionType != kPointProjectileCollision)
            GcEventManager::HandleEvents(mCollisionEvents[i].get());
    }
    return 1;
}

bool GcCollisionSystem::CastRay(const McPoint3d& start, const McPoint3d& end, McPoint3d& hit)
{
    _GcCollisionType type = kNoCollision;
    // The volume serves as a cheap first test: a segment that misses it never reaches the
    // triangles.
    if (!mCollisionObject || !mCollisionObject->CollisionWith(start, end, type, &hit))
        return false;
    if (!mCollisionModel)
        return true;
    // A ray at an object meets its faces from either side.
    const bool backFaces = GcOctreeDirector::sCheckBackFace;
    // The flag is shared by all casts, so the former value is put back after the model test.
    GcOctreeDirector::sCheckBackFace = true;
    const bool met = mCollisionModel->RayIntersects(start, end, hit, nullptr);
    GcOctreeDirector::sCheckBackFace = backFaces;
    return met;
}

void GcCollisionSystem::SetCollisionModel(GcCollisionModel* model)
{
    // Deletes the model held before. Passing null just drops it.
    mCollisionModel.reset(model);
    if (auto* owner = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(mObjectID)); owner && model)
        model->m_objMotion = owner->mMotionSystem;
}
