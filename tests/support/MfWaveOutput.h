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

// Read once the device is closed; a close left running on a busy machine (MfBoundedCall.h) is
// waited for, as the file is whole only once it returns. An unreadable or cut-short file gives the
// samples found before the fault.
McWaveOutput MrReadWaveOutput(const std::filesystem::path& file);
// The same of the bytes the output wrote.
McWaveOutput MrParseWaveOutput(const std::vector<MtUInt8>& bytes);

// The file OpenAL Soft's wave output writes, in the folder the process started in (its own: each
// test program's process works in a folder of its own), beside the configuration that names it.
std::filesystem::path MrWaveOutputFile();
// Sets OpenAL Soft to that configuration and the driver, for the first device the process opens
// (OpenAL Soft reads both once a process), and removes the file a device wrote before.
void MrUseWaveOutput(const char* driver);

double MrRms(const std::vector<float>& samples, std::size_t from, std::size_t to);

// The amplitude of the sine of frequency Hz in the samples from..to (a Goertzel filter): a sine
// of amplitude a that fills the span gives about a; other frequencies give little.
double MrToneAmplitude(const std::vector<float>& samples, std::size_t from, std::size_t to, double frequency,
                       double rate);

// A stretch of one tone heard: which of the frequencies asked about, and for how long.
struct McHeardTone {
    std::size_t mTone = 0;
    double mSeconds = 0.0;
};

// The tones heard in samples, in the order heard: each window of the given length is put to the
// loudest of the frequencies where its amplitude passes level (else it is silence), and the
// windows of one tone in a row are joined, across silences too. A piece heard twice over shows
// as a tone heard for twice its length, or as a tone heard again after another.
std::vector<McHeardTone> MrHeardTones(const std::vector<float>& samples, double rate,
                                      const std::vector<double>& frequencies, double window, double level);
