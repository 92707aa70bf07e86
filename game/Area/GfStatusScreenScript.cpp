// The script class "GcStatusScreen": the script opens and closes the status screen.
#include "Area/GfStatusScreen.h"
#include "script/osi/MfOSIBinding.h"

namespace {

const bool theStatusScreenScript = [] {
    McOSISystem& system = GetGlobalOSISystem();
    MrOSIRegisterMethod<&GcStatusScreen::ShowInventory>(system, "GcStatusScreen", "ShowInventory");
    MrOSIRegisterMethod<&GcStatusScreen::HideInventory>(system, "GcStatusScreen", "HideInventory");
    return true;
}();

} // namespace

void GrLinkStatusScreenScript() {}
