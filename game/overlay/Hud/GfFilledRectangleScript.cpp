// The script class "GcFilledRectangle": scripts make filled rectangles for the HUD.
#include "overlay/Hud/GfFilledRectangle.h"
#include "script/osi/MfOSIBinding.h"

namespace {

GcFilledRectangle* Create()
{
    return new GcFilledRectangle;
}

// SetZDepth is inherited, so a pointer to it has the type of a GcRectangle member; this wrapper
// keeps GcFilledRectangle as the receiver.
void SetZDepth(GcFilledRectangle* rectangle, float z)
{
    rectangle->SetZDepth(z);
}

// A plain field has no method to register, hence this function; Render reads the switch when it
// draws.
void EnableAlphaChannel(GcFilledRectangle* rectangle, bool on)
{
    rectangle->mDoAlphaChannel = on;
}

// Its constructor registers the methods during static initialization.
const struct McFilledRectangleScriptClass {
    McFilledRectangleScriptClass()
    {
        McOSISystem& system = GetGlobalOSISystem();
        const char* name = "GcFilledRectangle";
        MrOSIRegisterMethod<&Create>(system, name, "Create");
        MrOSIRegisterMethod<&SetZDepth>(system, name, "SetZDepth");
        MrOSIRegisterMethod<&GcFilledRectangle::SetPosition>(system, name, "SetPosition");
        MrOSIRegisterMethod<&GcFilledRectangle::SetColor>(system, name, "SetColor");
        MrOSIRegisterMethod<&EnableAlphaChannel>(system, name, "EnableAlphaChannel");
        MrOSIRegisterMethod<&GcFilledRectangle::SetVertexColor>(system, name, "SetVertexColor");
    }
} theFilledRectangleScriptClass;

} // namespace

// The empty body is enough: a reference to it makes the linker take this object file, and the
// static object with it.
void GrLinkFilledRectangleScript() {}
