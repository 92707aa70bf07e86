/*
 * Turns the events that a collision pass has gathered for one owner into put-backs, bounces,
 * pushes and throws. Respond first chooses a response for each event from the kind of contact and
 * the settings of what was met, then applies the responses in the same order and passes the events
 * on to the event manager. The helpers act on the mover, on the owner's motion system or on the
 * other party's. Owners and the things they meet are found by identifier through the directors, so
 * a lookup may give null. The static counters sPushStart and sPushRelease carry the hero's pushing
 * from one call to the next.
 */
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "Object/PhysicsGroup/GfObjectResponse.h"
#include "foundation/MfSharedConstants.h"
#include "foundation/MfTimer.h"
#include "platform/crt/MfRand.h"

#include <array>

namespace {

// Null when the identifier is unknown and also when the model is not a character.
GcCharacter* CharacterOf(McIdentifier id)
{
    return dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
}

GcMoveableObj* ObjectOf(McIdentifier id)
{
    return dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(id));
}

bool HeroPushing()
{
    return GcGame::sRuk && GcGame::sRuk->IsPushing();
}

// Plane hits and projectile hits are left out; Respond treats those separately.
bool BodyContact(_GcCollisionType type)
{
    return type == kFrontCollision || type == kTopCollision || type == kBottomCollision;
}

// The hero meeting another character by a body contact.
_GeObjectResponse HeroMeets(GcCharacter& other, _GcCollisionType type, const GcMotionSystem* motion)
{
    // Tested before the boss and effects checks, so a bottom contact counts as a jump on any
    // character, bosses included.
    if (type == kBottomCollision) {
        if (GcGame::sRuk)
            GcGame::sRuk->JumpOn(&other);
        return kThrowBack;
    }
    if (other.mIsBoss)
        return kIgnoreCollision;
    // Only a creature under no input, or a benign one, stands in the hero's way.
    if (!other.IgnoresEffects() || type == kTopCollision)
        return kIgnoreCollision;
    // On the ground the hero is merely put back; in the air, or without a motion system, the hero
    // is moved half a unit away from the other character.
    return motion && motion->mOnGround ? kNoResponse : kThrowBack;
}

McPoint3d Horizontal(McPoint3d d)
{
    d.mY = 0.0f;
    return d;
}

// The unit direction from a to b, (0, 0, 1) when they meet.
McVector Direction(const McPoint3d& from, const McPoint3d& to)
{
    const McPoint3d d = to - from;
    McVector v(d.mX, d.mY, d.mZ);
    v.Normalize(0.00001f);
    return v;
}

// Backs the owner off twice its step along x, or along x and z, where the world is free;
// otherwise puts the mover back. A trigger plane the mover slid into is left to the plane.
void Deflect(GcMoveInterpreter& mover, GcMotionSystem* motion, const McVector& step, bool planeContact)
{
    if (planeContact || !GcOctreeDirector::sMain)
        return;
    const McPoint3d p = mover.mPosition;
    // A step of (0.3, 0, 0.1) gives a first try of (-0.6, 0, 0) and a second of (-0.6, 0, -0.2).
    // Height is never part of the correction.
    const McPoint3d alongX(-2.0f * step.mX, 0.0f, 0.0f);
    const McPoint3d alongXZ(-2.0f * step.mX, 0.0f, -2.0f * step.mZ);
    // A ray that hits nothing means the way is free. An owner without a motion system is then left
    // where it is; the position is reset only when both rays are blocked.
    if (!GcOctreeDirector::CastRay(p, McPoint3d(p.mX + alongX.mX, p.mY, p.mZ), nullptr, nullptr)) {
        if (motion)
            motion->AddExternalMovement(alongX);
    } else if (!GcOctreeDirector::CastRay(p, p + alongXZ, nullptr, nullptr)) {
        if (motion)
            motion->AddExternalMovement(alongXZ);
    } else {
        mover.ResetPosition();
    }
}

