/*
 * Files trigger trees in a two-level map, by provider and then by context, and runs them from
 * ProcessTriggers. The map, the ordered provider list and the counted main provider share one
 * static state. AddTrigger updates both the trees and the registration, whereas
 * RemoveContextProvider changes only the registration, and ClearByContextProvider and
 * RemoveTriggerMap only the trees. Actions and dying triggers may call back in, so the pass
 * rereads the list and trees leave the map before they are released.
 */
#include "input/MfTriggerManager.h"

#include "foundation/MfContextManager.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

using McContextMap = std::map<McIdentifier, McAutoRefPtr<McTriggerTree>>;

struct MtTriggerManagerState {
    std::map<McIdentifier, McContextMap> triggerMaps;
    std::vector<McIdentifier> providers;
    McAutoRefPtr<McContextProvider> mainProvider;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
MtTriggerManagerState& State()
{
    static MtTriggerManagerState state;
    return state;
}

void Register(McIdentifier provider)
{
    auto& providers = State().providers;
    // A provider already listed keeps its place, so the list runs in order of first registration.
    if (std::find(providers.begin(), providers.end(), provider) == providers.end())
        providers.push_back(provider);
}

void ProcessTree(McIdentifier context, McIdentifier provider)
{
    if (McTriggerTree* tree = McTriggerManager::GetTriggerTree(context, provider, false))
        tree->ProcessTrigger();
}

// The context manager tells the trigger manager about every provider it removes.
const bool kHookedToContextManager = [] {
    McContextManager::sProviderRemoved = &McTriggerManager::RemoveContextProvider;
    return true;
}();

} // namespace

void McTriggerManager::AddTrigger(McTrigger* trigger, McIdentifier context, McIdentifier provider,
                                  bool makeMain)
{
    (void)kHookedToContextManager;
    McContextProvider* object = McContextManager::GetContextProvider(provider, true);
    auto& state = State();
    if (makeMain) {
        if (!state.mainProvider) {
            state.mainProvider = object;
        } else if (!(state.mainProvider->mId == provider)) {
            // The replaced main provider moves to the list and goes on being processed. With A as
            // main, adding a trigger for B with makeMain lists A and makes B the main provider.
            Register(state.mainProvider->mId);
            state.mainProvider = object;
        }
    } else {
        Register(provider);
    }
    GetTriggerTree(context, provider, true)->Append(trigger);
}

McTriggerTree* McTriggerManager::GetTriggerTree(McIdentifier context, McIdentifier provider, bool create)
{
    auto& maps = State().triggerMaps;
    auto found = maps.find(provider);
    if (found == maps.end()) {
        if (!create)
            return nullptr;
        found = maps.emplace(provider, McContextMap{}).first;
    }
    auto& contexts = found->second;
    if (const auto tree = contexts.find(context); tree != contexts.end())
        return tree->second;
    if (!create)
        return nullptr;
    auto* tree = new McTriggerTree;
    // The map entry is the counted owner. Callers get a plain pointer and must take their own
    // reference to keep the tree past a clear or removal.
    contexts.emplace(context, tree);
    return tree;
}

void McTriggerManager::ProcessTriggers()
{
    auto& state = State();
    // The counted copy keeps the provider alive if an action removes it during the pass. This
    // branch runs the current context's tree only, not the one for kAllContexts.
    if (McAutoRefPtr<McContextProvider> main = state.mainProvider) {
        const McIdentifier context = main->GetCurrent();
        if (!(context == kNoContext))
            ProcessTree(context, main->mId);
    }
    // Re-read at every step: actions may register or remove providers.
    for (std::size_t i = 0; i < state.providers.size(); ++i) {
        const McIdentifier id = state.providers[i];
        McAutoRefPtr<McContextProvider> provider = McContextManager::GetContextProvider(id, false);
        if (!provider)
            continue;
        // Read just before its tree runs, so a switch made by an earlier provider's action already
        // counts in this pass.
        const McIdentifier context = provider->GetCurrent();
        if (!(context == kNoContext))
            ProcessTree(context, id);
        // Runs after the current context's tree, and also when the provider has no current
        // context.
        ProcessTree(kAllContexts, id);
    }
}

void McTriggerManager::RemoveContextProvider(McIdentifier provider)
{
    auto& state = State();
    if (state.mainProvider && state.mainProvider->mId == provider)
        state.mainProvider = nullptr;
    auto& providers = state.providers;
    providers.erase(std::remove(providers.begin(), providers.end(), provider), providers.end());
}

void McTriggerManager::ClearByContextProvider(McIdentifier provider)
{
    auto& maps = State().triggerMaps;
    if (const auto found = maps.find(provider); found != maps.end()) {
        // Released after the map is emptied: a tree's triggers may reach the manager as they go.
        McContextMap released;
        released.swap(found->second);
    }
}

void McTriggerManager::RemoveTriggerMap(McIdentifier provider)
{
    auto& maps = State().triggerMaps;
    if (const auto found = maps.find(provider); found != maps.end()) {
        McContextMap released;
        released.swap(found->second);
        // The entry goes before the trees are released at the end of the block, so a trigger that
        // looks up its tree meanwhile finds none.
        maps.erase(found);
    }
}

void MrInitTriggerManager(bool stop)
{
    if (!stop)
        return;
    std::map<McIdentifier, McContextMap> released;
    // The swap empties the shared map first; the trees are released when the local map goes out of
    // scope.
    released.swap(State().triggerMaps);
}
