#pragma once
// The program as a player runs it: from a folder of its own with the sample Data beside it and a
// settings file that turns the debug switch on, so each script entry point leaves a log line.
#include "foundation/MfIdentifier.h"
#include "tests/support/MfReferenceImage.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

class GcCinemaEngine;

int MrCountLines(const std::filesystem::path& log, const std::string& line);

std::filesystem::path MrMakeRunFolder(const std::string& name);

// Starts the program in the run folder with the environment of the tests, less their QUARVINE_
// settings, plus `extra` ("NAME=value" each, replacing a setting of the same name; a bare "NAME"
// takes the setting away), on the command line `arguments`. Its standard output and error go to
// `output` and `errors` when those are open descriptors, else where the test's go.
pid_t MrStartProgram(const std::filesystem::path& run, const std::vector<std::string>& extra = {},
                     const std::vector<std::string>& arguments = {"-nointro"}, int output = -1,
                     int errors = -1);

// The child's wait status once it ends within `seconds`; false when it does not (it is then killed).
bool MrWaitForEnd(pid_t child, int& status, int seconds = 30);

// Waits up to a minute until the script's Process has run `frames` times. False when the program
// ended first or the time ran out; `exited` then says which, and `status` holds the exit status.
bool MrWaitForFrames(pid_t child, const std::filesystem::path& log, int frames, bool& exited, int& status);

// The tests' AddressSanitizer options with the leak check off, for a program started on the
// sound library: LeakSanitizer's stop-the-world tracer at exit now and then crashes beside the
// threads the library winds down, which ends the run abnormally. The program's own leaks are
// checked by the runs on the silent sound back end.
std::string MrSanitizerOptionsWithoutLeakCheck();

// What MrMixSample mixed, in sample frames from the start of the wave output.
struct MtSampleMix {
    // Mixed before the release log held the line it waited for (at the last look before it
    // did); 0 without a line, or when the log held it at the first look.
    std::size_t mBeforeLine = 0;
    // Mixed before the program was told to end: what follows is its shutdown's. 0 when the run
    // failed.
    std::size_t mBeforeEnd = 0;
};

// Runs the program in the run folder with OpenAL Soft's wave output writing 44.1 kHz 16-bit
// stereo to the run folder's "mixed.wav", until its script's Process has run 30 times and at
// least `seconds` of sound are written (the device mixes in real time, and a loaded machine falls
// behind), then ends it. With `afterLine`, the seconds count from the moment the release log
// first holds that line. Fails the test unless the game ran and ended cleanly.
MtSampleMix MrMixSample(const std::filesystem::path& run, double seconds, const char* afterLine = nullptr);

// What the X server shows now in the first window with the title, as an RGBA picture. False
// when there is no display or no such window; the picture is empty when it cannot be read.
bool MrGrabWindowNamed(const char* title, McTestPicture& picture);
// Closes the window with the title as its close box does, by WM_DELETE_WINDOW; false when there
// is no such window.
bool MrCloseWindowNamed(const char* title);

// The folder that the program of the runs in this process takes for its own (McOwnProgramFolder),
// where it writes its settings, its log and its save: one of this process's, made at the first
// call with the sample's Data linked into it (a test may lay a Data of its own there in its
// place), so that two runs on one build never share a file. It goes as the process ends, unless
// one of the process's tests failed or MrKeepProgramFolder was called: its log tells why.
std::filesystem::path MrProgramFolder();
void MrKeepProgramFolder();

// Runs the program in this process, in MrProgramFolder on the Data there, on the
// fixed step of 150 frames a second (the clock steps with the frames; right after the script's
// Setup the run chooses that step as a modder's script would), drawing into its window
// when `window` holds and headless otherwise. `hook` runs before each frame's update with the
// frames run so far; it ends the run with GcGame::QuitGame. The level's opening cut-scene is
// stopped before the first frame unless `cutScene` holds. The window is `width` by `height`.
// Answers the program's exit code; the script's log is MrProgramLog().
// Each run starts without a save file beside the program (the game would go on from it).
int MrRunSampleHere(bool window, const std::function<void(unsigned long frames)>& hook, bool cutScene = false,
                    int width = 320, int height = 240);
// As MrRunSampleHere, but on the wall clock and at the pace the sample's script chooses.
int MrRunSampleOnTheWallClock(bool window, const std::function<void(unsigned long frames)>& hook, int width,
                              int height, bool cutScene = false);
// As MrRunSampleHere headless, but on the real time the sample's script chooses, the clock still
// going by the frames (150 a second).
int MrRunSampleOnRealTime(const std::function<void(unsigned long frames)>& hook);
// For a run of MrRunSampleHere or MrRunSampleOnRealTime: the clock jumps on by `milliseconds`, as
// when the process is stopped and goes on or the machine stalls; the frames' clock goes on from
// there.
void MrStallTheClock(unsigned long milliseconds);
// As MrRunSampleHere headless with the opening cut-scene stopped, but on the fixed step of
// 1/rate s, the clock stepping with the frames.
int MrRunSampleAtRate(unsigned rate, const std::function<void(unsigned long frames)>& hook);
// For a hook of a sample run: the cut-scene the main group holds, or null.
GcCinemaEngine* MrSampleScene();
// For a run of MrRunSampleHere: `watch` runs each time the program reads its clock, also where
// no frame hook runs (its set-up, an area's load), until the run ends or another watch is set.
void MrWatchTheClock(std::function<void()> watch);
// For a hook of MrRunSampleHere: runs `body` (a movie the game plays, say) with the program's
// clock going on in real time from where the frames left it; the frames' clock then goes on from
// where `body` left it.
void MrRealClockWhile(const std::function<void()>& body);

// As MrRunSampleHere headless, but the save file the game writes stays: with `fromSave` the run
// starts on the one an earlier run left, as a player's next start does, else afresh. The test
// takes it away (MrSampleSave) when it is done.
int MrRunSampleKeepingSave(bool fromSave, const std::function<void(unsigned long frames)>& hook);
std::filesystem::path MrSampleSave();
std::filesystem::path MrProgramLog();

// For a hook of MrRunSampleHere: true while the game is still fading or on its way to `area`,
// which a switch through `gate` (the hero's crossing of it, as the game asks it) is started for.
bool MrOnTheWayTo(McIdentifier area, McIdentifier gate);

// Runs `body` in a child process of its own, so that the game starts afresh, and fails the test
// when the child crashed or one of the test's checks failed in it. The program folder is made
// first, in this process, which takes it away.
void MrRunInChild(const std::function<void()>& body);
