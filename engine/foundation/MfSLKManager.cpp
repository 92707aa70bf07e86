/*
 * Loads a table's bytes and builds header object and image in one heap block, so that a single
 * free returns both. Load fetches the file, has CheckRelocations vet the trailer, copies the bytes
 * behind the space for the header, and constructs the table in front of them. The image fields are
 * set last, so a table's constructor cannot read its records yet.
 */
#include "foundation/MfSLKManager.h"

#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfMemory.h"

#include <cstring>

namespace {
// The image starts 16-byte aligned behind the header object.
constexpr MtULong kImageAlignment = 16;
} // namespace

MtULong McSLKManager::CheckRelocations(const MtUInt8* image, MtULong size)
{
    if (size < 4)
        return size;
    // The marker is the last aligned word: a 30-byte image has it at 24 and the count at 20. With
    // a count of 2 the list fills 12 to 19, and 12 is returned.
    const MtULong markerAt = (size - 4) & ~MtULong(3);
    if (MrLoadLE32(image + markerAt) != kRelocationMarker)
        return size;
    if (markerAt < 4)
        MrThrow(kFileBad, kNoQualifier);
    const MtULong count = MrLoadLE32(image + markerAt - 4);
    const MtULong listAt = markerAt - 4;
    // Compared in 64 bits, since a huge count times 4 would wrap and pass.
    if (MtUInt64(count) * 4 > listAt)
        MrThrow(kFileBad, kNoQualifier);
    // The fields lie before the trailer; what they hold may point anywhere up to the end.
    const MtULong trailerAt = listAt - count * 4;
    for (MtULong i = 1; i <= count; ++i) {
        const MtULong field = MrLoadLE32(image + listAt - 4 * i) & ~MtULong(3);
        if (MtUInt64(field) + 4 > trailerAt || MrLoadLE32(image + field) > size)
            MrThrow(kFileBad, kNoQualifier);
    }
    return trailerAt;
}

McSLKFile* McSLKManager::Load(const char* name, MtULong headerSize, Construct construct)
{
    // Copied first, so an overlong name raises before anything is allocated.
    const McFixedStringTemplate<128> key(name);
    if (!MrBlockFileExists(name))
        MrThrow(kFileOpen, kNoQualifier);
    void* data = nullptr;
    MtULong size = 0;
    MrBlockFileLoad(name, &data, &size);
    if (!data)
        MrThrow(kFileOpen, kNoQualifier);

    // Rounds up to a multiple of 16: a 200-byte header puts the image at 208.
    const MtULong imageAt = (headerSize + kImageAlignment - 1) & ~(kImageAlignment - 1);
    void* block = nullptr;
    MtULong dataSize = size;
    MrGuard(
        [&] {
            dataSize = CheckRelocations(static_cast<const MtUInt8*>(data), size);
            block = MrMalloc(std::size_t(imageAt) + size);
            if (!block)
                MrThrow(kMemFullError, kNoQualifier);
            std::memcpy(static_cast<MtUInt8*>(block) + imageAt, data, size);
        },
        [&](const McCatchMessage&) {
            MrBlockFileRelease(data);
            return true;
        });
    MrBlockFileRelease(data);

    McSLKFile* table = nullptr;
    // Until the constructor returns no table owns the block, so a failure frees it here.
    MrGuard([&] { table = construct(block, key.c_str()); },
            [&](const McCatchMessage&) {
                MrFree(block);
                return true;
            });
    table->mImage = static_cast<MtUInt8*>(block) + imageAt;
    table->mImageSize = size;
    table->mDataSize = dataSize;
    return table;
}

void McSLKManagerInit(bool) {}
