#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"

bool GcRuk::CanCastShadow() const
{
    if (mDied)
        return false;
    const bool cameraUnderWater = GcGame::sCamera && GcGame::sCamera->IsUnderWater();
    // The head's test knows a hero pulling up out of the water, and Vyra's own swimming moves.
    if (!cameraUnderWater && mMotionSystem &&
        ((mMotionSystem->mMS2_Flags & GcMotionSystem::kFeetUnderWater) || mMotionSystem->IsHeadUnderWater()))
        return false;
    return !IsHanging();
}
