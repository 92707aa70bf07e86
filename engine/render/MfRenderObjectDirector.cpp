/*
 * Holds the current scene root and a small list of shared objects, searched linearly by
 * identifier. References in both keep their objects alive until the stop call releases them.
 */
#include "render/MfRenderObjectDirector.h"

#include "foundation/MfInitFunc.h"

McAutoRefPtr<McRenderNode> McRenderObjectDirector::sCurrentRenderObject;

namespace {
McInitFunc sRegisterDirector(MrInitRenderObjectDirector);
}

McRenderObjectDirector::Registry& McRenderObjectDirector::GetRegistry()
{
    // Built on first use, so registration works whatever order the static objects are constructed
    // in.
    static Registry registry;
    return registry;
}

bool McRenderObjectDirector::AddCountable(MxReferenceCountable* object, McIdentifier id)
{
    Registry& registry = GetRegistry();
    // Searched before a reference is taken, so a refused object's count stays untouched.
    for (const auto& entry : registry)
        if (entry.second == id)
            return false;
    registry.emplace_back(McAutoRefPtr<MxReferenceCountable>(object), id);
    return true;
}

MxReferenceCountable* McRenderObjectDirector::GetCountable(McIdentifier id)
{
    for (const auto& entry : GetRegistry())
        if (entry.second == id)
            return entry.first;
    return nullptr;
}

void MrInitRenderObjectDirector(bool stop)
{
    if (!stop)
        return;
    McRenderObjectDirector::sCurrentRenderObject = nullptr;
    McRenderObjectDirector::GetRegistry().clear();
}
