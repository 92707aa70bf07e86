/*
 * Reads an archive's directory and loads its blocks on demand. LoadHeader checks the entry count
 * against the file length and swaps the new table in last. Find bisects that table, and both load
 * methods use it before reopening the file under the name LoadHeader stored. Memory allocated for
 * a load stays with a smart pointer until the load succeeds, then belongs to the caller, who must
 * free it with MrFree.
 */
#include "foundation/MfBlockFile.h"

#include "foundation/MfDecompress.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfLittleEndian.h"
#include "foundation/MfMemory.h"
#include "foundation/MfReleaseLog.h"
#include "platform/file/MfWholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
constexpr MtULong kDirectoryStart = 12;
// The most an LZSS byte can expand: a flag byte and eight 2-byte references give 144 bytes.
constexpr MtUInt64 kMaxExpansion = 9;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using McNativeFile = std::unique_ptr<std::FILE, FileCloser>;

struct HeapFree {
    void operator()(void* p) const { MrFree(p); }
};
using McHeapBytes = std::unique_ptr<MtUInt8, HeapFree>;

// Throws instead of returning null, so running out of memory leaves LoadHeader and the block loads
// as an exception, not as a false or null result.
McHeapBytes Allocate(MtULong size)
{
    McHeapBytes bytes(static_cast<MtUInt8*>(MrMalloc(size)));
    if (!bytes)
        MrThrow(kMemFullError, kNoQualifier);
    return bytes;
}

bool ReadAt(std::FILE* file, MtULong offset, void* destination, MtULong count)
{
    // A short read counts as a failure, which is how a range past the end of the file is noticed.
    return std::fseek(file, long(offset), SEEK_SET) == 0 && std::fread(destination, 1, count, file) == count;
}

MtUInt64 FileLength(std::FILE* file)
{
    // Errors are reported as length 0, which LoadHeader's size check always refuses.
    if (std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    const long length = std::ftell(file);
    return length < 0 ? 0 : MtUInt64(length);
}

// Whether a block's bytes lie inside a file of that length and, for a coded block, whether its
// decoded size is one its coded bytes can produce. A block that does not fit fails its own load
// before anything is allocated for it.
bool Fits(const McBlock& block, MtUInt64 fileLength)
{
    // A stored block is measured by its decoded size, the same count LoadDiskBlock reads. The sums
    // are 64-bit because in 32 bits offset 0xFFFFFFF0 plus 0x20 would wrap to 0x10 and seem to
    // fit.
    if (!(block.mFlags & McBlock::kCodedFlag))
        return MtUInt64(block.mOffset) + block.mFullSize <= fileLength;
    // 100 coded bytes may claim at most 900 decoded bytes; a larger claim is refused before the
    // buffer is allocated.
    return MtUInt64(block.mOffset) + block.mBlkSize <= fileLength &&
           block.mFullSize <= kMaxExpansion * block.mBlkSize;
}
} // namespace

bool McBlockFile::LoadHeader(const char* path)
{
    // Everything is read aside first, so a failed load leaves an archive loaded before as it was.
    McFixedStringTemplate<255> name;
    McFileManager::ConvertToFullNativePath(path, name);
    McNativeFile file(MrOpenFileForReading(name.c_str()));
    if (!file)
        return false;
    MtUInt8 header[kDirectoryStart];
    if (std::fread(header, 1, sizeof header, file.get()) != sizeof header ||
        std::memcmp(header, "BLKF", 4) != 0)
        return false;
    const auto count = MtLong(MrLoadLE32(header + 8));
    const MtUInt64 length = FileLength(file.get());
    // Counts from 0x80000000 up turn negative and are refused. Otherwise the file must hold the
    // whole directory: 3 entries need 12 + 3 * 56 = 180 bytes.
    if (count < 0 || kDirectoryStart + MtUInt64(count) * McBlock::kEntrySize > length)
        return false;

    const MtULong directorySize = MtULong(count) * McBlock::kEntrySize;
    McHeapBytes raw = Allocate(directorySize);
    if (!ReadAt(file.get(), kDirectoryStart, raw.get(), directorySize))
        return false;
    McHeapBytes table = Allocate(MtULong(count) * sizeof(McBlock));
    auto* blocks = reinterpret_cast<McBlock*>(table.get());
    for (MtLong i = 0; i < count; ++i)
        if (!blocks[i].Read(raw.get() + MtULong(i) * McBlock::kEntrySize))
            return false;
    // Nothing can fail from here on, so the old table may go. release() hands the new one to
    // mBlocks, and Cleanup frees it later.
    Cleanup();
    mBlocks = reinterpret_cast<McBlock*>(table.release());
    mNumBlocks = count;
    mBlockFileName = name;
    return true;
}