// The character walks into the object: a resting object takes the character's step (the hero
// starts its push animation at the fourth such step); a moving one carries the character along.
void MoveObject(GcMoveInterpreter& mover, GcCharacter& character, GcMotionSystem* motion,
                GcMoveableObj& object, bool hero)
{
    GcCharacterMoveInterpreter* walker = character.GetMoveInterpreter();
    GcMotionSystem* objectMotion = object.mMotionSystem;
    if (!walker || !objectMotion)
        return;
    const McVector f = walker->GetForwardVector();
    // The character is put back first, so it does not end up inside the object, whichever branch
    // follows.
    mover.ResetPosition();
    const McVector v = objectMotion->GetVelocity();
    // Compares the squared speed, which spares a root: (0.8, 0, 0.7) gives 1.13 and counts as
    // moving. While the hero is pushing, the object's speed is ignored and the push branch below
    // is taken.
    if (v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ > 1.0f && !HeroPushing()) {
        walker->SetMotionSystemPosition(McPoint3d(5.0f * f.mX, 0.5f, 5.0f * f.mZ));
        // The character gains three times the object's horizontal velocity and a fixed lift: an
        // object moving at (2, 0, 0) adds (6, 0.9, 0).
        if (motion)
            motion->AddVelocity(McVector(3.0f * v.mX, 0.9f, 3.0f * v.mZ));
        return;
    }
    if (GcObjectMoveInterpreter* pushed = objectMotion->ObjMoveInterpreter())
        pushed->SetMotionSystemPosition(McPoint3d(f.mX, 0.0f, f.mZ));
    // The count is compared before it is raised, so values 0, 1 and 2 fail and the fourth call,
    // which sees 3, passes. Because of the order of the tests, the count rises only for a hero who
    // is not yet pushing.
    if (hero && !HeroPushing() && GcCollisionSystem::sPushStart++ >= 3) {
        if (motion && motion->IsOnGround())
            walker->ForceAnim(kPushSlot);
        else if (motion)
            motion->SetVelocity(0.0f, motion->GetVelocity().mY, 0.0f);
        GcCollisionSystem::sPushStart = 0;
    }
    // Contact in this pass restarts the countdown with which Respond ends the push.
    GcCollisionSystem::sPushRelease = 0;
}

// Away from the character, rising, with a random spin.
void ThrowObject(GcCharacter& character, GcMoveableObj& object)
{
    GcMotionSystem* objectMotion = object.mMotionSystem;
    if (!character.mMoveInterpreter || !object.mMoveInterpreter || !objectMotion)
        return;
    McVector d = Direction(character.mMoveInterpreter->mPosition, object.mMoveInterpreter->mPosition);
    // Height is replaced after normalising, so the lift is the same whatever the difference in
    // level. An object straight along x gets (1, 0.5, 0) and thus a velocity of (10, 5, 0).
    d.mY = 0.5f;
    objectMotion->AddVelocity(McVector(10.0f * d.mX, 10.0f * d.mY, 10.0f * d.mZ));
    // A draw of 0 gives -2 and one of 32767 gives 2. Separate statements keep the draws in the
    // order x, y, z, which C++ would not guarantee for function arguments.
    const float x = float(MrRand()) * (1.0f / 32767.0f) * 4.0f - 2.0f;
    const float y = float(MrRand()) * (1.0f / 32767.0f) * 4.0f - 2.0f;
    const float z = float(MrRand()) * (1.0f / 32767.0f) * 4.0f - 2.0f;
    objectMotion->SetRollAngle(x, y, z);
}

} // namespace

