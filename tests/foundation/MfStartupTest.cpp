/*
 * Checks the order in which registered functions are started and stopped, and what
 * _QelMainCRTStartup does around the application's main function: working folder, command line,
 * return code and log. In the order scenarios the callbacks append to sCalls, and ExitWith
 * compares that list with the expected one. A scenario that returned instead of exiting would fail
 * its EXPECT_EXIT.
 */
#include "foundation/MfStartup.h"
#include "base/MfError.h"
#include "foundation/MfInitFunc.h"
#include "platform/win32/MfModule.h"
#include "platform/win32/MfPlatformLog.h"
#include "tests/support/MfReleaseLogLines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// The registry is process-wide and lives for the run, so each scenario runs in a child process
// and reports through its exit code.

namespace {

std::vector<std::string> sCalls;

// Each letter makes a separate function, so registering Init<'a'> twice repeats one function while
// Init<'b'> is another.
template <char Name> void Init(bool destroy)
{
    sCalls.push_back(std::string(destroy ? "stop " : "start ") + Name);
}

// Logs before it throws, so the list shows the attempted start. It throws on start only; the stop
// call returns normally.
void Failing(bool destroy)
{
    sCalls.push_back(destroy ? "stop !" : "start !");
    if (!destroy)
        MrThrow(kFileOpen, kNoQualifier);
}

[[noreturn]] void ExitWith(const std::vector<std::string>& expected)
{
    std::exit(sCalls == expected ? 0 : 1);
}

void RegisterRunAndStop()
{
    McInitFunc a(Init<'a'>);
    McInitFunc b(Init<'b'>);
    // The loop adds 300 registrations of two functions that are already known, yet the expected
    // list holds one start for each.
    for (int i = 0; i < 150; ++i) { // every source file registers the shared ones again
        McInitFunc again(Init<'a'>);
        McInitFunc other(Init<'b'>);
    }
    McInitFunc failing(Failing);
    McInitFunc c(Init<'c'>);
    MrInitializeAll();
    MrInitializeAll(); // nothing left to start
    MrDestroyAll();
    MrDestroyAll(); // stops everything again
    // The raise in Failing does not keep c from starting, and the function that raised is still
    // stopped. Each MrDestroyAll gives the same four stops.
    ExitWith({"start a", "start b", "start !", "start c", "stop c", "stop !", "stop b", "stop a", "stop c",
              "stop !", "stop b", "stop a"});
}

void StartOrderFirst()
{
    McInitFunc early(Init<'z'>);
    McInitFunc shared(Init<'b'>);
    // Init<'b'> is registered before this array but still takes its place between a and c. The
    // functions outside the array, z and y, follow in the order of their own registration.
    const MtInitFunction order[] = {Init<'a'>, Init<'b'>, Init<'c'>};
    McInitFunc startOrder(order);
    McInitFunc late(Init<'y'>);
    MrInitializeAll();
    ExitWith({"start a", "start b", "start c", "start z", "start y"});
}

void RunWinMain(MtAppMain appMain, const std::vector<std::string>& expected, int expectedCode)
{
    McInitFunc a(Init<'a'>);
    char program[] = "quarvine";
    char* arguments[] = {program, nullptr};
    // Exit code 2 tells a wrong return value apart from a wrong call list, which gives 1.
    if (_QelMainCRTStartup(1, arguments, appMain) != expectedCode)
        std::exit(2);
    ExitWith(expected);
}

std::string sSeenLine;

void PassCommandLine()
{
    char program[] = "quarvine", fast[] = "-fs", osi[] = "-o", name[] = "x.osi";
    char* arguments[] = {program, fast, osi, name, nullptr};
    // The lambda captures nothing, so the line it receives leaves through sSeenLine. The program
    // name is not part of that line.
    _QelMainCRTStartup(4, arguments, [](HINSTANCE instance, HINSTANCE previous, char* line, int) {
        sSeenLine = line;
        return instance && !previous ? 1 : 0;
    });
    std::exit(sSeenLine == "-fs -o x.osi" ? 0 : 1);
}

void StartElsewhere()
{
    // Moves to another folder first; otherwise the comparison at the end could hold without the
    // startup changing anything.
    const std::filesystem::path elsewhere = std::filesystem::temp_directory_path();
    std::filesystem::current_path(elsewhere);
    char program[] = "quarvine";
    char* arguments[] = {program, nullptr};
    _QelMainCRTStartup(1, arguments, [](HINSTANCE, HINSTANCE, char*, int) { return 0; });
    std::exit(std::filesystem::current_path() == std::filesystem::path(MrExecutableDirectory()) ? 0 : 1);
}

std::string sPlatformLine;

// The line names its process: the log may hold the lines of earlier runs.
void PlatformLineInReleaseLog()
{
    sPlatformLine = "A line from below the release log, process " + std::to_string(::getpid());
    char program[] = "quarvine";
    char* arguments[] = {program, nullptr};
    _QelMainCRTStartup(1, arguments, [](HINSTANCE, HINSTANCE, char*, int) {
        MrPlatformLog(sPlatformLine.c_str());
        return 0;
    });
    // Exactly one match is required, so a line that is lost and a line written twice both fail.
    std::exit(MrReleaseLogLines(sPlatformLine) == 1 ? 0 : 1);
}

} // namespace

TEST(Startup, TheProgramWorksInItsOwnFolderFromTheStartWhereverItWasStarted)
{
    EXPECT_EXIT(StartElsewhere(), ::testing::ExitedWithCode(0), "");
}

TEST(InitRegistry, StartsEachFunctionOnceInFirstRegistrationOrderAndStopsInReverse)
{
    EXPECT_EXIT(RegisterRunAndStop(), ::testing::ExitedWithCode(0), "");
}

TEST(InitRegistry, TheProgramsStartOrderComesFirstWhateverTheStaticInitialisersDid)
{
    EXPECT_EXIT(StartOrderFirst(), ::testing::ExitedWithCode(0), "");
}

TEST(Startup, WinMainStopsTheSubsystemsAndReturnsNonZeroWhenTheApplicationRaised)
{
    // The comma expression logs the call and then returns 1. The startup still returns 0, because
    // nothing was raised.
    EXPECT_EXIT(RunWinMain([](HINSTANCE, HINSTANCE, char*, int) { return sCalls.push_back("app"), 1; },
                           {"start a", "app", "stop a"}, 0),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(RunWinMain([](HINSTANCE, HINSTANCE, char*, int) -> int { MrThrow(kFileOpen, kNoQualifier); },
                           {"start a", "stop a"}, 1),
                ::testing::ExitedWithCode(0), "");
    // A plain int is not the program's own error type, yet it must be caught as well and the
    // subsystems stopped.
    EXPECT_EXIT(
        RunWinMain([](HINSTANCE, HINSTANCE, char*, int) -> int { throw 42; }, {"start a", "stop a"}, 1),
        ::testing::ExitedWithCode(0), "");
}

TEST(Startup, TheCommandLineIsTheArgumentsAfterTheProgramOneBlankApart)
{
    EXPECT_EXIT(PassCommandLine(), ::testing::ExitedWithCode(0), "");
}

// What the device or the movie library has to tell the player reaches the release log.
TEST(Startup, ThePlatformsLinesGoToTheReleaseLog)
{
    EXPECT_EXIT(PlatformLineInReleaseLog(), ::testing::ExitedWithCode(0), "");
}
