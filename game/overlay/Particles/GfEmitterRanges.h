#pragma once
// Value ranges that emitter classes keep in data words and draw random values from, each draw
// from random channel 0. Plain records, laid out word for word as the data blocks hold them.

#include "base/MfTypes.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfRGBABytes.h"

#include <array>
#include <bit>
#include <cstddef>

struct GcFloatRange {
    GcFloatRange(float low, float high) : mLow(low), mHigh(high) {}
    // low + |(high - low) x r x 2^-31|: from low up to low + |high - low|.
    void GetValue(float* value) const;

    float mLow;
    float mHigh;
};

struct GcVectorRange {
    GcVectorRange(const McPoint3d& low, const McPoint3d& high) : mLow(low), mHigh(high) {}
    // x, then y, then z, each drawn as a float range.
    void GetValue(McPoint3d* value) const;

    McPoint3d mLow;
    McPoint3d mHigh;
};

struct GcRGBARange {
    GcRGBARange(const MtRGBABytes& low, const MtRGBABytes& high) : mLow(low), mHigh(high) {}
    // Red, green, blue, then alpha: low + |r mod (high - low + 1)|. A byte whose high end is one
    // below its low end, which has no draw, keeps its low end (the draw is still taken).
    void GetValue(MtRGBABytes* value) const;

    MtRGBABytes mLow;
    MtRGBABytes mHigh;
};

// A range as the data words from `words` hold it, and the range written there.
template <class Range> Range GrReadRange(const MtULong* words)
{
    std::array<MtULong, sizeof(Range) / sizeof(MtULong)> copy;
    for (std::size_t w = 0; w < copy.size(); ++w)
        copy[w] = words[w];
    return std::bit_cast<Range>(copy);
}
template <class Range> void GrWriteRange(MtULong* words, const Range& range)
{
    const auto copy = std::bit_cast<std::array<MtULong, sizeof(Range) / sizeof(MtULong)>>(range);
    for (std::size_t w = 0; w < copy.size(); ++w)
        words[w] = copy[w];
}
