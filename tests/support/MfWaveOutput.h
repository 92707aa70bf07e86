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
