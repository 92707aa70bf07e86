#pragma once
// Whole files held in the cache manager's table under the type 'flch', loaded at their first
// retrieval and reloaded after a dump.

#include "foundation/MfCacheManager.h"
#include "foundation/MfFixedString.h"

class McFileDataCache;

class McFileCacheManager : public McCacheManager {
public:
    static const McIdentifier kFileCacheID;

    // Enters the file under MrHashString(path), loading it when it is already entered.
    static McIdentifier ForceInCache(const _McBaseString& path, bool useFileManager);
    // The entry of id with its data present; when garbage collection has dropped it, the file
    // at path is entered again and id updated.
    static McFileDataCache* RetrieveFile(McIdentifier& id, const _McBaseString& path);
};

class McFileDataCache : public McCacheObject {
public:
    ~McFileDataCache() override;

    void UpdateCache() override;
    void DumpCache() override;

    void* GetData() const { return mDataBuffer; }
    MtULong GetSize() const { return mDataBufferSize; }

protected:
    friend class McFileCacheManager;
    // useFileManager: path is a volume path read through the file manager, else a native path.
    McFileDataCache(const _McBaseString& path, bool useFileManager);

private:
    void* mDataBuffer = nullptr;
    MtULong mDataBufferSize = 0;
    McFixedStringTemplate<255> mNativePath;
    bool mUseFileManager;
};
