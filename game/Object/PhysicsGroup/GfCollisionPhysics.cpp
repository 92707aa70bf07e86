/*
 * Holds the collision systems of one moving object: slot 0 of mSystemArray is its body (cylinder,
 * poly or sphere), slot 1 its attack system, and bits in mFlags tell which kinds are present. Init
 * builds them, and ChangeMainSystem can swap the body later. In a frame CheckCollisions comes
 * first: it places and tests the body and keeps the contacts in mCollisionEvents.
 * CheckSecondaryCollisions then hands the objects of those contacts to the attack system to test.
 */
#include "Object/PhysicsGroup/GfCollisionPhysics.h"

#include "Area/GfGame.h"
#include "Character/GfScriptEvents.h"
#include "Character/MoveList/GfMoveInterpreter.h"
#include "Object/Collision/GfCollisionAttackSystem.h"
#include "Object/Collision/GfCollisionCylinderSystem.h"
#include "Object/Collision/GfCollisionPolySystem.h"
#include "Object/Collision/GfCollisionSphereSystem.h"
#include "Object/Events/GfEventManager.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfFixedString.h"
#include "platform/d3d/MfD3DMath.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

// The checks and TransformSystem use the mover without a null test, so it must be set and alive
// whenever they run.
GcCollisionPhysics::GcCollisionPhysics(GcMoveInterpreter* mover) : mMoveInterpreter(mover) {}

GcCollisionPhysics::~GcCollisionPhysics()
{
    mSystemArray[0] = nullptr;
    mSystemArray[1] = nullptr;
}

void GcCollisionPhysics::Init(_GcCollisionObjectType type, McIdentifier id, const McPoint3d& min,
                              const McPoint3d& max, MtULong creationFlags, const char* directory,
                              const GtAttackSkeleton* skeleton)
{
    mObjectID = id;
    mObjectType = type;
    if (type == kCharacter)
        mFlags |= kCollidePointProjectiles;
    char name[5];
    id.GetText(name);

    // The first matching shape wins, so cylinder and sphere bits together give a cylinder. The
    // attack system further down is chosen independently of the body.
    if (creationFlags & kCreateCylinder) {
        McAutoRefPtr<GcCollisionCylinderSystem> system = new GcCollisionCylinderSystem(id, type);
        system->Init(min, max);
        AddCollisionSystem(system, kCylinderSystem);
    } else if (creationFlags & (kCreatePolyBox | kCreatePolyFile)) {
        McFixedStringTemplate<255> path;
        // The path is filled in only when kCreatePolyFile is the sole flag. With a directory, an
        // object named abcd gets /abcd/collide.cdx appended, 17 characters, which fits the tail's
        // 32.
        if (creationFlags == kCreatePolyFile) {
            if (directory) {
                McFixedStringTemplate<32> tail;
                tail.Format("/%.4s/collide.cdx", name);
                path = directory;
                path.append(tail.c_str());
            } else {
                path.Format("/Root/Data/characters/%.4s/collide.cdx", name);
            }
        }
        McAutoRefPtr<GcCollisionPolySystem> system = new GcCollisionPolySystem(id, type);
        // A prism file that cannot be read leaves the object without a body.
        const McCatchMessage status = MrGuard([&] { system->Init(min, max, creationFlags, path.c_str()); });
        if (status.mError == _kNoException)
            AddCollisionSystem(system, kPolySystem);
    } else if (creationFlags & kCreateSphere) {
        McAutoRefPtr<GcCollisionSphereSystem> system = new GcCollisionSphereSystem(id, type);
        system->Init(min, max);
        AddCollisionSystem(system, kSphereSystem);
    }

    // The attack flag is added only after the body is built: set earlier, it would make the
    // equality test on creationFlags above fail for a character.
    if (type == kCharacter) {
        mFlags |= kCollideTriggerBoxes | kCollideTriggerPlanes | kCollidePickUps;
        creationFlags |= kCreateAttackSpheres;
    }
    if (creationFlags & kCreateAttackSpheres) {
        McFixedStringTemplate<64> path;
        if (directory) {
            path = directory;
            path.append("/spheres.cdx");
        } else {
            path.Format("Root/Data/characters/%.4s/spheres.cdx", name);
        }
        McAutoRefPtr<GcCollisionAttackSystem> system = new GcCollisionAttackSystem(id, type);
        // Without a skeleton, or when Init returns false, slot 1 stays empty and the secondary
        // checks return at once.
        if (skeleton && system->Init(path.c_str(), *skeleton))
            AddCollisionSystem(system, kAttackSystem);
    }
}

