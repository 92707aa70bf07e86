/*
 * Raises and lowers the hero's shield, which is a collision sphere on the hero's mover with two
 * optional particle effects. Activation registers the sphere, starts the effects and stores where
 * the hero's position lives; ProcessShield then uses that address to restart effects whose handle
 * is 0. Deactivation undoes the registration and the effects. The class-wide flag guards all
 * three, so calls in the wrong state do nothing.
 */
#include "Character/Ruk/GfShield.h"

#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Particles/GfEmitter.h"

namespace {

constexpr McIdentifier kShieldID{MrFourCC("cntb")};

MtULong StartEmitter(MtULong classId, const McPoint3d& at)
{
    GcEmitter* emitter = GcEmitter::Create(classId);
    emitter->Set(at, true, nullptr);
    return emitter->GetHandle();
}

void ReleaseEmitter(MtULong& handle)
{
    // A handle that no longer leads to an emitter gives null and is simply cleared.
    GcEmitter* emitter = GcEmitter::FromHandle(handle);
    if (emitter)
        GcEmitter::Release(&emitter, true);
    handle = 0;
}

} // namespace

// Defined here because the header only declares GcCollisionPhysics, and releasing the sphere needs
// the full type.
GcShield::~GcShield() = default;

void GcShield::ActivateShield(const McPoint3d& position, bool useParticles)
{
    // A second activation would overwrite the handles of the running effects and register another
    // sphere under the same identifier.
    if (mActive)
        return;
    mActive = true;
    mShieldID = kShieldID;
    mUseParticles = useParticles;
    if (useParticles) {
        mpEmitter1 = StartEmitter(kFirstEmitterClass, position);
        mpEmitter2 = StartEmitter(kSecondEmitterClass, position);
    }
    mPlayerLocation = &position;
    GcCharacterMoveInterpreter* mover = GcGame::sRuk ? GcGame::sRuk->GetMoveInterpreter() : nullptr;
    mShieldSphere = new GcCollisionPhysics(mover);
    mShieldSphere->Init(kShield, kShieldID, {-16.0f, -8.0f, -16.0f}, {16.0f, 24.0f, 16.0f}, kCreateSphere,
                        nullptr);
    GcCollisionPhysicsGroup::AddCollisionPhysics(mShieldSphere, kShieldID);
    // The shield shares the hero's mover: the two must not collide with each other.
    if (mover) {
        mover->AddIgnoreCollisionsWith(kCont1);
        mover->AddIgnoreCollisionsWith(kShieldID);
    }
}

void GcShield::DeActivateShield()
{
    if (!mActive)
        return;
    GcCollisionPhysicsGroup::RemoveCollisionPhysics(kShieldID);
    if (mUseParticles) {
        ReleaseEmitter(mpEmitter1);
        ReleaseEmitter(mpEmitter2);
    }
    mActive = false;
}

void GcShield::ProcessShield()
{
    if (!mActive || !mUseParticles || !mPlayerLocation)
        return;
    if (!mpEmitter1)
        mpEmitter1 = StartEmitter(kFirstEmitterClass, *mPlayerLocation);
    if (!mpEmitter2)
        mpEmitter2 = StartEmitter(kSecondEmitterClass, *mPlayerLocation);
}
