/*
 * Builds WAV files in memory and generates sine and noise samples for them. The generators turn
 * each value in [-1, 1] into the format's bits and repeat it over the channels, so their bytes fit
 * MrWriteWave when both are given the same format.
 */
#include "tools/audio/MfWaveWriter.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

void Put32(std::vector<MtUInt8>& out, MtULong value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(MtUInt8(value >> shift));
}

void Put16(std::vector<MtUInt8>& out, MtUInt16 value)
{
    out.push_back(MtUInt8(value));
    out.push_back(MtUInt8(value >> 8));
}

void PutTag(std::vector<MtUInt8>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(MtUInt8(tag[i]));
}

// One sample in [-1, 1] in the format's bits, repeated over the channels.
void PutSample(std::vector<MtUInt8>& out, const MtWaveFormat& format, double value)
{
    for (int channel = 0; channel < format.mChannels; ++channel) {
        // 8-bit samples are centred on 128, so -1, 0 and 1 become 1, 128 and 255; 16-bit ones run
        // from -32767 to 32767.
        if (format.mBits == 8)
            out.push_back(MtUInt8(std::lround(128.0 + value * 127.0)));
        else
            Put16(out, MtUInt16(MtInt16(std::lround(value * 32767.0))));
    }
}

} // namespace

std::vector<MtUInt8> MrWriteWave(const MtWaveFormat& format, const std::vector<MtUInt8>& pcm)
{
    const MtUInt16 blockAlign = MtUInt16(format.mChannels * format.mBits / 8);
    std::vector<MtUInt8> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: the 44-byte header less 8, plus the
    // data.
    Put32(out, MtULong(36 + pcm.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, format.mChannels);
    Put32(out, format.mRate);
    // Bytes per second: 22050 Hz in 16-bit stereo has blocks of 4 bytes, so 88200.
    Put32(out, format.mRate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, format.mBits);
    PutTag(out, "data");
    Put32(out, MtULong(pcm.size()));
    out.reserve(out.size() + pcm.size());
    for (const MtUInt8 byte : pcm)
        out.push_back(byte);
    return out;
}

std::vector<MtUInt8> MrTonePcm(const MtWaveFormat& format, double frequency, double seconds, double amplitude)
{
    std::vector<MtUInt8> out;
    const long frames = std::lround(seconds * format.mRate);
    for (long i = 0; i < frames; ++i)
        PutSample(out, format,
                  amplitude * std::sin(2.0 * std::numbers::pi * frequency * double(i) / format.mRate));
    return out;
}

std::vector<MtUInt8> MrNoisePcm(const MtWaveFormat& format, double seconds, double amplitude, MtULong seed)
{
    std::vector<MtUInt8> out;
    const long frames = std::lround(seconds * format.mRate);
    MtULong state = seed;
    for (long i = 0; i < frames; ++i) {
        state = state * 1103515245u + 12345u;
        // Uses bits 16 to 30, as the low bits of such a generator repeat after short periods; 0 to
        // 32767 maps onto -1 to 1.
        PutSample(out, format, amplitude * (double((state >> 16) & 0x7FFF) / 16383.5 - 1.0));
    }
    return out;
}
