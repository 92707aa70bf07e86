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
    // The opening cut-scene silences the area's sounds while it plays: its four seconds of game
    // time, which the sample plays on the wall clock, and a loaded machine slower than the device
    // mixes (a frame's step has a ceiling). They sound again after it, so the mix runs on for
    // five seconds after the script hears the scene end (event 33).
    const MtSampleMix mix = MrMixSample(run, 5.0, "33");
    if (mix.mBeforeEnd == 0)
        return;

    const McWaveOutput mixed = MrReadWaveOutput(wave);
    ASSERT_EQ(mixed.mRate, 44100u) << "no sound device opened";
    // Half-second spans tell the hum from the music's notes: in a twentieth of a second a note
    // leaks into the measure of the hum as much as a tenth of the hum, whichever note plays
    // there depending on when the level got to start its music.
    const std::size_t span = mixed.mRate / 2;
    const std::vector<float>& left = mixed.mLeft;
    const auto tone = [&](std::size_t at, double frequency) {
        return MrToneAmplitude(left, at, at + span, frequency, double(mixed.mRate));
    };
    const auto seconds = [&](std::size_t at) { return double(at) / double(mixed.mRate); };

    // The last half second before the program was told to end: what follows is its shutdown's.
    ASSERT_GE(mix.mBeforeEnd, 12 * span) << "less than six seconds were mixed";
    const std::size_t last = mix.mBeforeEnd - span;
    const double level = tone(last, kSampleHumFrequency);
    EXPECT_GT(level, 0.02) << "the hum is not heard at " << seconds(last) << " s, after the cut-scene";
    EXPECT_LT(tone(last, 500.0), level / 10.0) << "the hum's frequency stands out of the mix";
    // The music in some half second of the mix: a loaded machine can leave gaps in the stream.
    double music = 0.0;
    for (std::size_t at = 0; at + span <= mix.mBeforeEnd; at += span / 2)
        music = std::max(music, tone(at, 220.0));
    EXPECT_GT(music, 0.005) << "no music";

    // Not heard from the start of the mix while the level loads and the cut-scene plays, up to
    // a quarter second before the script heard it end: the game sounds the area again just
    // before it tells the script.
    const std::size_t scene = mix.mBeforeLine > span / 2 ? mix.mBeforeLine - span / 2 : 0;
    ASSERT_GE(scene, span) << "the cut-scene ended before half a second was mixed";
    for (std::size_t at = 0; at + span <= scene; at += span / 2)
        EXPECT_LT(tone(at, kSampleHumFrequency), level * 0.1)
            << "the hum is heard in the cut-scene, " << seconds(at) << " s into the mix";
}
