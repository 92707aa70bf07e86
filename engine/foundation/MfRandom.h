#pragma once
// Fifty independent random channels of one signed 32-bit state each. Channel 0 starts at 1,
// the others at 0 (they draw 0 until seeded); channel numbers of 50 and above are ignored.

#include "base/MfTypes.h"
#include "foundation/MfIdentifier.h"

inline constexpr MtULong kRandomChannelCount = 50;

// Advances the channel one step and returns its new state; 0 for a channel out of range.
MtLong MrRandChannel(MtULong channel);
void MrRandChannelSeed(MtULong channel, MtLong seed);

// The same with the identifier's value as the channel number (note the argument order).
MtLong MrRandom(McIdentifier channel);
void MrSetRandomSeed(MtLong seed, McIdentifier channel);
