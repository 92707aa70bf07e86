// The area director's switch from the current area to another one of the level.
#include "Area/GfGame.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

namespace {
constexpr MtULong kAreaLeftEvent = 20;
} // namespace

void GcAreaDirector::SwitchCurrentArea(McIdentifier area)
{
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(kAreaLeftEvent), CreateVariant(sCurAreaID.mIdentifier));
    if (sCurAreaID != kNoIdentifier)
        RemoveArea(sCurAreaID);
    const McFixedStringTemplate<255> name = McMLOSIFoundation::IdentifierToString(area);
    SetCurrentArea(_McBaseString(name.c_str()));
    // The hero walks into the new area with the camera behind it.
    if (GcGame::sCamera)
        GcGame::sCamera->SetCameraAIMode(GcZorvCamera::kFollowMode);
}

void GcAreaDirector::SwitchAreas(McIdentifier area, McIdentifier startID, McIdentifier lookID)
{
    GcCollisionPhysicsGroup::SwitchAreas(area, startID, lookID);
}
