// Running a program from an argument vector: how it ended, what it inherits, where it is found.
#include "platform/process/MfRunProgram.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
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
