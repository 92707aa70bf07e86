/*
 * Keeps the current renderer and a map of shared objects by identifier. The map's references keep
 * registered objects alive, while lookups return plain pointers that a caller must not hold past
 * the stop call without a reference of its own.
 */
#include "render/MfRendererDirector.h"

#include "foundation/MfIdentifierMap.h"

McAutoRefPtr<McRenderer> McRendererDirector::sCurrentRenderer;

namespace {

McIdentifierMap<McAutoRefPtr<MxReferenceCountable>>& Registry()
{
    // Constructed on first use, so it exists for a registration made during static initialisation.
    static McIdentifierMap<McAutoRefPtr<MxReferenceCountable>> registry;
    return registry;
}

} // namespace

bool McRendererDirector::AddCountable(MxReferenceCountable* countable, McIdentifier id)
{
    // A refused object is not touched: its caller still owns it.
    if (Registry().find(id) != Registry().end())
        return false;
    return Registry().insert(id, McAutoRefPtr<MxReferenceCountable>(countable)).second;
}

MxReferenceCountable* McRendererDirector::GetCountable(McIdentifier id)
{
    const auto found = Registry().find(id);
    return found == Registry().end() ? nullptr : static_cast<MxReferenceCountable*>(found->second);
}

void MrInitRendererDirector(bool destroy)
{
    if (!destroy)
        return;
    McRendererDirector::sCurrentRenderer = nullptr;
    Registry().erase(Registry().begin(), Registry().end());
}
