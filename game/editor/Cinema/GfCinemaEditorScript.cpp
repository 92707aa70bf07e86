// The script class "GcCinemaEditor": scripts make cut-scene editors and switch them on and off.
#include "editor/Cinema/GfCinemaEditor.h"
#include "script/osi/MfOSIBinding.h"

namespace {

// Both arguments may be left out: a cinema of 0 names none, and the editor is then built
// without edit mode.
GcCinemaEditor* Create(MtULong cinema, bool editMode)
{
    return new GcCinemaEditor(cinema ? McIdentifier(cinema) : kNoIdentifier, editMode);
}

MtULong GetLevelID(GcCinemaEditor* editor)
{
    return editor->GetLevelID().mIdentifier;
}

MtULong GetAreaID(GcCinemaEditor* editor)
{
    return editor->GetAreaID().mIdentifier;
}

MtULong GetRukID(GcCinemaEditor* editor)
{
    return editor->GetRukID().mIdentifier;
}

const struct McCinemaEditorScriptClass {
    McCinemaEditorScriptClass()
    {
        McOSISystem& system = GetGlobalOSISystem();
        MrOSIRegisterMethod<&Create>(system, "GcCinemaEditor", "Create", 0);
        MrOSIRegisterMethod<&GcCinemaEditor::SetActive>(system, "GcCinemaEditor", "SetActive");
        MrOSIRegisterMethod<&GetLevelID>(system, "GcCinemaEditor", "GetLevelID");
        MrOSIRegisterMethod<&GetAreaID>(system, "GcCinemaEditor", "GetAreaID");
        MrOSIRegisterMethod<&GetRukID>(system, "GcCinemaEditor", "GetRukID");
    }
} theCinemaEditorScriptClass;

} // namespace

void GrLinkCinemaEditorScript() {}
