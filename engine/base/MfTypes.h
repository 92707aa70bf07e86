#pragma once
// Portable widths of the original's types. The original compiler's `long` and
// `unsigned long` are 32 bits; on Linux `long` is 64, so every such quantity
// (counts, identifiers, hashes, colours, file fields) uses these names.

#include <cstdint>

using MtInt8 = std::int8_t;
using MtUInt8 = std::uint8_t;
using MtInt16 = std::int16_t;
using MtUInt16 = std::uint16_t;
using MtLong = std::int32_t;
using MtULong = std::uint32_t;
using MtInt64 = std::int64_t;
using MtUInt64 = std::uint64_t;

// A four-character code with the first character in the most significant byte:
// MrFourCC("mful") == 0x6D66756C. Replaces the original's multi-character literals.
constexpr MtULong MrFourCC(const char (&code)[5])
{
    return (MtULong(MtUInt8(code[0])) << 24) | (MtULong(MtUInt8(code[1])) << 16) |
           (MtULong(MtUInt8(code[2])) << 8) | MtULong(MtUInt8(code[3]));
}

constexpr MtLong MrFourCCSigned(const char (&code)[5])
{
    return MtLong(MrFourCC(code));
}