bool McBlockFile::LoadHeaderOrLog(const char* path, const char* kind, const char* instead)
{
    if (LoadHeader(path))
        return true;
    McFixedStringTemplate<255> name;
    McFileManager::ConvertToFullNativePath(path, name);
    __MrDebugMessageReleaseOnce("The %s archive \"%s\" was not loaded (%s); %s", kind, name.c_str(),
                                WhyHeaderFailed(name.c_str()).mReason, instead);
    return false;
}

McBlockFile::McHeaderFault McBlockFile::WhyHeaderFailed(const char* nativePath)
{
    if (MrFileReadable(nativePath))
        return {true, 0, "its header or directory is damaged"};
    // errno is saved at once, before another call can overwrite it.
    const int error = errno;
    return {false, error, MrFileErrorText(nativePath, error)};
}

int McBlockFile::Find(const char* path) const
{
    // The loop below looks at an entry before it tests its bounds, so an empty directory has to be
    // turned away here.
    if (mNumBlocks <= 0)
        return -1;
    const char* key = path;
    // The key is what follows the last separator: "art/ui\menu.tga" is looked up as "menu.tga".
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            key = p + 1;
    int low = 0, high = mNumBlocks;
    // The name, if present, lies in [low, high). Since low moves to middle and not past it, the
    // search must stop when one entry is left. Among a, b, c the key "c" compares with b, sets low
    // to 1, then matches at 2. This needs the entries sorted by StrCmp, which LoadHeader does not
    // check.
    for (;;) {
        const int middle = (low + high) / 2;
        const int order = McBlock::StrCmp(key, mBlocks[middle].mName);
        if (order == 0)
            return middle;
        if (high == low + 1)
            return -1;
        if (order < 0)
            high = middle;
        else
            low = middle;
    }
}

MtUInt8* McBlockFile::LoadDiskBlock(const char* path, MtULong* size, MtUInt8* buffer) const
{
    if (!IsHeaderLoaded())
        return nullptr;
    const int index = Find(path);
    if (index < 0)
        return nullptr;
    const McBlock& block = mBlocks[index];
    if (size)
        *size = block.mFullSize;
    McNativeFile file(MrOpenFileForReading(mBlockFileName.c_str()));
    if (!file || !Fits(block, FileLength(file.get())))
        return nullptr;

    // Stays empty when the caller supplies the buffer, so an early return frees only memory
    // allocated here.
    McHeapBytes owned;
    if (!buffer) {
        owned = Allocate(block.mFullSize);
        buffer = owned.get();
    }
    if (block.mFlags & McBlock::kCodedFlag) {
        McHeapBytes coded = Allocate(block.mBlkSize);
        if (!ReadAt(file.get(), block.mOffset, coded.get(), block.mBlkSize))
            return nullptr;
        const MtUInt16 slot = MrInitDecompress();
        const MtULong decoded = MrDecodeLZSS(coded.get(), buffer, block.mBlkSize, block.mFullSize, slot);
        // The slot is given back before the result is judged, so a damaged block does not keep it.
        MrEndDecompress(slot);
        // A block that decodes short is damaged; its tail would be undefined bytes.
        if (decoded != block.mFullSize)
            return nullptr;
    } else if (!ReadAt(file.get(), block.mOffset, buffer, block.mFullSize)) {
        return nullptr;
    }
    owned.release();
    return buffer;
}

MtUInt8* McBlockFile::LoadDiskBlockPart(const char* path, int offset, int size, MtUInt8* buffer) const
{
    if (!IsHeaderLoaded())
        return nullptr;
    const int index = Find(path);
    if (index < 0)
        return nullptr;
    const McBlock& block = mBlocks[index];
    // Offsets count decoded bytes, which have no fixed place in coded data. Negative values are
    // refused before the casts, and the end is compared in 64 bits: offset 90 with size 20 in a
    // 100-byte block gives 110 and fails.
    if (block.mFlags & McBlock::kCodedFlag || offset < 0 || size < 0 ||
        MtUInt64(offset) + MtUInt64(size) > block.mFullSize)
        return nullptr;
    McNativeFile file(MrOpenFileForReading(mBlockFileName.c_str()));
    if (!file)
        return nullptr;
    McHeapBytes owned;
    if (!buffer) {
        owned = Allocate(MtULong(size));
        buffer = owned.get();
    }
    if (!ReadAt(file.get(), block.mOffset + MtULong(offset), buffer, MtULong(size)))
        return nullptr;
    owned.release();
    return buffer;
}

// Returns the object to the unloaded state, in which Find answers -1 and loads answer null.
// References obtained from GetBlock are invalid afterwards.
void McBlockFile::Cleanup()
{
    MrFree(mBlocks);
    mBlocks = nullptr;
    mNumBlocks = 0;
}