void GcCollisionPhysics::AddCollisionSystem(GcCollisionSystem* system, _GcCollisionFlags flag)
{
    if (flag == kAttackSystem) {
        mSystemArray[1] = system;
    } else {
        // A new body replaces the old one, so the old kind's bit has to go: GetCollisionSystem
        // would otherwise hand out the new system under the old kind. At most one of these bits is
        // set, hence the break.
        if (mSystemArray[0]) {
            for (MtULong kind : {kCylinderSystem, kPolySystem, kSphereSystem}) {
                if (mFlags & kind) {
                    mFlags &= ~kind;
                    break;
                }
            }
        }
        mSystemArray[0] = system;
    }
    mFlags |= flag;
}

void GcCollisionPhysics::TransformSystem(MtUInt16 index)
{
    GcCollisionSystem* system = index < 2 ? static_cast<GcCollisionSystem*>(mSystemArray[index]) : nullptr;
    // A placed system is left alone until its flag is cleared, which the object group asks for
    // after all members' checks.
    if (!system || system->mAlreadyTransformed)
        return;
    if (index == 1) {
        system->Transform(nullptr);
        return;
    }
    const GcMoveInterpreter& mover = *mMoveInterpreter;
    McFastMatrix placement;
    D3DUtil_SetIdentityMatrix(placement.mMatrix);
    placement._11 = placement._22 = placement._33 = mover.mScale;
    McFastMatrix rotation;
    // The order Y, X, Z matters as soon as two of the angles are non-zero.
    D3DUtil_SetRotateYMatrix(rotation.mMatrix, mover.mEulerAngles.mY);
    D3DMath_MatrixMultiply(placement.mMatrix, placement.mMatrix, rotation.mMatrix);
    D3DUtil_SetRotateXMatrix(rotation.mMatrix, mover.mEulerAngles.mX);
    D3DMath_MatrixMultiply(placement.mMatrix, placement.mMatrix, rotation.mMatrix);
    D3DUtil_SetRotateZMatrix(rotation.mMatrix, mover.mEulerAngles.mZ);
    D3DMath_MatrixMultiply(placement.mMatrix, placement.mMatrix, rotation.mMatrix);
    // The product has no translation yet, so the position goes in unscaled and unrotated: a mover
    // at (5, 0, 2) with scale 2 puts the body's origin at (5, 0, 2).
    placement._41 += mover.mPosition.mX;
    placement._42 += mover.mPosition.mY;
    placement._43 += mover.mPosition.mZ;
    system->Transform(&placement);
}

void GcCollisionPhysics::ResetPosition(const McPoint3d& position)
{
    if (mSystemArray[0])
        mSystemArray[0]->ResetPosition(position);
}

void GcCollisionPhysics::CheckCollisions(double step)
{
    // Cleared before any return, since CheckSecondaryCollisions reads the count and must not find
    // contacts of an earlier frame. The pointers are borrowed from the body's own event list.
    mNumCollisions = 0;
    for (GcCollisionEvent*& event : mCollisionEvents)
        event = nullptr;
    GcCollisionSystem* main = mSystemArray[0];
    // An object without a body has nothing to test.
    if (!main)
        return;
    TransformSystem(0);
    if (!main->Collide(*mMoveInterpreter, step, MtUInt8(mFlags)))
        return;
    for (MtUInt16 i = 0; i < main->mCollisionEventCount; ++i) {
        GcCollisionEvent* event = main->mCollisionEvents[i].get();
        // Contacts are stored for the secondary check; projectile hits are dealt with on the spot
        // and not counted. A front, a projectile and a bottom event leave mNumCollisions at 2.
        switch (event->mCollisionType) {
        case kFrontCollision:
        case kTopCollision:
        case kBottomCollision:
            mCollisionEvents[mNumCollisions++] = event;
            break;
        case kPointProjectileCollision: {
            // A projectile gone meanwhile is reported at the origin.
            McPoint3d position, oldPosition;
            GcCollisionPhysicsGroup::GetPointProjectilePos(event->mObjectCollided, position, oldPosition);
            // Without a virtual machine only the script call is skipped; the event handlers still
            // run.
            if (GcGame::sVM) {
                GcGame::sVM->Call(
                    "OnEvent", CreateVariant(GeScriptEvents(19)), CreateVariant(mObjectID.mIdentifier),
                    CreateVariant(event->mObjectCollided.mIdentifier), CreateVariant(position.mX),
                    CreateVariant(position.mY), CreateVariant(position.mZ));
            }
            GcEventManager::HandleEvents(event);
            break;
        }
        default:
            break;
        }
    }
    main->Respond(*mMoveInterpreter, step, true);
}

