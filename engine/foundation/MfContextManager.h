#pragma once
// The registry of context providers, keyed by identifier and created on first request.
// kDefaultContextProvider always names the one static default provider (whose own
// identifier is kNoContextProvider), which is not in the registry.

#include "foundation/MfContextProvider.h"

class McContextManager {
public:
    // The provider registered under id; with create, a missing one is made (stack depth 25)
    // and registered; otherwise null. The registry holds the reference.
    static McContextProvider* GetContextProvider(McIdentifier id, bool create);
    // Forgets the provider, then tells the layer that keeps trigger trees per provider.
    static void RemoveContextProvider(McIdentifier id);

    // Called with the identifier of every removed provider; the trigger manager sets it.
    static void (*sProviderRemoved)(McIdentifier id);

    static constexpr MtULong kContextStackDepth = 25;
};

// The context manager's init function: starting needs nothing (the default provider lives for
// the run); stopping releases every registered provider.
void MrInitContextManager(bool destroy);
