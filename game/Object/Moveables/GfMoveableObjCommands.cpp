/*
 * Carries out the commands given to a moveable object by passing them to its motion system, move
 * interpreter or collision physics; a command whose part is missing does nothing. Position and
 * orientation are held by both the interpreter and the motion system, so the shake code writes
 * each pose to both. Shaking is a small state machine: SetAsShakeObj records the rest pose and
 * waits, a touch from outside starts the shaking, and ProcessShaking then jitters the pose, lets
 * the object fall and hides it below a set height. ShakeReset puts the recorded pose back.
 */
#include "Area/GfGame.h"
#include "Character/GfScriptEvents.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Collision/GfBoundingCylinder.h"
#include "Object/Collision/GfBoundingPoly.h"
#include "Object/Collision/GfBoundingSphere.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/Octree/GfCollisionModel.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "foundation/MfRandom.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <bit>
#include <cstring>

namespace {

constexpr GeScriptEvents kShakeFall = GeScriptEvents(48);

// Between -limit and -limit/1024: the low ten bits of the next draw of stream 0.
float Draw(float limit)
{
    const MtULong k = MtULong(MrRandom(McIdentifier(0))) & 0x3FF;
    // With limit 60 and k = 256 this is 15 - 60 = -45. A positive limit never yields 0 or a
    // positive value.
    return limit * float(k) / 1024.0f - limit;
}

} // namespace

// Asks one system only, the first present in the order polygon, flag 0x4, cylinder. A miss there
// does not fall through to the next system.
bool GcMoveableObj::CastRay(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit)
{
    if (!mCollisionPhysics)
        return false;
    GcCollisionSystem* system = mCollisionPhysics->GetCollisionSystem(kPolySystem);
    if (!system)
        system = mCollisionPhysics->GetCollisionSystem(_GcCollisionFlags(0x4));
    if (!system)
        system = mCollisionPhysics->GetCollisionSystem(kCylinderSystem);
    return system && system->CastRay(from, to, hit);
}

void GcMoveableObj::SetCollisionFlags(MtULong bits)
{
    // Without collision physics the bits are dropped, not kept for a later setup.
    if (mCollisionPhysics)
        mCollisionPhysics->mFlags |= bits;
}

void GcMoveableObj::ClearCollisionFlags(MtULong bits)
{
    if (mCollisionPhysics)
        mCollisionPhysics->mFlags &= ~bits;
}

void GcMoveableObj::Interpolate(const McPoint3d& target, double seconds)
{
    if (mMoveInterpreter)
        mMoveInterpreter->Interpolate(target, seconds);
}

void GcMoveableObj::Interpolate(float x, float y, float z, float seconds)
{
    Interpolate(McPoint3d(x, y, z), double(seconds));
}

void GcMoveableObj::SetupMoveable(float radius, float friction, bool fall, bool roll, bool slide,
                                  float timerLength)
{
    if (mMotionSystem)
        mMotionSystem->SetupMoveable(radius, friction, fall, roll, slide, timerLength);
}

void GcMoveableObj::SetupStationary()
{
    if (mMotionSystem)
        mMotionSystem->SetupStationary();
}

void GcMoveableObj::SetRollAngle(float x, float y, float z)
{
    if (mMotionSystem)
        mMotionSystem->mRollAngle = {x, y, z};
}

void GcMoveableObj::SetVelocity(float x, float y, float z)
{
    if (mMotionSystem)
        mMotionSystem->SetVelocity(x, y, z);
}

void GcMoveableObj::SetConvergeTarget(float x, float y, float z)
{
    if (!mMotionSystem)
        return;
    mMotionSystem->mConvergeTarget = {x, y, z};
    mMotionSystem->mConvergeTimer = 0.0;
    mMotionSystem->mMS_Flags |= GcMotionSystem::kConverged;
}

void GcMoveableObj::SetConvergeModel(McIdentifier character)
{
    if (mMotionSystem)
        mMotionSystem->SetConvergeModel(character);
}

bool GcMoveableObj::HasObjectConverged() const
{
    return mMotionSystem && mMotionSystem->HasObjectConverged();
}

void GcMoveableObj::SetNudgeTarget(float x, float z, float speed)
{
    if (mMotionSystem)
        mMotionSystem->SetNudgeTarget(x, z, speed);
}

