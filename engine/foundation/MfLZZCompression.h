#pragma once
// The LZSS method (0x10) of archive members.

#include "foundation/MfCompressionCallback.h"

class McLZZCompression : public McCompressionCallback {
public:
    void Compression() override {}
    void Decompression(McStream* stream, void*& data, MtULong fullSize, MtULong codedSize,
                       MtULong& dataLength, MeMemoryFitSubType fit, MtULong offset) override;
};
