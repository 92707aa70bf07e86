/*
 * Collects members and lays them out as one big-endian archive: header, directory, then data. Add
 * only queues a member; Bytes encodes it, fills its directory entry and appends its data in a
 * single pass. The directory kind chosen at construction decides the entry layout and whether the
 * members are sorted.
 */
#include "tools/formats/MfCollectiveArchiveWriter.h"

#include "foundation/MfIdentifier.h"
#include "tools/formats/MfLZSSEncoder.h"
#include "tools/formats/MfRLEEncoder.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t kHeaderSize = 36;
constexpr std::size_t kNameEntrySize = 36;
constexpr std::size_t kHashEntrySize = 16;
constexpr std::size_t kNameSize = 20;

// Overwrites four bytes that must already exist. It takes a position, not a pointer, so it stays
// usable after out has grown.
void StoreBE32(std::vector<MtUInt8>& out, std::size_t at, MtULong value)
{
    out[at] = MtUInt8(value >> 24);
    out[at + 1] = MtUInt8(value >> 16);
    out[at + 2] = MtUInt8(value >> 8);
    out[at + 3] = MtUInt8(value);
}
} // namespace

void McCollectiveArchiveWriter::Add(std::string name, std::vector<MtUInt8> bytes, MtULong method, bool inUse)
{
    mMembers.push_back({std::move(name), std::move(bytes), method, inUse});
}

std::vector<MtUInt8> McCollectiveArchiveWriter::Bytes() const
{
    const bool hashed = mDirectory == Directory::kHash;
    std::vector<const Member*> order;
    for (const Member& member : mMembers)
        order.push_back(&member);
    // Only the hash directory is sorted, with equal hashes kept in the order of Add; a name
    // directory lists members as they were added.
    if (hashed)
        std::stable_sort(order.begin(), order.end(), [](const Member* a, const Member* b) {
            return MrHashString(a->mName.c_str()) < MrHashString(b->mName.c_str());
        });

    const std::size_t entrySize = hashed ? kHashEntrySize : kNameEntrySize;
    std::vector<MtUInt8> out(kHeaderSize + entrySize * order.size(), 0);
    StoreBE32(out, 4, MtULong(order.size()));
    StoreBE32(out, 8, hashed ? 4 : 0);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Member& member = *order[i];
        // A method other than these two stores the bytes unchanged, and its value still goes into
        // the directory.
        const std::vector<MtUInt8> stored = member.mMethod == kLZSS  ? MrEncodeLZSS(member.mBytes)
                                            : member.mMethod == kRLE ? MrEncodeRLE(member.mBytes)
                                                                     : member.mBytes;
        const std::size_t at = kHeaderSize + entrySize * i;
        // Taken before the data is appended, so it is where this member begins.
        const auto offset = MtULong(out.size());
        // A hash entry has no field for the stored size or the in-use flag, so mInUse has no
        // effect here.
        if (hashed) {
            StoreBE32(out, at, MrHashString(member.mName.c_str()));
            StoreBE32(out, at + 4, member.mMethod);
            StoreBE32(out, at + 8, offset);
            StoreBE32(out, at + 12, MtULong(member.mBytes.size()));
        } else {
            // Method and flag share a word: an LZSS member in use gives 0x10 | 1 = 0x11.
            StoreBE32(out, at, member.mMethod | (member.mInUse ? 1 : 0));
            // At most 19 name bytes are copied, so the zero fill always leaves a terminator in the
            // 20-byte field.
            std::memcpy(&out[at + 4], member.mName.data(), std::min(member.mName.size(), kNameSize - 1));
            StoreBE32(out, at + 24, offset);
            StoreBE32(out, at + 28, MtULong(stored.size()));
            StoreBE32(out, at + 32, MtULong(member.mBytes.size()));
        }
        out.insert(out.end(), stored.begin(), stored.end());
        // Members are read in even byte counts, so an odd member gets a pad byte behind it.
        if (stored.size() & 1)
            out.push_back(0);
    }
    // The total size is known only now that every member and pad byte is in place.
    StoreBE32(out, 12, MtULong(out.size()));
    return out;
}