void GcMoveableObj::ChaseRuk(float speed)
{
    if (mMotionSystem)
        mMotionSystem->ChaseRuk(speed);
}

void GcMoveableObj::SetHitVelocity(McIdentifier hitter, McIdentifier character)
{
    if (!mMotionSystem)
        return;
    // An unknown hitter, or one that is not a moveable object, ends as a null source, because
    // dynamic_cast yields null for both.
    const auto* source = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(hitter));
    mMotionSystem->SetHitVelocity(source ? static_cast<GcMotionSystem*>(source->mMotionSystem) : nullptr,
                                  character);
}

void GcMoveableObj::SetProjDur(float seconds)
{
    if (mMotionSystem)
        mMotionSystem->SetProjDur(seconds);
}

void GcMoveableObj::ThrowProjectile(McIdentifier thrower, float speed, float scale, float upSpeed)
{
    if (mMotionSystem)
        mMotionSystem->ThrowProjectile(thrower, speed, scale, upSpeed);
}

void GcMoveableObj::SetProjectileOffset(float x, float y, float z)
{
    if (mMotionSystem)
        mMotionSystem->SetProjectileOffset(x, y, z);
}

void GcMoveableObj::SetProjBoneOffset(const char*)
{
    if (mMotionSystem)
        mMotionSystem->SetProjBoneOffset("Bip01_Spine");
}

// Must run while the object stands at rest, since the pose read here is the one every jitter is
// measured from and ShakeReset returns to. Clearing kActive holds the motion system until the fall
// raises it again.
void GcMoveableObj::SetAsShakeObj()
{
    if (!mMoveInterpreter || !mMotionSystem)
        return;
    mShakeState = Shake_Still;
    const McPoint3d& turned = mMotionSystem->mOrientation;
    mPreShakeRotate = {turned.mX, turned.mY, turned.mZ};
    mPreShakePosition = mMoveInterpreter->mPosition;
    mShakingTime = 0.0;
    mMotionSystem->SetVelocity(0.0f, 0.0f, 0.0f);
    mMotionSystem->mMS_Flags &= ~GcMotionSystem::kActive;
}

// Relies on an earlier SetAsShakeObj for the recorded pose. It works from any state, also after
// the fall has hidden the object, which is why it shows it again.
void GcMoveableObj::ShakeReset()
{
    if (!mMoveInterpreter || !mMotionSystem)
        return;
    mShakeState = Shake_Still;
    mShakingTime = 0.0;
    mMotionSystem->SetVelocity(0.0f, 0.0f, 0.0f);
    mMotionSystem->mMS_Flags &= ~GcMotionSystem::kActive;
    ShowObject();
    mMoveInterpreter->SetPosition(mPreShakePosition, false);
    mMotionSystem->SetObjLoc(mPreShakePosition);
    const McPoint3d pose(mPreShakeRotate.mX, mPreShakeRotate.mY, mPreShakeRotate.mZ);
    mMoveInterpreter->SetOrientation(pose);
    mMotionSystem->SetOrientation(pose);
}

