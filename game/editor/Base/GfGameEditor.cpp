/*
 * Ties the base editor's parts together: it binds the keys on construction, and SetActive keeps
 * the flag, the buttons, the pointer and the process list in step.
 */
#include "editor/Base/GfGameEditor.h"

#include "foundation/MfProcessManager.h"

GcGameEditor::GcGameEditor(bool bindKeys) : mBindKeys(bindKeys)
{
    if (mBindKeys)
        mKeyBindings.Bind(*this);
}

GcGameEditor::~GcGameEditor()
{
    // Emptied here because the pointer and the key bindings, as later members, would otherwise be
    // destroyed before the buttons.
    mButtons.clear();
    mButtons.shrink_to_fit();
}

bool GcGameEditor::Process(double, double)
{
    return true;
}

void GcGameEditor::SetActive(bool active)
{
    mActive = active;
    for (GcEditorButton& button : mButtons)
        button.SetActive(mActive);
    mPointer.Show(mActive);
    if (mActive)
        gProcessManager->AddProcess(this, McProcessManager::kPriority2);
    else
        gProcessManager->RemoveProcess(this, McProcessManager::kPriority2);
}
