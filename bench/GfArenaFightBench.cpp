// The mud boss's fight in the sample's arena drawn at 1280x720 in a window on Mesa's software
// renderer, the process pinned to two CPUs and the renderer given two threads, as a player on a
// small machine sees it: the wall time of each frame in the arena (its longest, its 99th
// percentile and its median), with the slowest frames' draws, particles and shadows written to
// the standard error (see GfSlowFrames.h). Run under an X server with room for the window.
// Plays, by its first argument:
//   0  the end-to-end tests' recorded play-through from its start through are1 and are2, timed
//      from the arrival in the arena to the boss's defeat; its keys were made at 4:3, and where
//      they end before the defeat (at 16:9 its last shots miss) the seeded player fights on;
//   1  from the save at the arena's gate, a seeded player (GfArenaPlayer.h) for the second
//      argument's frames;
//   2  the play-through up to the arena, then the seeded player;
//   3  as 1, with long steps now and then, as after a slow save or a frame that held the game;
//   4  the seeded player for the second argument's frames in are1, as many in are2 and as many
//      in the arena, each entered through its gate, as a player who takes their time.
// "--play=P,SEED,FRAMES" (as often as wanted) runs those plays in place of the usual four.
// "--window-alpha" asks for a window whose buffer has 8 alpha bits, as many desktops' visuals
// have: the game then draws off-screen and copies each frame into the window, even at its size.
// Each run is the whole program in a child process of its own, in a program folder of this
// process's own.

#include "Area/GfGame.h"
#include "Character/Bosses/GfMudBoss.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "platform/clock/MfTimeGetTime.h"
#include "platform/window/MfSDLWindow.h"
#include "platform/window/MfVideoBackend.h"

#include "bench/GfArenaPlayer.h"
#include "bench/GfSlowFrames.h"
#include "bench/MfRatioReporter.h"
#include "bench/MfRunInChild.h"
#include "tests/e2e/MfGateRound.h"
#include "tests/e2e/MfReplayKeys.h"
#include "tests/e2e/MfSampleRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sched.h>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr std::size_t kSlowestKept = 5;
constexpr double kSlowSeconds = 1.0;
// After the boss's defeat: its melt and the gate's opening.
constexpr unsigned long kAfterDefeat = 300;
// The longest fight of play 0, from the arrival.
constexpr unsigned long kLongestFight = 5 * 60 * 150;
// The long steps of play 3, on top of the fixed step, one every kLongStepEvery frames from the
// arrival on and the list over again: one past the game's longest gap between frames (half a
// second, after which its step starts afresh), one just within it, one of a frame that held the
// game for minutes, and shorter ones.
constexpr std::array<DWORD, 5> kLongSteps = {3000, 450, 180000, 1000, 100};
constexpr unsigned long kLongStepEvery = 3000;

enum class MePlay { kReplay, kFromGate, kReplayThenPlayer, kLongStep, kLongStay };

bool sWindowAlpha = false;

struct MtArenaFigures {
    double mLongest = 0.0, mP99 = 0.0, mMedian = 0.0;
    unsigned long mLongestFrame = 0, mFrames = 0;
    bool mBeaten = false;
};

