/*
 * Compresses greedily: at each position it takes the longest earlier match it finds, or else one
 * literal. The search runs over a virtual stream that puts the ring's initial spaces before the
 * input, so matches can reach into them. Hash chains, filled as positions are passed, lead from
 * each position to older candidates.
 */
#include "tools/formats/MfLZSSEncoder.h"

#include <algorithm>
#include <cstddef>

namespace {
constexpr std::size_t kRingSize = 4096;
constexpr std::size_t kStart = 0xFEE; // the ring holds spaces below it before the first byte
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 18;
// A source byte stays in the ring for 4,096 writes; one less keeps every byte of the match
// unwritten until it has been copied.
constexpr std::size_t kMaxDistance = kRingSize - 1;
constexpr std::size_t kHashBits = 15;
constexpr int kMaxChain = 256;

// Folds three bytes into a 15-bit bucket. Different triples can share one, so the matcher still
// compares the bytes themselves.
std::size_t Hash3(const MtUInt8* p)
{
    return ((std::size_t(p[0]) << 10) ^ (std::size_t(p[1]) << 5) ^ p[2]) & ((1u << kHashBits) - 1);
}
} // namespace

std::vector<MtUInt8> MrEncodeLZSS(std::span<const MtUInt8> input)
{
    // The stream as the ring sees it: the pre-filled spaces, then the input; virtual index v
    // lies at ring position v % 4096.
    std::vector<MtUInt8> stream(kStart + input.size(), ' ');
    std::copy(input.begin(), input.end(), stream.begin() + std::ptrdiff_t(kStart));
    const std::size_t size = stream.size();

    // head holds the newest position in each bucket and previous links a position to the next
    // older one; -1 ends a chain.
    std::vector<std::ptrdiff_t> head(std::size_t(1) << kHashBits, -1);
    std::vector<std::ptrdiff_t> previous(size, -1);
    auto insert = [&](std::size_t p) {
        // Fewer than three bytes remain to hash here, and no match could start from them.
        if (p + kMinMatch <= size) {
            const std::size_t h = Hash3(&stream[p]);
            previous[p] = head[h];
            head[h] = std::ptrdiff_t(p);
        }
    };
    for (std::size_t p = kStart >= kMaxDistance ? kStart - kMaxDistance : 0; p < kStart; ++p)
        insert(p);

    std::vector<MtUInt8> out;
    std::size_t flagAt = 0;
    // Starting at 8 makes the first pass open a flag byte.
    int bit = 8;
    std::size_t cur = kStart;
    while (cur < size) {
        if (bit == 8) {
            flagAt = out.size();
            out.push_back(0);
            bit = 0;
        }
        std::size_t bestLength = 0, bestStart = 0;
        const std::size_t limit = std::min(kMaxMatch, size - cur);
        if (limit >= kMinMatch) {
            int chain = kMaxChain;
            for (std::ptrdiff_t c = head[Hash3(&stream[cur])]; c >= 0 && chain--; c = previous[c]) {
                const auto candidate = std::size_t(c);
                // Chains run from newest to oldest, so the remaining candidates are farther away
                // still.
                if (cur - candidate > kMaxDistance)
                    break;
                std::size_t length = 0;
                // A match may run past cur into bytes it is itself producing, as when one space
                // stands for a long run; copying byte by byte reproduces it.
                while (length < limit && stream[candidate + length] == stream[cur + length])
                    ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestStart = candidate;
                    if (length == limit)
                        break;
                }
            }
        }
        if (bestLength >= kMinMatch) {
            // Eighteen spaces as input match at 0xFED with length 18, giving the flag byte 0x00
            // and the reference 0xED 0xFF.
            const std::size_t position = bestStart % kRingSize;
            out.push_back(MtUInt8(position & 0xFF));
            out.push_back(MtUInt8(((position >> 4) & 0xF0) | (bestLength - kMinMatch)));
            // Positions inside the match are entered too, so later matches can start there.
            for (std::size_t k = 0; k < bestLength; ++k)
                insert(cur + k);
            cur += bestLength;
        } else {
            out[flagAt] |= MtUInt8(1u << bit);
            out.push_back(stream[cur]);
            insert(cur);
            ++cur;
        }
        ++bit;
    }
    return out;
}
