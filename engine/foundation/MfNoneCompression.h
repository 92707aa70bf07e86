#pragma once
// The stored method (0x00) of archive members.

#include "foundation/MfCompressionCallback.h"

class McNoneCompression : public McCompressionCallback {
public:
    void Compression() override {}
    // The data length is the full size; a member whose stored bytes fall short of it is
    // refused with kFileBad rather than handed out with an undefined tail.
    void Decompression(McStream* stream, void*& data, MtULong fullSize, MtULong codedSize,
                       MtULong& dataLength, MeMemoryFitSubType fit, MtULong offset) override;
};
