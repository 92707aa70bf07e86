#pragma once
// Canonical WAV files (a 44-byte header: RIFF, a 16-byte "fmt " chunk, then "data") and the
// PCM of tones and noise to put in them.

#include "base/MfTypes.h"

#include <vector>

struct MtWaveFormat {
    MtUInt16 mChannels = 1;
    MtULong mRate = 22050;
    MtUInt16 mBits = 16;
};

// The whole file around the PCM bytes.
std::vector<MtUInt8> MrWriteWave(const MtWaveFormat& format, const std::vector<MtUInt8>& pcm);

// seconds of a sine of frequency Hz at amplitude (0 to 1 of full scale), mono, in the format's
// bits (8-bit unsigned, 16-bit signed little-endian).
std::vector<MtUInt8> MrTonePcm(const MtWaveFormat& format, double frequency, double seconds,
                               double amplitude);
// seconds of white noise at amplitude, the same from the same seed.
std::vector<MtUInt8> MrNoisePcm(const MtWaveFormat& format, double seconds, double amplitude, MtULong seed);
