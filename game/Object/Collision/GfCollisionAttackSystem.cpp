/*
 * Tests an owner's attack spheres against the objects listed in mCandidates and reports the
 * results. Init loads the sphere set and enables the system only if that succeeds. In each pass
 * the candidates must be filled in first; Collide then writes a hit into the record with the
 * candidate's own index, and Respond, given Collide's result, passes the records on to the script
 * and the event manager. Respond finally blanks the records and zeroes the count, so the
 * candidates have to be supplied anew for the next pass.
 */
#include "Object/Collision/GfCollisionAttackSystem.h"

#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/GfScriptEvents.h"
#include "Character/MoveList/GfMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "Object/Collision/GfSpheresFile.h"
#include "Object/Events/GfEventManager.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfReleaseLog.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <cmath>
#include <limits>

MR_DEFINE_TYPE_INFO(GcCollisionAttackSystem, GcCollisionSystem)

namespace {

constexpr McIdentifier kHero{MrFourCC("cnt1")};
constexpr McIdentifier kAIInput{MrFourCC("aiin")};

McOSIVariant Id(McIdentifier id)
{
    return CreateVariant(id.mIdentifier);
}

// The force of the owner's blows: its AI's damage while its AI drives it, else 1; the hero's
// records keep theirs.
void SetForce(McIdentifier owner, GcCombatHitEvent& event)
{
    if (owner == kHero)
        return;
    // Records are reused and Respond does not reset their force, so without this line a value from
    // an earlier blow could carry over.
    event.mForce = 1;
    auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(owner));
    // The controller's damage counts only while the input state is the AI's; a character that
    // merely owns a controller still strikes with 1.
    if (character && character->GetInputState() == kAIInput && character->mAIController)
        event.mForce = character->mAIController->mDamageForce;
}

// Whether the spheres read well but the skeleton has none of their bones: a model that was
// refused (and named for it) leaves no bone to find, and the spheres are not at fault.
bool SkeletonLacksEveryBone(const MtUInt8* data, MtULong size, const GtAttackSkeleton& skeleton)
{
    // Starts true, so a readable file without any records also counts as lacking every bone.
    bool lacksEvery = true;
    const McCatchMessage status = MrGuard([&] {
        for (const GtSphereRecord& record : GrReadSpheresFile(data, size))
            lacksEvery = lacksEvery && (!skeleton.mMatrixList || !skeleton.mBoneIndex ||
                                        skeleton.mBoneIndex(record.mBoneID) >= skeleton.mNumBones);
    });
    return status.mError == _kNoException && lacksEvery;
}

} // namespace

GcCollisionAttackSystem::GcCollisionAttackSystem(McIdentifier id, _GcCollisionObjectType type)
{
    mObjectID = id;
    mObjectType = type;
    mEnabled = true;
    mHitEvents[0] = std::make_unique<GcCombatHitEvent>(id);
}

bool GcCollisionAttackSystem::Init(const char* path, const GtAttackSkeleton& skeleton)
{
    void* data = nullptr;
    MtULong size = 0;
    MrBlockFileLoad(path, &data, &size);
    // Cleared before the first early return and set again only at the end, so every failure leaves
    // the system disabled.
    mEnabled = false;
    if (!data)
        return false;
    const auto* bytes = static_cast<const MtUInt8*>(data);
    // The guard turns an exception from a bad file into a status, so the code below still runs and
    // releases the loaded data.
    const McCatchMessage status =
        MrGuard([&] { mCollisionObject = new GcAttackSpheres(bytes, size, skeleton); });
    // Reads the file's bytes a second time, so it has to come before the release. It runs only
    // when building failed, to choose between the two log messages.
    const bool modelRefused = status.mError != _kNoException && SkeletonLacksEveryBone(bytes, size, skeleton);
    MrBlockFileRelease(data);
    if (modelRefused) {
        __MrDebugMessageRelease("%s: no attack spheres, since the character's model was refused\n", path);
        return false;
    }
    if (status.mError != _kNoException) {
        __MrDebugMessageRelease("%s: damaged, or a sphere on a bone the skeleton lacks; no attack spheres\n",
                                path);
        return false;
    }
    mEnabled = true;
    return true;
}

void GcCollisionAttackSystem::SetPosition(const McPoint3d&)
{
    if (mCollisionObject)
        mCollisionObject->Transform(nullptr);
}

