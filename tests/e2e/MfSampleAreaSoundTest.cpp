// The sample area's hum, one of its placed sounds, starts with the area, fading in, and is heard
// through the sound device beside the level's music: found in OpenAL Soft's wave output by its
// own frequency, which none of the music's notes shares.
#include "tests/e2e/MfSampleRun.h"
#include "tests/support/MfWaveOutput.h"
#include "tools/sample/MfSampleAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;

TEST(SampleGame, PlaysTheAreasHumFadingInBesideTheMusic)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    const fs::path run = MrMakeRunFolder("area-sound-run");
    const fs::path log = run / "ReleaseInform.log";
    const fs::path wave = run / "mixed.wav";
    std::ofstream(run / "alsoft.conf") << "[general]\nhrtf = false\nfrequency = 44100\nchannels = stereo\n"
                                          "sample-type = int16\n[wave]\nfile = "
                                       << wave.string() << "\n";

    const pid_t child =
        MrStartProgram(run, {"ALSOFT_CONF=" + (run / "alsoft.conf").string(), "ALSOFT_DRIVERS=wave"});
    ASSERT_NE(child, 0);
    int status = 0;
    bool exited = false;
    ASSERT_TRUE(MrWaitForFrames(child, log, 30, exited, status)) << "the game did not run; see " << log;
    // The fade-in takes two seconds. The device mixes in real time, but a loaded machine may
    // fall behind: wait until four seconds of 16-bit stereo have been written, or a minute.
    const std::uintmax_t enough = 44 + 4 * 44100 * 2 * 2;
    std::error_code error;
    for (int tries = 0; tries < 600 && !(fs::file_size(wave, error) >= enough && !error); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(child, SIGTERM);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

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
