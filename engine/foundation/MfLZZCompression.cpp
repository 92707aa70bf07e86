/*
 * Decodes LZSS archive members by giving DecodeMember a callback that turns coded bytes into plain
 * ones.
 */
#include "foundation/MfLZZCompression.h"

#include "foundation/MfDecompress.h"

void McLZZCompression::Decompression(McStream* stream, void*& data, MtULong fullSize, MtULong codedSize,
                                     MtULong& dataLength, MeMemoryFitSubType fit, MtULong offset)
{
    DecodeMember(stream, data, fullSize, codedSize, dataLength, fit, offset,
                 [](const MtUInt8* source, MtUInt8* destination, MtULong length, MtULong capacity) {
                     // The slot belongs to this one decode and is given back before the decoder's
                     // result is returned.
                     const MtUInt16 slot = MrInitDecompress();
                     const MtULong n = MrDecodeLZSS(source, destination, length, capacity, slot);
                     MrEndDecompress(slot);
                     return n;
                 });
}