// The process and the renderer's threads it starts on the first two CPUs it may use.
bool PinToTwoCPUs()
{
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return false;
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    setenv("LP_NUM_THREADS", "2", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    return sched_setaffinity(0, sizeof two, &two) == 0;
}

GcMudBoss* Boss()
{
    return dynamic_cast<GcMudBoss*>(GcModelDirector::Get(McIdentifier(MrFourCC("boss"))));
}

bool PlayArena(MePlay play, unsigned seed, unsigned long playFrames, MtArenaFigures& figures)
{
    if (!PinToTwoCPUs())
        return false;
    setenv("QUARVINE_AUDIO", "null", 1);
    // The game asks for no alpha size itself, so one asked for before its window stays.
    if (sWindowAlpha) {
        MrSetVideoBackend(MeVideoBackend::kGL);
        if (!MrStartSDLVideo() || SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8) != 0)
            return false;
    }
    const McIdentifier are3(MrFourCC("are3")), gate(MrFourCC("tp01"));
    const bool replaying = play == MePlay::kReplay || play == MePlay::kReplayThenPlayer;
    McReplayKeys keys(std::string(QUARVINE_FIXTURES) + "/e2e/replay-keys.txt");
    GcSlowFrames recorder(kSlowestKept, kSlowSeconds, std::getenv("QUARVINE_COUNT_FILLS") != nullptr);
    std::optional<GcArenaPlayer> player;
    McGateRound round(playFrames);
    if (play == MePlay::kLongStay)
        player.emplace(seed);
    unsigned long arrived = 0, beatenAt = 0, now = 0;
    DWORD late = 0;
    const int result = MrRunSampleHere(
        true,
        [&](unsigned long frames) {
            if (arrived)
                recorder.Frame(frames);
            const unsigned long into = arrived ? frames - arrived : 0;
            const bool over = play == MePlay::kReplay
                                  ? (beatenAt && frames >= beatenAt + kAfterDefeat) || into >= kLongestFight
                                  : arrived && into >= playFrames;
            // A run that has not reached the arena by the play-through's end (and the long stay's)
            // ends too.
            if (over ||
                (!arrived && frames >= keys.Last() + (play == MePlay::kLongStay ? 2 * playFrames : 0))) {
                GcGame::QuitGame();
                return;
            }
            if (play == MePlay::kReplay && !player && frames >= keys.Last())
                player.emplace(seed);
            if (!arrived && play == MePlay::kLongStay) {
                // In the arena once its switch has ended.
                if (GcAreaDirector::sCurAreaID != are3 || MrOnTheWayTo(are3, gate)) {
                    if (round.Settled(frames) && GcAreaDirector::sCurAreaID != are3)
                        round.Switch(frames);
                    player->Play(frames);
                    return;
                }
            } else if (!arrived) {
                if (replaying ? GcAreaDirector::sCurAreaID != are3 : MrOnTheWayTo(are3, gate)) {
                    if (replaying)
                        keys.Play(frames);
                    return;
                }
            }
            if (!arrived) {
                arrived = frames;
                recorder.Frame(frames);
                if (!player && play != MePlay::kReplay)
                    player.emplace(seed);
                // The runs' fixed step, 150 frames a second, and the long steps' time on top.
                if (play == MePlay::kLongStep)
                    MrSetTimeSource([&now, &late] { return DWORD(now * 20 / 3) + late; });
            }
            now = frames;
            if (play == MePlay::kLongStep && into % kLongStepEvery == 1) {
                const DWORD step = kLongSteps[(into / kLongStepEvery) % kLongSteps.size()];
                late += step;
                std::fprintf(stderr, "a step of %u ms more before frame %lu\n", unsigned(step), frames);
            }
            if (GcMudBoss* boss = Boss(); boss && boss->mMudState == GcMudBoss::MD_Over && !beatenAt)
                beatenAt = frames;
            if (player)
                player->Play(frames);
            else
                keys.Play(frames);
        },
        // The play-through's first key skips the opening cut-scene.
        replaying, kWidth, kHeight);
    std::vector<double> times = recorder.Times();
    if (result != 0 || times.empty())
        return false;
    std::fprintf(stderr, "arena play %d, seed %u: the %zu slowest of %zu frames\n", int(play), seed,
                 recorder.Kept().size(), times.size());
    recorder.Print(stderr);
    figures.mFrames = times.size();
    figures.mBeaten = beatenAt != 0;
    const auto longest = std::max_element(times.begin(), times.end());
    figures.mLongest = *longest;
    figures.mLongestFrame = arrived + static_cast<unsigned long>(longest - times.begin());
    const auto at = [&times](double fraction) {
        const auto k = std::ptrdiff_t(fraction * double(times.size() - 1));
        std::nth_element(times.begin(), times.begin() + k, times.end());
        return times[std::size_t(k)];
    };
    figures.mMedian = at(0.5);
    figures.mP99 = at(0.99);
    return true;
}

// Arguments: the play (see above), the seed, and the frames the seeded player plays.
void ArenaFight(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("drawing needs an X server: run under xvfb-run -a -s \"-screen 0 1920x1080x24\"");
        return;
    }
    for (auto _ : state) {
        MtArenaFigures figures;
        const auto play = MePlay(state.range(0));
        const auto seed = unsigned(state.range(1));
        const auto frames = static_cast<unsigned long>(state.range(2));
        if (!MrRunInChild<MtArenaFigures>(
                [&](MtArenaFigures& measured) { return PlayArena(play, seed, frames, measured); }, figures)) {
            state.SkipWithError("the arena was not played to its end; see the run's log named above");
            return;
        }
        state.SetIterationTime(figures.mMedian);
        state.counters["longest_ms"] = figures.mLongest * 1e3;
        state.counters["p99_ms"] = figures.mP99 * 1e3;
        state.counters["median_ms"] = figures.mMedian * 1e3;
        state.counters["longest_frame"] = double(figures.mLongestFrame);
        state.counters["frames"] = double(figures.mFrames);
        state.counters["beaten"] = figures.mBeaten ? 1.0 : 0.0;
    }
}

// One iteration is one whole run; its time is the median frame's wall time.
void Register(const std::vector<std::vector<std::int64_t>>& plays)
{
    benchmark::internal::Benchmark* fight = benchmark::RegisterBenchmark("ArenaFight", ArenaFight);
    for (const std::vector<std::int64_t>& play : plays)
        fight->Args(play);
    fight->ArgNames({"play", "seed", "frames"})
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::vector<std::int64_t>> plays;
    int kept = 1;
    for (int k = 1; k < argc; ++k) {
        long long play = 0, seed = 0, frames = 0;
        if (std::sscanf(argv[k], "--play=%lld,%lld,%lld", &play, &seed, &frames) == 3 && play >= 0 &&
            play <= 4 && seed >= 0 && frames >= 0)
            plays.push_back({play, seed, frames});
        else if (std::string(argv[k]) == "--window-alpha")
            sWindowAlpha = true;
        else
            argv[kept++] = argv[k];
    }
    argc = kept;
    if (plays.empty())
        plays = {{0, 0, 0}, {1, 1, 9000}, {2, 2, 9000}, {3, 3, 9000}};
    Register(plays);
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string replay = "ArenaFight/play:0/seed:0/frames:0/iterations:1/manual_time";
    if (const double longest = reporter.Counter(replay, "longest_ms"); longest > 0.0)
        std::printf("arena drawn at %dx%d on two CPUs, the play-through's fight: longest frame %.1f ms "
                    "(frame %.0f), 99th percentile %.1f ms, median %.1f ms over %.0f frames\n",
                    kWidth, kHeight, longest, reporter.Counter(replay, "longest_frame"),
                    reporter.Counter(replay, "p99_ms"), reporter.Counter(replay, "median_ms"),
                    reporter.Counter(replay, "frames"));
    benchmark::Shutdown();
    return 0;
}
