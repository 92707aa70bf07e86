/*
 * Remembers a file's identifier and path rather than its bytes and asks the cache again on each
 * access. A pointer it hands out holds only until the entry is dumped or dropped.
 */
#include "foundation/MfCachedMemoryBuffer.h"

#include "foundation/MfFileCacheManager.h"

McCachedMemoryBuffer::McCachedMemoryBuffer(const MtFileInitData& init)
    : McMemoryBuffer(nullptr, 0), mNativePath(init.mNativePath)
{
    mCacheID = McFileCacheManager::ForceInCache(mNativePath, false);
    mDataBufferSize = McFileCacheManager::RetrieveFile(mCacheID, mNativePath)->GetSize();
}

void* McCachedMemoryBuffer::GetDataBuffer()
{
    McFileDataCache* entry = McFileCacheManager::RetrieveFile(mCacheID, mNativePath);
    // A reload may find the file shorter than before.
    if (entry->GetSize() < mDataBufferSize)
        mDataBufferSize = entry->GetSize();
    return entry->GetData();
}
