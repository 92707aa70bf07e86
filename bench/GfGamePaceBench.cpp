// The sample's pace on the wall clock, as its script sets it, at 25 and 60 frames a second drawn in
// a 320x240 window, at 200 headless, at 10 drawn (a frame limit of this program's own) and headless
// with no limit: for each, the frames a second, the game's played seconds (the steps the game's
// processes are given, MrPlayedSeconds) for each of the wall's before, during and after a pause
// (Escape, then Escape again), the hero's walk in a second of game time holding W, and a jump's
// height from its ledge; then a play, timed in game seconds (in the wall's while the game stands):
// off the hero's ledge and back up onto it with a jump, through the gate to the hive's creature,
// turned onto it and firing until it dies, and on into the arena, where a few steps wake the boss
// and the seeded arena player (GfArenaPlayer.h, its frames counted at 150 a game second) fights
// it; then the wall clock's round of the end-to-end tests (McRealClockRound): the game seconds to
// the opening scene's fade's end and to the ball's rest, and the switches through the gates, one
// for each style of the screen transition. Run under an X server. Each run is the whole program in
// a child process of its own, in a program folder of this process's own.

#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/Bosses/GfMudBoss.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "overlay/Hud/GfScreenTransition.h"
#include "platform/input/MfInputEvents.h"

#include "bench/GfArenaPlayer.h"
#include "bench/MfFrameLimit.h"
#include "bench/MfHeldInput.h"
#include "bench/MfRatioReporter.h"
#include "bench/MfRunInChild.h"
#include "tests/e2e/MfDrawnPlace.h"
#include "tests/e2e/MfGateRound.h"
#include "tests/e2e/MfPlayedSeconds.h"
#include "tests/e2e/MfRealClockRound.h"
#include "tests/e2e/MfSampleRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr int kEscape = 41, kW = 26, kS = 22, kAttackButton = 1, kJumpButton = 3;
// The pace run's wall-clock timetable, in seconds from its first frame.
constexpr double kJumpAt = 0.5, kClockFrom = 2.0, kPauseAt = 5.0, kResumeAt = 6.5, kClockAgainAt = 7.0,
                 kClockTo = 10.0, kWalkAt = 10.5, kPaceEnd = 12.5;
// The game seconds of the walk and of the jump's watch; the wall's of a key's press.
constexpr double kWalkSeconds = 1.0, kJumpWatch = 1.0, kPressSeconds = 0.05;
// The game seconds the hive's creature may take; the mouse counts a frame toward it, half the way
// (as the arena player turns), at most kMostTurn; the seed of the arena's player, its frames a
// game second, the game seconds it may fight, and those of the beaten boss's melt.
constexpr double kLongestHive = 60.0;
constexpr float kTurnPerScreen = 160.0f, kTiltPerScreen = 240.0f;
constexpr int kMostTurn = 40;
constexpr unsigned kArenaSeed = 1;
constexpr double kArenaFrames = 150.0, kWakeWalk = 1.2, kLongestFight = 300.0, kAfterDefeat = 2.0;
// The game seconds a gate's switch may take, many times its 1.4.
constexpr double kLongestSwitch = 20.0;
// In are1 in game seconds: W walks the hero off its ledge, S brings it back to the ledge's foot
// and a jump onto the ledge, where it stands when it is within kOnTheLedge of its start height.
constexpr double kLedgeWalkFrom = 0.5, kLedgeWalkTo = 2.2, kLedgeBackFrom = 3.0, kLedgeBackTo = 3.8,
                 kLedgeJumpAt = 3.2, kLedgeDone = 5.0;
constexpr float kOnTheLedge = 0.2f;

struct MtPaceFigures {
    double mFramesPerSecond = 0.0;
    double mBeforePause = 0.0, mDuringPause = 0.0, mAfterPause = 0.0;
    double mWalk = 0.0, mJump = 0.0;
};

struct MtPlayFigures {
    double mFramesPerSecond = 0.0;
    bool mLedge = false, mHive = false, mBeaten = false;
};

struct MtRoundFigures {
    double mFramesPerSecond = 0.0;
    // Game seconds from the first frame (-1: never), and a switch's on average.
    double mFadeLifted = -1.0, mBallAtRest = -1.0, mSwitchSeconds = 0.0;
    int mStyles = 0;
    bool mFadeSwitch = false;
};

// The game seconds the frames have played: the steps the game's processes were given, which the
// cap holds back below 15 frames a second while the process manager's clock reads on with the
// wall's.
double GameSeconds()
{
    return MrPlayedSeconds();
}

// Called first in each frame's hook.
void CountTheSteps(unsigned long frames)
{
    if (frames == 0)
        MrCountPlayedSeconds();
}

