#pragma once
// Keeps every trigger tree, by context provider and input context, and once per frame
// processes, for each registered provider, the tree of its current context and its tree for
// all contexts. A context switch takes effect at the next pass; nothing is cached.

#include "foundation/MfIdentifier.h"
#include "input/MfTriggerTree.h"

class McTriggerManager {
public:
    // Registers the provider (creating it when needed) and appends the trigger to the tree
    // of that provider and context, which holds it from then on. With makeMain the provider
    // becomes the main provider, processed first and outside the provider list.
    static void AddTrigger(McTrigger* trigger, McIdentifier context, McIdentifier provider, bool makeMain);
    // The tree, or null; with create, a missing tree (and context map) is made.
    static McTriggerTree* GetTriggerTree(McIdentifier context, McIdentifier provider, bool create);
    static void ProcessTriggers();
    // Stops processing the provider's trees; the trees stay.
    static void RemoveContextProvider(McIdentifier provider);
    // Releases every tree of the provider; its empty context map stays.
    static void ClearByContextProvider(McIdentifier provider);
    // Releases every tree of the provider and its context map.
    static void RemoveTriggerMap(McIdentifier provider);
};

// The trigger manager's init function: stop releases every tree.
void MrInitTriggerManager(bool stop);
