/*
 * Holds the bounds checks behind the record views. Sums are formed in 64 bits, so a large offset
 * cannot wrap round to a valid one.
 */
#include "foundation/MfSLKRecord.h"

#include <cstring>

MtUInt8* McSLKRecord::Field(MtULong at, MtULong width) const
{
    const MtUInt64 start = MtUInt64(mOffset) + at;
    if (start + width > mImageSize)
        MrThrow(kFileBad, kNoQualifier);
    return mImage + start;
}

McSLKRecord McSLKRecord::Record(MtULong at) const
{
    const MtUInt64 start = MtUInt64(mOffset) + at;
    // A view may start exactly at the end, as an empty list's does; reading a field there still
    // raises.
    if (start > mImageSize)
        MrThrow(kFileBad, kNoQualifier);
    return McSLKRecord(mImage, mImageSize, MtULong(start));
}

McSLKRecord McSLKRecord::Follow(MtULong at) const
{
    const MtULong target = U32(at);
    if (target > mImageSize)
        MrThrow(kFileBad, kNoQualifier);
    return McSLKRecord(mImage, mImageSize, target);
}

const char* McSLKRecord::Text(MtULong at) const
{
    const McSLKRecord text = Follow(at);
    const auto* start = reinterpret_cast<const char*>(mImage + text.mOffset);
    // The search stops at the image's end, so unterminated text is never read past it.
    if (!std::memchr(start, 0, mImageSize - text.mOffset))
        MrThrow(kFileBad, kNoQualifier);
    return start;
}