// Returns 1 when collisions were handled, and 0 when the system is disabled or nothing was hit.
// Calls without a collision matter too, because they are what ends the hero's push.
MtLong GcCollisionSystem::Respond(GcMoveInterpreter& mover, double, bool collided)
{
    if (!mEnabled)
        return 0;
    const bool hero = mObjectID == kCont1;
    if (!collided) {
        // The sixth pushing call without a collision returns the hero to the idle animation; the
        // allowance keeps a short loss of contact from ending the push. HeroPushing also
        // guarantees that sRuk is not null below.
        if (hero && HeroPushing() && ++sPushRelease > 5) {
            if (GcCharacterMoveInterpreter* interpreter = GcGame::sRuk->GetMoveInterpreter())
                interpreter->ForceAnim(kIdleSlot);
            sPushRelease = 0;
        }
        return 0;
    }

    // At most one of owner and ownerObject is set. When neither is found, motion and ownerMover
    // are null, which the cases below test before use.
    GcCharacter* owner = mObjectType == kCharacter ? CharacterOf(mObjectID) : nullptr;
    GcMoveableObj* ownerObject = owner ? nullptr : ObjectOf(mObjectID);
    GcMotionSystem* motion = owner         ? static_cast<GcMotionSystem*>(owner->mMotionSystem)
                             : ownerObject ? static_cast<GcMotionSystem*>(ownerObject->mMotionSystem)
                                           : nullptr;
    GcMoveInterpreter* ownerMover = owner ? static_cast<GcMoveInterpreter*>(owner->GetMoveInterpreter())
                                    : ownerObject
                                        ? static_cast<GcMoveInterpreter*>(ownerObject->mMoveInterpreter)
                                        : nullptr;
    // The last object interpreter consulted stays alive until the responses are applied.
    McAutoRefPtr<GcObjectMoveInterpreter> consulted;

    // One entry per event, so mCollisionEventCount must not exceed kMaxEvents. Events that no rule
    // below matches keep kIgnoreCollision.
    std::array<_GeObjectResponse, kMaxEvents> responses;
    responses.fill(kIgnoreCollision);
    // All responses are chosen before the first is applied, so moving the owner for one event
    // cannot alter the choice for another.
    for (MtUInt16 i = 0; i < mCollisionEventCount; ++i) {
        const GcCollisionEvent& event = *mCollisionEvents[i];
        const _GcCollisionType type = event.mCollisionType;
        // An object that meets a character does not respond itself, but the second loop still
        // handles its event.
        if (mObjectType == kMoveableObj && event.mObjectCollidedType == kCharacter)
            continue;
        if (BodyContact(type)) {
            if (event.mObjectCollidedType == kCharacter && mObjectType == kCharacter) {
                GcCharacter* other = CharacterOf(event.mObjectCollided);
                // Only the hero responds to other characters; two others that meet keep
                // kIgnoreCollision.
                if (hero && other)
                    responses[i] = HeroMeets(*other, type, motion);
            } else if (event.mObjectCollidedType == kMoveableObj && owner) {
                if (GcMoveableObj* object = ObjectOf(event.mObjectCollided);
                    object && object->mMoveInterpreter) {
                    // Touching an object starts its default animation once.
                    consulted = object->mMoveInterpreter;
                    consulted->PlayDefault(true);
                    responses[i] = type == kFrontCollision ? consulted->mFrontResponse
                                   : type == kTopCollision ? consulted->mTopResponse
                                                           : consulted->mBottomResponse;
                }
            } else if (event.mObjectCollidedType == kShield) {
                responses[i] = kPushColliderBack;
            }
        } else if (type == kHitFrontPlaneCollision || type == kHitBackPlaneCollision) {
            // The plane is looked up again by identifier; if it has left the live list, the hit
            // gets no response.
            if (const GcTriggerPlane* plane = GcCollisionPhysicsGroup::GetTriggerPlane(event.mObjectCollided))
                responses[i] = type == kHitFrontPlaneCollision ? plane->mFrontResponse : plane->mBackResponse;
        }
    }

    // Copied once, so that each deflection uses the original step whatever earlier responses did
    // to the mover.
    const McVector step = mover.mMotion;
    for (MtUInt16 i = 0; i < mCollisionEventCount; ++i) {
        GcCollisionEvent& event = *mCollisionEvents[i];
        const _GcCollisionType type = event.mCollisionType;
        // A front hit counts as plane contact for the hero only, a back hit for any owner. Deflect
        // then does nothing.
        const bool planeContact = (hero && type == kHitFrontPlaneCollision) || type == kHitBackPlaneCollision;
        GcCharacter* other =
            event.mObjectCollidedType == kCharacter ? CharacterOf(event.mObjectCollided) : nullptr;
        GcMoveableObj* object =
            event.mObjectCollidedType == kMoveableObj ? ObjectOf(event.mObjectCollided) : nullptr;
        // A rider: the character's own motion meets the object's mesh instead of being put back.
        if (object && owner && responses[i] != kIgnoreCollision) {
            if (GcCollisionModel* model = object->CollisionModel()) {
                owner->AddCollisionModel(model);
                // Only the plain put-back is dropped for a rider; other responses, such as moving
                // or throwing the object, still apply.
                if (responses[i] == kNoResponse)
                    responses[i] = kIgnoreCollision;
            }
        }
        switch (responses[i]) {
        case kNoResponse:
            mover.ResetPosition();
            break;
        case kDeflectMovement:
            Deflect(mover, motion, step, planeContact);
            break;
        case kPushBack:
            if (object && object->mMoveInterpreter && motion) {
                const McVector forward = object->mMoveInterpreter->GetForwardVector();
                motion->SetVelocity(3.0f * forward.mX, 3.0f * forward.mY, 3.0f * forward.mZ);
            }
            break;
        case kPushColliderBack:
            if (ownerMover && motion) {
                ownerMover->UpdateForwardVector();
                const McVector forward = ownerMover->GetForwardVector();
                motion->SetVelocity(-forward.mX, -forward.mY, -forward.mZ);
            }
            // The reversed velocity and the deflection work together: a forward of (0, 0, 1) sets
            // a velocity of (0, 0, -1), and Deflect deals with the step already taken.
            Deflect(mover, motion, step, planeContact);
            break;
        case kMoveObject:
            if (owner && object)
                MoveObject(mover, *owner, motion, *object, hero);
            break;
        case kThrowObject:
            mover.ResetPosition();
            if (owner && object)
                ThrowObject(*owner, *object);
            break;
        case kThrowBack:
            if (other && other->GetMoveInterpreter()) {
                // Starts from the position before the step and moves half a unit away from the
                // other character. With the other at the origin and an old position of (3, 0, 4),
                // the direction is (0.6, 0, 0.8) and the result (3.3, 0, 4.4). A difference in
                // height shortens the horizontal part.
                McPoint3d p = mover.mOldPosition;
                const McVector d = Direction(other->GetMoveInterpreter()->mPosition, p);
                p.mX += 0.5f * d.mX;
                p.mZ += 0.5f * d.mZ;
                mover.SetPosition(p, false);
            }
            break;
        case kPushOut:
            // The other character is pushed away from the owner.
            if (other && other->mMotionSystem && motion) {
                // Heights are removed before normalising, so the push is a full unit along the
                // ground even when the two stand on different levels.
                McVector d =
                    Direction(Horizontal(motion->mNewLoc), Horizontal(other->mMotionSystem->mNewLoc));
                other->mMotionSystem->AddExternalMovement(McPoint3d(d.mX, 0.0f, d.mZ));
            }
            break;
        default:
            break;
        }
        // Ignored collisions are reported too; only point projectile events are held back here.
        if (type != kPointProjectileCollision)
            GcEventManager::HandleEvents(&event);
    }
    // Runs after any handled collision, even if every response was to ignore it: the fall time
    // restarts from now and the step is cleared.
    mover.mFallStart = MrGetSeconds(true);
    mover.mMotion = kZeroVector;
    return 1;
}