McFrameLimit Limit(double framesPerSecond)
{
    return McFrameLimit(framesPerSecond > 0.0 ? 1.0 / framesPerSecond : 0.0);
}

GcMudBoss* Boss()
{
    return dynamic_cast<GcMudBoss*>(GcModelDirector::Get(McIdentifier(MrFourCC("boss"))));
}

// The area's creature that still lives, if any, and whether one has died.
const GcCharacter* LivingCreature(bool& died)
{
    const GcCharacter* living = nullptr;
    for (const GcCharacter* character : GcModelDirector::Characters()) {
        if (!character->mAIController || !character->mMoveInterpreter)
            continue;
        if (character->mPainfullySlowDeath >= 1.0f)
            died = true;
        else if (character->mPainfullySlowDeath == 0.0f)
            living = character;
    }
    return living;
}

// Turns the hero with the mouse so that the reticle (the frame's middle while none is drawn)
// goes onto the point.
void TurnOnto(const McPoint3d& point)
{
    const std::optional<MtDrawnPlace> place = MrDrawnPlace(point);
    if (!place) {
        MrFeedMouseMotion(kMostTurn, 0);
        return;
    }
    const std::optional<MtDrawnPlace> reticle = MrDrawnReticle();
    const MtDrawnPlace aim = reticle ? *reticle : MtDrawnPlace{0.5f, 0.5f};
    const int turn = std::clamp(int((place->mAcross - aim.mAcross) * kTurnPerScreen), -kMostTurn, kMostTurn);
    const int tilt = std::clamp(int((place->mDown - aim.mDown) * kTiltPerScreen), -kMostTurn, kMostTurn);
    if (turn != 0 || tilt != 0)
        MrFeedMouseMotion(turn, tilt);
}

const GcCharacterMoveInterpreter* HeroMover()
{
    const GcRuk* hero = GcGame::sRuk;
    return hero && hero->mMoveInterpreter ? &*hero->mMoveInterpreter : nullptr;
}

// The game's played seconds over the wall's between two marks.
struct MtClockMark {
    double mWall = -1.0, mGame = 0.0;
    void Take(double wall)
    {
        mWall = wall;
        mGame = GameSeconds();
    }
};
double Ratio(const MtClockMark& from, const MtClockMark& to)
{
    return to.mWall > from.mWall ? (to.mGame - from.mGame) / (to.mWall - from.mWall) : 0.0;
}

bool MeasurePace(double framesPerSecond, bool window, MtPaceFigures& figures)
{
    setenv("QUARVINE_AUDIO", "null", 1);
    McFrameLimit limit = Limit(framesPerSecond);
    MtClockMark before, beforeEnd, during, duringEnd, after, afterEnd;
    double jumpFrom = -1.0, jumpStart = 0.0, peak = 0.0, walkFrom = -1.0;
    McPoint3d walkStart;
    bool walked = false;
    unsigned long frameCount = 0;
    McHeldInput escape(kEscape, false);
    const int result = MrRunSampleOnTheWallClock(
        window,
        [&](unsigned long frames) {
            limit.Wait(frames);
            CountTheSteps(frames);
            frameCount = frames;
            const double t = limit.Since();
            const GcCharacterMoveInterpreter* mover = HeroMover();
            if (!mover)
                return;
            const McPoint3d at = mover->mPosition;
            if (t >= kJumpAt && jumpFrom < 0.0) {
                jumpFrom = GameSeconds();
                jumpStart = peak = at.mY;
                MrFeedMouseButton(kJumpButton, true);
            } else if (jumpFrom >= 0.0 && GameSeconds() - jumpFrom < kJumpWatch) {
                MrFeedMouseButton(kJumpButton, false);
                peak = std::max(peak, double(at.mY));
            }
            if (t >= kClockFrom && before.mWall < 0.0)
                before.Take(t);
            // Escape pauses, and pressed again goes on; the pause is timed from the first press's end.
            escape.Hold((t >= kPauseAt && t < kPauseAt + kPressSeconds) ||
                        (t >= kResumeAt && t < kResumeAt + kPressSeconds));
            if (t >= kPauseAt && beforeEnd.mWall < 0.0)
                beforeEnd.Take(t);
            if (t >= kPauseAt + kPressSeconds && during.mWall < 0.0)
                during.Take(t);
            if (t >= kResumeAt && duringEnd.mWall < 0.0)
                duringEnd.Take(t);
            if (t >= kClockAgainAt && after.mWall < 0.0)
                after.Take(t);
            if (t >= kClockTo && afterEnd.mWall < 0.0)
                afterEnd.Take(t);
            if (t >= kWalkAt && walkFrom < 0.0) {
                walkFrom = GameSeconds();
                walkStart = at;
                MrFeedKey(kW, true);
            } else if (walkFrom >= 0.0 && !walked && GameSeconds() - walkFrom >= kWalkSeconds) {
                MrFeedKey(kW, false);
                walked = true;
                figures.mWalk = std::hypot(at.mX - walkStart.mX, at.mZ - walkStart.mZ);
            }
            if (t >= kPaceEnd)
                GcGame::QuitGame();
        },
        kWidth, kHeight);
    figures.mFramesPerSecond = double(frameCount) / limit.Since();
    figures.mBeforePause = Ratio(before, beforeEnd);
    figures.mDuringPause = Ratio(during, duringEnd);
    figures.mAfterPause = Ratio(after, afterEnd);
    figures.mJump = peak - jumpStart;
    return result == 0 && walked && afterEnd.mWall >= 0.0;
}

