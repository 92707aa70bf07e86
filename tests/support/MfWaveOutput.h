#pragma once
// What OpenAL Soft's wave output wrote: its 16-bit stereo samples, as floats in [-1, 1).
#include "base/MfTypes.h"

#include <cstddef>
#include <filesystem>
#include <vector>

struct McWaveOutput {
    MtULong mRate = 0;
    MtUInt16 mChannels = 0;
    MtUInt16 mBits = 0;
    std::vector<float> mLeft;
    std::vector<float> mRight;
};

// An unreadable or cut-short file gives the samples found before the fault.
McWaveOutput MrReadWaveOutput(const std::filesystem::path& file);

double MrRms(const std::vector<float>& samples, std::size_t from, std::size_t to);

// The amplitude of the sine of frequency Hz in the samples from..to (a Goertzel filter): a sine
// of amplitude a that fills the span gives about a; other frequencies give little.
double MrToneAmplitude(const std::vector<float>& samples, std::size_t from, std::size_t to, double frequency,
                       double rate);
