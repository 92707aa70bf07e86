/*
 * Reads a stored member straight into a newly allocated buffer, with no decoding step, and raises
 * kFileBad when fewer than fullSize bytes arrive.
 */
#include "foundation/MfNoneCompression.h"

#include <algorithm>

void McNoneCompression::Decompression(McStream* stream, void*& data, MtULong fullSize, MtULong codedSize,
                                      MtULong& dataLength, MeMemoryFitSubType fit, MtULong offset)
{
    // An odd coded size is read with one byte more: 5 becomes 6. The buffer holds the larger of
    // that and fullSize, so the extra byte fits.
    const MtULong rounded = codedSize + (codedSize & 1);
    const MtULong room = std::max(fullSize, rounded);
    if (fit) {
        MrPushMemoryFit(MeMemoryFitType(2), MeMemoryFitSubType(1));
        data = MrMalloc(room);
        MrPopMemoryFit();
    } else {
        data = MrMalloc(room);
    }
    if (!data)
        MrThrow(kMemFullError, kNoQualifier);
    MrGuard(
        [&] {
            if (ReadCoded(stream, data, rounded, offset) < fullSize)
                MrThrow(kFileBad, kNoQualifier);
        },
        [&](const McCatchMessage&) {
            MrFree(data);
            data = nullptr;
            return true;
        });
    dataLength = fullSize;
}
