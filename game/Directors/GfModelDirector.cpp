#include "Directors/GfModelDirector.h"

#include "foundation/MfAutoRefPtr.h"

#include <map>

namespace {

std::map<McIdentifier, McAutoRefPtr<MxReferenceCountable>>& Registry()
{
    static std::map<McIdentifier, McAutoRefPtr<MxReferenceCountable>> registry;
    return registry;
}

} // namespace

bool GcModelDirector::Insert(MxReferenceCountable* object, McIdentifier id)
{
    return Registry().emplace(id, object).second;
}

MxReferenceCountable* GcModelDirector::Get(McIdentifier id)
{
    const auto found = Registry().find(id);
    return found == Registry().end() ? nullptr : static_cast<MxReferenceCountable*>(found->second);
}

void GcModelDirector::Remove(McIdentifier id)
{
    Hide(id, kNoIdentifier);
    Registry().erase(id);
}
