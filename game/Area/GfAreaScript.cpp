// The script class "GcArea": the collision-octree view, the area's position and its model's
// animated texture.
#include "Area/GfArea.h"

#include "script/osi/MfOSIBinding.h"

namespace {

// Wraps a plain data member in a function so that it can be registered. The flag takes effect at
// the area's next Render, which then draws the octree in place of the model.
void RenderOctree(GcArea* area, bool on)
{
    area->mRenderOctree = on;
}
// The script gets the position one coordinate at a time, read from the area matrix at each call.
float GetPositionX(GcArea* area)
{
    return area->GetPosition().mX;
}
float GetPositionY(GcArea* area)
{
    return area->GetPosition().mY;
}
float GetPositionZ(GcArea* area)
{
    return area->GetPosition().mZ;
}

// The initializer registers the methods as a side effect before main's work begins; the bool only
// gives it something to initialize.
const bool theAreaScriptClass = [] {
    McOSISystem& system = GetGlobalOSISystem();
    MrOSIRegisterMethod<&RenderOctree>(system, "GcArea", "RenderOctree");
    MrOSIRegisterMethod<&GcArea::StartWebWiggle>(system, "GcArea", "StartWebWiggle");
    MrOSIRegisterMethod<&GetPositionX>(system, "GcArea", "GetPositionX");
    MrOSIRegisterMethod<&GetPositionY>(system, "GcArea", "GetPositionY");
    MrOSIRegisterMethod<&GetPositionZ>(system, "GcArea", "GetPositionZ");
    MrOSIRegisterMethod<&GcArea::SetAnimTexture>(system, "GcArea", "SetAnimTexture");
    MrOSIRegisterMethod<&GcArea::KillAnimTexture>(system, "GcArea", "KillAnimTexture");
    return true;
}();

} // namespace

void GrLinkAreaScript()
{
    (void)theAreaScriptClass;
}
