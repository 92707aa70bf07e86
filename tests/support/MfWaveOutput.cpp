/*
 * Sets OpenAL Soft up to write a wave file, reads that file back and measures the sound in it.
 * MrReadWaveOutput passes the file's bytes to MrParseWaveOutput, which walks the RIFF chunks and
 * splits the samples into two channels. Those vectors feed the measuring functions, where
 * MrHeardTones asks MrToneAmplitude about each frequency in each window.
 */
#include "tests/support/MfWaveOutput.h"

#include "foundation/MfLittleEndian.h"
#include "tests/support/MfCallsLeftRunning.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

struct McWavePlace {
    fs::path config;
    fs::path output;
};

const McWavePlace& WavePlace()
{
    // Made at the first call and kept, so a later change of working folder does not move the
    // files. The temporary stream closes at the end of its statement, so the configuration is
    // complete before its path is handed out.
    static const McWavePlace place = [] {
        const fs::path folder = fs::current_path();
        McWavePlace made{folder / "alsoft.conf", folder / "wave-output.wav"};
        std::ofstream(made.config) << "[general]\nhrtf = false\nfrequency = 44100\nchannels = stereo\n"
                                      "sample-type = int16\n[wave]\nfile = "
                                   << made.output.string() << "\n";
        return made;
    }();
    return place;
}

} // namespace

std::filesystem::path MrWaveOutputFile()
{
    return WavePlace().output;
}

void MrUseWaveOutput(const char* driver)
{
    ::setenv("ALSOFT_CONF", WavePlace().config.c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", driver, 1);
    std::error_code ignored;
    fs::remove(WavePlace().output, ignored);
}

McWaveOutput MrReadWaveOutput(const std::filesystem::path& file)
{
    MrNoCallLeftRunning();
    std::ifstream in(file, std::ios::binary);
    return MrParseWaveOutput({(std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()});
}

McWaveOutput MrParseWaveOutput(const std::vector<MtUInt8>& bytes)
{
    McWaveOutput output;
    // The first chunk follows the 12 bytes of "RIFF", a size and "WAVE".
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string tag(bytes.begin() + long(at), bytes.begin() + long(at) + 4);
        const MtULong size = MrLoadLE32(&bytes[at + 4]);
        // The last field read ends at byte 23 from the chunk's start, hence the check for 24.
        if (tag == "fmt " && at + 24 <= bytes.size()) {
            output.mChannels = MtUInt16(bytes[at + 10] | bytes[at + 11] << 8);
            output.mRate = MrLoadLE32(&bytes[at + 12]);
            output.mBits = MtUInt16(bytes[at + 22] | bytes[at + 23] << 8);
        } else if (tag == "data") {
            // The writer fills in the size only when it closes: a running device's file says 0.
            const std::size_t end = size ? std::min(bytes.size(), at + 8 + std::size_t(size)) : bytes.size();
            // Four bytes make one frame, left then right, low byte first; a frame cut short at the
            // end is dropped. Bytes 00 80 give -32768, so -1.0.
            for (std::size_t s = at + 8; s + 4 <= end; s += 4) {
                output.mLeft.push_back(float(MtInt16(bytes[s] | bytes[s + 1] << 8)) / 32768.0f);
                output.mRight.push_back(float(MtInt16(bytes[s + 2] | bytes[s + 3] << 8)) / 32768.0f);
            }
            break;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return output;
}

double MrRms(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    if (to <= from)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(to - from));
}

double MrToneAmplitude(const std::vector<float>& samples, std::size_t from, std::size_t to, double frequency,
                       double rate)
{
    // Two samples at least, or the window's span below would be zero and divided by.
    if (to <= from + 1)
        return 0.0;
    // A Hann window keeps loud notes at other frequencies from leaking in.
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / rate);
    const double span = double(to - from - 1);
    double previous = 0.0, earlier = 0.0, weights = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const double weight = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i - from) / span);
        weights += weight;
        // The filter's recursion: only the last two results are kept, and the magnitude at this
        // frequency comes from them after the loop.
        const double current = weight * double(samples[i]) + coefficient * previous - earlier;
        earlier = previous;
        previous = current;
    }
    // Rounding can bring a power near zero just below it, which the square root would turn into
    // NaN.
    const double power = previous * previous + earlier * earlier - coefficient * previous * earlier;
    // A sine of amplitude a gives a magnitude of about a times half the weights' sum: with 0.5 and
    // a sum of 500 that is 125, and 2 * 125 / 500 gives 0.5 back.
    return 2.0 * std::sqrt(std::max(power, 0.0)) / weights;
}

std::vector<McHeardTone> MrHeardTones(const std::vector<float>& samples, double rate,
                                      const std::vector<double>& frequencies, double window, double level)
{
    std::vector<McHeardTone> heard;
    // At least one sample, or the loop would not move on. A window of 0.25 s at 44100 Hz spans
    // 11025 samples; a rest shorter than a window at the end is not looked at.
    const std::size_t span = std::max<std::size_t>(1, std::size_t(window * rate));
    for (std::size_t at = 0; at + span <= samples.size(); at += span) {
        // One past the last index stands for silence. The amplitude starts at the level, so a tone
        // must be louder than it, and of equal tones the first wins.
        std::size_t loudest = frequencies.size();
        double amplitude = level;
        for (std::size_t tone = 0; tone < frequencies.size(); ++tone) {
            const double found = MrToneAmplitude(samples, at, at + span, frequencies[tone], rate);
            if (found > amplitude) {
                amplitude = found;
                loudest = tone;
            }
        }
        // Silence adds no time and leaves the last entry open: tone, silence, same tone in windows
        // of 0.25 s give one entry of 0.5 s.
        if (loudest == frequencies.size())
            continue;
        if (heard.empty() || heard.back().mTone != loudest)
            heard.push_back({loudest, 0.0});
        heard.back().mSeconds += double(span) / rate;
    }
    return heard;
}
