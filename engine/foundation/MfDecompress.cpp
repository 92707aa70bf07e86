/*
 * Decodes LZSS and run-length data and allocates the buffers for it. LZSS needs a ring, so
 * MrInitDecompress must come first and MrEndDecompress last, all on the same thread; run-length
 * decoding needs no slot. Both decoders stop at the first shortage of input or room and return
 * what they have written.
 */
#include "foundation/MfDecompress.h"

#include "base/MfError.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr MtULong kRingSize = 4096;
constexpr MtULong kRingMask = kRingSize - 1;
// The ring size less 18, the longest match (15 + 3).
constexpr MtULong kRingStart = 0xFEE;
constexpr MtULong kRingExtra = 17;
constexpr MtULong kMinMatch = 3;

// The one decoding slot of each thread (the poster printer decodes on its own worker): its
// ring exists between MrInitDecompress and MrEndDecompress.
thread_local MtUInt8* gRing = nullptr;

// Zero is the one valid slot number; decoding before MrInitDecompress on this thread raises here
// instead of writing through null.
MtUInt8* SlotRing(MtUInt16 slot)
{
    if (slot != 0 || !gRing)
        MrThrow(kInvlaidParameter, kNoQualifier);
    return gRing;
}
} // namespace

MtUInt16 MrInitDecompress()
{
    gRing = static_cast<MtUInt8*>(MrMalloc(kRingSize + kRingExtra));
    if (!gRing)
        MrThrow(kMemFullError, kNoQualifier);
    return 0;
}

void MrEndDecompress(MtUInt16 slot)
{
    if (slot == 0 && gRing) {
        MrFree(gRing);
        // Clearing the pointer makes a second call harmless and a later decode raise.
        gRing = nullptr;
    }
}

MtULong MrDecodeLZSS(const MtUInt8* source, MtUInt8* destination, MtULong length, MtULong capacity,
                     MtUInt16 slot)
{
    MtUInt8* const ring = SlotRing(slot);
    std::memset(ring, ' ', kRingStart);
    // The last 18 ring bytes are never pre-filled by the format; zero keeps them defined.
    std::memset(ring + kRingStart, 0, kRingSize - kRingStart);

    const MtUInt8* const end = source + length;
    MtUInt8* out = destination;
    MtUInt8* const outEnd = destination + capacity;
    MtULong r = kRingStart;
    MtULong flags = 0;
    for (;;) {
        flags >>= 1;
        // The 0xFF00 set at each refill counts the flag bits: bit 8 stays set through seven shifts
        // and is clear after the eighth, when a new flag byte is due.
        if (!(flags & 0x100)) {
            if (source == end)
                break;
            flags = *source++ | 0xFF00u;
        }
        if (flags & 1) {
            if (source == end || out == outEnd)
                break;
            const MtUInt8 c = *source++;
            *out++ = c;
            ring[r] = c;
            r = (r + 1) & kRingMask;
        } else {
            if (end - source < 2)
                break;
            // The position is an absolute ring index, not a distance back. Bytes 0xEE 0xF2 give
            // position 0xFEE and count 2 + 3 = 5.
            const MtULong position = source[0] | (MtULong(source[1] & 0xF0) << 4);
            const MtULong count = (source[1] & 0x0F) + kMinMatch;
            source += 2;
            const auto room = MtULong(outEnd - out);
            const MtULong n = std::min(count, room);
            for (MtULong k = 0; k < n; ++k) {
                // Copied byte by byte because a match may run into bytes it is itself writing:
                // with position one behind r, the last byte repeats.
                const MtUInt8 c = ring[(position + k) & kRingMask];
                *out++ = c;
                ring[r] = c;
                r = (r + 1) & kRingMask;
            }
            if (n < count)
                break;
        }
    }
    return MtULong(out - destination);
}

MtULong MrDecodeRLE(const MtUInt8* source, MtUInt8* destination, MtULong length, MtULong capacity)
{
    const MtUInt8* const end = source + length;
    MtUInt8* out = destination;
    MtUInt8* const outEnd = destination + capacity;
    while (source != end) {
        const MtUInt8 header = *source++;
        const auto room = MtULong(outEnd - out);
        // Header 0x83 copies the next three bytes as they are; header 0x03 followed by 0x41 writes
        // 0x41 three times.
        if (header & 0x80) {
            const MtULong count = header & 0x7F;
            const MtULong n = std::min({count, MtULong(end - source), room});
            if (n)
                std::memcpy(out, source, n);
            out += n;
            source += n;
            if (n < count)
                break;
        } else {
            if (source == end)
                break;
            const MtULong n = std::min(MtULong(header), room);
            const MtUInt8 value = *source++;
            if (n)
                std::memset(out, value, n);
            out += n;
            if (n < header)
                break;
        }
    }
    return MtULong(out - destination);
}

void MrMakeDecompressBuffers(void*& output, void*& work, MtULong codedSize, MeMemoryFitSubType fit,
                             MtULong fullSize)
{
    if (fit) {
        // Any nonzero fit selects this same pair; its own value is not passed on. The pop comes
        // before the work buffer is allocated, so the setting covers the output alone.
        MrPushMemoryFit(MeMemoryFitType(2), MeMemoryFitSubType(1));
        output = MrMalloc(fullSize);
        MrPopMemoryFit();
    } else {
        output = MrMalloc(fullSize);
    }
    if (!output)
        MrThrow(kMemFullError, kNoQualifier);
    // The coded bytes are read in an even count.
    work = MrMalloc(codedSize + (codedSize & 1));
    if (!work) {
        MrFree(output);
        // The caller's pointer must not keep the freed block once the error is raised.
        output = nullptr;
        MrThrow(kMemFullError, kNoQualifier);
    }
}
