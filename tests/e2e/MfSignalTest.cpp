// The program without a window ends cleanly on SIGTERM and SIGINT, as it does with one.
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The child's wait status once it ends within half a minute; false when it does not (it is then killed).
bool WaitForEnd(pid_t child, int& status)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(child, &status, WNOHANG) != child) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace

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
        ASSERT_TRUE(WaitForEnd(child, status)) << "the signal did not end the game";
        ASSERT_TRUE(WIFEXITED(status)) << "the game was ended by the signal, not by itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        fs::remove_all(run);
    }
}
