#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"

bool GcRuk::CanCastShadow() const
{
    if (mDied)
        return false;
    const bool cameraUnderWater = GcGame::sCamera && GcGame::sCamera->IsUnderWater();
    if (!cameraUnderWater && mMotionSystem &&
        (mMotionSystem->mMS2_Flags & (GcMotionSystem::kFeetUnderWater | GcMotionSystem::kHeadUnderWater)))
        return false;
    return !IsHanging();
}
