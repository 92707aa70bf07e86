#include "foundation/MfRandom.h"

namespace {

MtLong gChannelStates[kRandomChannelCount] = {1};

// The minimal-standard multiplier 48271 through Schrage's split, without the final correction
// by the modulus 2^31 - 1: states are negative about half of the time, and callers' sequences
// depend on exactly these values.
MtLong Step(MtLong x)
{
    const MtLong hi = x / 44488;
    const MtLong lo = x - hi * 44488;
    return 48271 * lo - 3399 * hi;
}

} // namespace

MtLong MrRandChannel(MtULong channel)
{
    if (channel >= kRandomChannelCount) {
        return 0;
    }
    gChannelStates[channel] = Step(gChannelStates[channel]);
    return gChannelStates[channel];
}

void MrRandChannelSeed(MtULong channel, MtLong seed)
{
    if (channel < kRandomChannelCount) {
        gChannelStates[channel] = seed;
    }
}

MtLong MrRandom(McIdentifier channel)
{
    return MrRandChannel(channel.mIdentifier);
}

void MrSetRandomSeed(MtLong seed, McIdentifier channel)
{
    MrRandChannelSeed(channel.mIdentifier, seed);
}
