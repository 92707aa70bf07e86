// The program without a window ends cleanly on SIGTERM and SIGINT, as it does with one.
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>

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