void GcCollisionPhysics::CheckSecondaryCollisions(double step)
{
    // The downcast relies on AddCollisionSystem filling slot 1 only for kAttackSystem.
    auto* attack = static_cast<GcCollisionAttackSystem*>(static_cast<GcCollisionSystem*>(mSystemArray[1]));
    // Without a body contact in this frame the attack system is not even placed.
    if (!attack || mNumCollisions == 0)
        return;
    TransformSystem(1);
    for (MtUInt16 i = 0; i < mNumCollisions; ++i)
        attack->mCandidates[attack->mNumCandidates++] = mCollisionEvents[i]->mObjectCollided;
    const bool collided = attack->Collide(*mMoveInterpreter, step, MtUInt8(mFlags));
    // Unlike the body's Respond, this one also runs on a miss and is told the result.
    attack->Respond(*mMoveInterpreter, step, collided);
}

GcCollisionSystem* GcCollisionPhysics::GetCollisionSystem(_GcCollisionFlags flag) const
{
    // Asking for a kind the body does not have gives null although slot 0 is filled, so a caller
    // can rely on the result being of the kind asked for.
    if (!(flag & mFlags))
        return nullptr;
    switch (flag) {
    case kCylinderSystem:
    case kPolySystem:
    case kSphereSystem:
        return mSystemArray[0];
    case kAttackSystem:
        return mSystemArray[1];
    default:
        return nullptr;
    }
}

void GcCollisionPhysics::ChangeMainSystem(MtULong creationFlag, const McPoint3d* min, const McPoint3d* max)
{
    if (!mSystemArray[0] || !mSystemArray[0]->mCollisionObject)
        return;
    const GcCollisionObject& volume = *mSystemArray[0]->mCollisionObject;
    const float r = volume.mRadius;
    // A missing corner is taken from the cube around the volume's sphere: centre (0, 1, 0) and
    // radius 0.5 give (-0.5, 0.5, -0.5) and (0.5, 1.5, 0.5). Both corners are copies, so they do
    // not depend on the old body once AddCollisionSystem replaces it.
    const McPoint3d lo = min ? *min : volume.mCenter - McPoint3d(r, r, r);
    const McPoint3d hi = max ? *max : volume.mCenter + McPoint3d(r, r, r);
    // A body that already has the requested shape is kept, even when other corners are passed in.
    if (creationFlag == kCreateCylinder && !(mFlags & kCylinderSystem)) {
        McAutoRefPtr<GcCollisionCylinderSystem> system =
            new GcCollisionCylinderSystem(mObjectID, mObjectType);
        system->Init(lo, hi);
        AddCollisionSystem(system, kCylinderSystem);
    } else if (creationFlag == kCreateSphere && !(mFlags & kSphereSystem)) {
        McAutoRefPtr<GcCollisionSphereSystem> system = new GcCollisionSphereSystem(mObjectID, mObjectType);
        system->Init(lo, hi);
        AddCollisionSystem(system, kSphereSystem);
    } else if (creationFlag == kCreatePolyBox && !(mFlags & kPolySystem)) {
        McAutoRefPtr<GcCollisionPolySystem> system = new GcCollisionPolySystem(mObjectID, mObjectType);
        system->Init(lo, hi, kCreatePolyBox, nullptr);
        AddCollisionSystem(system, kPolySystem);
    }
}

const GcCollisionObject* GcCollisionPhysics::MainVolume() const
{
    // The result can be null with a body present too, a case ChangeMainSystem also tests for.
    return mSystemArray[0] ? static_cast<GcCollisionObject*>(mSystemArray[0]->mCollisionObject) : nullptr;
}
