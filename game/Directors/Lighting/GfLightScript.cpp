// The script classes "GcLightDirector" and "GcLight". Identifiers travel as integers holding the
// four-character code; switches are read from the low byte.
#include "Directors/Lighting/GfLightScript.h"

#include "Directors/Lighting/GfLight.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "script/osi/MfOSIBinding.h"

namespace {

GcLight* GetLight(McIdentifier id)
{
    return GcLightDirector::GetLight(id);
}

// The null test lets a script pass on the result of GetLight directly, even for an identifier that
// names no light.
void SetLightState(GcLight* light, bool on)
{
    if (light)
        light->SetActive(on);
}

void SetOrbit(GcLight* light, float period, float radius, float height)
{
    if (light)
        light->SetOrbit(period, radius, height);
}

// The function is a template argument, so each binding gets its own instantiation and the argument
// types come from the native signature.
template <auto Native> void Add(const char* className, const char* name)
{
    MrOSIRegisterMethod<Native>(GetGlobalOSISystem(), className, name);
}

// The bool exists for its initialiser, which registers the methods during static initialisation.
// The strings are the names that scripts call by, so renaming a C++ function must leave them as
// they are.
const bool theLightScriptClasses = [] {
    Add<&GetLight>("GcLightDirector", "GetLight");
    Add<&GcLightDirector::ToggleConstantLights>("GcLightDirector", "ToggleConstantLights");
    Add<&GcLightDirector::SetGlobalAmbient>("GcLightDirector", "SetGlobalAmbient");
    Add<&GcLightDirector::SetCaveLighting>("GcLightDirector", "SetCaveLighting");
    Add<&GcLightDirector::SetNightVisionLighting>("GcLightDirector", "SetNightVisionLighting");
    Add<&GcLightDirector::SetPickupLighting>("GcLightDirector", "SetPickupLighting");
    Add<&GcLightDirector::KillPickupLighting>("GcLightDirector", "KillPickupLighting");
    Add<&SetLightState>("GcLight", "SetLightState");
    Add<&SetOrbit>("GcLight", "SetOrbit");
    return true;
}();

} // namespace

// A call to this makes the linker take this object file from a static library, and with it the
// initialiser above.
void GrLinkLightScript()
{
    (void)theLightScriptClasses;
}
