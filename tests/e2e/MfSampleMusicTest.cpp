// The sample script starts the level's music: what the program mixes reaches the sound device,
// here OpenAL Soft's wave output writing to a file in the run folder; with no device the game
// runs on silently and says so once in its log.
#include "tests/e2e/MfSampleRun.h"
#include "tests/support/MfWaveOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;

TEST(SampleGame, PlaysTheLevelsMusicThroughTheSoundDevice)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    const fs::path run = MrMakeRunFolder("music-run");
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
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the device mixes in real time
    kill(child, SIGTERM);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const McWaveOutput mixed = MrReadWaveOutput(wave);
    ASSERT_EQ(mixed.mRate, 44100u) << "no sound device opened";
    ASSERT_GE(mixed.mLeft.size(), std::size_t(mixed.mRate)) << "less than a second was mixed";
    EXPECT_GT(MrRms(mixed.mLeft, 0, mixed.mLeft.size()), 0.01) << "the music is silent";
    EXPECT_EQ(MrCountLines(log, "Music \"" + (run / "Data/Music/Sample.mp3").string() +
                                    "\" cannot be played: it is missing or not MP3 audio"),
              0);
}

TEST(SampleGame, RunsSilentWithOneLogLineWhenNoSoundDeviceOpens)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    const fs::path run = MrMakeRunFolder("no-device-run");
    const fs::path log = run / "ReleaseInform.log";
    const pid_t child = MrStartProgram(run, {"ALSOFT_DRIVERS=nosuchdriver"});
    ASSERT_NE(child, 0);
    int status = 0;
    bool exited = false;
    ASSERT_TRUE(MrWaitForFrames(child, log, 30, exited, status)) << "the game did not run; see " << log;
    kill(child, SIGTERM);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(MrCountLines(log, "Sound: no sound device opens; the game runs without sound"), 1);
}
