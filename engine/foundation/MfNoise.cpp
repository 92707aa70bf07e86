/*
 * Fills and frees one process-wide table of random floats. Initialize drops the old table first,
 * so a failed allocation leaves no table and a count of 0.
 */
#include "foundation/MfNoise.h"

#include "base/MfError.h"
#include "foundation/MfRandom.h"

#include <new>

void McNoise::Initialize(MtULong count, MtULong seed)
{
    Cleanup();
    float* table = new (std::nothrow) float[count];
    if (!table) {
        MrThrow(kMemFullError);
    }
    mWhiteNoiseTable = table;
    mNumberOfEntries = count;
    if (seed != 0) {
        MrSetRandomSeed(MtLong(seed), kRandomChannel);
    }
    // The scale is 2 to the power -31: a draw of 1073741824 becomes 0.5.
    constexpr float kScale = 1.0f / 2147483648.0f;
    for (MtULong i = 0; i < count; ++i) {
        mWhiteNoiseTable[i] = float(MrRandom(kRandomChannel)) * kScale;
    }
}

void McNoise::Cleanup()
{
    delete[] mWhiteNoiseTable;
    mWhiteNoiseTable = nullptr;
    mNumberOfEntries = 0;
}

void MrInitNoise(bool shutdown)
{
    if (shutdown) {
        McNoise::Cleanup();
    }
}
