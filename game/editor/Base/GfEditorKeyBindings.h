#pragma once
// An editor's 48 key triggers, filed for every input context of the default provider. The
// actions point at their editor without a count, so the triggers leave the tree when this
// goes: with the editor, or when its construction stops part-way.

#include "foundation/MfAutoRefPtr.h"
#include "input/MfTrigger.h"

#include <vector>

class GcGameEditor;

class GcEditorKeyBindings {
public:
    GcEditorKeyBindings() = default;
    GcEditorKeyBindings(const GcEditorKeyBindings&) = delete;
    GcEditorKeyBindings& operator=(const GcEditorKeyBindings&) = delete;
    ~GcEditorKeyBindings();

    // One trigger per key, in table order, after the triggers already in the tree; each
    // press calls the editor's KeyPressed. Without a keyboard driver the triggers are never on.
    void Bind(GcGameEditor& editor);

    // The triggers this editor registered, to tell them from other editors' triggers of the
    // same identifiers.
    std::vector<McAutoRefPtr<McTrigger>> mTriggers;
};
