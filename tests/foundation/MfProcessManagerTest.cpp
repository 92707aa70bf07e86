#include "foundation/MfProcessManager.h"

#include "base/MfError.h"
#include "foundation/MfTimer.h"
#include "platform/clock/MfTimeGetTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A process that answers from a script of results (the last one repeats) and logs its calls.
class McScriptedProcess : public McProcess {
public:
    McScriptedProcess(std::string name, std::vector<std::string>& log, std::vector<bool> answers = {true})
        : mName(std::move(name)), mLog(log), mAnswers(std::move(answers))
    {
    }
    bool Process(double, double) override
    {
        mLog.push_back(mName);
        if (mOnProcess)
            mOnProcess();
        const bool answer = mAnswers[std::min(mCalls, mAnswers.size() - 1)];
        ++mCalls;
        return answer;
    }
    std::string mName;
    std::vector<std::string>& mLog;
    std::vector<bool> mAnswers;
    std::size_t mCalls = 0;
    std::function<void()> mOnProcess;
};

// Each test gets a published manager, a clock it sets by hand and the statics at their start.
class Scheduler : public ::testing::Test {
protected:
    void SetUp() override
    {
        MrSetTimeSource([this] { return mNow; });
        McProcessManager::sFakeDeltaTime = double(1.0f / 150.0f);
        McProcessManager::sOldDeltaTime = 0.0;
        McProcessManager::sAreaLoops = 0;
        McProcessManager::UseRealDeltaTime(false);
        gProcessManager = &mManager;
    }
    void TearDown() override
    {
        mManager.EndProcessing(true);
        gProcessManager = nullptr;
        McProcessManager::UseRealDeltaTime(false);
        McProcessManager::HoldClock(McProcessManager::kHeldByFocus, false);
        McProcessManager::HoldClock(McProcessManager::kHeldByPause, false);
        MrSetTimeSource({});
    }
    McScriptedProcess* Add(const std::string& name, McProcessManager::MeProcessPriority priority,
                           std::vector<bool> answers = {true})
    {
        auto* process = new McScriptedProcess(name, mLog, std::move(answers));
        mManager.AddProcess(process, priority);
        return process;
    }
    // Runs frames until the processes added so far are due (they wait for a frame of parity 1).
    void Settle()
    {
        mManager.Process();
        if (mManager.mFrameStamp == 1)
            mManager.Process();
        mLog.clear();
    }

    DWORD mNow = 1000;
    McProcessManager mManager;
    std::vector<std::string> mLog;
};

using P = McProcessManager;

} // namespace

TEST_F(Scheduler, RunsByPriorityThenNewestFirst)
{
    Add("input", P::kPriority0);
    Add("viewport", P::kPriority3);
    Add("script", P::kPriority2);
    Add("collision", P::kPriority0);
    Add("shadow", P::kPriority5);
    Settle();
    mManager.Process();
    EXPECT_EQ(mLog, (std::vector<std::string>{"collision", "input", "script", "viewport", "shadow"}));
}

TEST_F(Scheduler, ProcessesAddedBeforeTheFirstFrameFirstRunInTheThird)
{
    Add("early", P::kPriority1);
    mManager.BeginProcessing();
    EXPECT_TRUE(mLog.empty());
    mManager.Process();
    EXPECT_TRUE(mLog.empty());
    mManager.Process();
    EXPECT_EQ(mLog, std::vector<std::string>{"early"});
}

TEST_F(Scheduler, NotReadyProcessesAreRetriedInTheSameFrame)
{
    struct Case {
        std::vector<bool> answers;
        std::size_t callsInFrame;
        bool runsNextFrame;
    };
    const Case cases[] = {
        {{true}, 1, true},
        {{false, false, false, true}, 4, true},
        {{false}, 11, false}, // main pass and ten re-process passes, then passed over once
    };
    for (const Case& c : cases) {
        auto* process = Add("p", P::kPriority2, c.answers);
        Settle();
        process->mCalls = 0;
        mManager.Process();
        EXPECT_EQ(process->mCalls, c.callsInFrame);
        mManager.Process();
        EXPECT_EQ(process->mCalls > c.callsInFrame, c.runsNextFrame);
        mManager.EndProcessing(true);
    }
}

