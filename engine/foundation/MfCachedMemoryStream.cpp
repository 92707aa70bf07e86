/*
 * Copies between callers and a file's cached bytes. GetBytes and PutBytes both go through Reach,
 * which retrieves the entry again and clips the count, then move the position by the clipped
 * amount.
 */
#include "foundation/MfCachedMemoryStream.h"

#include "foundation/MfFileCacheManager.h"

#include <algorithm>
#include <cstring>

McCachedMemoryStream::McCachedMemoryStream(McIdentifier fileID, const MtFileInitData& init, MtULong flags)
    : McFileManagerStream(fileID, flags), mNativePath(init.mNativePath)
{
    mCacheID = McFileCacheManager::ForceInCache(mNativePath, false);
    mDataLength = McFileCacheManager::RetrieveFile(mCacheID, mNativePath)->GetSize();
}

void McCachedMemoryStream::Open()
{
    mIsOpen = true;
    mStreamPos = 0;
}

void McCachedMemoryStream::Close()
{
    mIsOpen = false;
    mStreamPos = 0;
}

MtUInt8* McCachedMemoryStream::Reach(MtULong count, MtULong& n)
{
    McFileDataCache* entry = McFileCacheManager::RetrieveFile(mCacheID, mNativePath);
    // The file may have been reloaded at another size, so the smaller bound holds.
    const MtULong end = std::min(mDataLength, entry->GetSize());
    // Comparing first keeps the unsigned subtraction from wrapping: position 120 of 100 bytes
    // gives 0, and position 90 with count 50 gives 10.
    n = mStreamPos < end ? std::min(count, end - mStreamPos) : 0;
    return static_cast<MtUInt8*>(entry->GetData()) + (n ? mStreamPos : 0);
}

MtULong McCachedMemoryStream::GetBytes(void* destination, MtULong count)
{
    MtULong n;
    const MtUInt8* data = Reach(count, n);
    if (n)
        std::memcpy(destination, data, n);
    mStreamPos += n;
    return n;
}

MtULong McCachedMemoryStream::PutBytes(const void* source, MtULong count)
{
    MtULong n;
    MtUInt8* data = Reach(count, n);
    if (n)
        std::memcpy(data, source, n);
    mStreamPos += n;
    return n;
}
