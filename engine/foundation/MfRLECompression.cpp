/*
 * Decodes run-length members by handing DecodeMember the MrDecodeRLE routine, with the caller's
 * arguments passed through unchanged.
 */
#include "foundation/MfRLECompression.h"

#include "foundation/MfDecompress.h"

void McRLECompression::Decompression(McStream* stream, void*& data, MtULong fullSize, MtULong codedSize,
                                     MtULong& dataLength, MeMemoryFitSubType fit, MtULong offset)
{
    DecodeMember(stream, data, fullSize, codedSize, dataLength, fit, offset, MrDecodeRLE);
}
