// Frames of the sample level, headless (the null device still takes every draw call), with the
// hero walking beside the same frames with the hero standing: frames per second and processor
// time per frame. Each run is the whole program in a child process of its own, started on the
// Data folder beside this program; the frames are timed after the level has loaded.

#include "Area/GfGame.h"
#include "foundation/MfInitFunc.h"
#include "foundation/MfStartup.h"
#include "platform/input/MfInputEvents.h"
#include "platform/window/MfVideoBackend.h"
#include "program/MfAppMain.h"
#include "program/MfStartOrder.h"

#include "bench/MfRatioReporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr unsigned long kLoadFrames = 30;
constexpr unsigned long kFrames = 600;
constexpr int kSidewaysKey = 4; // A: along the ledge and on over the floor, away from the gate

struct MtFrameTimes {
    double mWall = 0.0;
    double mProcessor = 0.0;
};

double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The child: runs the program and writes the times of the measured frames to the pipe.
[[noreturn]] void RunGame(int pipe, bool walking)
{
    MtFrameTimes times;
    std::chrono::steady_clock::time_point start;
    double processorStart = 0.0;
    MrSetFrameHook([&](unsigned long frames) {
        if (frames == kLoadFrames) {
            if (walking)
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
    const bool written = write(pipe, &times, sizeof times) == ssize_t(sizeof times);
    std::_Exit(written && times.mWall > 0.0 ? 0 : 1);
}

bool RunFrames(bool walking, MtFrameTimes& times)
{
    int ends[2];
    if (pipe(ends) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        RunGame(ends[1], walking);
    }
    close(ends[1]);
    const bool read = child > 0 && ::read(ends[0], &times, sizeof times) == ssize_t(sizeof times);
    close(ends[0]);
    int status = 0;
    return read && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SampleLevel(benchmark::State& state, bool walking)
{
    double processor = 0.0;
    for (auto _ : state) {
        MtFrameTimes times;
        if (!RunFrames(walking, times)) {
            state.SkipWithError("the game did not run its frames; see ReleaseInform.log beside this program");
            return;
        }
        state.SetIterationTime(times.mWall / double(kFrames));
        processor += times.mProcessor;
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_ms_per_frame"] = processor * 1000.0 / double(kFrames * state.iterations());
}

void HeroWalking(benchmark::State& state)
{
    SampleLevel(state, true);
}

void HeroStanding(benchmark::State& state)
{
    SampleLevel(state, false);
}

} // namespace

// One iteration is one frame's share of a run of kFrames frames.
BENCHMARK(HeroWalking)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(HeroStanding)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Milliseconds per frame.
    const double walking = reporter.Time("HeroWalking"), standing = reporter.Time("HeroStanding");
    if (walking > 0.0 && standing > 0.0)
        std::printf(
            "sample level, headless: %.0f frames a second with the hero walking, walking / standing = "
            "%.3f\n",
            1000.0 / walking, walking / standing);
    benchmark::Shutdown();
    return 0;
}
