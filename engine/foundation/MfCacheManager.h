#pragma once
// Objects holding reloadable data (whole files, computed blends), kept in one table keyed by
// an identifier and a type identifier, and given back when the allocator runs short: at
// priority 0 the data of objects idle more than 5 s is dumped and objects idle more than
// 10 s are dropped; at any other priority every object goes.

#include "foundation/MfAutoPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfIdentifierMultiMap.h"
#include "foundation/MfMemory.h"

class McCacheObject {
public:
    virtual ~McCacheObject() = default;
    // Makes the data present, reloading it if it was dumped.
    virtual void UpdateCache() = 0;
    // Releases the data and keeps the object.
    virtual void DumpCache() = 0;

    double mLastAccess = 0.0;

private:
    friend class McCacheManager;
    McIdentifier mCacheID;
    McIdentifier mCacheType;
};

class McCacheManager {
public:
    static void GarbageCollect(MeMemoryRecoveryPriority priority);

    // The table key of a pair: x131 over the bytes of id and type, least significant first,
    // interleaved.
    static MtULong MakeKey(McIdentifier id, McIdentifier type);

protected:
    // The object of the pair with its data present and its access time set, or null.
    static McCacheObject* Retrieve(McIdentifier id, McIdentifier type);
    // Takes object over and enters it; false (object destroyed) when the pair is present.
    static bool AddCacheToList(McIdentifier id, McIdentifier type, McCacheObject* object);
    // The object of the pair as it is, data and access time untouched, or null.
    static McCacheObject* Find(McIdentifier id, McIdentifier type);
    // Destroys the object of the pair, if present.
    static void RemoveFromCache(McIdentifier id, McIdentifier type);
    static void PurgeCache();

private:
    friend void MrInitCacheManager(bool stop);
    static McIdentifierMultiMap<McAutoPtr<McCacheObject>>& CacheList();
};

// The cache's init function: starting registers the garbage collection with the allocator,
// stopping empties the table.
void MrInitCacheManager(bool stop);
