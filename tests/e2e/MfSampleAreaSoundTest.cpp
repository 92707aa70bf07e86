// The sample area's hum, one of its placed sounds, starts with the area, is held silent through
// the opening cut-scene (which silences the area's sounds while the music plays on) and is heard
// after it through the sound device beside the level's music: found in OpenAL Soft's wave output
// by its own frequency, which none of the music's notes shares.
#include "tests/e2e/MfSampleRun.h"
#include "tests/support/MfWaveOutput.h"
#include "tools/sample/MfSampleAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace fs = std::filesystem;

TEST(SampleGame, PlaysTheAreasHumAfterTheOpeningCutSceneBesideTheMusic)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    const fs::path run = MrMakeRunFolder("area-sound-run");
    const fs::path wave = run / "mixed.wav";
    // The opening cut-scene silences the area's sounds for its four seconds; they sound again
    // after it, fading in. A loaded machine plays the scene slower than the device mixes, so the
    // mix runs on for five seconds after the script hears the scene end (event 33).
    MrMixSample(run, 5.0, "33");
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
    ASSERT_GE(left.size(), 120 * window) << "less than six seconds were mixed";
    const std::size_t last = left.size() - 10 * window;
    const double level = hum(last, kSampleHumFrequency);
    EXPECT_GT(level, 0.02) << "the hum is not heard near the end";
    EXPECT_LT(hum(last, 500.0), level / 10.0) << "the hum's frequency stands out of the mix";
    // The music in some half second of the mix: a loaded machine can leave gaps in the stream.
    double music = 0.0;
    for (std::size_t at = 0; at + 10 * window <= left.size(); at += 5 * window)
        music = std::max(music, MrToneAmplitude(left, at, at + 10 * window, 220.0, double(mixed.mRate)));
    EXPECT_GT(music, 0.005) << "no music";

    // Not heard while the cut-scene plays (its first three seconds at least).
    EXPECT_LT(hum(window, kSampleHumFrequency), level * 0.1) << "the hum is heard in the cut-scene";
    EXPECT_LT(hum(50 * window, kSampleHumFrequency), level * 0.1) << "the hum is heard in the cut-scene";
}
