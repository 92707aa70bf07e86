/*
 * Turns the contacts recorded for a collision system into reactions of its owner. Respond works in
 * two passes: the first picks a response for each contact from the kinds of the two objects, the
 * side that was hit or the trigger plane's own settings, and the second carries the responses out
 * and passes the events to the event manager. The reactions move the owner through its mover and
 * motion system, or push the other character. The records must have been filled by the collision
 * pass before Respond is called with collided set.
 */
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/GfMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/GfCollisionPhysicsGroup.h"
#include "Object/GfCollisionSystem.h"
#include "Object/GfEventManager.h"
#include "Object/GfObjectResponse.h"
#include "Object/GfOctreeDirector.h"
#include "foundation/MfSharedConstants.h"
#include "foundation/MfTimer.h"

#include <array>

namespace {

// Null when the identifier names nothing or a model that is not a character, so callers must test
// the result.
GcCharacter* CharacterOf(McIdentifier id)
{
    return dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
}

bool HeroPushing()
{
    return GcGame::sRuk && GcGame::sRuk->IsPushing();
}

// Contacts of other types are either plane hits, which Respond handles apart, or get no response.
bool BodyContact(_GcCollisionType type)
{
    return type == kFrontCollision || type == kTopCollision || type == kBottomCollision;
}

// The hero meeting another character by a body contact.
_GeObjectResponse HeroMeets(GcCharacter& other, _GcCollisionType type, const GcMotionSystem* motion)
{
    // Landing on a character is handled before the boss test, so the hero bounces off bosses as
    // well.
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
    // Despite its name, kNoResponse makes Respond put the mover back where it was, which blocks a
    // hero on the ground. In the air, or without a motion system, the hero is thrown back instead.
    return motion && motion->mOnGround ? kNoResponse : kThrowBack;
}

// Drops the height so that a direction built from two such points lies in the ground plane.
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
    // A step of (0.5, 0, 0.25) gives (-1, 0, 0) for the first try and (-1, 0, -0.5) for the
    // second.
    const McPoint3d alongX(-2.0f * step.mX, 0.0f, 0.0f);
    const McPoint3d alongXZ(-2.0f * step.mX, 0.0f, -2.0f * step.mZ);
    // A null result means that the ray met no world polygon, so the way is free. Without a motion
    // system a free way moves nothing, and the mover is not put back either.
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

} // namespace

MtLong GcCollisionSystem::Respond(GcMoveInterpreter& mover, double, bool collided)
{
    if (!mEnabled)
        return 0;
    const bool hero = mObjectID == kCont1;
    if (!collided) {
        // Counts calls without a contact while the hero is pushing; the sixth forces animation 0
        // and restarts the count. The hero pointer can be used below because HeroPushing has
        // already tested it.
        if (hero && HeroPushing() && ++sPushRelease > 5) {
            if (GcCharacterMoveInterpreter* interpreter = GcGame::sRuk->GetMoveInterpreter())
                interpreter->ForceAnim(0);
            sPushRelease = 0;
        }
        return 0;
    }

    // Both pointers stay null when the owner is not a character, so the reactions below test them
    // before use.
    GcCharacter* owner = mObjectType == kCharacter ? CharacterOf(mObjectID) : nullptr;
    GcMotionSystem* motion = owner ? static_cast<GcMotionSystem*>(owner->mMotionSystem) : nullptr;

    std::array<_GeObjectResponse, kMaxEvents> responses;
    // A contact that no branch below claims keeps this value. It falls to the default case, causes
    // no movement and is still announced.
    responses.fill(kIgnoreCollision);
    for (MtUInt16 i = 0; i < mCollisionEventCount; ++i) {
        const GcCollisionEvent& event = *mCollisionEvents[i];
        const _GcCollisionType type = event.mCollisionType;
        if (BodyContact(type)) {
            if (event.mObjectCollidedType == kCharacter && mObjectType == kCharacter) {
                GcCharacter* other = CharacterOf(event.mObjectCollided);
                // Only the hero reacts to meeting a character; for other characters the contact
                // stays ignored.
                if (hero && other)
                    responses[i] = HeroMeets(*other, type, motion);
            } else if (event.mObjectCollidedType == kShield) {
                responses[i] = kPushColliderBack;
            }
        } else if (type == kHitFrontPlaneCollision || type == kHitBackPlaneCollision) {
            // Each side of a plane has its own response. A plane that is no longer registered
            // gives null, and the contact stays ignored.
            if (const GcTriggerPlane* plane = GcCollisionPhysicsGroup::GetTriggerPlane(event.mObjectCollided))
                responses[i] = type == kHitFrontPlaneCollision ? plane->mFrontResponse : plane->mBackResponse;
        }
    }

    // Copied before the reactions run, so that each deflection in the loop works from the same
    // step.
    const McVector step = mover.mMotion;
    for (MtUInt16 i = 0; i < mCollisionEventCount; ++i) {
        GcCollisionEvent& event = *mCollisionEvents[i];
        const _GcCollisionType type = event.mCollisionType;
        const bool planeContact = (hero && type == kHitFrontPlaneCollision) || type == kHitBackPlaneCollision;
        GcCharacter* other =
            event.mObjectCollidedType == kCharacter ? CharacterOf(event.mObjectCollided) : nullptr;
        switch (responses[i]) {
        case kNoResponse:
            mover.ResetPosition();
            break;
        case kDeflectMovement:
            Deflect(mover, motion, step, planeContact);
            break;
        case kPushColliderBack:
            if (owner && owner->GetMoveInterpreter() && motion) {
                GcCharacterMoveInterpreter& interpreter = *owner->GetMoveInterpreter();
                // The forward vector is refreshed before it is read, so that the velocity opposes
                // the current facing.
                interpreter.UpdateForwardVector();
                const McVector forward = interpreter.GetForwardVector();
                motion->SetVelocity(-forward.mX, -forward.mY, -forward.mZ);
            }
            Deflect(mover, motion, step, planeContact);
            break;
        case kThrowObject:
            mover.ResetPosition();
            break;
        case kThrowBack:
            if (other && other->GetMoveInterpreter()) {
                // Starts from the old position and moves half a unit away from the other
                // character, keeping the height. With the other at (0, 0, 0) and the old position
                // (3, 4, 0) the direction is (0.6, 0.8, 0), so x becomes 3.3. The shift is shorter
                // than 0.5 when the heights differ, since the direction is measured in three
                // dimensions.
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
                // Flattened before normalizing, so the push is one full unit along the ground
                // whatever the height difference.
                McVector d =
                    Direction(Horizontal(motion->mNewLoc), Horizontal(other->mMotionSystem->mNewLoc));
                other->mMotionSystem->AddExternalMovement(McPoint3d(d.mX, 0.0f, d.mZ));
            }
            break;
        default:
            break;
        }
        if (type != kPointProjectileCollision)
            GcEventManager::HandleEvents(&event);
    }
    // Any collided call restarts the fall clock and clears the step, even if all its contacts were
    // ignored.
    mover.mFallStart = MrGetSeconds(true);
    mover.mMotion = kZeroVector;
    return 1;
}
