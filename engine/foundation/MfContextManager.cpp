/*
 * Hands out context providers by identifier. Requests for the default one bypass the table; others
 * are looked up and, if asked, created. The returned pointer is plain, so it is good only while
 * the table or another holder keeps a reference.
 */
#include "foundation/MfContextManager.h"

#include "foundation/MfAutoRefPtr.h"

#include <map>

void (*McContextManager::sProviderRemoved)(McIdentifier id) = nullptr;

namespace {

std::map<McIdentifier, McAutoRefPtr<McContextProvider>>& Registry()
{
    static std::map<McIdentifier, McAutoRefPtr<McContextProvider>> registry;
    return registry;
}

McContextProvider& DefaultProvider()
{
    // Held by one reference that is never released.
    static McAutoRefPtr<McContextProvider> provider(
        new McContextProvider(kNoContextProvider, McContextManager::kContextStackDepth));
    return *provider;
}

} // namespace

McContextProvider* McContextManager::GetContextProvider(McIdentifier id, bool create)
{
    if (id == kDefaultContextProvider)
        return &DefaultProvider();
    auto& registry = Registry();
    if (const auto found = registry.find(id); found != registry.end())
        return found->second;
    if (!create)
        return nullptr;
    auto* provider = new McContextProvider(id, kContextStackDepth);
    registry.emplace(id, provider);
    return provider;
}

void McContextManager::RemoveContextProvider(McIdentifier id)
{
    // Erased before the call, so a lookup from the callback no longer finds the provider in the
    // table.
    Registry().erase(id);
    if (sProviderRemoved)
        sProviderRemoved(id);
}

void MrInitContextManager(bool destroy)
{
    if (!destroy)
        return;
    // Released outside the registry, so a provider's release cannot reach the registry it leaves.
    std::map<McIdentifier, McAutoRefPtr<McContextProvider>> released;
    // Swapping leaves the table empty and usable; the references go when released leaves scope.
    released.swap(Registry());
}
