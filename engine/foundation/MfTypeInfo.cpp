#include "foundation/MfTypeInfo.h"

McTypeInfo::McTypeInfo(const char* className, const McTypeInfo* parent)
    : mTypeId(MrHashString(className)), mParentInfo(parent)
{
    GetTypeInfoMap().insert(mTypeId, this);
}

bool McTypeInfo::IsMember(McIdentifier id) const
{
    for (const McTypeInfo* info = this; info; info = info->mParentInfo) {
        if (info->mTypeId == id)
            return true;
    }
    return false;
}

const McTypeInfo* McTypeInfo::Find(McIdentifier id)
{
    auto found = GetTypeInfoMap().find(id);
    return found != GetTypeInfoMap().end() ? found->second : nullptr;
}

// Built by the first record's constructor during static initialisation and never destroyed, so
// records may be looked up while other static objects are destroyed at exit.
McIdentifierMap<const McTypeInfo*>& McTypeInfo::GetTypeInfoMap()
{
    static auto* registry = new McIdentifierMap<const McTypeInfo*>;
    return *registry;
}
