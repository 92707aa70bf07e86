/*
 * Splits the input into repeated runs and literal stretches, each behind one header byte; "aaab"
 * becomes 03 61 81 62.
 */
#include "tools/formats/MfRLEEncoder.h"

#include <cstddef>

namespace {
// The count has seven bits of the header.
constexpr std::size_t kMaxCount = 127;
constexpr std::size_t kMinRun = 3;

// Needs at to lie inside the input; returns 1 to 127.
std::size_t RunAt(std::span<const MtUInt8> input, std::size_t at)
{
    std::size_t run = 1;
    while (at + run < input.size() && run < kMaxCount && input[at + run] == input[at])
        ++run;
    return run;
}
} // namespace

std::vector<MtUInt8> MrEncodeRLE(std::span<const MtUInt8> input)
{
    std::vector<MtUInt8> out;
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t run = RunAt(input, at);
        if (run >= kMinRun) {
            out.push_back(MtUInt8(run));
            out.push_back(input[at]);
            at += run;
            continue;
        }
        std::size_t end = at;
        // The first byte passes, since its run was too short above, so a literal holds at least
        // one byte.
        while (end < input.size() && end - at < kMaxCount && RunAt(input, end) < kMinRun)
            ++end;
        out.push_back(MtUInt8(0x80 | (end - at)));
        out.insert(out.end(), input.begin() + std::ptrdiff_t(at), input.begin() + std::ptrdiff_t(end));
        at = end;
    }
    return out;
}
