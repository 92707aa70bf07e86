/*
 * Fits run-length decoding into the compression callback interface; Compression does nothing, so
 * data is only ever decoded here.
 */
#pragma once
// The run-length method (0x20) of archive members.

#include "foundation/MfCompressionCallback.h"

class McRLECompression : public McCompressionCallback {
public:
    void Compression() override {}
    void Decompression(McStream* stream, void*& data, MtULong fullSize, MtULong codedSize,
                       MtULong& dataLength, MeMemoryFitSubType fit, MtULong offset) override;
};
