/*
 * Writes the record count, then the records in the order given.
 */
#include "tools/formats/MfMaterialTableWriter.h"

#include "tools/formats/MfSLKImageBuilder.h"

std::vector<MtUInt8> MrMaterialTableImage(const std::vector<MtMaterialRecord>& records)
{
    McSLKImageBuilder image;
    // The vector field fills bytes 0 to 7, so records start at 8.
    image.PutVector(MtULong(records.size()), 8);
    for (const MtMaterialRecord& record : records) {
        image.PutU32(record.mMaterial);
        image.PutU32(record.mFlags);
    }
    return image.Bytes();
}
