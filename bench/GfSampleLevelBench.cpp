// Frames of the sample level, headless (the null device still takes every draw call), with the
// hero walking among 1, 10 or 50 creatures, each beside the same frames with drawing skipped
// (the scene's groups are still processed, none is drawn), so that the costs of simulation and of
// drawing stand apart. Each run is the whole program in a child process of its own, started in a
// program folder of this process's own; the creatures are added and the frames timed after the
// level has loaded, by processor time per frame.
// Then the whole level along the recorded play-through of the end-to-end tests, on their fixed
// time step: headless, the processor time of each frame (median and worst), and drawn in a
// 1024x768 window on Mesa's software renderer (run under an X server), frames a second and the
// processor time of a frame over every thread, with what the device was asked a frame (draw calls,
// state changes, bytes handed to GL, and pixels filled, counted on one frame in sixteen); both
// beside the walk's figures.

#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfInitFunc.h"
#include "foundation/MfSharedConstants.h"
#include "foundation/MfStartup.h"
#include "platform/d3d/MfGLDevice.h"
#include "platform/input/MfInputEvents.h"
#include "platform/window/MfVideoBackend.h"
#include "program/MfAppMain.h"
#include "program/MfStartOrder.h"
#include "render/MfGraphicsDriver.h"

#include "bench/MfRatioReporter.h"
#include "bench/MfRunInChild.h"
#include "tests/e2e/MfReplayKeys.h"
#include "tests/e2e/MfSampleRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr unsigned long kLoadFrames = 30;
constexpr unsigned long kFrames = 600;
constexpr int kSidewaysKey = 4; // A: along the ledge and on over the floor, away from the gate

constexpr McIdentifier kCreature{MrFourCC("grub")};
constexpr McIdentifier kFirstArea{MrFourCC("are1")};
constexpr float kCreatureSpacing = 30.0f;

constexpr int kReplayWidth = 1024;
constexpr int kReplayHeight = 768;
constexpr double kGoalFramesPerSecond = 60.0;

struct MtFrameTimes {
    double mWall = 0.0;
    double mProcessor = 0.0;
};

// Seconds of processor time per frame along the replay, and the wall time of all its frames.
struct MtReplayFigures {
    double mMedian = 0.0;
    double mMean = 0.0;
    double mWorst = 0.0;
    unsigned long mWorstFrame = 0;
    unsigned long mFrames = 0;
    double mWall = 0.0;
    // Means a frame of what the device was asked.
    double mDrawCalls = 0.0;
    double mStateChanges = 0.0;
    double mTextureSets = 0.0;
    double mUploadedBytes = 0.0;
    double mFilledPixels = 0.0;
    // The frames whose filled pixels were counted: counting slows the software renderer's every
    // pixel, so only one frame in kFillSampling is counted, and the frame rate stays the game's.
    unsigned long mFillFrames = 0;
};

constexpr unsigned long kFillSampling = 16;

// Adds what the device was asked since the last call, when add, and starts its counts afresh;
// the next frame's filled pixels are counted when countFills.
void TakeDeviceCounts(MtReplayFigures& figures, bool add, bool countFills)
{
    IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
    if (!device)
        return;
    const double scale = add ? 1.0 : 0.0;
    for (const MeDeviceCall call : {MeDeviceCall::kDrawPrimitive, MeDeviceCall::kDrawIndexedPrimitive,
                                    MeDeviceCall::kDrawPrimitiveUP, MeDeviceCall::kDrawIndexedPrimitiveUP})
        figures.mDrawCalls += scale * device->CallCount(call);
    figures.mStateChanges += scale * device->StateChanges();
    figures.mTextureSets += scale * device->CallCount(MeDeviceCall::kSetTexture);
    device->ResetCounts();
    if (auto* gl = dynamic_cast<McGLDevice*>(device)) {
        static std::uint64_t uploaded = 0, filled = 0;
        static bool counted = false;
        figures.mUploadedBytes += scale * double(gl->UploadedBytes() - uploaded);
        uploaded = gl->UploadedBytes();
        if (add && counted) {
            figures.mFilledPixels += double(gl->FilledPixels() - filled);
            ++figures.mFillFrames;
        }
        filled = gl->FilledPixels();
        counted = countFills;
        gl->CountFilledPixels(countFills);
    }
}

double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The area's own creature and creatures - 1 more in rows beside the hero, dropped from above
// its height so that they settle on whatever stands below.
void AddCreatures(int creatures)
{
    const McPoint3d hero = GcGame::sRuk->mMoveInterpreter->mPosition;
    for (int k = 1; k < creatures; ++k) {
        McIdentifier id = kNoIdentifier;
        if (!GcModelDirector::AddCharacter("grub", kCreature, kFirstArea, kAIInput, id, nullptr))
            continue;
        auto* creature = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
        if (!creature)
            continue;
        creature->SetPosition(McPoint3d(hero.mX + kCreatureSpacing * float(k % 7 - 3), hero.mY + 5.0f,
                                        hero.mZ + kCreatureSpacing * float(k / 7 + 1)));
        GcModelDirector::Show(id, kFirstArea);
    }
}

