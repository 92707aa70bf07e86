// The bull run, the moving collision models a character touched this frame, and its
// collision passes in the object group.
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"

#include <algorithm>

namespace {

// The pitch the camera holds during a bull run.
constexpr float kBullRunPitch = 0.3f;

} // namespace

void GcCharacter::SetBullRunMode(float speed)
{
    if (!mMotionSystem)
        return;
    if (speed > 0.0f) {
        mMotionSystem->mMS2_Flags |= GcMotionSystem::kBullRun;
        mMotionSystem->mBullSpeed = speed;
        if (GcGame::sCamera) {
            GcGame::sCamera->InitRubberCamera();
            GcGame::sCamera->LockPitch(true, kBullRunPitch);
        }
    } else {
        mMotionSystem->mMS2_Flags &= ~GcMotionSystem::kBullRun;
        mMotionSystem->mBullSpeed = 0.0f;
        if (GcGame::sCamera)
            GcGame::sCamera->LockPitch(false, 0.0f);
    }
}

void GcCharacter::AddCollisionModel(GcCollisionModel* model)
{
    if (!model)
        return;
    // A model met again moves to the first free slot.
    ClearCollisionModel(model);
    const auto free = std::find(mCollisionArray.begin(), mCollisionArray.end(), nullptr);
    if (free != mCollisionArray.end())
        *free = model;
}

void GcCharacter::ClearCollisionModel(GcCollisionModel* model)
{
    std::replace(mCollisionArray.begin(), mCollisionArray.end(), model,
                 static_cast<GcCollisionModel*>(nullptr));
}

void GcCharacter::CheckCollisions(double delta)
{
    if (mCollisionPhysics)
        mCollisionPhysics->CheckCollisions(delta);
}

void GcCharacter::CheckSecondaryCollisionsInGroup(double step)
{
    if (mCollisionPhysics)
        mCollisionPhysics->CheckSecondaryCollisions(step);
}

void GcCharacter::ClearTransformedInGroup(bool secondary)
{
    if (!mCollisionPhysics)
        return;
    if (GcCollisionSystem* system = mCollisionPhysics->mSystemArray[secondary ? 1 : 0])
        system->mAlreadyTransformed = false;
}
