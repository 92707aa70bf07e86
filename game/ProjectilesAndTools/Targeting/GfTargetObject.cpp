/*
 * Turns a record's identifier and kind into the live world object and answers questions about its
 * place and shape. The object is looked up through its director when needed and the result is not
 * kept, so an object that has gone yields zeros or false. The aiming centre is different: it is a
 * stored pointer into the collision volume or vine, which the record holds a reference to.
 * ConeIntersection also depends on mDistanceFromTargeteer, which the caller has to measure
 * beforehand.
 */
#include "ProjectilesAndTools/Targeting/GfTargetObject.h"

#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfMoveInterpreter.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/GfTransDirector.h"
#include "Object/Collision/GfBoundingPoly.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/Moveables/GfVine.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"

#include <cmath>

namespace {

// What the queries read of a character or moveable object: its mover and collision physics.
struct GtTargetParts {
    GcMoveInterpreter* mMover = nullptr;
    GcCollisionPhysics* mPhysics = nullptr;
};

// A null node and a node of another class both fail the cast and give empty parts, so callers test
// the parts and not the lookup.
GtTargetParts FromMoveable(McRenderNode* node)
{
    auto* object = dynamic_cast<GcMoveableObj*>(node);
    return object ? GtTargetParts{object->mMoveInterpreter, object->mCollisionPhysics} : GtTargetParts{};
}

// The kind selects the director to ask. Vines and undefined kinds end in the default with empty
// parts; vines are handled by the callers through Vine.
GtTargetParts Parts(McIdentifier id, TargetObjectEnum kind)
{
    switch (kind) {
    case kTargetTypeCharacter:
        if (auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id)))
            return {character->mMoveInterpreter, character->mCollisionPhysics};
        return {};
    case kTargetTypeMoveableObj:
    case kTargetTypeHive:
        return FromMoveable(dynamic_cast<McRenderNode*>(GcAreaDirector::Get(id)));
    case kTargetTypeTransMoveableObj:
        return FromMoveable(GcTransDirector::Get(id, kNoIdentifier));
    case kTargetTypeNoLightMoveableObj:
        return FromMoveable(GcNoLightDirector::Get(id, kNoIdentifier));
    default:
        return {};
    }
}

// Null for every other kind, so a caller can try this first and go on to Parts when it fails.
GcVine* Vine(McIdentifier id, TargetObjectEnum kind)
{
    return kind == kTargetTypeVine ? GcModelDirector::GetVine(id) : nullptr;
}

// The volume of the system the physics' own flags name as its main kind, or null.
GcCollisionObject* MainVolume(const GcCollisionPhysics* physics)
{
    if (!physics)
        return nullptr;
    // The first flag found decides, in this order: with both the poly and sphere bits set, the
    // poly system is taken. If that system is absent the answer is null; the later kinds are not
    // tried.
    for (_GcCollisionFlags kind : {kCylinderSystem, kPolySystem, kSphereSystem})
        if (physics->mFlags & kind) {
            GcCollisionSystem* system = physics->GetCollisionSystem(kind);
            return system ? static_cast<GcCollisionObject*>(system->mCollisionObject) : nullptr;
        }
    return nullptr;
}

// Unlike MainVolume this does not look at the flags; the caller has already chosen the kind.
GcCollisionObject* Volume(const GcCollisionPhysics& physics, _GcCollisionFlags kind)
{
    GcCollisionSystem* system = physics.GetCollisionSystem(kind);
    return system ? static_cast<GcCollisionObject*>(system->mCollisionObject) : nullptr;
}

float Length(float x, float y, float z)
{
    return std::sqrt(x * x + y * y + z * z);
}

} // namespace

GcTargetObject::GcTargetObject(McIdentifier id, TargetObjectEnum kind) : mObjectID(id), mType(kind)
{
    // This is the bit that GcTargeteer::CheckObjectAndFlags tests when its tool argument is false.
    if (kind == kTargetTypeCharacter || kind == kTargetTypeHive || kind == kTargetTypeVine)
        mFilterFlags |= 2;
}

McPoint3d GcTargetObject::GetPosition() const
{
    if (GcVine* vine = Vine(mObjectID, mType))
        return vine->GetTetheredPosition();
    const GtTargetParts parts = Parts(mObjectID, mType);
    return parts.mMover ? parts.mMover->mPosition : kZeroPoint3d;
}

MtULong GcTargetObject::SetTargetCollisionCenter()
{
    if (GcVine* vine = Vine(mObjectID, mType)) {
        // The address of the vine's own point is stored, not a copy, so later changes to that
        // point show in the record. The vine is passed as owner to keep the address valid.
        SetCollisionCenter(&vine->GetTetheredPosition(), vine);
        return 0;
    }
    const GcCollisionPhysics* physics = Parts(mObjectID, mType).mPhysics;
    // The centre comes from the first slot of the system array, whereas MainVolume chooses by the
    // flags.
    const GcCollisionSystem* main =
        physics ? static_cast<GcCollisionSystem*>(physics->mSystemArray[0]) : nullptr;
    // Without a volume nothing is written, so a centre set earlier stays in force.
    if (GcCollisionObject* volume = main ? static_cast<GcCollisionObject*>(main->mCollisionObject) : nullptr)
        SetCollisionCenter(&volume->mTransCenter, volume);
    return 0;
}