void GcMoveableObj::ProcessShaking(double time, double step)
{
    if (!mMoveInterpreter || !mMotionSystem)
        return;
    if (mShakeState == Shake_Shaking) {
        const float tilt = mShakeRotateIntensity;
        if (tilt != 0.0f) {
            // The tilt follows the clock's bits, so it jitters without using the random stream.
            const auto bits = MtULong(std::bit_cast<std::uint64_t>(time));
            // The low eight bits are shared with kz, so the x and z tilts differ by quarters of
            // the intensity. With tilt 3 and kx = 512 the x turn is 3 * 512 / 1024 - 3 = -1.5 from
            // rest. Starting from the recorded pose keeps the jitter from drifting.
            const MtULong kx = (bits >> 24) + 256 * ((bits >> 16) & 3);
            const MtULong kz = (bits >> 24) + 256 * ((bits >> 8) & 3);
            const McPoint3d pose(mPreShakeRotate.mX + tilt * float(kx) / 1024.0f - tilt, mPreShakeRotate.mY,
                                 mPreShakeRotate.mZ + tilt * float(kz) / 1024.0f - tilt);
            mMoveInterpreter->SetOrientation(pose);
            mMotionSystem->SetOrientation(pose);
        }
        if (mShakeBobbleIntensity != 0.0f) {
            // A positive intensity moves the object only below its rest height, as Draw is then
            // negative.
            const McPoint3d bobbed = mPreShakePosition + McPoint3d(0.0f, Draw(mShakeBobbleIntensity), 0.0f);
            mMoveInterpreter->SetPosition(bobbed, false);
            mMotionSystem->SetObjLoc(bobbed);
        }
        mShakingTime += step;
        // The fall starts once: the state changes, physics is switched back on and each axis draws
        // its own tumble rate. The return below leaves the first tumbling step to the next frame.
        if (mShakingTime >= mShakeTimeToFall) {
            mShakeState = Shake_Falling;
            mMotionSystem->mMS_Flags |= GcMotionSystem::kActive;
            mMotionSystem->mMS_Flags |= GcMotionSystem::kMayFall | GcMotionSystem::kFalling;
            mFallRotate.mX = Draw(mFallRotateSet.mX);
            mFallRotate.mY = Draw(mFallRotateSet.mY);
            mFallRotate.mZ = Draw(mFallRotateSet.mZ);
            // Scripts hear of the fall through event 48 with the object's identifier; without a
            // virtual machine the fall goes on unreported.
            if (GcGame::sVM)
                GcGame::sVM->Call("OnEvent", CreateVariant(kShakeFall), CreateVariant(MtLong(1)),
                                  CreateVariant(mObjID.mIdentifier));
        }
        return;
    }
    if (mShakeState != Shake_Falling)
        return;
    mShakingTime += step;
    const double over = mShakingTime - mShakeTimeToFall;
    // The tumble winds up over the first second of the fall.
    const float ramp = mShakingTime <= mShakeTimeToFall + 1.0 ? float(over) : 1.0f;
    // The rates are per second and add to the current orientation. Half a second into the fall, a
    // rate of -30 and a step of 0.1 turn the axis by 0.5 * -30 * 0.1 = -1.5.
    const float s = float(step);
    const McPoint3d& turned = mMotionSystem->mOrientation;
    const McPoint3d pose(turned.mX + ramp * mFallRotate.mX * s, turned.mY + ramp * mFallRotate.mY * s,
                         turned.mZ + ramp * mFallRotate.mZ * s);
    mMoveInterpreter->SetOrientation(pose);
    mMotionSystem->SetOrientation(pose);
    // Shake_NA ends the processing, so the object is hidden once and stays idle until it is armed
    // or reset.
    if (mMoveInterpreter->mPosition.mY <= mShakeKillHeight) {
        mShakeState = Shake_NA;
        HideObject();
    }
}

void GcMoveableObj::SetCrushFlags(bool f1, bool f2, bool f3, bool f4, bool f5, bool f6)
{
    if (GcCollisionModel* model = CollisionModel())
        model->SetCrushFlags(f1, f2, f3, f4, f5, f6);
}

void GcMoveableObj::MoveBBoxSides(float minX, float minY, float minZ, float maxX, float maxY, float maxZ)
{
    // Slot 0 holds the main system, the only one whose volume is changed here.
    GcCollisionSystem* main =
        mCollisionPhysics ? static_cast<GcCollisionSystem*>(mCollisionPhysics->mSystemArray[0]) : nullptr;
    GcCollisionObject* volume = main ? static_cast<GcCollisionObject*>(main->mCollisionObject) : nullptr;
    if (!volume)
        return;
    const McPoint3d lower(minX, minY, minZ);
    const McPoint3d upper(maxX, maxY, maxZ);
    McPoint3d min, max;
    if (auto* poly = dynamic_cast<GcBoundingPoly*>(volume)) {
        poly->MoveBBoxSides(minX, minY, minZ, maxX, maxY, maxZ);
        return;
    }
    if (auto* sphere = dynamic_cast<GcBoundingSphere*>(volume))
        sphere->GetMinMaxPoints(min, max);
    else if (auto* cylinder = dynamic_cast<GcBoundingCylinder*>(volume))
        cylinder->GetMinMaxPoints(min, max);
    else
        return;
    // For spheres and cylinders the arguments are offsets to the present bounds, not new bounds: a
    // minimum x of -1 with minX 0.5 becomes -0.5. Repeated calls therefore add up.
    volume->Resize(min + lower, max + upper);
}
