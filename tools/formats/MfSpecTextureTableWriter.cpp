/*
 * Writes the records with text offsets computed in advance, then the texts in the same order, so
 * both loops must agree on each text's size.
 */
#include "tools/formats/MfSpecTextureTableWriter.h"

#include "tools/formats/MfSLKImageBuilder.h"

std::vector<MtUInt8> MrSpecTextureTableImage(const std::vector<MtSpecTextureRecord>& records)
{
    const MtULong count = MtULong(records.size());
    constexpr MtULong kFirstRecord = 12;
    constexpr MtULong kRecordSize = 20;
    McSLKImageBuilder image;
    image.PutU32(0);
    image.PutVector(count, kFirstRecord);
    // With two records the texts start at 12 + 2 * 20 = 52.
    MtULong text = kFirstRecord + count * kRecordSize;
    for (const MtSpecTextureRecord& record : records) {
        image.PutOffset(text);
        image.PutFloat(record.mTransparency);
        image.PutFloat(record.mU);
        image.PutFloat(record.mV);
        image.PutU32(record.mFrames);
        // The two extra bytes are the "@" marker and the closing NUL.
        text += MtULong(record.mName.size()) + 2;
    }
    for (const MtSpecTextureRecord& record : records)
        image.PutText(("@" + record.mName).c_str());
    return image.Bytes();
}
