#pragma once
// The decoders of coded archive members and blocks: LZSS over a 4,096-byte ring and a
// byte-oriented run-length code. Both are bounded by their input and by the room of their
// destination, so damaged data can only come out short, never overrun.

#include "base/MfTypes.h"
#include "foundation/MfMemory.h"

// Claims the decoding slot and its ring; raises kMemFullError when the ring cannot be had.
MtUInt16 MrInitDecompress();
// Releases the slot's ring.
void MrEndDecompress(MtUInt16 slot);

// Decodes length source bytes into at most capacity destination bytes on the slot's ring;
// returns the number of bytes written.
MtULong MrDecodeLZSS(const MtUInt8* source, MtUInt8* destination, MtULong length, MtULong capacity,
                     MtUInt16 slot);
// The same for run-length coding.
MtULong MrDecodeRLE(const MtUInt8* source, MtUInt8* destination, MtULong length, MtULong capacity);

// Allocates the output (fullSize bytes) and the work buffer (codedSize rounded up to even);
// raises kMemFullError, releasing what it had, when either fails.
void MrMakeDecompressBuffers(void*& output, void*& work, MtULong codedSize, MeMemoryFitSubType fit,
                             MtULong fullSize);