bool GcCollisionAttackSystem::Collide(GcMoveInterpreter& mover, double, MtUInt8 flags)
{
    GcAttackSpheres* spheres = Spheres();
    if (flags == 0 || !mEnabled || !spheres)
        return false;
    // Cleared once for the whole pass, before the first candidate, so no sphere keeps a result
    // from the pass before.
    for (_GcSphereInfo& info : spheres->mSphereInfo) {
        info.mHit = false;
        info.mHitType = kNoCollision;
    }
    bool result = false;
    for (MtUInt16 i = 0; i < mNumCandidates; ++i) {
        GcCollisionPhysics* physics = GcCollisionPhysicsGroup::GetCollisionPhysics(mCandidates[i]);
        if (!physics) {
            // A point projectile: its last step against every sphere, active or not.
            McPoint3d position, oldPosition;
            // The lookup fails for a candidate that is neither a body nor a live projectile; such
            // a slot is skipped and the pass goes on.
            if (!(flags & kCollidePointProjectiles) ||
                !GcCollisionPhysicsGroup::GetPointProjectilePos(mCandidates[i], position, oldPosition))
                continue;
            _GcCollisionType type = kNoCollision;
            if (!spheres->CollisionWith(position, oldPosition, type, nullptr))
                continue;
            GcCombatHitEvent& event = Record(i);
            event.mCollisionType = kPointProjectileCollision;
            event.mObjectCollided = mCandidates[i];
            event.mObjectCollidedType = kPointProjectile;
            result = true;
            continue;
        }
        // Brings the target's system up to date before it is read; the index matches the array
        // slot fetched on the next line.
        physics->TransformSystem(1);
        GcCollisionSystem* target = physics->mSystemArray[1];
        // Besides absent and disabled targets, this drops the owner itself, so a character cannot
        // strike its own body, and whatever the mover currently ignores.
        if (!target || !target->mEnabled || target->mObjectID == mObjectID ||
            mover.IgnoreCollisionsWith(target->mObjectID, target->mObjectType))
            continue;
        // The set names no kind for a blow; a blow must never read as a projectile hit.
        _GcCollisionType type = kNoCollision;
        if (!spheres->CollisionWith(static_cast<GcCollisionObject*>(target->mCollisionObject), type))
            continue;
        // The slot follows the candidate's index, not the number of hits: a hit on candidate 2
        // goes into record 2 even if candidate 1 was missed. Respond relies on this when it clears
        // mCandidates[i].
        GcCombatHitEvent& event = Record(i);
        event.mCollisionType = type;
        event.mObjectCollided = target->mObjectID;
        event.mObjectCollidedType = target->mObjectType;
        result = true;
    }
    return result;
}

GcCombatHitEvent& GcCollisionAttackSystem::Record(MtUInt16 slot)
{
    if (!mHitEvents[slot])
        mHitEvents[slot] = std::make_unique<GcCombatHitEvent>(mObjectID);
    return *mHitEvents[slot];
}

MtLong GcCollisionAttackSystem::Respond(GcMoveInterpreter&, double, bool collided)
{
    mAlreadyTransformed = false;
    if (collided) {
        for (MtUInt16 i = 0; i < mNumCandidates; ++i) {
            if (!mHitEvents[i])
                continue;
            GcCombatHitEvent& event = *mHitEvents[i];
            if (event.mCollisionType == kPointProjectileCollision) {
                // A projectile gone meanwhile is reported at the origin.
                McPoint3d position, oldPosition;
                GcCollisionPhysicsGroup::GetPointProjectilePos(event.mObjectCollided, position, oldPosition);
                if (GcGame::sVM) {
                    GcGame::sVM->Call("OnEvent", CreateVariant(GeScriptEvents(19)), Id(mObjectID),
                                      Id(event.mObjectCollided), CreateVariant(position.mX),
                                      CreateVariant(position.mY), CreateVariant(position.mZ));
                }
                // The character struck is the event's object.
                GcCollisionEvent hit(mObjectID);
                // Projectile hits travel in a temporary plain event, not in the combat record, so
                // the handlers receive them under their own event type.
                hit.mEventType = kProjectileHitEventType;
                hit.mObjectCollided = event.mObjectCollided;
                hit.mCollisionType = event.mCollisionType;
                hit.mObjectCollidedType = event.mObjectCollidedType;
                GcEventManager::HandleEvents(&hit);
                continue;
            }
            // Has to precede both the script call and the event manager, since both are given the
            // force.
            SetForce(mObjectID, event);
            if (GcGame::sVM) {
                GcGame::sVM->Call("OnEvent", CreateVariant(GeScriptEvents(0)), Id(mObjectID),
                                  Id(event.mObjectCollided), CreateVariant(MtLong(event.mForce)));
            }
            GcEventManager::HandleEvents(&event);
            mCandidates[i] = kNoIdentifier;
        }
    }
    // Done even when nothing collided, so candidates left from this pass are not tested again in
    // the next.
    mNumCandidates = 0;
    // Covers every slot, not just those below the count. The records are blanked but not freed, so
    // Record can hand them out again without a new allocation.
    for (auto& event : mHitEvents) {
        if (!event)
            continue;
        event->mEventType = kCombatHitEventType;
        event->mObjectCollided = kNoIdentifier;
        event->mCollisionType = kNoCollision;
        event->mObjectCollidedType = kNoObjectType;
    }
    return 1;
}

bool GcCollisionAttackSystem::CastRay(const McPoint3d& start, const McPoint3d& end, McPoint3d& hit)
{
    GcAttackSpheres* spheres = Spheres();
    if (!spheres)
        return false;
    bool found = false;
    // Starting at infinity lets the first hit at a finite distance win. The comparison below is
    // strict, so with hits at 6, 4 and 4 the second sphere's point is kept. When nothing is hit,
    // the caller's point stays unchanged.
    float best = std::numeric_limits<float>::infinity();
    for (auto& sphere : spheres->mSpheres) {
        McPoint3d q;
        if (!sphere->CastRay(start, end, q))
            continue;
        found = true;
        const float d = MrDistanceBetweenPoints(start, q, false);
        if (d < best) {
            hit = q;
            best = d;
        }
    }
    return found;
}
