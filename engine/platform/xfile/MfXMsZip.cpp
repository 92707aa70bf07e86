/*
 * Inflates a chain of separately compressed blocks into one buffer sized from the leading total.
 * One zlib stream serves them all: it is reset for each block and then given the preceding output
 * as its dictionary, so blocks must be handled in order. The loop ends once the promised size is
 * produced, and bytes after that are not read.
 */
#include "platform/xfile/MfXMsZip.h"

#include "base/MfError.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kBlockSize = 32768;
// Larger than any model; keeps a damaged size field from asking for gigabytes.
constexpr std::size_t kMaxBody = std::size_t(1) << 28;

[[noreturn]] void Bad()
{
    throw McCatchMessage{kFileBad, kNoQualifier};
}

// Lowest byte first: 34 12 gives 0x1234. The caller must make sure that size bytes remain at that
// offset.
MtULong ReadLE(std::span<const MtUInt8> bytes, std::size_t at, int size)
{
    MtULong value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + std::size_t(i)];
    return value;
}

// The previous block's output, up to the 32 KiB that deflate may refer back to.
std::span<const MtUInt8> History(const std::vector<MtUInt8>& out, std::size_t end)
{
    const std::size_t length = std::min(end, kBlockSize);
    return {out.data() + end - length, length};
}

} // namespace

std::vector<MtUInt8> MrXInflateMsZip(std::span<const MtUInt8> compressed)
{
    if (compressed.size() < 4)
        Bad();
    const std::size_t total = ReadLE(compressed, 0, 4);
    // The first test must come first, since the unsigned subtraction would wrap for a total below
    // 16.
    if (total < kHeaderSize || total - kHeaderSize > kMaxBody)
        Bad();
    const std::size_t bodySize = total - kHeaderSize;
    std::vector<MtUInt8> out(bodySize);
    std::size_t produced = 0;
    std::size_t at = 4;
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        throw McCatchMessage{kMemFullError, kNoQualifier};
    // Ends the stream on every exit, including the throws in the loop.
    struct Ender {
        z_stream* s;
        ~Ender() { inflateEnd(s); }
    } ender{&stream};
    while (produced < bodySize) {
        if (compressed.size() - at < 6)
            Bad();
        const std::size_t plain = ReadLE(compressed, at, 2);
        const std::size_t packed = ReadLE(compressed, at + 2, 2);
        at += 4;
        // Keeps packed - 2 from wrapping and both input and output within their buffers.
        if (packed < 2 || packed > compressed.size() - at || plain == 0 || plain > bodySize - produced)
            Bad();
        if (compressed[at] != 'C' || compressed[at + 1] != 'K')
            Bad();
        if (inflateReset(&stream) != Z_OK)
            Bad();
        if (produced > 0) {
            const std::span<const MtUInt8> history = History(out, produced);
            if (inflateSetDictionary(&stream, history.data(), uInt(history.size())) != Z_OK)
                Bad();
        }
        stream.next_in = const_cast<Bytef*>(compressed.data() + at + 2);
        stream.avail_in = uInt(packed - 2);
        stream.next_out = out.data() + produced;
        stream.avail_out = uInt(plain);
        const int result = inflate(&stream, Z_FINISH);
        // A full output decides success, so a stream that stops before its end marker passes if it
        // produced all plain bytes.
        if ((result != Z_STREAM_END && result != Z_OK && result != Z_BUF_ERROR) || stream.avail_out != 0)
            Bad();
        produced += plain;
        at += packed;
    }
    return out;
}