// Where the play-through stands.
enum class MeStage { kLedge, kToHive, kHive, kToArena, kArena, kDone };

bool PlayThrough(double framesPerSecond, bool window, MtPlayFigures& figures)
{
    setenv("QUARVINE_AUDIO", "null", 1);
    McFrameLimit limit = Limit(framesPerSecond);
    McGateRound round(0);
    GcArenaPlayer player(kArenaSeed);
    const McIdentifier are2(MrFourCC("are2")), are3(MrFourCC("are3"));
    MeStage stage = MeStage::kLedge;
    McHeldInput w(kW, false), back(kS, false), jump(kJumpButton, true), attack(kAttackButton, true);
    // Game seconds since the stage began (the wall's while the game stands).
    double since = 0.0, lastGame = 0.0, lastWall = 0.0, ledgeTop = 0.0, beatenAt = -1.0;
    unsigned long frameCount = 0;
    const auto next = [&](MeStage to) {
        stage = to;
        since = 0.0;
    };
    const int result = MrRunSampleOnTheWallClock(
        window,
        [&](unsigned long frames) {
            limit.Wait(frames);
            CountTheSteps(frames);
            frameCount = frames;
            const double wall = limit.Since(), game = GameSeconds();
            if (frames > 0)
                since += GcGame::GameStands() ? wall - lastWall : game - lastGame;
            lastGame = game;
            lastWall = wall;
            const GcCharacterMoveInterpreter* mover = HeroMover();
            if (!mover)
                return;
            const float y = mover->mPosition.mY;
            switch (stage) {
            case MeStage::kLedge:
                // Off the ledge with W, then back at it with S and a jump onto it.
                if (since < kLedgeWalkFrom)
                    ledgeTop = y;
                w.Hold(since >= kLedgeWalkFrom && since < kLedgeWalkTo);
                back.Hold(since >= kLedgeBackFrom && since < kLedgeBackTo);
                jump.Hold(since >= kLedgeJumpAt && since < kLedgeJumpAt + kPressSeconds);
                if (since >= kLedgeDone) {
                    figures.mLedge = std::fabs(y - ledgeTop) < kOnTheLedge;
                    round.Switch(frames);
                    next(MeStage::kToHive);
                }
                break;
            case MeStage::kToHive:
            case MeStage::kToArena:
                if (round.Settled(frames) &&
                    GcAreaDirector::sCurAreaID == (stage == MeStage::kToHive ? are2 : are3))
                    next(stage == MeStage::kToHive ? MeStage::kHive : MeStage::kArena);
                else if (since >= kLongestSwitch)
                    next(MeStage::kDone);
                break;
            case MeStage::kHive: {
                // Firing all the while, turned onto the creature's chest.
                bool died = false;
                const GcCharacter* creature = LivingCreature(died);
                attack.Hold(creature != nullptr);
                if (creature)
                    TurnOnto(creature->mMoveInterpreter->mPosition + McPoint3d(0.0f, 1.5f, 0.0f));
                figures.mHive = figures.mHive || died;
                if (figures.mHive || since >= kLongestHive) {
                    attack.Hold(false);
                    round.Switch(frames);
                    next(MeStage::kToArena);
                }
                break;
            }
            case MeStage::kArena:
                // A few steps in wake the boss, then the seeded player fights it.
                w.Hold(since < kWakeWalk);
                if (since >= kWakeWalk)
                    player.Play((unsigned long)(since * kArenaFrames));
                if (const GcMudBoss* boss = Boss();
                    boss && boss->mMudState == GcMudBoss::MD_Over && beatenAt < 0.0)
                    beatenAt = since;
                figures.mBeaten = beatenAt >= 0.0;
                if ((figures.mBeaten && since - beatenAt >= kAfterDefeat) || since >= kLongestFight)
                    next(MeStage::kDone);
                break;
            case MeStage::kDone:
                GcGame::QuitGame();
                break;
            }
        },
        kWidth, kHeight);
    figures.mFramesPerSecond = double(frameCount) / limit.Since();
    return result == 0 && stage == MeStage::kDone;
}

