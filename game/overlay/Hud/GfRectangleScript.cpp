// The script classes "GcRectangle" and "GcLine": outlines and segments that scripts draw.
#include "overlay/Hud/GfLine.h"
#include "overlay/Hud/GfRectangle.h"
#include "script/osi/MfOSIBinding.h"

namespace {

GcRectangle* CreateRectangle()
{
    return new GcRectangle;
}

GcLine* CreateLine()
{
    return new GcLine;
}

// One object registers both classes, so a single link function serves the two.
const struct McRectangleScriptClasses {
    McRectangleScriptClasses()
    {
        McOSISystem& system = GetGlobalOSISystem();
        MrOSIRegisterMethod<&CreateRectangle>(system, "GcRectangle", "Create");
        MrOSIRegisterMethod<&GcRectangle::SetZDepth>(system, "GcRectangle", "SetZDepth");
        // SetPosition and SetColor are virtual: a call through these pointers reaches the override
        // of a derived object. SetZDepth is not, and runs as written in GcRectangle.
        MrOSIRegisterMethod<&GcRectangle::SetPosition>(system, "GcRectangle", "SetPosition");
        MrOSIRegisterMethod<&GcRectangle::SetColor>(system, "GcRectangle", "SetColor");
        MrOSIRegisterMethod<&CreateLine>(system, "GcLine", "Create");
        MrOSIRegisterMethod<&GcLine::SetPosition>(system, "GcLine", "SetPosition");
        MrOSIRegisterMethod<&GcLine::SetColor>(system, "GcLine", "SetColor");
        MrOSIRegisterMethod<&GcLine::SetWidth>(system, "GcLine", "SetWidth");
    }
} theRectangleScriptClasses;

} // namespace

// Referring to this function brings in the object file whose static object registers GcRectangle
// and GcLine.
void GrLinkRectangleScripts() {}
