// The script class "GcSoundscapeEditor": scripts make the editor and drive all of it.
#include "editor/Soundscape/GfSoundscapeEditor.h"
#include "script/osi/MfOSIBinding.h"

namespace {

// Each call makes a new editor and hands over the bare pointer; nothing here keeps or frees it.
GcSoundscapeEditor* CreateEditor()
{
    return new GcSoundscapeEditor;
}

template <auto Method> void Add(McOSISystem& system, const char* name, int minArgs = -1)
{
    MrOSIRegisterMethod<Method>(system, "GcSoundscapeEditor", name, minArgs);
}

// The constructor of the object defined here does the registering during static initialisation,
// with no explicit call to it.
const struct McSoundscapeEditorScriptClass {
    McSoundscapeEditorScriptClass()
    {
        McOSISystem& system = GetGlobalOSISystem();
        // The strings are the names scripts use, so a method renamed in C++ has to keep its string
        // here or those scripts break.
        Add<&CreateEditor>(system, "Create");
        Add<&GcSoundscapeEditor::Activate>(system, "Activate");
        // The save flag may be left out: it then arrives as 0.
        Add<&GcSoundscapeEditor::Deactivate>(system, "Deactivate", 1);
        Add<&GcSoundscapeEditor::PickFrontestSound>(system, "PickFrontestSound");
        Add<&GcSoundscapeEditor::PickClosestSound>(system, "PickClosestSound");
        Add<&GcSoundscapeEditor::UnPick>(system, "UnPick");
        Add<&GcSoundscapeEditor::PushPickedSound>(system, "PushPickedSound");
        Add<&GcSoundscapeEditor::PullPickedSound>(system, "PullPickedSound");
        Add<&GcSoundscapeEditor::StartAdjustPickedSound>(system, "StartAdjustPickedSound");
        Add<&GcSoundscapeEditor::EndAdjustPickedSound>(system, "EndAdjustPickedSound");
        Add<&GcSoundscapeEditor::AddAndPickSound>(system, "AddAndPickSound");
        Add<&GcSoundscapeEditor::RemovePickedSound>(system, "RemovePickedSound");
        Add<&GcSoundscapeEditor::SaveSlkFile>(system, "SaveSlkFile");
    }
} theSoundscapeEditorScriptClass;

} // namespace

// Does nothing when run, yet a reference to it makes the linker take this object file out of a
// static library, and with it the registering object, which nothing else names.
void GrLinkSoundscapeEditorScripts() {}
