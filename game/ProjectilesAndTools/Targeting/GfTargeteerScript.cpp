// The script class "GcTargeteer": "Create" and seventeen methods, the targeteer argument 0 of
// each; statuses and identifiers answer as integers. No method fixes a target, so a script's
// own targeteer always targets automatically.
#include "ProjectilesAndTools/Targeting/GfTargeteerScript.h"

#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "script/osi/MfOSIBinding.h"

namespace {

using T = GcTargeteer;

GcTargeteer* Create()
{
    return new GcTargeteer;
}

// The flag is the integer's low byte: 1 or 257 a character, 0 or 256 a moveable object.
MtULong SetPositionPtrByID(T* t, McIdentifier id, MtULong character)
{
    return t->SetPositionPtrByID(id, MtUInt8(character) != 0);
}
MtULong SetDirectionPtrByID(T* t, McIdentifier id, MtULong character)
{
    return t->SetDirectionPtrByID(id, MtUInt8(character) != 0);
}
MtULong SetSelectionMode(T* t, MtULong mode)
{
    return t->SetSelectionMode(mode);
}
MtULong GetTargetObjectID(T* t)
{
    return t->GetTargetObjectID().mIdentifier;
}

template <auto Native> void Add(const char* name)
{
    MrOSIRegisterMethod<Native>(GetGlobalOSISystem(), "GcTargeteer", name);
}

const bool theTargeteerScriptClass = [] {
    Add<&Create>("Create");
    Add<&T::Init>("Init");
    Add<&T::SetPosition>("SetPosition");
    Add<&T::SetDirection>("SetDirection");
    Add<&T::SyncPositionDirectionToCamera>("SyncPositionDirectionToCamera");
    Add<&SetPositionPtrByID>("SetPositionPtrByID");
    Add<&SetDirectionPtrByID>("SetDirectionPtrByID");
    Add<&T::SetObjectID>("SetObjectID");
    Add<&T::SetConeAngle>("SetConeAngle");
    Add<&SetSelectionMode>("SetSelectionMode");
    Add<&T::SetMaxRange>("SetMaxRange");
    Add<&T::GetVectorXToTarget>("GetVectorXToTarget");
    Add<&T::GetVectorYToTarget>("GetVectorYToTarget");
    Add<&T::GetVectorZToTarget>("GetVectorZToTarget");
    Add<&T::GetTargetPositionX>("GetTargetPositionX");
    Add<&T::GetTargetPositionY>("GetTargetPositionY");
    Add<&T::GetTargetPositionZ>("GetTargetPositionZ");
    Add<&GetTargetObjectID>("GetTargetObjectID");
    return true;
}();

} // namespace

void GrLinkTargeteerScript()
{
    (void)theTargeteerScriptClass;
}
