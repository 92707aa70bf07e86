// The sample area's hum, one of its placed sounds, starts with the area, fading in, and is heard
// through the sound device beside the level's music: found in OpenAL Soft's wave output by its
// own frequency, which none of the music's notes shares.
#include "tests/e2e/MfSampleRun.h"
#include "tests/support/MfWaveOutput.h"
#include "tools/sample/MfSampleAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

TEST(SampleGame, PlaysTheAreasHumFadingInBesideTheMusic)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    const fs::path run = MrMakeRunFolder("area-sound-run");
    const fs::path wave = run / "mixed.wav";
    // The fade-in takes two seconds.
    MrMixSample(run, 4.0);
    if (::testing::Test::HasFatalFailure())
        return;

    const McWaveOutput mixed = MrReadWaveOutput(wave);
    ASSERT_EQ(mixed.mRate, 44100u) << "no sound device opened";
    const std::size_t window = mixed.mRate / 20;
    const std::vector<float>& left = mixed.mLeft;
    const auto hum = [&](std::size_t at, double frequency) {
        return MrToneAmplitude(left, at, at + window, frequency, double(mixed.mRate));
    };

    // Half a second before the end: the last moments are those of the program's shutdown.
    ASSERT_GE(left.size(), 50 * window) << "less than two and a half seconds were mixed";
    const std::size_t last = left.size() - 10 * window;
    const double level = hum(last, kSampleHumFrequency);
    EXPECT_GT(level, 0.02) << "the hum is not heard near the end";
    EXPECT_LT(hum(last, 500.0), level / 10.0) << "the hum's frequency stands out of the mix";
    EXPECT_GT(MrToneAmplitude(left, 0, left.size(), 220.0, double(mixed.mRate)), 0.005) << "no music";

    // Faded in: a while between barely heard and nearly full, where a hard start has at most one
    // window.
    int rising = 0;
    for (std::size_t at = 0; at + window <= last; at += window)
        if (const double partial = hum(at, kSampleHumFrequency);
            partial > level * 0.1 && partial < level * 0.6)
            ++rising;
    EXPECT_GE(rising, 4) << "the hum did not fade in";
}
