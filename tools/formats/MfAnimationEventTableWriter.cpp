/*
 * Lays out animation events as a 12-byte header followed by fixed 48-byte records in the order
 * given.
 */
#include "tools/formats/MfAnimationEventTableWriter.h"

#include "tools/formats/MfSLKImageBuilder.h"

#include <bit>

std::vector<MtUInt8> MrAnimationEventTableImage(const std::vector<MtAnimationEventRow>& rows)
{
    const MtULong count = MtULong(rows.size());
    McSLKImageBuilder image;
    image.PutU32(count);
    // The records start at 12, behind the leading count (4 bytes) and this vector's count and
    // offset (8).
    image.PutVector(count, 12);
    for (const MtAnimationEventRow& row : rows) {
        image.PutU32(row.mEventType);
        image.PutU32(row.mEventObject);
        image.PutU32(row.mAnimationID);
        image.PutU32(row.mAnimationEventType);
        // The double goes out as two words, low half first, at byte 16 of the record.
        const MtUInt64 time = std::bit_cast<MtUInt64>(row.mEventTime);
        image.PutU32(MtULong(time));
        image.PutU32(MtULong(time >> 32));
        for (const MtULong var : row.mVars)
            image.PutU32(var);
        // A closing zero word brings the record from 44 to 48 bytes.
        image.PutU32(0);
    }
    return image.Bytes();
}
