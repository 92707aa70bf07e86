#pragma once
// A white-noise table of floats in (-1, 1), drawn once from a random channel at set-up.

#include "base/MfTypes.h"
#include "foundation/MfIdentifier.h"

class McNoise {
public:
    static inline float* mWhiteNoiseTable = nullptr;
    static inline MtULong mNumberOfEntries = 0;
    // The default channel.
    static inline McIdentifier kRandomChannel{0};

    // Fills count entries from kRandomChannel, seeding it first unless seed is 0. Every draw
    // advances the channel, so later draws from it come count steps further on. Raises
    // kMemFullError when the table cannot be allocated.
    static void Initialize(MtULong count, MtULong seed);
    static void Cleanup();
};

// Init function: frees the table on shutdown (true); nothing to do on start-up (false).
void MrInitNoise(bool shutdown);