// Clears the visible bit of the scene's groups: they are still processed every frame.
void SkipDrawing()
{
    for (McAutoRefPtr<McRenderNode>& group : *GcGame::sMasterNode)
        group->mFlags &= ~McRenderNode::kVisible;
}

// Runs the program with the hero walking and times the measured frames.
bool WalkFrames(int creatures, bool drawing, MtFrameTimes& times)
{
    std::chrono::steady_clock::time_point start;
    double processorStart = 0.0;
    MrSetFrameHook([&](unsigned long frames) {
        if (frames == kLoadFrames) {
            AddCreatures(creatures);
            if (!drawing)
                SkipDrawing();
            MrFeedKey(kSidewaysKey, true);
            start = std::chrono::steady_clock::now();
            processorStart = ProcessorSeconds();
        } else if (frames == kLoadFrames + kFrames) {
            times.mWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            times.mProcessor = ProcessorSeconds() - processorStart;
            GcGame::QuitGame();
        }
    });
    MrSetVideoBackend(MeVideoBackend::kNull);
    setenv("QUARVINE_AUDIO", "null", 1);
    const McInitFunc startOrder(MrStartOrder());
    char name[] = "bench", noIntro[] = "-nointro";
    char* arguments[] = {name, noIntro, nullptr};
    _QelMainCRTStartup(2, arguments, AppMain);
    return times.mWall > 0.0;
}

// Plays the recorded keys through the whole level as the end-to-end replay does, timing each frame.
bool ReplayFrames(bool drawing, MtReplayFigures& figures)
{
    McReplayKeys keys(std::string(QUARVINE_FIXTURES) + "/e2e/replay-keys.txt");
    std::vector<double> frameTimes;
    frameTimes.reserve(keys.Last());
    std::chrono::steady_clock::time_point start;
    double frameStart = 0.0;
    setenv("QUARVINE_AUDIO", "null", 1);
    if (drawing)
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    const int result = MrRunSampleHere(
        drawing,
        [&](unsigned long frames) {
            if (frames == 0)
                start = std::chrono::steady_clock::now();
            else
                frameTimes.push_back(ProcessorSeconds() - frameStart);
            TakeDeviceCounts(figures, frames != 0, frames % kFillSampling == 0);
            if (frames >= keys.Last()) {
                figures.mWall =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                GcGame::QuitGame();
                return;
            }
            keys.Play(frames);
            frameStart = ProcessorSeconds();
        },
        true, kReplayWidth, kReplayHeight);
    if (result != 0 || frameTimes.empty())
        return false;
    const auto worst = std::max_element(frameTimes.begin(), frameTimes.end());
    figures.mWorst = *worst;
    figures.mWorstFrame = static_cast<unsigned long>(worst - frameTimes.begin());
    figures.mFrames = frameTimes.size();
    double total = 0.0;
    for (const double time : frameTimes)
        total += time;
    figures.mMean = total / double(frameTimes.size());
    for (double* count :
         {&figures.mDrawCalls, &figures.mStateChanges, &figures.mTextureSets, &figures.mUploadedBytes})
        *count /= double(frameTimes.size());
    if (figures.mFillFrames > 0)
        figures.mFilledPixels /= double(figures.mFillFrames);
    std::nth_element(frameTimes.begin(), frameTimes.begin() + std::ptrdiff_t(frameTimes.size() / 2),
                     frameTimes.end());
    figures.mMedian = frameTimes[frameTimes.size() / 2];
    return true;
}

// Arguments: the number of creatures, and 1 to draw or 0 to skip drawing.
void SampleLevel(benchmark::State& state)
{
    const int creatures = int(state.range(0));
    const bool drawing = state.range(1) != 0;
    double wall = 0.0;
    for (auto _ : state) {
        MtFrameTimes times;
        if (!MrRunInChild<MtFrameTimes>(
                [&](MtFrameTimes& run) { return WalkFrames(creatures, drawing, run); }, times)) {
            state.SkipWithError("the game did not run its frames; see the run's log named above");
            return;
        }
        state.SetIterationTime(times.mProcessor / double(kFrames));
        wall += times.mWall;
    }
    state.counters["fps"] = double(kFrames * state.iterations()) / wall;
}

