/*
 * Compresses body in pieces of 32768 bytes, each a finished raw deflate stream led by its plain
 * size, its packed size and "CK". Each piece after the first uses the one before as its
 * dictionary, so the blocks must be inflated in order.
 */
#include "tools/xfile/MfXMsZipWriter.h"

#include "base/MfError.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kBlockSize = 32768;

void WriteLE(std::vector<MtUInt8>& out, MtULong value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(MtUInt8(value >> (8 * i)));
}

} // namespace

std::vector<MtUInt8> MrXDeflateMsZip(std::span<const MtUInt8> body)
{
    std::vector<MtUInt8> out;
    // An empty body gives just this size, 16.
    WriteLE(out, MtULong(body.size() + kHeaderSize), 4);
    z_stream stream{};
    // Negative window bits leave out zlib's own header and checksum.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw McCatchMessage{kMemFullError, kNoQualifier};
    // Made after deflateInit2 succeeds, so zlib's state is freed on the throw below too.
    struct Ender {
        z_stream* s;
        ~Ender() { deflateEnd(s); }
    } ender{&stream};
    std::vector<MtUInt8> packed;
    for (std::size_t start = 0; start < body.size(); start += kBlockSize) {
        const std::size_t plain = std::min(kBlockSize, body.size() - start);
        // Z_FINISH ended the previous stream; the reset also clears the dictionary, which is
        // therefore set afterwards.
        deflateReset(&stream);
        if (start > 0) {
            const std::size_t length = std::min(start, kBlockSize);
            deflateSetDictionary(&stream, body.data() + start - length, uInt(length));
        }
        // Room for the worst case, so one deflate call can finish the block.
        packed.resize(deflateBound(&stream, uLong(plain)));
        stream.next_in = const_cast<Bytef*>(body.data() + start);
        stream.avail_in = uInt(plain);
        stream.next_out = packed.data();
        stream.avail_out = uInt(packed.size());
        if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
            throw McCatchMessage{kFileWrite, kNoQualifier};
        const std::size_t size = packed.size() - stream.avail_out;
        WriteLE(out, MtULong(plain), 2);
        // The packed size counts "CK": 100 deflated bytes are stated as 102.
        WriteLE(out, MtULong(size + 2), 2);
        out.push_back('C');
        out.push_back('K');
        out.insert(out.end(), packed.begin(), packed.begin() + std::ptrdiff_t(size));
    }
    return out;
}
