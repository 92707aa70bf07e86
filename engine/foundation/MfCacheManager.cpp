#include "foundation/MfCacheManager.h"

#include "foundation/MfTimer.h"

#include <vector>

McIdentifierMultiMap<McAutoPtr<McCacheObject>>& McCacheManager::CacheList()
{
    static McIdentifierMultiMap<McAutoPtr<McCacheObject>> list;
    return list;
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
    const double now = MrGetSeconds(true);
    auto& list = CacheList();
    std::vector<McCacheObject*> dropped;
    for (auto it = list.begin(); it != list.end(); ++it) {
        McCacheObject* object = it->second;
        const double idle = now - object->mLastAccess;
        if (priority != kMemoryRecoveryFirst || idle > 5.0)
            object->DumpCache();
        if (priority != kMemoryRecoveryFirst || idle > 10.0)
            dropped.push_back(object);
    }
    // Erased after the walk, so no iterator outlives its entry.
    for (McCacheObject* object : dropped) {
        const McIdentifier key(MakeKey(object->mCacheID, object->mCacheType));
        for (auto it = list.find(key); it != list.end(); ++it) {
            if (it->second == object) {
                list.erase(it);
                break;
            }
        }
    }
}

void MrInitCacheManager(bool stop)
{
    if (stop)
        McCacheManager::PurgeCache();
    else
        MrRegisterRecoveryFunc(McCacheManager::GarbageCollect);
}
