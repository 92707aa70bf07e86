/*
 * Caches whole files under the hash of their path. The manager looks an entry up and creates it
 * when absent; the entry reads its bytes in UpdateCache and frees them in DumpCache, but keeps its
 * path so that they can be read again.
 */
#include "foundation/MfFileCacheManager.h"

#include "foundation/MfFileManager.h"
#include "foundation/MfFileStream.h"

const McIdentifier McFileCacheManager::kFileCacheID(MrFourCC("flch"));

McIdentifier McFileCacheManager::ForceInCache(const _McBaseString& path, bool useFileManager)
{
    const McIdentifier id(MrHashString(path));
    if (!Retrieve(id, kFileCacheID))
        AddCacheToList(id, kFileCacheID, new McFileDataCache(path, useFileManager));
    return id;
}

McFileDataCache* McFileCacheManager::RetrieveFile(McIdentifier& id, const _McBaseString& path)
{
    if (McCacheObject* entry = Retrieve(id, kFileCacheID))
        return static_cast<McFileDataCache*>(entry);
    // From here id is the hash of path, whatever the caller passed in.
    id = ForceInCache(path, false);
    return static_cast<McFileDataCache*>(Retrieve(id, kFileCacheID));
}

McFileDataCache::McFileDataCache(const _McBaseString& path, bool useFileManager)
    : mNativePath(path), mUseFileManager(useFileManager)
{
}

McFileDataCache::~McFileDataCache()
{
    DumpCache();
}

void McFileDataCache::UpdateCache()
{
    if (mDataBuffer)
        return;
    if (mUseFileManager) {
        McFileManager::GetFileData(mNativePath, mDataBuffer, mDataBufferSize);
        return;
    }
    // A missing file is an error, not an empty file created by the read.
    MtFileInitData init;
    init.mNativePath = mNativePath;
    McFileStream stream(init, kReadAccess | kOpenExisting);
    stream.Open();
    const MtULong size = stream.Length();
    void* data = MrMalloc(size);
    if (!data)
        MrThrow(kMemFullError, kNoQualifier);
    MrGuard([&] { stream.GetRaw(data, size); },
            [&](const McCatchMessage&) {
                MrFree(data);
                return true;
            });
    stream.Close();
    // The members are set last, so an error raised while opening or allocating leaves the entry
    // unloaded and the next call tries again.
    mDataBuffer = data;
    mDataBufferSize = size;
}

void McFileDataCache::DumpCache()
{
    if (mDataBuffer) {
        MrFree(mDataBuffer);
        // The null pointer is what tells UpdateCache to load again.
        mDataBuffer = nullptr;
    }
}
