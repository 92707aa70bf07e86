// The program without a window ends cleanly on SIGTERM and SIGINT, as it does with one, and so
// does a program whose script is in a long call or plays a movie when the signal comes or its
// window is closed.
#include "tests/e2e/MfDataDamage.h"
#include "tests/e2e/MfSampleRun.h"
#include "tests/e2e/MfSampleScript.h"

#include "Area/Save/GfSaveRecord.h"
#include "tools/video/MfMovieWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Whether the program that wrote its process id to the file runs; it is ended.
bool LeftRunningAndEnded(const fs::path& file)
{
    pid_t program = 0;
    for (int tries = 0; tries < 100 && program <= 0; ++tries) {
        std::ifstream(file) >> program;
        if (program <= 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (program <= 0)
        return false;
    const bool running = kill(program, 0) == 0;
    kill(program, SIGKILL);
    return running;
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
        ASSERT_TRUE(MrWaitForEnd(child, status)) << "the signal did not end the game";
        ASSERT_TRUE(WIFEXITED(status)) << "the game was ended by the signal, not by itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        fs::remove_all(run);
    }
}

// The first request to stop that comes while the script's Process is in a long call stops that
// call: a signal, or the window closed by its close box (the window system's quit, which the
// message loop waiting on the call cannot read). The call is a loop whose turns each run a stretch
// of code, write the settings, or run a program that lasts forty seconds (the call waits for it),
// which its budget would stop only after seconds, or never. The log names the function and the
// script's file and says it was stopped on request, and the game ends as a quit does, with no box,
// exit code 0 and the save file as it was; a closed window, and any stop while a program runs,
// end it within three seconds. The program is left running.
TEST(Signals, OneDuringALongScriptCallStopsItAndTheGameEndsAsAQuitWithTheSaveWhole)
{
    const fs::path run = fs::current_path() / "signal-script-run";
    std::string stretch;
    for (int i = 0; i < 250; ++i)
        stretch += "    PushConstant0\n    Pop\n";
    const std::string stretches = "long:\n" + stretch + "    BranchAlways long\n";
    const std::string settingsWrites = "long:\n    PushConstanti32 50\n"
                                       "    CallGameFunction \"GcSaver\" \"SetMusicVolume\" 1\n"
                                       "    Pop\n    BranchAlways long\n";
    const std::string programRuns = "long:\n    PushConstantString \"" + (run / "program.sh").string() +
                                    "\"\n    CallGameFunction \"McMLOSIFileIO\" \"RunEXE\" 1\n"
                                    "    Pop\n    BranchAlways long\n";
    constexpr int kWindowClosed = 0;
    struct MtStop {
        const char* what;
        int signal; // or kWindowClosed
        const std::string& loop;
        // The seconds from the request to the game's end.
        int within;
    };
    for (const MtStop& stop :
         {MtStop{"SIGTERM", SIGTERM, stretches, 30}, MtStop{"SIGINT", SIGINT, stretches, 30},
          MtStop{"SIGTERM in settings writes", SIGTERM, settingsWrites, 30},
          MtStop{"the window closed in settings writes", kWindowClosed, settingsWrites, 3},
          MtStop{"SIGTERM while a program runs", SIGTERM, programRuns, 3},
          MtStop{"the window closed while a program runs", kWindowClosed, programRuns, 3}}) {
        SCOPED_TRACE(stop.what);
        ASSERT_EQ(MrMakeRunFolder("signal-script-run"), run);
        const fs::path log = run / "ReleaseInform.log";
        const fs::path programFile = run / "program.pid";
        MrWriteText(run / "program.sh",
                    "#!/bin/sh\necho $$ > \"" + programFile.string() + "\"\nexec sleep 40\n");
        fs::permissions(run / "program.sh", fs::perms::owner_all);
        // After Process's first lines, which leave "Process" in the log.
        MrWriteSampleScriptWith(run / "Data/base.osi",
                                ".function Process 3\n    PushConstantString \"Process\"\n"
                                "    CallGameFunction \"Debug\" \"Print\" 1\n",
                                stop.loop);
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

        std::vector<std::string> environment{"QUARVINE_AUDIO=null"};
        if (stop.signal != kWindowClosed)
            environment.emplace_back("QUARVINE_VIDEO=null");
        const pid_t child = MrStartProgram(run, environment, {"-nointro"}, -1, errorFile);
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

        // Into the call's wait on the program, as into the loop's writes.
        if (stop.signal == kWindowClosed || &stop.loop == &programRuns)
            std::this_thread::sleep_for(std::chrono::seconds(1));
        if (stop.signal == kWindowClosed) {
            EXPECT_TRUE(MrCloseWindowNamed("Quarvine")) << "no window named Quarvine";
        } else {
            kill(child, stop.signal);
        }
        const bool ended = MrWaitForEnd(child, status, stop.within);
        if (&stop.loop == &programRuns) {
            EXPECT_TRUE(LeftRunningAndEnded(programFile))
                << "the program the script ran was not left running";
        }
        ASSERT_TRUE(ended) << "the request did not end the game within " << stop.within << " s";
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

// A request to stop that comes while a movie plays ends the movie at once, and the game ends as a
// quit does: a signal, or the window closed, half a second into a thirty-second intro played by
// Setup. The log says the call was stopped on request and names no movie; the run ends within
// three seconds with exit code 0 and the save file as it was.
TEST(Signals, OneDuringAMovieEndsItAndTheGameEndsAsAQuitWithTheSaveWhole)
{
    constexpr int kWindowClosed = 0;
    const struct {
        const char* what;
        int signal; // or kWindowClosed
    } stops[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"the window closed", kWindowClosed}};
    for (const auto& [what, signal] : stops) {
        SCOPED_TRACE(what);
        const fs::path run = MrMakeRunFolder("signal-movie-run");
        const fs::path log = run / "ReleaseInform.log";
        // The run's own movies in place of the sample's.
        fs::remove(run / "Data/Movies");
        fs::create_directories(run / "Data/Movies");
        McMovieDescription movie;
        movie.mContainer = "mkv";
        movie.mFrames = 750;
        ASSERT_TRUE(MrWriteMovie((run / "Data/Movies/Intro.mkv").string(), movie));
        GtSaveRecord record;
        record.level = 1;
        record.area = McIdentifier(MrFourCC("are1"));
        const std::vector<MtUInt8> save = GrWriteSaveRecord(record);
        MrWriteText(run / "Data/player0.sav", std::string(save.begin(), save.end()));

        std::vector<std::string> environment{"QUARVINE_AUDIO=null"};
        if (signal != kWindowClosed)
            environment.emplace_back("QUARVINE_VIDEO=null");
        const pid_t child = MrStartProgram(run, environment, {});
        ASSERT_NE(child, 0);
        int status = 0;
        for (int tries = 0; tries < 600 && MrCountLines(log, "Setup") == 0; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (signal == kWindowClosed) {
            EXPECT_TRUE(MrCloseWindowNamed("Quarvine")) << "no window named Quarvine";
        } else {
            kill(child, signal);
        }
        ASSERT_TRUE(MrWaitForEnd(child, status, 3)) << "the request did not end the game within 3 s";
        ASSERT_TRUE(WIFEXITED(status)) << "the game was ended by the signal, not by itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::string text = MrReadText(log);
        EXPECT_NE(text.find("Script function Setup stopped on request: "), std::string::npos) << text;
        EXPECT_NE(text.find("the game was asked to stop while function Setup ran"), std::string::npos)
            << text;
        EXPECT_EQ(text.find("Movie "), std::string::npos) << text;
        EXPECT_EQ(MrReadText(run / "Data/player0.sav"), std::string(save.begin(), save.end()));
        fs::remove_all(run);
    }
}

// A stop of the game (SIGSTOP, then SIGCONT: a terminal's Ctrl-Z and `fg`) for twice a script
// call's time, which falls inside the script's Setup, does not end the game: Setup waits on a file
// that the test writes once it has continued the game (a file that the area's archives hide once
// the game plays), and the game goes on to play its frames and ends cleanly when asked to, with
// no script error.
TEST(Signals, AStopAndContinueInsideAScriptCallLeavesTheGamePlaying)
{
    const fs::path run = MrMakeRunFolder("signal-stop-run");
    const fs::path log = run / "ReleaseInform.log";
    MrWriteSampleScriptWith(run / "Data/base.osi",
                            ".function Setup 0\n    PushConstantString \"Setup\"\n"
                            "    CallGameFunction \"Debug\" \"Print\" 1\n",
                            R"(    PushConstantString "Waits to go on"
    CallGameFunction "Debug" "Print" 1
stopWait:
    PushConstantString "Root/Data/go-on"
    CallGameFunction "McMLOSIFileIO" "DoesFileExist" 1
    CompareAndBranchIfFalse stopPace
    BranchAlways stopOn
stopPace:
    PushConstanti32 50
    CallGameFunction "GcSaver" "SetMusicVolume" 1
    Pop
    BranchAlways stopWait
stopOn:
)");
    const fs::path errors = run.string() + "-stderr.txt";
    const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(errorFile, 0);
    const pid_t child =
        MrStartProgram(run, {"QUARVINE_VIDEO=null", "QUARVINE_AUDIO=null", "QUARVINE_SCRIPT_SECONDS=1"},
                       {"-nointro"}, -1, errorFile);
    close(errorFile);
    ASSERT_NE(child, 0);
    int status = 0;
    bool waiting = false;
    for (int tries = 0; tries < 6000 && !waiting; ++tries) {
        waiting = MrCountLines(log, "Waits to go on") > 0;
        if (!waiting && waitpid(child, &status, WNOHANG) == child)
            break;
        if (!waiting)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!waiting) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the script did not wait in its Setup; see " << log;
    }

    kill(child, SIGSTOP);
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    EXPECT_TRUE(WIFSTOPPED(status));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    kill(child, SIGCONT);
    MrWriteText(run / "Data/go-on", "");

    bool exited = false;
    const bool played = MrWaitForFrames(child, log, 5, exited, status);
    if (played)
        kill(child, SIGTERM);
    const bool ended = exited || MrWaitForEnd(child, status);
    EXPECT_TRUE(played) << "the game did not play on; see " << log;
    ASSERT_TRUE(ended);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string told = MrReadText(errors);
    EXPECT_EQ(told.find("The game stopped on an error"), std::string::npos) << told;
    fs::remove_all(run);
    fs::remove(errors);
}
