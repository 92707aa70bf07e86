/*
 * Parses an archive's header, picks one of two directory layouts and answers lookups from the raw
 * table kept in memory. Opening checks extents and sizes up front, so later lookups read the table
 * without bounds checks of their own. A load finds the entry by name, picks the decoder from its
 * flags and lets that decoder read the shared archive stream, whose position the load moves. One
 * lock covers SubFileLoad across all archives.
 */
#include "foundation/MfCollectiveFile.h"

#include "foundation/MfCachedMemoryBuffer.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileStream.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfMemoryStream.h"
#include "foundation/MfMutex.h"

#include <cstring>

namespace {
constexpr MtULong kNameEntrySize = 36;
constexpr MtULong kHashEntrySize = 16;
constexpr MtULong kNameSize = 20;
constexpr MtULong kMethodMask = 0xF0;
// The most one coded byte can expand to: 8.5 bytes for LZSS, 63.5 for run-length.
constexpr MtUInt64 kMaxLZSSExpansion = 9;
constexpr MtUInt64 kMaxRLEExpansion = 64;

McMutex gMemberLoadMutex;

// Widening before the shift matters: a byte of 0x80 or more shifted by 24 as an int would
// overflow.
MtULong LoadBE32(const MtUInt8* at)
{
    return MtULong(at[0]) << 24 | MtULong(at[1]) << 16 | MtULong(at[2]) << 8 | at[3];
}

[[noreturn]] void Malformed()
{
    MrThrow(kFileBad, kNoQualifier);
}

// Whether a member's extent lies inside the archive and its decoded size is one its stored
// bytes can produce.
bool MemberFits(MtULong flags, MtULong offset, MtULong stored, MtULong full, MtUInt64 archiveLength)
{
    // Summed in 64 bits: offset 0xFFFFFFF0 plus 0x20 stored bytes would wrap to 0x10 in 32 bits
    // and pass.
    if (MtUInt64(offset) + stored > archiveLength)
        return false;
    switch (flags & kMethodMask) {
    case 0x00:
        return full <= stored;
    case 0x10:
        return full <= kMaxLZSSExpansion * stored;
    case 0x20:
        return full <= kMaxRLEExpansion * stored;
    default:
        return true; // an unknown method is refused when the member loads
    }
}

// Directory of named entries, searched in order. Bit 0 of an entry's flags marks it as in use;
// entries without it are neither checked nor found nor counted.
class McNameEntries : public McCollectiveFile::McEntries {
public:
    using McEntries::McEntries;

    void ReadEntries() override
    {
        ReadTable(kNameEntrySize);
        const MtUInt64 length = mStream->Length();
        for (MtULong i = 0; i < mCount; ++i) {
            const MtUInt8* entry = mTable + i * kNameEntrySize;
            const MtULong flags = LoadBE32(entry);
            if (!(flags & 1))
                continue;
            // A zero inside the 20 bytes limits names to 19 characters and lets GetInfo call
            // strlen without leaving the entry.
            if (!std::memchr(entry + 4, 0, kNameSize) ||
                !MemberFits(flags, LoadBE32(entry + 24), LoadBE32(entry + 28), LoadBE32(entry + 32), length))
                Malformed();
        }
    }

    void GetInfo(const _McBaseString& name, McCollectiveFile::McEntryInfo& info) const override
    {
        for (MtULong i = 0; i < mCount; ++i) {
            const MtUInt8* entry = mTable + i * kNameEntrySize;
            const auto* entryName = reinterpret_cast<const char*>(entry + 4);
            // The flag is tested before strlen because ReadEntries does not look for a terminator
            // in unused entries. Of duplicate names the first wins.
            if ((LoadBE32(entry) & 1) && std::strlen(entryName) == name.size() &&
                std::memcmp(entryName, name.c_str(), name.size()) == 0) {
                info = {LoadBE32(entry), LoadBE32(entry + 24), LoadBE32(entry + 28), LoadBE32(entry + 32)};
                return;
            }
        }
        MrThrow(kFileNotFound, kNoQualifier);
    }

    MtULong GetFileCount() const override
    {
        MtULong count = 0;
        for (MtULong i = 0; i < mCount; ++i)
            count += LoadBE32(mTable + i * kNameEntrySize) & 1;
        return count;
    }
};

// Directory that holds a hash in place of each name, so names with equal hashes can't be told
// apart. Stored sizes are not recorded but come from the distance to the next offset.
class McHashEntries : public McCollectiveFile::McEntries {
public:
    using McEntries::McEntries;

    void ReadEntries() override
    {
        ReadTable(kHashEntrySize);
        const MtUInt64 length = mStream->Length();
        if (mDataEnd > length)
            Malformed();
        // Members lie in directory order, each running up to the next.
        for (MtULong i = 0; i < mCount; ++i) {
            const MtUInt8* entry = mTable + i * kHashEntrySize;
            const MtULong offset = LoadBE32(entry + 8);
            // With offsets 100 and 160 and a data end of 200, the stored sizes are 60 and 40.
            const MtULong next = i + 1 < mCount ? LoadBE32(entry + kHashEntrySize + 8) : mDataEnd;
            // The order is tested first, so next - offset can't wrap below zero.
            if (offset > next ||
                !MemberFits(LoadBE32(entry + 4), offset, next - offset, LoadBE32(entry + 12), length))
                Malformed();
        }
    }

