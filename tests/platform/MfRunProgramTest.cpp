// Running a program from an argument vector: how it ended, what it inherits, where it is found,
// and a wait that a request to stop ends.
#include "platform/process/MfRunProgram.h"
#include "platform/window/MfStopSignals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

TEST(RunProgram, ReportsHowTheProgramEnded)
{
    struct Case {
        const char* script;
        bool started;
        int exitStatus;
        int signal;
    };
    const Case cases[] = {
        {"exit 0", true, 0, 0},
        {"exit 3", true, 3, 0},
        {"kill -TERM $$", true, 0, SIGTERM},
    };
    for (const Case& c : cases) {
        const McProgramEnd end = MrRunProgramAndWait("/bin/sh", {"sh", "-c", c.script});
        EXPECT_EQ(end.started, c.started) << c.script;
        EXPECT_EQ(end.exitStatus, c.exitStatus) << c.script;
        EXPECT_EQ(end.signal, c.signal) << c.script;
        EXPECT_EQ(end.Succeeded(), c.exitStatus == 0 && c.signal == 0) << c.script;
    }
    const McProgramEnd missing = MrRunProgramAndWait("/nonexistent/program", {"program"});
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_FALSE(missing.Succeeded());
}

TEST(RunProgram, TheChildInheritsNoOpenFileOfTheCaller)
{
    const int descriptor = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(descriptor, 3);
    const std::string test = "test -e /proc/self/fd/" + std::to_string(descriptor);
    EXPECT_EQ(MrRunProgramAndWait("/bin/sh", {"sh", "-c", test}).exitStatus, 1);
    ::close(descriptor);
}

TEST(RunProgram, AProgramIsFoundInPathButNeverInTheCurrentFolder)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("quarvine-find-" + std::to_string(::getpid()));
    fs::create_directories(folder / "bin");
    std::ofstream(folder / "bin" / "tool") << "#!/bin/sh\n";
    fs::permissions(folder / "bin" / "tool", fs::perms::owner_all);
    std::ofstream(folder / "plain") << "not executable";
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    const fs::path working = fs::current_path();

    ::setenv("PATH", ("::" + (folder / "bin").string()).c_str(), 1);
    EXPECT_EQ(MrFindProgram("tool"), (folder / "bin" / "tool").string());
    fs::current_path(folder / "bin");
    ::setenv("PATH", ":", 1);
    EXPECT_EQ(MrFindProgram("tool"), "");
    ::setenv("PATH", folder.c_str(), 1);
    EXPECT_EQ(MrFindProgram("plain"), "");

    fs::current_path(working);
    ::setenv("PATH", saved.c_str(), 1);
    fs::remove_all(folder);
}

// Started with SIGCHLD ignored (the launcher's choice, kept across exec), the system reaps the
// program itself: the wait still ends with it.
TEST(RunProgram, TheWaitEndsWithTheProgramAlsoWhenTheSystemReapsIt)
{
    EXPECT_EXIT(
        {
            alarm(10);
            std::signal(SIGCHLD, SIG_IGN);
            std::exit(MrRunProgramAndWait("/bin/sh", {"sh", "-c", "exit 0"}).Succeeded() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

namespace {

void KeepRunning(int) {}

// The program's own process id, which it wrote to the file; 0 when there is none.
pid_t ProgramWritten(const std::string& file)
{
    pid_t program = 0;
    std::ifstream(file) >> program;
    return program;
}

// In a process of its own, whose first request to stop is its only one: the program asks the
// game to stop (SIGTERM to its parent) and runs on.
bool AStopEndsTheWaitAndLeavesTheProgramRunning()
{
    bool held = true;
    const auto check = [&held](bool holds, const char* what) {
        if (!holds)
            std::fprintf(stderr, "%s\n", what);
        held = held && holds;
    };
    // In place of the handler that turns a request into a quit event.
    struct sigaction quitEvent {};
    quitEvent.sa_handler = KeepRunning;
    sigaction(SIGTERM, &quitEvent, nullptr);
    MrEndOnASecondStopSignal();
    const std::string file =
        (std::filesystem::temp_directory_path() / ("quarvine-run-" + std::to_string(::getpid()))).string();
    const auto start = std::chrono::steady_clock::now();
    const McProgramEnd end = MrRunProgramAndWait(
        "/bin/sh", {"sh", "-c", "echo $$ > " + file + "; kill -TERM $PPID; exec sleep 30"});
    const auto waited = std::chrono::steady_clock::now() - start;
    check(end.started && end.stopped && !end.Succeeded(), "the wait was not told as stopped");
    check(waited < std::chrono::seconds(1), "the wait went on past the request");
    const pid_t program = ProgramWritten(file);
    int status = 0;
    check(program > 0 && waitpid(program, &status, WNOHANG) == 0, "the program is not running");
    if (program > 0) {
        kill(program, SIGKILL);
        waitpid(program, &status, 0);
    }
    std::filesystem::remove(file);
    // A request made before the wait (the message loop's, not read yet) ends it as well.
    const auto again = std::chrono::steady_clock::now();
    check(MrRunProgram("sleep 1"), "not started");
    check(std::chrono::steady_clock::now() - again < std::chrono::milliseconds(500),
          "a request made before the wait did not end it");
    return held;
}

} // namespace

// The caller waits for the program, but the game asked to stop does not wait on it.
TEST(RunProgram, ARequestToStopEndsTheWaitAndLeavesTheProgramRunning)
{
    EXPECT_EXIT(std::exit(AStopEndsTheWaitAndLeavesTheProgramRunning() ? 0 : 1), ::testing::ExitedWithCode(0),
                "");
}
