// Frames of the sample level, headless (the null device still takes every draw call), with the
// hero walking among 1, 10 or 50 creatures, each beside the same frames with drawing skipped
// (the scene's groups are still processed, none is drawn), so that the costs of simulation and of
// drawing stand apart. Each run is the whole program in a child process of its own, started on
// the Data folder beside this program; the creatures are added and the frames timed after the
// level has loaded, by processor time per frame.

#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfInitFunc.h"
#include "foundation/MfSharedConstants.h"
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
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr unsigned long kLoadFrames = 30;
constexpr unsigned long kFrames = 600;
constexpr int kSidewaysKey = 4; // A: along the ledge and on over the floor, away from the gate

constexpr McIdentifier kCreature{MrFourCC("grub")};
constexpr McIdentifier kFirstArea{MrFourCC("are1")};
constexpr float kCreatureSpacing = 30.0f;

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

// The child: runs the program and writes the times of the measured frames to the pipe.
[[noreturn]] void RunGame(int pipe, int creatures, bool drawing)
{
    MtFrameTimes times;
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
    const bool written = write(pipe, &times, sizeof times) == ssize_t(sizeof times);
    std::_Exit(written && times.mWall > 0.0 ? 0 : 1);
}

bool RunFrames(int creatures, bool drawing, MtFrameTimes& times)
{
    int ends[2];
    if (pipe(ends) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        RunGame(ends[1], creatures, drawing);
    }
    close(ends[1]);
    const bool read = child > 0 && ::read(ends[0], &times, sizeof times) == ssize_t(sizeof times);
    close(ends[0]);
    int status = 0;
    return read && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Arguments: the number of creatures, and 1 to draw or 0 to skip drawing.
void SampleLevel(benchmark::State& state)
{
    const int creatures = int(state.range(0));
    const bool drawing = state.range(1) != 0;
    double wall = 0.0;
    for (auto _ : state) {
        MtFrameTimes times;
        if (!RunFrames(creatures, drawing, times)) {
            state.SkipWithError("the game did not run its frames; see ReleaseInform.log beside this program");
            return;
        }
        state.SetIterationTime(times.mProcessor / double(kFrames));
        wall += times.mWall;
    }
    state.counters["fps"] = double(kFrames * state.iterations()) / wall;
}

} // namespace

// One iteration is one frame's share of a run of kFrames frames, timed by processor time.
BENCHMARK(SampleLevel)
    ->ArgsProduct({{1, 10, 50}, {1, 0}})
    ->ArgNames({"creatures", "drawing"})
    ->Iterations(3)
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
    benchmark::Shutdown();
    return 0;
}
