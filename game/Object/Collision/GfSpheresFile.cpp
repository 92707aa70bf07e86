/*
 * Decodes a big-endian sphere list from memory into records, checking the whole size once before
 * reading any of them.
 */
#include "Object/Collision/GfSpheresFile.h"

#include "base/MfError.h"

#include <cstring>

namespace {

MtULong Big32(const MtUInt8* at)
{
    return (MtULong(at[0]) << 24) | (MtULong(at[1]) << 16) | (MtULong(at[2]) << 8) | MtULong(at[3]);
}

float BigFloat(const MtUInt8* at)
{
    const MtULong bits = Big32(at);
    float value;
    // Copies the bit pattern unchanged; a cast would convert the integer's value instead.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

std::vector<GtSphereRecord> GrReadSpheresFile(const MtUInt8* data, MtULong size)
{
    if (!data || size < 4)
        MrThrow(kFileBad);
    const MtULong count = Big32(data);
    // The product needs 64 bits: a count of 214748365 times 20 would wrap to 4 in 32 bits and pass
    // for an 8-byte file. Checking first also avoids allocating for a false count.
    if (4 + 20 * MtUInt64(count) > size)
        MrThrow(kFileBad);
    std::vector<GtSphereRecord> records(count);
    for (MtULong i = 0; i < count; ++i) {
        const MtUInt8* at = data + 4 + 20 * MtUInt64(i);
        records[i].mRadius = BigFloat(at);
        records[i].mBoneID = McIdentifier(Big32(at + 4));
        records[i].mCenter = McPoint3d(BigFloat(at + 8), BigFloat(at + 12), BigFloat(at + 16));
    }
    return records;
}
