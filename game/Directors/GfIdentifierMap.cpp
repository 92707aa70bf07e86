/*
 * Stores the entries in a plain vector and searches it from the front. Because insert refuses an
 * identifier already present, the first match is the only one. Both clear and erase take
 * references out of the vector before releasing them, so a destructor that calls back finds it
 * consistent.
 */
#include "Directors/GfIdentifierMap.h"

#include <algorithm>
#include <utility>

void GcIdentifierMap::clear()
{
    // Taken out first, so that an object freed on the way finds an empty registry.
    std::vector<GtMap> entries = std::exchange(mMap, {});
    // Released one by one because the vector's destructor promises no order.
    for (GtMap& entry : entries)
        entry.object = nullptr;
}

bool GcIdentifierMap::insert(MxReferenceCountable* object, McIdentifier id)
{
    // Asks find, not get, which returns null for a registered null object too.
    if (find(id))
        return false;
    mMap.push_back({object, id});
    return true;
}

bool GcIdentifierMap::find(McIdentifier id) const
{
    return std::any_of(mMap.begin(), mMap.end(), [id](const GtMap& entry) { return entry.id == id; });
}

MxReferenceCountable* GcIdentifierMap::get(McIdentifier id) const
{
    for (const GtMap& entry : mMap)
        if (entry.id == id)
            return entry.object;
    return nullptr;
}

bool GcIdentifierMap::erase(McIdentifier id)
{
    const auto found =
        std::find_if(mMap.begin(), mMap.end(), [id](const GtMap& entry) { return entry.id == id; });
    if (found == mMap.end())
        return false;
    const McAutoRefPtr<MxReferenceCountable> released = std::move(found->object);
    mMap.erase(found);
    return true;
}
