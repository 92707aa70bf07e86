// The script class "GcTriggerPlane": the plane's two responses and its tweak position. Setters
// keep the low eight bits of the response.
#include "Object/PhysicsGroup/GfTriggerPlane.h"
#include "script/osi/MfOSIBinding.h"

namespace {

// The cast drops the higher bits without a range test, so 0x103 is stored as 3, kNoResponse.
void SetPlaneResponses(GcTriggerPlane* plane, MtULong front, MtULong back)
{
    if (!plane)
        return;
    plane->mFrontResponse = _GeObjectResponse(MtUInt8(front));
    plane->mBackResponse = _GeObjectResponse(MtUInt8(back));
}

void SetPlaneFrontResponse(GcTriggerPlane* plane, MtULong response)
{
    if (plane)
        plane->mFrontResponse = _GeObjectResponse(MtUInt8(response));
}

void SetPlaneBackResponse(GcTriggerPlane* plane, MtULong response)
{
    if (plane)
        plane->mBackResponse = _GeObjectResponse(MtUInt8(response));
}

// A null plane reads as 0, the same value as kMoveOnTop, so a script cannot tell the two apart by
// the result.
MtULong GetPlaneFrontResponse(GcTriggerPlane* plane)
{
    return plane ? plane->mFrontResponse : 0;
}

MtULong GetPlaneBackResponse(GcTriggerPlane* plane)
{
    return plane ? plane->mBackResponse : 0;
}

void SetTweakable(GcTriggerPlane* plane, _McBaseString name)
{
    if (plane)
        plane->SetTweakable(name);
}

// Native is a template argument, so each script function gets its own instantiation of the
// registration, bound at compile time.
template <auto Native> void Add(const char* name)
{
    MrOSIRegisterMethod<Native>(GetGlobalOSISystem(), "GcTriggerPlane", name);
}

// The constructor of this namespace-scope object does the registering during static
// initialisation, so no explicit call is needed.
const struct McTriggerPlaneRegistration {
    McTriggerPlaneRegistration()
    {
        Add<&SetPlaneResponses>("SetPlaneResponses");
        Add<&SetPlaneFrontResponse>("SetPlaneFrontResponse");
        Add<&SetPlaneBackResponse>("SetPlaneBackResponse");
        Add<&GetPlaneFrontResponse>("GetPlaneFrontResponse");
        Add<&GetPlaneBackResponse>("GetPlaneBackResponse");
        Add<&SetTweakable>("SetTweakable");
    }
} sTriggerPlaneRegistration;

} // namespace

// The body is empty because only the reference matters: it makes the linker take this object file,
// and sTriggerPlaneRegistration with it.
void GrLinkTriggerPlaneScript() {}
