// The sample script starts the level's music: what the program mixes reaches the sound device,
// here OpenAL Soft's wave output writing to a file in the run folder; with no device the game
// runs on silently and says so once in its log.
#include "tests/e2e/MfSampleRun.h"
#include "tests/support/MfWaveOutput.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>

namespace fs = std::filesystem;

TEST(SampleGame, PlaysTheLevelsMusicThroughTheSoundDevice)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    const fs::path run = MrMakeRunFolder("music-run");
    const fs::path log = run / "ReleaseInform.log";
    const fs::path wave = run / "mixed.wav";
    MrMixSample(run, 1.5);
    if (::testing::Test::HasFatalFailure())
        return;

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
    const pid_t child =
        MrStartProgram(run, {"ALSOFT_DRIVERS=nosuchdriver", MrSanitizerOptionsWithoutLeakCheck()});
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
