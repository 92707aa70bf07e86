/*
 * Collects named blocks and lays them out as one archive: a 12-byte header, a fixed-size
 * directory, then the block data. Add only queues entries; sorting, coding and offsets are worked
 * out each time Bytes runs. Write saves the sorted form.
 */
#include "tools/formats/MfBlockArchiveWriter.h"

#include "foundation/MfBlock.h"
#include "foundation/MfLittleEndian.h"
#include "tools/formats/MfFormatFile.h"
#include "tools/formats/MfLZSSEncoder.h"

#include <algorithm>
#include <cstring>

void McBlockArchiveWriter::Add(std::string name, std::vector<MtUInt8> bytes, bool coded)
{
    mEntries.push_back({std::move(name), std::move(bytes), coded});
}

std::vector<MtUInt8> McBlockArchiveWriter::Bytes(bool sorted) const
{
    std::vector<const Entry*> order;
    for (const Entry& entry : mEntries)
        order.push_back(&entry);
    // The sort is stable, so entries with equal names keep the order of Add.
    if (sorted)
        std::stable_sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
            return McBlock::StrCmp(a->mName.c_str(), b->mName.c_str()) < 0;
        });

    const std::size_t directoryEnd = 12 + McBlock::kEntrySize * order.size();
    // The whole directory is reserved as zeros first, so block offsets are final at once: with two
    // entries the first block lies at 12 + 2 * 56 = 124.
    std::vector<MtUInt8> out(directoryEnd, 0);
    std::memcpy(out.data(), "BLKF", 4);
    MrStoreLE32(&out[4], 1);
    MrStoreLE32(&out[8], MtULong(order.size()));
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Entry& entry = *order[i];
        const std::vector<MtUInt8> stored = entry.mCoded ? MrEncodeLZSS(entry.mBytes) : entry.mBytes;
        MtUInt8* at = &out[12 + McBlock::kEntrySize * i];
        // Cutting the name one byte short leaves a zero from the fill as its terminator.
        std::memcpy(at, entry.mName.data(),
                    std::min<std::size_t>(entry.mName.size(), McBlock::kNameSize - 1));
        MrStoreLE32(at + 40, MtULong(stored.size()));
        MrStoreLE32(at + 44, MtULong(entry.mBytes.size()));
        MrStoreLE32(at + 48, entry.mCoded ? McBlock::kCodedFlag : 0);
        // The current size is this block's offset, so it must be stored before the insert, which
        // may also reallocate out and leave the pointer at dangling.
        MrStoreLE32(at + 52, MtULong(out.size()));
        out.insert(out.end(), stored.begin(), stored.end());
    }
    return out;
}

bool McBlockArchiveWriter::Write(const std::filesystem::path& path) const
{
    return MrWriteFormatFile(path, Bytes());
}