    // Binary search for the first hash not below key, which needs the table in ascending hash
    // order. For hashes 10, 20, 30, 40 and key 30, middle 1 moves low to 1, middle 2 moves high to
    // 2, and entry 2 matches.
    void GetInfo(const _McBaseString& name, McCollectiveFile::McEntryInfo& info) const override
    {
        const MtULong key = MrHashString(name);
        MtLong low = -1, high = MtLong(mCount) - 1;
        while (high - low > 1) {
            const MtLong middle = (low + high) / 2;
            if (key > Hash(MtULong(middle)))
                low = middle;
            else
                high = middle;
        }
        // high starts at the last entry, so a key above every hash ends there and fails this
        // comparison. An empty table must be caught before Hash reads it.
        if (mCount == 0 || Hash(MtULong(high)) != key)
            MrThrow(kFileNotFound, kNoQualifier);
        const MtUInt8* entry = mTable + MtULong(high) * kHashEntrySize;
        const MtULong offset = LoadBE32(entry + 8);
        const MtULong next = MtULong(high) + 1 < mCount ? LoadBE32(entry + kHashEntrySize + 8) : mDataEnd;
        info = {LoadBE32(entry + 4), offset, next - offset, LoadBE32(entry + 12)};
    }

    MtULong GetFileCount() const override { return mCount; }

private:
    MtULong Hash(MtULong index) const { return LoadBE32(mTable + index * kHashEntrySize); }
};
} // namespace

McCollectiveFile::McEntries::McEntries(MtULong count, McStream* stream, MtULong dataEnd)
    : mCount(count), mStream(stream), mDataEnd(dataEnd)
{
}

McCollectiveFile::McEntries::~McEntries()
{
    MrFree(mTable);
}

void McCollectiveFile::McEntries::ReadTable(MtULong entrySize)
{
    // Checked in 64 bits before the product below: 0x10000000 entries of 16 bytes would wrap to a
    // size of 0 in 32 bits.
    if (kHeaderSize + MtUInt64(mCount) * entrySize > mStream->Length())
        Malformed();
    const MtULong size = mCount * entrySize;
    mTable = static_cast<MtUInt8*>(MrMalloc(size));
    if (!mTable)
        MrThrow(kMemFullError, kNoQualifier);
    mStream->SetPosition(kHeaderSize);
    if (mStream->GetRaw(mTable, size) != size)
        Malformed();
}

McCollectiveFile::McCollectiveFile(const MtFileInitData& init, bool inMemory)
{
    if (inMemory) {
        mMemoryBuffer = new McCachedMemoryBuffer(init);
        mStream = new McMemoryStream(McIdentifier(), kReadAccess, mMemoryBuffer,
                                     mMemoryBuffer->GetDataBufferSize());
    } else {
        mStream = new McFileStream(init, kReadAccess | kOpenExisting);
    }
    Open();
}

McCollectiveFile::~McCollectiveFile()
{
    delete mEntries;
}

void McCollectiveFile::Open()
{
    delete mEntries;
    mEntries = nullptr;
    MrGuard(
        [&] {
            mStream->Open();
            MtUInt8 header[kHeaderSize];
            if (mStream->Length() < kHeaderSize || mStream->GetRaw(header, kHeaderSize) != kHeaderSize)
                Malformed();
            const MtULong count = LoadBE32(header + 4);
            const MtULong flags = LoadBE32(header + 8) & ~MtULong(1);
            const MtULong dataEnd = LoadBE32(header + 12);
            // Bits 1 to 3 choose the layout; header flags of 5 lose bit 0 and select the hash
            // directory.
            switch (flags & 0x0E) {
            case 0:
                mEntries = new McNameEntries(count, mStream, dataEnd);
                break;
            case 4:
                mEntries = new McHashEntries(count, mStream, dataEnd);
                break;
            default:
                MrThrow(kFileIsByNumber, kNoQualifier);
            }
            mEntries->ReadEntries();
        },
        [&](const McCatchMessage&) {
            MrGuard([&] { mStream->Close(); });
            // A raise out of the constructor skips the destructor, so the directory is freed here,
            // and the null pointer makes later lookups report kFileNotFound.
            delete mEntries;
            mEntries = nullptr;
            return true;
        });
}

// The directory stays in memory, so counts and lookups still answer.
void McCollectiveFile::Close()
{
    mStream->Close();
}

MtULong McCollectiveFile::GetFileCount() const
{
    return mEntries ? mEntries->GetFileCount() : 0;
}

void McCollectiveFile::GetSubFileInfo(const _McBaseString& name, MtULong& flags, MtULong& offset,
                                      MtULong& storedSize) const
{
    if (!mEntries)
        MrThrow(kFileNotFound, kNoQualifier);
    McEntryInfo info;
    mEntries->GetInfo(name, info);
    flags = info.mFlags;
    offset = info.mOffset;
    storedSize = info.mStoredSize;
}

void McCollectiveFile::SubFileLoad(const _McBaseString& name, void*& data, MtULong& length)
{
    McAutoMutex lock(gMemberLoadMutex);
    SubFileLoadEntry(name, data, length, kNoFitSubType);
}

void McCollectiveFile::SubFileLoadEntry(const _McBaseString& name, void*& data, MtULong& length,
                                        MeMemoryFitSubType fit)
{
    if (!mEntries)
        MrThrow(kFileNotFound, kNoQualifier);
    McEntryInfo info;
    mEntries->GetInfo(name, info);
    // Flags of 0x11 give method 0x10. An unknown method that MemberFits let through is refused
    // here.
    McCompressionCallback* method = MrGetCompressionCallback(McIdentifier(info.mFlags & kMethodMask));
    if (!method)
        Malformed();
    method->Decompression(mStream, data, info.mFullSize, info.mStoredSize, length, fit, info.mOffset);
}
