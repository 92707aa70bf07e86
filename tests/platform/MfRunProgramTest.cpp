// Running a program from an argument vector: how it ended, what it inherits, where it is found,
// and a wait that the caller's look ends.
#include "platform/process/MfRunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

// The game ignores SIGPIPE for itself; a program it starts has the default action back, so that a
// pipeline in it ends quietly once its reader has what it wants, without "Broken pipe".
TEST(RunProgram, TheProgramHasTheDefaultActionOfSigpipeThoughTheCallerIgnoresIt)
{
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGPIPE, &ignore, &before), 0);
    const std::string file =
        (std::filesystem::temp_directory_path() / ("quarvine-sigpipe-" + std::to_string(::getpid())))
            .string();
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOutput = ::dup(STDOUT_FILENO), savedError = ::dup(STDERR_FILENO);
    const int written = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(written, STDOUT_FILENO);
    ::dup2(written, STDERR_FILENO);
    ::close(written);
    const McProgramEnd end = MrRunProgramAndWait(
        "/bin/sh", {"sh", "-c", "yes | head -1 > /dev/null; grep SigIgn /proc/self/status"});
    ::dup2(savedOutput, STDOUT_FILENO);
    ::dup2(savedError, STDERR_FILENO);
    ::close(savedOutput);
    ::close(savedError);
    ::sigaction(SIGPIPE, &before, nullptr);

    EXPECT_TRUE(end.Succeeded());
    std::ifstream read(file);
    const std::string said(std::istreambuf_iterator<char>(read), {});
    std::filesystem::remove(file);
    EXPECT_EQ(said.find("Broken pipe"), std::string::npos) << said;
    const std::size_t at = said.find("SigIgn:");
    ASSERT_NE(at, std::string::npos) << said;
    const unsigned long long ignored = std::stoull(said.substr(at + 7), nullptr, 16);
    EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << said;
}

// The caller's standard input (a terminal, or a pipe no one writes to) is not the program's: a
// program that reads its input finds its end at once, and reads nothing the caller was given.
TEST(RunProgram, TheProgramsInputIsTheNullDevice)
{
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ASSERT_EQ(::write(pipeEnds[1], "typed\n", 6), 6);
    const int savedInput = ::dup(STDIN_FILENO);
    ::dup2(pipeEnds[0], STDIN_FILENO);
    const std::string file =
        (std::filesystem::temp_directory_path() / ("quarvine-input-" + std::to_string(::getpid()))).string();
    const std::string reads = "sh -c \"cat > " + file + "\"";
    bool ended = false;
    EXPECT_TRUE(MrRunProgram(reads.c_str(), [&](std::chrono::steady_clock::duration waited) {
        return ended = waited > std::chrono::seconds(2);
    }));
    ::dup2(savedInput, STDIN_FILENO);
    ::close(savedInput);
    ::close(pipeEnds[0]);
    // A program that still reads ends with the pipe.
    ::close(pipeEnds[1]);
    EXPECT_FALSE(ended) << "the program waited for input";
    std::ifstream written(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "");
    std::filesystem::remove(file);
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

// The program's own process id, which it wrote to the file; 0 when there is none.
pid_t ProgramWritten(const std::string& file)
{
    pid_t program = 0;
    for (int tries = 0; tries < 100 && program <= 0; ++tries) {
        std::ifstream(file) >> program;
        if (program <= 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return program;
}

} // namespace

// The caller's look, asked as the wait goes on with the time waited, ends the wait when it says
// so, at once, and the program is left running; without one the wait lasts to the program's end.
TEST(RunProgram, TheCallersLookEndsTheWaitAndLeavesTheProgramRunning)
{
    using namespace std::chrono_literals;
    const std::string file =
        (std::filesystem::temp_directory_path() / ("quarvine-run-" + std::to_string(::getpid()))).string();
    const std::vector<std::string> writesItsIdAndSleeps = {"sh", "-c",
                                                           "echo $$ > " + file + "; exec sleep 30"};
    for (const std::chrono::milliseconds endAfter : {0ms, 300ms}) {
        SCOPED_TRACE(endAfter.count());
        std::filesystem::remove(file);
        std::vector<std::chrono::steady_clock::duration> asked;
        const auto start = std::chrono::steady_clock::now();
        const McProgramEnd end = MrRunProgramAndWait("/bin/sh", writesItsIdAndSleeps,
                                                     [&](std::chrono::steady_clock::duration waited) {
                                                         asked.push_back(waited);
                                                         return waited >= endAfter;
                                                     });
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(end.started && end.stopped && !end.Succeeded());
        EXPECT_GE(waited, endAfter);
        EXPECT_LT(waited, endAfter + 100ms) << "the wait went on past the look's answer";
        ASSERT_FALSE(asked.empty());
        EXPECT_TRUE(std::is_sorted(asked.begin(), asked.end()));
        if (endAfter > 0ms) {
            EXPECT_GT(asked.size(), 3u) << "the look was not asked as the wait went on";
        }
        const pid_t program = ProgramWritten(file);
        int status = 0;
        EXPECT_TRUE(program > 0 && waitpid(program, &status, WNOHANG) == 0) << "the program is not running";
        if (program > 0) {
            kill(program, SIGKILL);
            waitpid(program, &status, 0);
        }
    }
    std::filesystem::remove(file);
    EXPECT_TRUE(MrRunProgramAndWait("/bin/sh", {"sh", "-c", "sleep 0.2"}, {}).Succeeded());
}
