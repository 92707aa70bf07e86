#pragma once
// A memory buffer whose bytes live in the file-data cache: every access retrieves the entry,
// which reloads the file after a dump and enters it again after garbage collection.

#include "foundation/MfFileManagerStream.h"
#include "foundation/MfMemoryBuffer.h"

class McCachedMemoryBuffer : public McMemoryBuffer {
public:
    explicit McCachedMemoryBuffer(const MtFileInitData& init);

    void* GetDataBuffer() override;

private:
    McIdentifier mCacheID;
    McFixedStringTemplate<255> mNativePath;
};
