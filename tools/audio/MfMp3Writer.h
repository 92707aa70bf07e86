#pragma once
// MP3 files encoded with LAME, for music in tests and the sample data.

#include "base/MfTypes.h"

#include <vector>

// Interleaved 16-bit stereo frames at rate Hz as a constant-bit-rate MP3 (128 kbit/s); empty
// when the encoder fails.
std::vector<MtUInt8> MrEncodeMp3(const std::vector<MtInt16>& stereoFrames, int rate);

// seconds of a stereo sine of frequency Hz at amplitude, as MrEncodeMp3 takes it.
std::vector<MtInt16> MrStereoTone(double frequency, double seconds, double amplitude, int rate);
