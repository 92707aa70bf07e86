#pragma once
// What the emitter functions share: reading and writing the values their places name, the
// random draws of channel 0, and float-to-integer truncation as the original processor did it.

#include "foundation/MfPoint3d.h"
#include "foundation/MfRGBABytes.h"
#include "foundation/MfRandom.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Particles/GfEmitterFunc.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

// Toward zero; NaN and values beyond 32 bits give 0x80000000.
inline MtLong GrTruncToLong(double value)
{
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return MtLong(0x80000000u);
    return MtLong(value);
}

inline float GrArgFloat(const GtEmitterArg& arg)
{
    return std::bit_cast<float>(*arg.mpWord);
}
inline void GrSetArgFloat(const GtEmitterArg& arg, float value)
{
    *arg.mpWord = std::bit_cast<MtULong>(value);
}
inline MtLong GrArgInt(const GtEmitterArg& arg)
{
    return MtLong(*arg.mpWord);
}
inline McPoint3d GrArgVector(const GtEmitterArg& arg)
{
    return {std::bit_cast<float>(arg.mpWord[0]), std::bit_cast<float>(arg.mpWord[1]),
            std::bit_cast<float>(arg.mpWord[2])};
}
inline void GrSetArgVector(const GtEmitterArg& arg, const McPoint3d& value)
{
    arg.mpWord[0] = std::bit_cast<MtULong>(value.mX);
    arg.mpWord[1] = std::bit_cast<MtULong>(value.mY);
    arg.mpWord[2] = std::bit_cast<MtULong>(value.mZ);
}
inline MtRGBABytes GrArgColor(const GtEmitterArg& arg)
{
    MtRGBABytes colour;
    std::memcpy(&colour, arg.mpWord, sizeof colour);
    return colour;
}
inline void GrSetArgColor(const GtEmitterArg& arg, const MtRGBABytes& colour)
{
    std::memcpy(arg.mpWord, &colour, sizeof colour);
}
// The colour's bytes as an array, red first.
inline MtUInt8* GrColorBytes(MtRGBABytes& colour)
{
    return &colour.mRed;
}

// The next value of random channel 0.
inline MtLong GrEmitterRandom()
{
    return MrRandom(kDefaultChannel);
}
// lo + |r x 2^-31 x (hi - lo)|, worked in double and stored as a float.
inline float GrEmitterDraw(float low, float high)
{
    const double r = double(GrEmitterRandom());
    return float(double(low) + std::fabs(double(high - low) * r * (1.0 / 2147483648.0)));
}
// |r mod n| with the remainder taking the sign of r; 0 for n of 0, which has no draw.
inline MtLong GrEmitterPick(MtLong n)
{
    const MtLong r = GrEmitterRandom();
    if (n == 0)
        return 0;
    const MtLong m = r % n;
    return m < 0 ? -m : m;
}

// An argument of a batch: the word of the particle at place i is mpBase + i x mStride, one
// word (or none) for every particle when mStride is 0.
struct GtEmitterBatchArg {
    MtULong* mpBase;
    MtULong mStride;
};

inline GtEmitterBatchArg GrBatchArg(const GtEmitterBatch& batch, MtULong position)
{
    for (MtULong p = 0; p < batch.mNumPlaces; ++p)
        if (batch.mpPlaces[p].mArg == position)
            return {batch.mpFirst + batch.mpPlaces[p].mWord, batch.mStride};
    if (position >= batch.mCount)
        return {nullptr, 0};
    return {batch.mpArgs[position].mpWord, 0};
}

// Fn for each particle of the batch in turn, on arguments of its own (one more than it reads,
// so that there is always one) that the compiler keeps in registers, with Fn inlined. The
// batch's fields are read once: the words Fn writes could be any of them, as far as the
// compiler knows.
template <GtEmitterFn Fn, MtULong... k>
[[gnu::flatten]] MtULong GrRunBatchOf(const GtEmitterBatch& batch, std::integer_sequence<MtULong, k...>)
{
    [[maybe_unused]] const GtEmitterBatchArg places[] = {GrBatchArg(batch, k)..., {nullptr, 0}};
    [[maybe_unused]] const MtULong values[] = {(k < batch.mCount ? batch.mpArgs[k].mValue : 0)..., 0};
    GcEmitter* const emitter = batch.mpEmitter;
    const double time = batch.mTime, step = batch.mStep;
    const MtULong count = batch.mCount, particles = batch.mNumParticles;
    const MtULong* const indices = batch.mpIndices;
    MtUInt8* const results = batch.mpResults;
    MtULong failed = 0;
    if (indices) {
        for (MtULong i = 0; i < particles; ++i) {
            const GtEmitterArg args[] = {
                {places[k].mpBase + std::size_t(indices[i]) * places[k].mStride, values[k]}..., {nullptr, 0}};
            const bool result = Fn(emitter, time, step, count, args);
            results[i] = result;
            failed += !result;
        }
        return failed;
    }
    [[maybe_unused]] MtULong* words[] = {places[k].mpBase..., nullptr};
    for (MtULong i = 0; i < particles; ++i) {
        const GtEmitterArg args[] = {{words[k], values[k]}..., {nullptr, 0}};
        const bool result = Fn(emitter, time, step, count, args);
        results[i] = result;
        failed += !result;
        ((words[k] += places[k].mStride), ...);
    }
    return failed;
}

// The batch form of Fn, which reads n arguments.
template <GtEmitterFn Fn, MtULong n> MtULong GrRunBatch(const GtEmitterBatch& batch)
{
    return GrRunBatchOf<Fn>(batch, std::make_integer_sequence<MtULong, n>());
}

// The entry of a function of n arguments that changes nothing but the places at the positions
// in writes.
template <GtEmitterFn Fn, MtULong n>
constexpr GtEmitterFuncEntry GrBatchEntry(const char* reads, MtULong writes)
{
    return {Fn, reads, GrRunBatch<Fn, n>, writes};
}
