// The script classes "GcEditorButton" and "GcEditorSlider": scripts place controls of their
// own and drive them with the pointer.
#include "editor/Controls/GfEditorButton.h"
#include "editor/Controls/GfEditorSlider.h"
#include "script/osi/MfOSIBinding.h"

namespace {

// The new button starts inactive, and none of its pictures show until SetActive(true) or a change
// of state.
GcEditorButton* CreateButton(const _McBaseString& name, MtUInt16 x, MtUInt16 y, MtUInt16 width,
                             MtUInt16 height)
{
    return new GcEditorButton(name, x, y, width, height);
}

// The click result stays with the button: the script gets nothing back.
void SetButtonState(GcEditorButton* button, MtUInt16 x, MtUInt16 y, bool down)
{
    button->SetButtonState(x, y, down);
}

// The last three arguments share one type, so swapping two would still compile; keep them in the
// constructor's order.
GcEditorSlider* CreateSlider(const _McBaseString& name, MtUInt16 x, MtUInt16 y, MtUInt16 width,
                             MtUInt16 height, bool vertical, MtInt16 travel, MtInt16 unused,
                             MtInt16 initialOffset)
{
    return new GcEditorSlider(name, x, y, width, height, vertical, travel, unused, initialOffset);
}

// Registration happens in the constructor of this static object, during static initialisation, so
// no call has to be made for it.
const struct McEditorControlsScriptClasses {
    McEditorControlsScriptClasses()
    {
        McOSISystem& system = GetGlobalOSISystem();
        MrOSIRegisterMethod<&CreateButton>(system, "GcEditorButton", "Create");
        MrOSIRegisterMethod<&GcEditorButton::SetActive>(system, "GcEditorButton", "SetActive");
        // The wrapper is registered here instead of the member, whose return value would otherwise
        // go to the script; the slider's methods are registered directly.
        MrOSIRegisterMethod<&SetButtonState>(system, "GcEditorButton", "SetButtonState");
        MrOSIRegisterMethod<&CreateSlider>(system, "GcEditorSlider", "Create");
        MrOSIRegisterMethod<&GcEditorSlider::SetActive>(system, "GcEditorSlider", "SetActive");
        MrOSIRegisterMethod<&GcEditorSlider::SetButtonState>(system, "GcEditorSlider", "SetButtonState");
        MrOSIRegisterMethod<&GcEditorSlider::CheckButtonState>(system, "GcEditorSlider", "CheckButtonState");
    }
} theEditorControlsScriptClasses;

} // namespace

// Empty on purpose: a reference to it from elsewhere makes the linker take this object file out of
// a static library, and the registering object above comes with it.
void GrLinkEditorControlScripts() {}
