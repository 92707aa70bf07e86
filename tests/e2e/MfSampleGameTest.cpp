// The program on the sample Data under an X server. It starts, plays its opening cut-scene,
// draws frames, shows them in its window and ends cleanly with exit code 0 when asked to quit.
#include "tests/e2e/MfSampleRun.h"
#include "tests/support/MfReferenceImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int kFramesBeforeLook = 30;

} // namespace

TEST(SampleGame, DrawsFramesOnTheSampleDataAndEndsCleanlyWhenAskedToQuit)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    const fs::path run = MrMakeRunFolder("sample-run");
    const fs::path log = run / "ReleaseInform.log";

    // On the sound library: its own leaks are checked by the runs on the silent back end.
    const pid_t child = MrStartProgram(run, {MrSanitizerOptionsWithoutLeakCheck()});
    ASSERT_NE(child, 0);
    int status = 0;
    bool exited = false;
    const bool drew = MrWaitForFrames(child, log, kFramesBeforeLook, exited, status);
    ASSERT_FALSE(exited) << "the program ended before drawing; see " << log;
    EXPECT_TRUE(drew) << "the script's Process did not run every frame";
    EXPECT_EQ(MrCountLines(log, "Setup"), 1);
    // The script turned the sample creature through its script class and read the heading back.
    EXPECT_EQ(MrCountLines(log, "grub faces +x"), 1);
    // The look comes a while after the opening cut-scene has ended (the script hears event 33).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (MrCountLines(log, "33") == 0 && std::chrono::steady_clock::now() < deadline && !exited)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(MrCountLines(log, "33"), 1) << "the opening cut-scene did not end";
    EXPECT_TRUE(
        MrWaitForFrames(child, log, MrCountLines(log, "Process") + kFramesBeforeLook, exited, status));
    ASSERT_FALSE(exited) << "the program ended after the cut-scene; see " << log;

    McTestPicture frame;
    const bool found = MrGrabWindowNamed("Quarvine", frame);

    kill(child, SIGTERM);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the program did not end by itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);

    ASSERT_TRUE(found) << "no window named Quarvine";
    // A live run is grabbed whenever the window is found, and the creature walks meanwhile.
    MrExpectLikeReference(frame, std::string(QUARVINE_FIXTURES) + "/e2e/sample.png", "sample.actual.png", 50);
}
