#pragma once
// Reader of one block archive (".blk"): the sorted directory is read once; every block load
// reopens the archive by its native path, reads the block and decodes it when it is
// LZSS-coded. Failures are null, false or -1 results; a directory whose count or names do not
// fit the file is refused as a whole, a block whose bytes do not fails only its own load.

#include "foundation/MfBlock.h"
#include "foundation/MfFixedString.h"

class McBlockFile {
public:
    McBlockFile() = default;
    McBlockFile(const McBlockFile&) = delete;
    McBlockFile& operator=(const McBlockFile&) = delete;
    ~McBlockFile() { Cleanup(); }

    // Reads the directory of the archive at a volume path (or a native path when its volume is
    // not mounted), replacing any directory loaded before; on failure an archive loaded before
    // stays as it was.
    bool LoadHeader(const char* path);
    // LoadHeader; when it fails, one release-log line a run names the archive by its native path
    // and says why, as "The <kind> archive "<path>" was not loaded (<reason>); <instead>".
    bool LoadHeaderOrLog(const char* path, const char* kind, const char* instead);

    // Why LoadHeader refused the archive at a native path: a file that reads had its header or
    // directory refused; otherwise the system's error, ENOENT for a missing file.
    struct McHeaderFault {
        bool mDamaged = false;
        int mError = 0;
        // "its header or directory is damaged", or the system's reason.
        const char* mReason = "";
    };
    static McHeaderFault WhyHeaderFailed(const char* nativePath);
    bool IsHeaderLoaded() const { return mBlocks != nullptr; }
    // The index of the entry named like the last element of path ('/' or '\'), or -1.
    int Find(const char* path) const;
    // The decoded bytes of a block into buffer (sized to the block's decoded size) or into a new
    // MrMalloc block; size, when given, receives the decoded size as soon as the entry is found.
    // A failed load returns null and never releases the caller's buffer.
    MtUInt8* LoadDiskBlock(const char* path, MtULong* size = nullptr, MtUInt8* buffer = nullptr) const;
    // size bytes from offset into a stored block; null for a coded block or a range outside it.
    MtUInt8* LoadDiskBlockPart(const char* path, int offset, int size, MtUInt8* buffer = nullptr) const;
    void Cleanup();

    MtLong GetNumBlocks() const { return mNumBlocks; }
    const McBlock& GetBlock(int index) const { return mBlocks[index]; }

private:
    MtLong mNumBlocks = 0;
    McBlock* mBlocks = nullptr;
    McFixedStringTemplate<255> mBlockFileName;
};
