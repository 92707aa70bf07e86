/*
 * Builds a hive table as a count, a vector header and one fixed-layout row per hive, in the order
 * given.
 */
#include "tools/formats/MfHiveTableWriter.h"

#include "tools/formats/MfSLKImageBuilder.h"

namespace {

// The identifier of a four-character name, first character in the high byte.
MtULong Code(const char* name)
{
    MtULong code = 0;
    // A short name is padded with zeros, since the pointer stops at the terminator: "ab" gives
    // 0x61620000. The name must not be null.
    for (int i = 0; i < 4; ++i)
        code = (code << 8) | MtUInt8(*name ? *name++ : 0);
    return code;
}

} // namespace

std::vector<MtUInt8> MrHiveTable(const std::vector<MtHiveRow>& rows)
{
    McSLKImageBuilder image;
    image.PutU32(MtULong(rows.size()));
    const MtULong list = image.PutVector(MtULong(rows.size()), 0);
    // The rows start at 12, after the count word and the 8-byte vector header.
    image.SetU32(list + 4, image.Size());
    for (const MtHiveRow& row : rows) {
        image.PutU32(Code(row.mID));
        for (float value : row.mPos)
            image.PutFloat(value);
        image.PutFloat(row.mYaw);
        for (float value : row.mMin)
            image.PutFloat(value);
        for (float value : row.mMax)
            image.PutFloat(value);
        image.PutU32(row.mLife);
        image.PutU32(Code(row.mCreature));
        image.PutU32(row.mNum);
        image.PutU32(Code(row.mStart));
    }
    return image.Bytes();
}