TEST_F(Scheduler, RemovalStopsAProcessAtOnceButNotItsPendingRetry)
{
    auto* late = Add("late", P::kPriority3);
    auto* retried = Add("retried", P::kPriority2, {false, true});
    auto* remover = Add("remover", P::kPriority1);
    Settle();
    remover->mOnProcess = [&] {
        if (McProcess* once = std::exchange(late, nullptr))
            mManager.RemoveProcess(once, P::kPriority3);
    };
    retried->mOnProcess = [&] {
        if (retried->mCalls == 0)
            return;
        mManager.RemoveProcess(retried, P::kPriority2);
    };
    retried->mCalls = 0;
    mManager.Process();
    EXPECT_EQ(mLog, (std::vector<std::string>{"remover", "retried", "retried"}));
    mLog.clear();
    mManager.Process();
    mManager.Process();
    EXPECT_EQ(mLog, (std::vector<std::string>{"remover", "remover"}));
}

TEST_F(Scheduler, AdditionsAndRemovalsWaitForTheFrameEndAdditionsFirst)
{
    auto* adder = Add("adder", P::kPriority0);
    Settle();
    McScriptedProcess* added = nullptr;
    adder->mOnProcess = [&] {
        if (added)
            return;
        added = new McScriptedProcess("added", mLog);
        mManager.AddProcess(added, P::kPriority4);
        // Removed in the same frame it was added: the addition applies first, then the removal.
        mManager.RemoveProcess(added, P::kPriority4);
    };
    mManager.Process();
    EXPECT_EQ(mLog, std::vector<std::string>{"adder"});
    mLog.clear();
    for (int i = 0; i < 3; ++i)
        mManager.Process();
    EXPECT_EQ(mLog, (std::vector<std::string>{"adder", "adder", "adder"}));
}

