// The script class "GcRuk", as far as the game's scripts use it: the hero is argument 0 of every
// method, and the character's methods are registered again under the hero's class name.
#include "Character/Ruk/GfRukScript.h"

#include "Character/Ruk/GfRuk.h"
#include "script/osi/MfOSIBinding.h"

namespace {

void SetupMoveable(GcRuk* hero, float radius, float friction, bool fall, bool roll, bool slide, float timer)
{
    hero->SetupMoveable(radius, friction, fall, roll, slide, timer);
}

const bool theRukScriptClass = [] {
    MrOSIRegisterMethod<&SetupMoveable>(GetGlobalOSISystem(), "GcRuk", "SetupMoveable", 5);
    return true;
}();

} // namespace

void GrLinkRukScript()
{
    (void)theRukScriptClass;
}
