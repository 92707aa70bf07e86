/*
 * Files one trigger per row of kEditKeys in the shared trigger tree and takes the same triggers
 * out again on destruction, with mTriggers as the record of what to remove.
 */
#include "editor/Base/GfEditorKeyBindings.h"

#include "editor/Base/GfEditorKeys.h"
#include "editor/Base/GfGameEditor.h"
#include "foundation/MfSharedConstants.h"
#include "input/GfControllerProcess.h"
#include "input/MfCallbackAction.h"
#include "input/MfControlTrigger.h"
#include "input/MfInputDriver.h"
#include "input/MfTriggerManager.h"

GcEditorKeyBindings::~GcEditorKeyBindings()
{
    // Looked up with the arguments Bind gives AddTrigger, so the search is in the tree that was
    // filled.
    McTriggerTree* tree = McTriggerManager::GetTriggerTree(kAllContexts, kDefaultContextProvider, false);
    if (!tree)
        return;
    for (const McAutoRefPtr<McTrigger>& trigger : mTriggers)
        tree->RemoveTrigger(static_cast<McTrigger*>(trigger));
}

void GcEditorKeyBindings::Bind(GcGameEditor& editor)
{
    McInputDriver* keyboard = GrChooseDriver(kCont1);
    mTriggers.reserve(kEditKeys.size());
    for (const MtEditKey& key : kEditKeys) {
        McAutoRefPtr<McAction> action =
            new McCallbackAction<GcGameEditor>(key.id, key.fireMask, &editor, &GcGameEditor::KeyPressed);
        McInputElement* element = keyboard ? keyboard->GetElement(McIdentifier(key.virtualKey)) : nullptr;
        // Recorded before it is filed, so when a later step raises, the destructor still finds
        // each trigger already in the tree.
        mTriggers.push_back(new McControlTrigger(key.id, action, element));
        McTriggerManager::AddTrigger(mTriggers.back(), kAllContexts, kDefaultContextProvider, false);
    }
}