bool PlayTheRound(double framesPerSecond, bool window, MtRoundFigures& figures)
{
    setenv("QUARVINE_AUDIO", "null", 1);
    McFrameLimit limit = Limit(framesPerSecond);
    MtRealClockRound found;
    McRealClockRound round(found);
    const int result = MrRunSampleOnTheWallClock(
        window,
        [&](unsigned long frames) {
            limit.Wait(frames);
            round.Frame(frames);
        },
        kWidth, kHeight, true);
    figures.mFramesPerSecond = double(found.mFrames) / limit.Since();
    figures.mFadeLifted = found.mFadeLifted;
    figures.mBallAtRest = found.mBallAtRest;
    for (const bool switched : found.mSwitched)
        figures.mStyles += switched;
    figures.mFadeSwitch = found.mSwitched[GcScreenTransition::kFade];
    figures.mSwitchSeconds = figures.mStyles ? found.mSwitchSeconds / figures.mStyles : 0.0;
    return result == 0;
}

// Arguments: the frames a second the limit holds (0: none), and whether they are drawn in a window.
void Pace(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("drawing needs an X server: run under xvfb-run -a");
        return;
    }
    const double rate = double(state.range(0));
    const bool window = state.range(1) != 0;
    for (auto _ : state) {
        MtPaceFigures pace;
        MtPlayFigures play;
        MtRoundFigures round;
        if (!MrRunInChild<MtPaceFigures>([&](MtPaceFigures& run) { return MeasurePace(rate, window, run); },
                                         pace) ||
            !MrRunInChild<MtPlayFigures>([&](MtPlayFigures& run) { return PlayThrough(rate, window, run); },
                                         play) ||
            !MrRunInChild<MtRoundFigures>(
                [&](MtRoundFigures& run) { return PlayTheRound(rate, window, run); }, round)) {
            state.SkipWithError("the game did not run to its end; see the run's log named above");
            return;
        }
        state.SetIterationTime(1.0 / pace.mFramesPerSecond);
        state.counters["fps"] = pace.mFramesPerSecond;
        state.counters["before_pause"] = pace.mBeforePause;
        state.counters["paused"] = pace.mDuringPause;
        state.counters["after_pause"] = pace.mAfterPause;
        state.counters["walk"] = pace.mWalk;
        state.counters["jump"] = pace.mJump;
        state.counters["play_fps"] = play.mFramesPerSecond;
        state.counters["ledge"] = play.mLedge;
        state.counters["hive"] = play.mHive;
        state.counters["beaten"] = play.mBeaten;
        state.counters["round_fps"] = round.mFramesPerSecond;
        state.counters["fade_lifted"] = round.mFadeLifted;
        state.counters["ball_rest"] = round.mBallAtRest;
        state.counters["styles"] = round.mStyles;
        state.counters["fade_switch"] = round.mFadeSwitch;
        state.counters["switch_seconds"] = round.mSwitchSeconds;
    }
}

} // namespace

// Drawn at 25 and 60 frames a second; headless at 200, past what the software renderer draws;
// drawn at 10, below the 15 a second at which the step's cap of 0.066 s holds the game back; and
// headless with no limit, at the thousands a second a machine runs the game's frames.
BENCHMARK(Pace)
    ->Args({25, 1})
    ->Args({60, 1})
    ->Args({200, 0})
    ->Args({10, 1})
    ->Args({0, 0})
    ->ArgNames({"fps", "window"})
    ->Iterations(1)
    ->UseManualTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* run :
         {"fps:25/window:1", "fps:60/window:1", "fps:200/window:0", "fps:10/window:1", "fps:0/window:0"}) {
        const std::string name = std::string("Pace/") + run + "/iterations:1/manual_time";
        const auto c = [&](const char* counter) { return reporter.Counter(name, counter); };
        if (c("fps") <= 0.0)
            continue;
        std::printf(
            "%.0f frames a second: the game plays %.2f s a second of the wall's before a pause, %.2f in it, "
            "%.2f after; "
            "a played second's walk %.1f units, a jump %.2f; played at %.0f frames a second: the ledge %s, "
            "the hive %s, the boss %s; at %.0f frames a second the opening fade ends at %.2f s played, the "
            "ball rests at %.2f, %.0f of the 7 transition styles switch (the fade's %s), in %.2f s each\n",
            c("fps"), c("before_pause"), c("paused"), c("after_pause"), c("walk"), c("jump"), c("play_fps"),
            c("ledge") > 0 ? "reached" : "missed", c("hive") > 0 ? "beaten" : "not beaten",
            c("beaten") > 0 ? "beaten" : "not beaten", c("round_fps"), c("fade_lifted"), c("ball_rest"),
            c("styles"), c("fade_switch") > 0 ? "too" : "stands", c("switch_seconds"));
    }
    benchmark::Shutdown();
    return 0;
}