// Argument: 1 to draw in a window, 0 for headless.
void SampleReplay(benchmark::State& state)
{
    const bool drawing = state.range(0) != 0;
    if (drawing && !std::getenv("DISPLAY")) {
        state.SkipWithError("drawing needs an X server: run under xvfb-run -a -s \"-screen 0 1024x768x24\"");
        return;
    }
    for (auto _ : state) {
        MtReplayFigures figures;
        if (!MrRunInChild<MtReplayFigures>([&](MtReplayFigures& run) { return ReplayFrames(drawing, run); },
                                           figures)) {
            state.SkipWithError("the replay did not run to its end; see the run's log named above");
            return;
        }
        state.SetIterationTime(drawing ? figures.mWall / double(figures.mFrames) : figures.mMean);
        state.counters["median_ms"] = figures.mMedian * 1e3;
        state.counters["worst_ms"] = figures.mWorst * 1e3;
        state.counters["worst_frame"] = double(figures.mWorstFrame);
        state.counters["fps"] = double(figures.mFrames) / figures.mWall;
        state.counters["draws"] = figures.mDrawCalls;
        state.counters["changes"] = figures.mStateChanges;
        state.counters["textures"] = figures.mTextureSets;
        state.counters["uploaded_kB"] = figures.mUploadedBytes / 1024.0;
        state.counters["filled"] = figures.mFilledPixels;
    }
}

} // namespace

// One iteration is one frame's share of a run of kFrames frames, timed by processor time.
BENCHMARK(SampleLevel)
    ->ArgsProduct({{1, 10, 50}, {1, 0}})
    ->ArgNames({"creatures", "drawing"})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// One iteration is the whole replay; its time is a frame's share of processor time headless and of
// wall time drawn.
BENCHMARK(SampleReplay)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("drawing")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Milliseconds of processor time per frame.
    const auto time = [&reporter](int creatures, int drawing) {
        return reporter.Time("SampleLevel/creatures:" + std::to_string(creatures) +
                             "/drawing:" + std::to_string(drawing) + "/iterations:3/manual_time");
    };
    for (const int creatures : {1, 10, 50}) {
        const double drawn = time(creatures, 1), simulated = time(creatures, 0);
        if (drawn > 0.0 && simulated > 0.0)
            std::printf("%2d creatures: %.3f ms a frame, %.3f ms of it simulation, %.3f ms drawing\n",
                        creatures, drawn, simulated, drawn - simulated);
    }
    const double one = time(1, 1), fifty = time(50, 1);
    if (one > 0.0 && fifty > 0.0)
        std::printf("50 creatures / 1 creature = %.2f a frame\n", fifty / one);
    const std::string headless = "SampleReplay/drawing:0/iterations:1/manual_time";
    const std::string drawn = "SampleReplay/drawing:1/iterations:1/manual_time";
    if (const double median = reporter.Counter(headless, "median_ms"); median > 0.0) {
        std::printf("replay headless: %.3f ms a frame (median), worst %.3f ms at frame %.0f", median,
                    reporter.Counter(headless, "worst_ms"), reporter.Counter(headless, "worst_frame"));
        if (one > 0.0)
            std::printf("; walk with 1 creature %.3f ms, median / walk = %.2f", one, median / one);
        std::printf("\n");
    }
    if (const double fps = reporter.Counter(drawn, "fps"); fps > 0.0) {
        std::printf("replay drawn at %dx%d: %.1f frames a second (goal %.0f: %s)", kReplayWidth,
                    kReplayHeight, fps, kGoalFramesPerSecond, fps >= kGoalFramesPerSecond ? "met" : "missed");
        if (const double headlessFps = reporter.Counter(headless, "fps"); headlessFps > 0.0)
            std::printf("; headless %.1f frames a second", headlessFps);
        std::printf("\n");
        // The renderer's own threads count too: steadier than frames a second on a shared machine.
        std::printf("replay drawn: %.3f ms of processor time a frame (median, every thread), worst %.3f ms\n",
                    reporter.Counter(drawn, "median_ms"), reporter.Counter(drawn, "worst_ms"));
    }
    // The headless device counts the same calls; only the GL device hands bytes to GL and fills pixels.
    for (const std::string& run : {headless, drawn})
        if (const double draws = reporter.Counter(run, "draws"); draws > 0.0) {
            std::printf("device a frame %s: %.0f draw calls, %.0f state changes, %.0f texture sets, %.1f kB "
                        "handed to GL",
                        run == drawn ? "drawn" : "headless", draws, reporter.Counter(run, "changes"),
                        reporter.Counter(run, "textures"), reporter.Counter(run, "uploaded_kB"));
            if (const double filled = reporter.Counter(run, "filled"); filled > 0.0)
                std::printf(", %.0f pixels filled (%.2f screens, one frame in %lu counted)", filled,
                            filled / double(kReplayWidth * kReplayHeight), kFillSampling);
            std::printf("\n");
        }
    benchmark::Shutdown();
    return 0;
}