void GcTargetObject::SetCollisionCenter(McPoint3d* point, MxReferenceCountable* owner)
{
    // Without an owner the earlier reference is dropped, and the caller must then keep the point
    // alive for this record and its copies.
    mCenterOwner = owner;
    mTargetCollisionCenter = point;
}

McPoint3d GcTargetObject::GetTargetCollisionCenter() const
{
    return mTargetCollisionCenter ? *mTargetCollisionCenter : kZeroPoint3d;
}

MtLong GcTargetObject::SetFilterFlags(MtULong bits)
{
    mFilterFlags |= bits;
    return 0;
}

MtLong GcTargetObject::ClearFilterFlags(MtULong bits)
{
    mFilterFlags &= ~bits;
    return 0;
}

float GcTargetObject::PointInside(const McPoint3d& point) const
{
    if (mType == kTargetTypeVine) {
        GcVine* vine = Vine(mObjectID, mType);
        // A vine is tested by distance to its tether, strictly below 2; one that is no longer
        // found gives 0.0.
        return vine && MrDistanceBetweenPoints(point, vine->GetTetheredPosition(), false) < 2.0f ? 1.0f
                                                                                                 : 0.0f;
    }
    GcCollisionObject* volume = MainVolume(Parts(mObjectID, mType).mPhysics);
    _GcCollisionType type = kPointCollision;
    return volume && volume->CollisionWith(point, type) ? 1.0f : 0.0f;
}

float GcTargetObject::GetHalfHeigth() const
{
    if (mType == kTargetTypeVine)
        return 2.0f;
    const GcCollisionObject* volume = MainVolume(Parts(mObjectID, mType).mPhysics);
    // A top of 3 and a bottom of -1 give 2. No volume gives 0.
    return volume ? (volume->mTop - volume->mBottom) * 0.5f : 0.0f;
}

// Compares the object with the cone's cross-section at the object's own distance. A record never
// measured has distance 0, which shrinks that section to the apex itself.
bool GcTargetObject::ConeIntersection(McPoint3d apex, McVector axis, float halfAngle) const
{
    if (mType == kTargetTypeVine)
        return true;
    const GcCollisionPhysics* physics = Parts(mObjectID, mType).mPhysics;
    if (!physics)
        return false;
    // The axis is a by-value copy, so scaling it leaves the caller's vector alone. One too short
    // to divide by is replaced by +z.
    const float axisLength = Length(axis.mX, axis.mY, axis.mZ);
    if (axisLength > 0.00001f)
        axis = {axis.mX / axisLength, axis.mY / axisLength, axis.mZ / axisLength};
    else
        axis = kZAxis;

    // A cylinder aims at the record's centre (the hero's illusion may move it); a box at its own.
    GcCollisionObject* volume = nullptr;
    GcBoundingPoly* box = nullptr;
    McPoint3d centre;
    // The cylinder takes precedence when both flags are set. With neither, volume stays null and
    // the answer below is false, which is what happens to an object with only a sphere.
    if (physics->mFlags & kCylinderSystem) {
        volume = Volume(*physics, kCylinderSystem);
        if (!mTargetCollisionCenter)
            return false;
        centre = *mTargetCollisionCenter;
    } else if (physics->mFlags & kPolySystem) {
        volume = Volume(*physics, kPolySystem);
        box = dynamic_cast<GcBoundingPoly*>(volume);
        if (!box)
            return false;
        centre = box->mTransCenter;
    }
    if (!volume)
        return false;

    // At distance 10 and a half angle of 10 degrees, r is 10 * 0.1736 = 1.736, around the axis
    // point 10 units from the apex. A centre 9 degrees off the axis at that distance lies about
    // 1.57 from the point and is accepted at once.
    const float d = mDistanceFromTargeteer;
    const auto s = float(std::sin(double(halfAngle)));
    const float r = d * s;
    const McPoint3d onAxis(apex.mX + d * axis.mX, apex.mY + d * axis.mY, apex.mZ + d * axis.mZ);
    const McPoint3d delta = centre - onAxis;
    if (Length(delta.mX, delta.mY, delta.mZ) <= r)
        return true;
    // Toward the centre by r times the whole offset, which is not made unit length first.
    const McPoint3d test = onAxis + delta * r;
    // A centre outside the radius is not yet a miss, as a wide volume may still contain the test
    // point. Boxes answer through InteriorPt, cylinders through CollisionWith.
    if (box)
        return box->InteriorPt(test, true);
    _GcCollisionType type = kPointCollision;
    return volume->CollisionWith(test, type);
}
