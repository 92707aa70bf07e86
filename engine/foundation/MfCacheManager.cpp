#include "foundation/MfCacheManager.h"

#include "foundation/MfTimer.h"

namespace {

// Made at its first use outside recovery and kept to the end of the process: garbage collection
// runs when the arena is dry, where making the table would ask the arena, and so recovery, again.
constinit McIdentifierMultiMap<McAutoPtr<McCacheObject>>* gCacheList = nullptr;

} // namespace

McIdentifierMultiMap<McAutoPtr<McCacheObject>>& McCacheManager::CacheList()
{
    if (!gCacheList)
        gCacheList = new McIdentifierMultiMap<McAutoPtr<McCacheObject>>;
    return *gCacheList;
}

MtULong McCacheManager::MakeKey(McIdentifier id, McIdentifier type)
{
    MtULong key = 0;
    for (int i = 0; i < 4; ++i) {
        key = key * 131 + ((id.mIdentifier >> (8 * i)) & 0xFF);
        key = key * 131 + ((type.mIdentifier >> (8 * i)) & 0xFF);
    }
    return key;
}

McCacheObject* McCacheManager::Find(McIdentifier id, McIdentifier type)
{
    auto& list = CacheList();
    const McIdentifier key(MakeKey(id, type));
    // Pairs whose keys collide share a chain; the pair itself decides.
    for (auto it = list.find(key); it != list.end() && it->first == key; ++it)
        if (it->second->mCacheID == id && it->second->mCacheType == type)
            return it->second;
    return nullptr;
}

McCacheObject* McCacheManager::Retrieve(McIdentifier id, McIdentifier type)
{
    McCacheObject* object = Find(id, type);
    if (object) {
        object->UpdateCache();
        object->mLastAccess = MrGetSeconds(true);
    }
    return object;
}

void McCacheManager::RemoveFromCache(McIdentifier id, McIdentifier type)
{
    auto& list = CacheList();
    const McIdentifier key(MakeKey(id, type));
    for (auto it = list.find(key); it != list.end() && it->first == key; ++it) {
        if (it->second->mCacheID == id && it->second->mCacheType == type) {
            list.erase(it);
            return;
        }
    }
}

bool McCacheManager::AddCacheToList(McIdentifier id, McIdentifier type, McCacheObject* object)
{
    McAutoPtr<McCacheObject> owned(object);
    auto& list = CacheList();
    const McIdentifier key(MakeKey(id, type));
    for (auto it = list.find(key); it != list.end() && it->first == key; ++it)
        if (it->second->mCacheID == id && it->second->mCacheType == type)
            return false;
    object->mCacheID = id;
    object->mCacheType = type;
    list.insert(key, std::move(owned));
    return true;
}

void McCacheManager::PurgeCache()
{
    auto& list = CacheList();
    list.erase(list.begin(), list.end());
}

void McCacheManager::GarbageCollect(MeMemoryRecoveryPriority priority)
{
    // The allocator calls this when it has nothing left: it only gives back, never asks.
    if (!gCacheList)
        return;
    const double now = MrGetSeconds(true);
    auto& list = *gCacheList;
    for (auto it = list.begin(); it != list.end();) {
        McCacheObject* object = it->second;
        const double idle = now - object->mLastAccess;
        if (priority != kMemoryRecoveryFirst || idle > 5.0)
            object->DumpCache();
        if (priority != kMemoryRecoveryFirst || idle > 10.0)
            it = list.erase(it);
        else
            ++it;
    }
}

void MrInitCacheManager(bool stop)
{
    if (stop)
        McCacheManager::PurgeCache();
    else
        MrRegisterRecoveryFunc(McCacheManager::GarbageCollect);
}
