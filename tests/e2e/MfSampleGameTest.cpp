// The program on the sample Data under an X server. It starts, plays its opening cut-scene,
// draws frames, shows them in its window and ends cleanly with exit code 0 when asked to quit.
#include "tests/e2e/MfSampleRun.h"
#include "tests/e2e/MfSampleScript.h"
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

// The run's script plays on the fixed step and, kFramesBeforeLook frames after the opening
// cut-scene has ended (the script hears event 33), stops the game's clock and says "Standing":
// the frames drawn from then on show the same moment, whenever the picture is taken.
void WriteScriptThatStandsForTheLook(const fs::path& image)
{
    const std::string onEvent = R"(.function OnEvent 3
    PushConstantString "OnEvent"
    CallGameFunction "Debug" "Print" 1
    GetVariableValue 0
    CallGameFunction "Debug" "Print" 1
)";
    const std::string sceneEnded = R"(    GetVariableValue 0
    PushConstanti32 33
    EqualTo
    CompareAndBranchIfFalse notSceneEnd
    PushConstanti32 )" + std::to_string(kFramesBeforeLook) +
                                   R"(
    SetVariableValue $framesBeforeLook
notSceneEnd:
)";
    const std::string process = R"(.function Process 3
    PushConstantString "Process"
    CallGameFunction "Debug" "Print" 1
)";
    const std::string countDown = R"(    GetVariableValue $framesBeforeLook
    PushConstanti32 0
    GreaterThan
    CompareAndBranchIfFalse noLookYet
    GetVariableValue $framesBeforeLook
    PushConstanti32 1
    Subtract
    SetVariableValue $framesBeforeLook
    GetVariableValue $framesBeforeLook
    PushConstanti32 0
    EqualTo
    CompareAndBranchIfFalse noLookYet
    PushConstantf32 0.0
    CallGameFunction "McProcessManager" "SetFakeDeltaTime" 1
    Pop
    PushConstantString "Standing"
    CallGameFunction "Debug" "Print" 1
noLookYet:
)";
    MrWriteSampleScriptWith(
        image, {kSampleScriptOnTheFixedStep,
                {".global objectsMoving\n", ".global framesBeforeLook\n"},
                {".function Setup 0\n", "    PushConstanti32 0\n    SetVariableValue $framesBeforeLook\n"},
                {onEvent, sceneEnded},
                {process, countDown}});
}

} // namespace

TEST(SampleGame, DrawsFramesOnTheSampleDataAndEndsCleanlyWhenAskedToQuit)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    const fs::path run = MrMakeRunFolder("sample-run");
    const fs::path log = run / "ReleaseInform.log";
    // On the wall clock a frame's step is as long as the machine takes to draw it: the creature
    // would have walked the further by the look the slower the machine.
    ASSERT_NO_FATAL_FAILURE(WriteScriptThatStandsForTheLook(run / "Data/base.osi"));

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
    // The opening cut-scene's 600 frames first; the deadline bounds a hang only.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (!exited && MrCountLines(log, "Standing") == 0 && std::chrono::steady_clock::now() < deadline) {
        exited = waitpid(child, &status, WNOHANG) == child;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(exited) << "the program ended before the look; see " << log;
    EXPECT_EQ(MrCountLines(log, "33"), 1) << "the opening cut-scene did not end";
    // Frames go on being drawn while the game stands.
    const bool stands = MrCountLines(log, "Standing") == 1 &&
                        MrWaitForFrames(child, log, MrCountLines(log, "Process") + 2, exited, status);
    if (!stands && !exited) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    ASSERT_TRUE(stands) << "the game did not stand for the look, drawing on; see " << log;

    McTestPicture frame;
    const bool found = MrGrabWindowNamed("Quarvine", frame);

    kill(child, SIGTERM);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the program did not end by itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);

    ASSERT_TRUE(found) << "no window named Quarvine";
    // The pickups and the sparks go on moving with each frame drawn while the game stands.
    MrExpectLikeReference(frame, std::string(QUARVINE_FIXTURES) + "/e2e/sample.png", "sample.actual.png", 50);
}
