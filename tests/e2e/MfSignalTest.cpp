// The program without a window ends cleanly on SIGTERM and SIGINT, as it does with one, and so
// does a program whose script is in a long call when the signal comes.
#include "tests/e2e/MfDataDamage.h"
#include "tests/e2e/MfSampleRun.h"
#include "tests/e2e/MfSampleScript.h"

#include "Area/Save/GfSaveRecord.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

TEST(Signals, EndTheHeadlessGameCleanly)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        const fs::path run = MrMakeRunFolder("signal-run");
        const fs::path log = run / "ReleaseInform.log";
        const pid_t child = MrStartProgram(run, {"QUARVINE_VIDEO=null", "QUARVINE_AUDIO=null"});
        ASSERT_NE(child, 0);
        int status = 0;
        bool exited = false;
        if (!MrWaitForFrames(child, log, 5, exited, status)) {
            if (!exited) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
            }
            FAIL() << "the game did not run; see " << log;
        }

        kill(child, signal);
        ASSERT_TRUE(MrWaitForEnd(child, status)) << "the signal did not end the game";
        ASSERT_TRUE(WIFEXITED(status)) << "the game was ended by the signal, not by itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        fs::remove_all(run);
    }
}

// The first signal that comes while the script's Process is in a long call (a loop whose turns
// each run a stretch of code, which its budget would stop only after a minute) stops that call:
// the log names the function and the script's file and says it was stopped on request, and the
// game ends as a quit does, with no box, exit code 0 and the save file as it was.
TEST(Signals, OneDuringALongScriptCallStopsItAndTheGameEndsAsAQuitWithTheSaveWhole)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        const fs::path run = MrMakeRunFolder("signal-script-run");
        const fs::path log = run / "ReleaseInform.log";
        std::string stretch;
        for (int i = 0; i < 250; ++i)
            stretch += "    PushConstant0\n    Pop\n";
        // After Process's first lines, which leave "Process" in the log.
        MrWriteSampleScriptWith(run / "Data/base.osi",
                                ".function Process 3\n    PushConstantString \"Process\"\n"
                                "    CallGameFunction \"Debug\" \"Print\" 1\n",
                                "long:\n" + stretch + "    BranchAlways long\n");
        GtSaveRecord record;
        record.level = 1;
        record.area = McIdentifier(MrFourCC("are1"));
        record.health = 7;
        record.ammo = 12;
        const std::vector<MtUInt8> save = GrWriteSaveRecord(record);
        MrWriteText(run / "Data/player0.sav", std::string(save.begin(), save.end()));
        const fs::path errors = run.string() + "-stderr.txt";
        const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(errorFile, 0);

        const pid_t child =
            MrStartProgram(run, {"QUARVINE_VIDEO=null", "QUARVINE_AUDIO=null"}, {"-nointro"}, -1, errorFile);
        close(errorFile);
        ASSERT_NE(child, 0);
        int status = 0;
        bool exited = false;
        if (!MrWaitForFrames(child, log, 1, exited, status)) {
            if (!exited) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
            }
            FAIL() << "the script did not start its Process; see " << log;
        }

        kill(child, signal);
        ASSERT_TRUE(MrWaitForEnd(child, status)) << "the signal did not end the game";
        ASSERT_TRUE(WIFEXITED(status)) << "the game was ended by the signal, not by itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(MrCountLines(log, "Script function Process stopped on request: \"" +
                                        (run / "Data/base.osi").string() +
                                        "\": the game was asked to stop while function Process ran"),
                  1);
        const std::string told = MrReadText(errors);
        EXPECT_EQ(told.find("The game stopped on an error"), std::string::npos) << told;
        EXPECT_EQ(MrReadText(run / "Data/player0.sav"), std::string(save.begin(), save.end()));
        EXPECT_FALSE(fs::exists(run / "Data/player0.sav.partial"));
        fs::remove_all(run);
        fs::remove(errors);
    }
}
