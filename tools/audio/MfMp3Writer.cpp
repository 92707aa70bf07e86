/*
 * Makes MP3 data in memory in one call, and sine tones in the sample layout that call takes. An
 * empty result stands for a failure at any stage, and the encoder is closed on each path once it
 * exists.
 */
#include "tools/audio/MfMp3Writer.h"

#include <lame/lame.h>

#include <cmath>
#include <numbers>

std::vector<MtUInt8> MrEncodeMp3(const std::vector<MtInt16>& stereoFrames, int rate)
{
    lame_global_flags* lame = lame_init();
    if (!lame)
        return {};
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, 2);
    lame_set_brate(lame, 128);
    lame_set_quality(lame, 5);
    // Leaves out the leading tag frame, which would have to be filled in after encoding.
    lame_set_bWriteVbrTag(lame, 0);
    std::vector<MtUInt8> out;
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return {};
    }
    const int frames = int(stereoFrames.size() / 2);
    // LAME's worst case for one call: 1.25 bytes per frame plus 7200, which also leaves room for
    // the flush.
    std::vector<unsigned char> chunk(std::size_t(1.25 * frames + 7200));
    const int written = lame_encode_buffer_interleaved(lame, const_cast<short*>(stereoFrames.data()), frames,
                                                       chunk.data(), int(chunk.size()));
    if (written >= 0) {
        // Copied before the flush, which reuses the chunk; 0 bytes is no error, as short input can
        // wait inside the encoder.
        out.assign(chunk.begin(), chunk.begin() + written);
        const int flushed = lame_encode_flush(lame, chunk.data(), int(chunk.size()));
        if (flushed >= 0)
            out.insert(out.end(), chunk.begin(), chunk.begin() + flushed);
        else
            out.clear();
    }
    lame_close(lame);
    return out;
}

std::vector<MtInt16> MrStereoTone(double frequency, double seconds, double amplitude, int rate)
{
    std::vector<MtInt16> frames;
    const long count = std::lround(seconds * rate);
    for (long i = 0; i < count; ++i) {
        const auto value = MtInt16(std::lround(
            amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * frequency * double(i) / rate)));
        frames.push_back(value);
        frames.push_back(value);
    }
    return frames;
}