TEST_F(Scheduler, ReProcessRepeatsAStepUnderTheWorldMatrixOfTheRequest)
{
    McMatrix moved = kIdentityMatrix;
    moved.Translate(1, 2, 3);
    std::vector<float> seenX;
    auto* process = Add("node", P::kPriority2);
    Settle();
    process->mOnProcess = [&] {
        seenX.push_back(mManager.GetWorldMatrix()[3][0]);
        if (seenX.size() == 1) {
            mManager.PushMatrix(moved);
            mManager.ReProcess(process);
            mManager.PopMatrix();
        }
    };
    mManager.Process();
    EXPECT_EQ(seenX, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(&mManager.GetWorldMatrix(), &kIdentityMatrix);
}

TEST_F(Scheduler, FixedStepIgnoresTheClock)
{
    mManager.BeginProcessing();
    const double start = mManager.mTime;
    for (int i = 0; i < 10; ++i) {
        mNow += 1 + i * 37;
        mManager.Process();
    }
    double expected = start;
    for (int i = 0; i < 10; ++i)
        expected += 0.006666666828095913;
    EXPECT_EQ(mManager.mTime, expected);
}

TEST_F(Scheduler, RealStepIsSmoothedResetAfterGapsAndCapped)
{
    struct Frame {
        DWORD stepMs;
        int areaLoops; // -1: leave as it is
        double expected;
    };
    const double reset = 0.016666000708937645;
    const double a = 0.07000000029802322;
    const double b = 0.9300000071525574;
    const double settled = a * 0.02 + b * reset;
    const Frame frames[] = {
        {20, 0, a * 0.02 + b * reset},    // settling: smoothed against 0.016666
        {20, 10, a * 0.02 + b * settled}, // settled: smoothed against the previous step
        {501, -1, reset},                 // a gap over 0.5 s resets the step
        {500, 10, a * 0.5 + b * reset},   // 0.5 s exactly is no gap
        {500, -1, 0.06599999964237213},   // 0.07 * 0.5 + 0.93 * 0.0505 is cut to 0.066
    };
    McProcessManager::UseRealDeltaTime(true);
    mManager.BeginProcessing();
    for (const Frame& f : frames) {
        if (f.areaLoops >= 0)
            McProcessManager::sAreaLoops = f.areaLoops;
        const double before = mManager.mTime;
        mNow += f.stepMs;
        mManager.Process();
        EXPECT_NEAR(McProcessManager::GetRealDeltaTime(), f.expected, 1e-12) << f.stepMs;
        // The game time runs with the real clock up to a gap, and across one by the step.
        const double advance = f.stepMs > 500 ? f.expected : f.stepMs * 0.001;
        EXPECT_NEAR(mManager.mTime - before, advance, 1e-9) << f.stepMs;
    }
}

// A frame that takes seconds (the process stopped and went on, the machine stalled, a load) is a
// hold that ended: the clock takes one step across it on either setting, at any frame rate,
// whether the stall fell between frames or inside one, and what was timed before it keeps what
// it had left. A reading inside the stalled frame runs no further than that step, and no
// reading ever goes back.
TEST_F(Scheduler, AStalledFrameMovesTheClockOneStepAndTimersKeepWhatTheyHadLeft)
{
    using H = McProcessManager;
    constexpr double kLength = 0.5;
    constexpr int kStallFrame = 12;
    // Reads the clock each frame, as the game's timers do, from a timer started at frame 10.
    struct McTimerProcess : McProcess {
        bool Process(double, double) override
        {
            const double now = MrGetSeconds(false);
            mMonotonic = mMonotonic && now >= mLastRead - 1e-9;
            mLastRead = now;
            if (mFrame == 10)
                mStart = now;
            if (mFrame >= 10 && mEndFrame < 0 && now - mStart >= kLength)
                mEndFrame = mFrame;
            ++mFrame;
            return true;
        }
        int mFrame = 0;
        int mEndFrame = -1;
        double mStart = 0.0, mLastRead = 0.0;
        bool mMonotonic = true;
    };
    struct MtRun {
        int endFrame;
        double wallToEnd;
        double stallAdvance, stallStep, insideRead;
        bool monotonic;
    };
    // Frames at fps from DWORD milliseconds; stallMs is added at kStallFrame, before it or
    // inside it (after the first process, before the timer reads the clock).
    const auto run = [&](bool real, int fps, DWORD stallMs, bool inside) {
        H::sFakeDeltaTime = double(1.0f / 150.0f);
        H::UseRealDeltaTime(real);
        // Each run's clock goes on from the last one's: a real clock never goes back.
        mNow += 1000;
        DWORD stallTotal = 0;
        const DWORD start = mNow;
        mManager.BeginProcessing();
        auto* timer = new McTimerProcess;
        auto* staller = new McScriptedProcess("staller", mLog);
        mManager.AddProcess(timer, P::kPriority2);
        mManager.AddProcess(staller, P::kPriority0);
        Settle();
        MtRun result{};
        double wallAtStart = 0.0;
        for (int frame = 0; frame < 200000 && timer->mEndFrame < 0; ++frame) {
            const bool stallHere = frame == kStallFrame;
            if (stallHere && !inside)
                stallTotal += stallMs;
            staller->mOnProcess = [&] {
                if (stallHere && inside) {
                    stallTotal += stallMs;
                    mNow = start + DWORD(std::int64_t(frame) * 1000 / fps) + stallTotal;
                    result.insideRead = MrGetSeconds(false) - mManager.mTime;
                }
            };
            mNow = start + DWORD(std::int64_t(frame) * 1000 / fps) + stallTotal;
            const double before = mManager.mTime;
            mManager.Process();
            if (frame == 10)
                wallAtStart = MrGetSeconds(true);
            // A stall inside a frame is seen by the next frame's step.
            if (frame == kStallFrame + (inside ? 1 : 0)) {
                result.stallAdvance = mManager.mTime - before;
                result.stallStep = real ? H::GetRealDeltaTime() : H::sFakeDeltaTime;
            }
        }
        result.endFrame = timer->mEndFrame;
        result.wallToEnd = MrGetSeconds(true) - wallAtStart - stallTotal * 0.001;
        result.monotonic = timer->mMonotonic;
        mManager.EndProcessing(true);
        return result;
    };
    for (const bool real : {true, false}) {
        for (const int fps : {10, 60, 10000}) {
            const MtRun calm = run(real, fps, 0, false);
            for (const DWORD stallMs : {600u, 3000u, 30000u}) {
                for (const bool inside : {false, true}) {
                    SCOPED_TRACE(std::string(real ? "real time, " : "fixed step, ") + std::to_string(fps) +
                                 " a second, stall of " + std::to_string(stallMs) + " ms " +
                                 (inside ? "inside a frame" : "between frames"));
                    const MtRun stalled = run(real, fps, stallMs, inside);
                    EXPECT_LE(stalled.stallAdvance, stalled.stallStep + 1e-9);
                    EXPECT_LE(stalled.stallStep, H::kMaxDeltaTime);
                    EXPECT_LE(stalled.insideRead, 0.016666000708937645 + 1e-9);
                    EXPECT_TRUE(stalled.monotonic);
                    ASSERT_GE(stalled.endFrame, 0);
                    if (real) {
                        // The timer's length is played in full: the wall time it took, less the
                        // stall, is its length give or take the stalled frame's own.
                        const double frameSeconds = 1.0 / fps;
                        EXPECT_NEAR(stalled.wallToEnd, kLength, frameSeconds + stalled.stallStep + 1e-3);
                    } else {
                        // On the fixed step the stall costs nothing: the timer ends on the same frame.
                        EXPECT_EQ(stalled.endFrame, calm.endFrame);
                    }
                }
            }
        }
    }
}

TEST_F(Scheduler, TheStepReachesEveryProcess)
{
    struct McStepProcess : McProcess {
        bool Process(double time, double delta) override
        {
            mTime = time;
            mDelta = delta;
            return true;
        }
        double mTime = -1, mDelta = -1;
    };
    auto* process = new McStepProcess;
    mManager.AddProcess(process, P::kPriority0);
    Settle();
    McProcessManager::sFakeDeltaTime = 0.02;
    mManager.Process();
    EXPECT_EQ(process->mDelta, 0.02);
    EXPECT_EQ(process->mTime, mManager.mTime);
    EXPECT_EQ(MrGetSeconds(false), mManager.mTime);
}

// A held clock stands on either setting, and a change of the settings while it is held (a
// script's, in a pause) takes effect when it is let go, not before and not undone; real time
// goes on from the game time that stood.
TEST_F(Scheduler, AHeldClockStandsWhateverItsSettingsAndLetGoRunsByThem)
{
    struct MtHold {
        const char* name;
        bool realBefore;
        bool realWhileHeld;
        double stepWhileHeld;
        double stepAfter; // -1: the real step
    };
    const MtHold rows[] = {
        {"fixed step, left as it was", false, false, 0.02, 0.02},
        {"real time, left as it was", true, true, 0.02, -1},
        {"fixed step set to 0 meanwhile", false, false, 0.0, 0.0},
        {"real time switched off meanwhile", true, false, 1.0 / 30, 1.0 / 30},
        {"real time switched on meanwhile", false, true, 0.02, -1},
    };
    struct McStepProcess : McProcess {
        bool Process(double, double delta) override
        {
            mDelta = delta;
            return true;
        }
        double mDelta = -1;
    };
    for (const MtHold& row : rows) {
        SCOPED_TRACE(row.name);
        auto* process = new McStepProcess;
        mManager.AddProcess(process, P::kPriority0);
        McProcessManager::sFakeDeltaTime = 0.02;
        McProcessManager::UseRealDeltaTime(row.realBefore);
        Settle();
        mNow += 20;
        mManager.Process();

        McProcessManager::HoldClock(McProcessManager::kHeldByPause, true);
        const double held = mManager.mTime;
        McProcessManager::UseRealDeltaTime(row.realWhileHeld);
        McProcessManager::sFakeDeltaTime = row.stepWhileHeld;
        for (int frame = 0; frame < 3; ++frame) {
            mNow += 20;
            mManager.Process();
            EXPECT_EQ(process->mDelta, 0.0);
            EXPECT_EQ(mManager.mTime, held);
            EXPECT_EQ(MrGetSeconds(false), held);
        }

        McProcessManager::HoldClock(McProcessManager::kHeldByPause, false);
        mNow += 20;
        mManager.Process();
        EXPECT_EQ(McProcessManager::IsUsingRealDeltaTime(), row.realWhileHeld);
        if (row.stepAfter < 0) {
            EXPECT_EQ(process->mDelta, McProcessManager::GetRealDeltaTime());
            EXPECT_NEAR(mManager.mTime, held + process->mDelta, 1e-9);
        } else {
            EXPECT_EQ(process->mDelta, row.stepAfter);
            EXPECT_EQ(mManager.mTime, held + row.stepAfter);
        }
        mManager.EndProcessing(true);
    }
}

// The focus and the pause hold the clock each on their own: one let go leaves the other's hold.
TEST_F(Scheduler, EachHolderHoldsTheClockApart)
{
    using H = McProcessManager;
    struct MtState {
        const char* name;
        bool focus, pause;
    };
    const MtState states[] = {
        {"none", false, false}, {"focus", true, false}, {"pause", false, true}, {"both", true, true}};
    struct MtInput {
        const char* name;
        H::MeClockHolder holder;
        bool held;
    };
    const MtInput inputs[] = {{"focus lost", H::kHeldByFocus, true},
                              {"focus back", H::kHeldByFocus, false},
                              {"paused", H::kHeldByPause, true},
                              {"resumed", H::kHeldByPause, false}};
    for (const MtState& state : states) {
        for (const MtInput& input : inputs) {
            SCOPED_TRACE(std::string(state.name) + " + " + input.name);
            H::HoldClock(H::kHeldByFocus, state.focus);
            H::HoldClock(H::kHeldByPause, state.pause);
            H::HoldClock(input.holder, input.held);
            const bool focus = input.holder == H::kHeldByFocus ? input.held : state.focus;
            const bool pause = input.holder == H::kHeldByPause ? input.held : state.pause;
            EXPECT_EQ(H::IsClockHeldBy(H::kHeldByFocus), focus);
            EXPECT_EQ(H::IsClockHeldBy(H::kHeldByPause), pause);
            EXPECT_EQ(H::IsClockHeld(), focus || pause);
        }
    }
}

// Under real time the game time does not count a stand: across a pause, a lost focus or a spell
// of the fixed step it moves one step at most, and then runs with the real clock again, inside a
// frame too. The real clock counts everything.
TEST_F(Scheduler, UnderRealTimeTheGameTimeGoesOnFromWhereItStood)
{
    using H = McProcessManager;
    struct MtStand {
        const char* name;
        bool focus, pause, fixedStep;
        DWORD awayMs;
    };
    const MtStand rows[] = {
        {"paused 5 s", false, true, false, 5000},
        {"paused 60 s", false, true, false, 60000},
        {"focus away 5 s", true, false, false, 5000},
        {"both 60 s", true, true, false, 60000},
        {"real time off 5 s", false, false, true, 5000},
        {"paused 60 s, real time off and on meanwhile", false, true, true, 60000},
    };
    for (const MtStand& row : rows) {
        SCOPED_TRACE(row.name);
        H::sFakeDeltaTime = 0.02;
        H::UseRealDeltaTime(true);
        mManager.BeginProcessing();
        for (int frame = 0; frame < 20; ++frame) {
            mNow += 20;
            mManager.Process();
        }
        H::HoldClock(H::kHeldByFocus, row.focus);
        H::HoldClock(H::kHeldByPause, row.pause);
        if (row.fixedStep)
            H::UseRealDeltaTime(false);
        const double stood = mManager.mTime;
        const double wall = MrGetSeconds(true);
        for (DWORD away = 0; away < row.awayMs; away += 20) {
            mNow += 20;
            mManager.Process();
        }
        if (row.focus || row.pause)
            EXPECT_EQ(mManager.mTime, stood);
        else
            EXPECT_NEAR(mManager.mTime, stood + 0.02 * (row.awayMs / 20), 1e-6);
        EXPECT_NEAR(MrGetSeconds(true) - wall, row.awayMs * 0.001, 1e-9);

        const double before = mManager.mTime;
        H::UseRealDeltaTime(true);
        H::HoldClock(H::kHeldByFocus, false);
        H::HoldClock(H::kHeldByPause, false);
        EXPECT_EQ(MrGetSeconds(false), before);
        mNow += 20;
        mManager.Process();
        EXPECT_NEAR(mManager.mTime - before, H::GetRealDeltaTime(), 1e-9);
        mNow += 7;
        EXPECT_NEAR(MrGetSeconds(false) - mManager.mTime, 0.007, 1e-9);
        mManager.EndProcessing(true);
    }
}

TEST_F(Scheduler, MatrixStackBoundsAndScratchRing)
{
    EXPECT_EQ(&mManager.GetWorldMatrix(), &kIdentityMatrix);
    EXPECT_THROW(mManager.PopMatrix(), McCatchMessage);
    McMatrix parent = kIdentityMatrix;
    parent.Translate(10, 0, 0);
    McMatrix local = kIdentityMatrix;
    local.Scale(McPoint3d(2, 2, 2));
    mManager.PushMatrixAndConcat(parent);
    mManager.PushMatrixAndConcat(local);
    // local . parent: scaled first, then moved, so the translation stays 10.
    EXPECT_EQ(mManager.GetWorldMatrix()[0][0], 2.0f);
    EXPECT_EQ(mManager.GetWorldMatrix()[3][0], 10.0f);
    for (int i = 2; i < 100; ++i)
        mManager.PushMatrix(local);
    try {
        mManager.PushMatrix(local);
        FAIL() << "the 101st push must raise";
    } catch (const McCatchMessage& message) {
        EXPECT_EQ(message.mError, kStackFull);
    }
    try {
        for (int i = 0; i < 101; ++i)
            mManager.PopMatrix();
        FAIL() << "popping past the bottom must raise";
    } catch (const McCatchMessage& message) {
        EXPECT_EQ(message.mError, kStackEmpty);
    }

    McMatrix* first = mManager.mMatrixPool.GetDataPtr();
    for (int i = 1; i < 4096; ++i)
        EXPECT_NE(mManager.mMatrixPool.GetDataPtr(), first);
    EXPECT_EQ(mManager.mMatrixPool.GetDataPtr(), first);
}

TEST_F(Scheduler, AProcessAddedAndLetGoOfBeforeTheFrameEndStillArrives)
{
    {
        McAutoRefPtr<McProcess> maker(new McScriptedProcess("kept", mLog));
        mManager.AddProcess(maker, P::kPriority1);
    }
    Settle();
    mManager.Process();
    EXPECT_EQ(mLog, std::vector<std::string>{"kept"});
}
