#pragma once
// The compression methods of archive members, looked up by the method identifier in the high
// nibble of a member's flags: 0x00 stored, 0x10 LZSS, 0x20 run-length. Only decoding exists.

#include "foundation/MfIdentifier.h"
#include "foundation/MfMemory.h"
#include "foundation/MfStream.h"

inline constexpr McIdentifier kNoneCompressionID{0x00};
inline constexpr McIdentifier kLZZCompressionID{0x10};
inline constexpr McIdentifier kRLECompressionID{0x20};

class McCompressionCallback {
public:
    virtual ~McCompressionCallback() = default;
    virtual void Compression() = 0;
    // Reads the codedSize bytes of one member at offset of stream (an even count: a member of
    // odd size is read with the byte after it) and returns in data a new MrMalloc block of the
    // decoded bytes, which the caller frees, and in dataLength their number (at most fullSize).
    virtual void Decompression(McStream* stream, void*& data, MtULong fullSize, MtULong codedSize,
                               MtULong& dataLength, MeMemoryFitSubType fit, MtULong offset) = 0;

protected:
    // Positions stream at offset and reads count bytes into destination; raises kFileSeek when
    // the position overshoots and kFileRead when nothing arrives (so a member of no bytes cannot
    // be loaded). Returns the bytes delivered.
    static MtULong ReadCoded(McStream* stream, void* destination, MtULong count, MtULong offset);

    // What the coded methods share: the buffers, the read, then decode(source, destination,
    // length, capacity) into fullSize bytes.
    using Decoder = MtULong (*)(const MtUInt8*, MtUInt8*, MtULong, MtULong);
    static void DecodeMember(McStream* stream, void*& data, MtULong fullSize, MtULong codedSize,
                             MtULong& dataLength, MeMemoryFitSubType fit, MtULong offset, Decoder decode);
};

// Adds method under id, taking it over; an id already registered keeps its method and the new
// one stays the caller's (false).
bool MrRegisterCompressionCallback(McIdentifier id, McCompressionCallback* method);
// Deletes the method registered under id and removes its entry.
void MrUnRegisterCompressionCallback(McIdentifier id);
// The method registered under id, or null.
McCompressionCallback* MrGetCompressionCallback(McIdentifier id);
// The methods' init function: starting registers LZSS, run-length and stored, stopping
// unregisters them in the same order.
void MrCompressionInit(bool stop);
