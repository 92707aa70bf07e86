#pragma once
// A stream over a whole file in the file-data cache. Writes change only the cached copy, which
// every stream on the file sees; transfers stop at the file's size and return the short count.

#include "foundation/MfFileManagerStream.h"

class McCachedMemoryStream : public McFileManagerStream {
public:
    McCachedMemoryStream(McIdentifier fileID, const MtFileInitData& init, MtULong flags);

    void Open() override;
    void Close() override;
    MtULong GetPosition() override { return mStreamPos; }
    void SetPosition(MtULong position) override { mStreamPos = position; }
    MtULong Length() override { return mDataLength; }
    MtULong GetBufferSize() override { return mDataLength; }

protected:
    MtULong GetBytes(void* destination, MtULong count) override;
    MtULong PutBytes(const void* source, MtULong count) override;

private:
    // The cached bytes and how many of them a transfer may touch from the position.
    MtUInt8* Reach(MtULong count, MtULong& n);

    McIdentifier mCacheID;
    McFixedStringTemplate<255> mNativePath;
    MtULong mDataLength = 0;
    bool mIsOpen = false;
    MtULong mStreamPos = 0;
};
