// Script timers on the game clock: driven frame by frame through the process manager and
// the controller process's trigger pass, reaching a native event handler and then the
// script's "OnEvent".
#include "Area/GfTimer.h"
#include "Area/GfGame.h"
#include "Area/GfTimerEvent.h"
#include "Object/Events/GfEventManager.h"
#include "foundation/MfProcessManager.h"
#include "input/GfControllerProcess.h"
#include "input/MfTriggerManager.h"
#include "platform/clock/MfTimeGetTime.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Drives GcTimer through whole frames and checks what comes out as lines of text. The fixture puts
// a controller process into its own process manager; a frame then advances the game clock, by a
// fixed step unless a test switches to real time, and runs the trigger pass over the registered
// timers. An expiry goes first to Recorder, the native handler, and then to the script function
// OnEvent, which passes its arguments to LogOnEvent. Both append to sLog, so the order of lines is
// the order of delivery. sLog is shared by the tests, so SetUp and the counting helpers empty it.
std::vector<std::string> sLog;

// The word is the address of a variant, because SetUp registers the arguments of TimerLog as
// kOSIByReference; without that the cast would read through a plain value. An empty argument
// prints as "-".
std::string Cell(MtOSIWord word)
{
    const auto* cell = reinterpret_cast<const McOSIVariant*>(std::uintptr_t(word));
    char text[32];
    if (cell->type == kOSINothing)
        return "-";
    if (cell->type == kOSIFloat)
        std::snprintf(text, sizeof text, "%g", double(cell->AsFloat()));
    else if (cell->type == kOSIInteger)
        std::snprintf(text, sizeof text, "%d", int(cell->AsInteger()));
    else
        std::snprintf(text, sizeof text, "?%d", int(cell->type));
    return text;
}

// Prints all ten arguments, empty ones too, so a value in the wrong place changes the line. An
// expiry at clock 1 gives "OnEvent 8", the identifier, "1" and seven dashes.
McOSIVariant LogOnEvent(McOSIVirtualMachine*, MtOSIWord a0, MtOSIWord a1, MtOSIWord a2, MtOSIWord a3,
                        MtOSIWord a4, MtOSIWord a5, MtOSIWord a6, MtOSIWord a7, MtOSIWord a8, MtOSIWord a9)
{
    std::string line = "OnEvent";
    for (MtOSIWord word : {a0, a1, a2, a3, a4, a5, a6, a7, a8, a9})
        line += " " + Cell(word);
    sLog.push_back(line);
    return {};
}

// "OnEvent" hands its ten arguments to LogOnEvent; the other functions call the script class
// GcTimer with the arguments they are given.
std::string ScriptText()
{
    std::string text = ".function OnEvent 10\n";
    for (int i = 0; i < 10; ++i)
        text += " GetVariableValue " + std::to_string(i) + "\n";
    text += " CallGameFunction \"TimerLog\" \"OnEvent\" 10\n Return\n";
    // Reset and Restart both reach the class method Reset, with one and with two arguments, so the
    // optional flag is tried both ways. The row for Stop becomes a function with one parameter
    // that pushes variable 0 and makes the call with a count of 1.
    const struct {
        const char* name;
        const char* method;
        int count;
    } calls[] = {{"Create", "Create", 3},
                 {"Start", "Start", 1},
                 {"Stop", "Stop", 1},
                 {"Reset", "Reset", 1},
                 {"Restart", "Reset", 2},
                 {"Deactivate", "Deactivate", 1},
                 {"SetTargetTime", "SetTargetTime", 2},
                 {"GetTargetTime", "GetTargetTime", 1},
                 {"DurationLast", "DurationLast", 1},
                 {"DurationAverage", "DurationAverage", 1},
                 {"DurationPeek", "DurationPeek", 1}};
    for (const auto& call : calls) {
        text += std::string(".function ") + call.name + " " + std::to_string(call.count) + "\n";
        for (int i = 0; i < call.count; ++i)
            text += " GetVariableValue " + std::to_string(i) + "\n";
        text += std::string(" CallGameFunction \"GcTimer\" \"") + call.method + "\" " +
                std::to_string(call.count) + "\n Return\n";
    }
    return text;
}

class Recorder : public GcEventHandler {
public:
    bool HandleEvent(GcEvent* event) override
    {
        // The cast is unchecked; it holds because SetUp registers this handler for
        // kTimerEventType.
        const auto* timer = static_cast<GcTimerEvent*>(event);
        char text[64];
        std::snprintf(text, sizeof text, "event %u %08x %g", unsigned(event->mEventType.mIdentifier),
                      unsigned(event->mEventObject.mIdentifier), timer->mFireTime);
        sLog.push_back(text);
        // Runs after the line is logged and still inside the dispatch, so a timer restarted here
        // is rearmed while its own expiry is being delivered.
        if (mThen)
            mThen();
        return true;
    }
    std::function<void()> mThen;
};

constexpr McIdentifier kId{MrFourCC("tim1")};

// Gives each test a new virtual machine and process manager, with the clock at 0.5 and a step of
// 0.25. Both numbers are exact in binary, so times can be compared with EXPECT_EQ and print as
// short texts such as "2.5".
class Timers : public ::testing::Test {
protected:
    void SetUp() override
    {
        GrLinkTimer();
        // The registration goes into the global script system, which outlives the fixture, so the
        // static initialiser makes it once per run and not once per test.
        static const bool registered = [] {
            MtUInt16 types[kOSIMaxArguments];
            for (auto& type : types)
                type = kOSIByReference;
            GetGlobalOSISystem().RegisterFunction("TimerLog", "OnEvent", LogOnEvent, 10, 10, types);
            return true;
        }();
        (void)registered;
        const MtOSIAssembly assembly = MrOSIAssemble(ScriptText());
        ASSERT_EQ(assembly.mError, "");
        GcGame::sVM = new McOSIVirtualMachine(new McOSIScript(assembly.mImage));
        GrInitEventManager(false);
        GcEventManager::RegisterHandler(&mHandler, kTimerEventType, kId);
        McProcessManager::UseRealDeltaTime(false);
        // The step is static and shared with other tests, so TearDown puts the old value back.
        mOldStep = McProcessManager::sFakeDeltaTime;
        McProcessManager::sFakeDeltaTime = 0.25;
        // The global points into this fixture and has to be cleared before mManager is destroyed.
        gProcessManager = &mManager;
        mManager.AddProcess(new GcControllerProcess, McProcessManager::kPriority0);
        // The process joins at the end of the first frame and, being stamped done, skips the
        // second; from the third on it runs every frame. The clock then reads 0.5.
        Frames(2);
        sLog.clear();
    }
    void TearDown() override
    {
        // A timer that a failed test left registered goes with the map, so the next test does not
        // find it in the tree.
        McTriggerManager::RemoveTriggerMap(kTimerProvider);
        mManager.EndProcessing(true);
        gProcessManager = nullptr;
        McProcessManager::sFakeDeltaTime = mOldStep;
        GrInitEventManager(true);
        GcEventManager::sHandleEvents = true;
        GcGame::sVM = nullptr;
    }

    void Frame() { mManager.Process(); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // The log of the next frame.
    std::vector<std::string> NextFrame()
    {
        sLog.clear();
        Frame();
        return sLog;
    }
    // Times the timer with the identifier fired in the next count frames.
    int Fires(int count)
    {
        sLog.clear();
        Frames(count);
        int fires = 0;
        // Searching backwards from position 0 is a prefix test. The handler's line for the same
        // expiry starts with "event" and does not match, so an expiry heard by both counts once.
        for (const std::string& line : sLog)
            fires += line.rfind("OnEvent", 0) == 0;
        return fires;
    }

    // Passes three arguments whatever the function declares; those not given are empty variants. A
    // script error fails the test with the machine's error text and yields an empty variant.
    static McOSIVariant Script(const char* function, McOSIVariant a0 = {}, McOSIVariant a1 = {},
                               McOSIVariant a2 = {})
    {
        McOSIVariant result;
        const McCatchMessage status =
            MrGuard([&] { result = GcGame::sVM->CallWithReturn(function, a0, a1, a2); });
        EXPECT_EQ(status.mError, _kNoException) << MrOSILastErrorText();
        return result;
    }

    McProcessManager mManager;
    Recorder mHandler;
    double mOldStep = 0.0;
};

// The identifier is printed as a signed decimal because the script receives it as an integer,
// unlike the handler's line, which shows it in hexadecimal.
std::string OnEvent(McIdentifier id, const char* time)
{
    return "OnEvent 8 " + std::to_string(MtLong(id.mIdentifier)) + " " + time + " - - - - - - -";
}

} // namespace

// The clock reads 0.75 after the first frame and 1 after the second, where the elapsed time equals
// the target of 0.5 and counts as reached. Firing sets the target to 0 but leaves the timer in the
// tree until Stop.
TEST_F(Timers, FiresOnceIntoTheEventManagerThenTheScript)
{
    McAutoRefPtr<GcTimer> timer(new GcTimer(kId, true, 0.5)); // started at 0.5
    EXPECT_TRUE(NextFrame().empty()) << "0.25 of 0.5 s";
    EXPECT_EQ(NextFrame(), (std::vector<std::string>{"event 2 74696d31 1", OnEvent(kId, "1")}));
    EXPECT_EQ(timer->GetTargetTime(), 0.0);
    EXPECT_TRUE(timer->mFired);
    EXPECT_EQ(Fires(4), 0) << "disarmed, still counting";
    EXPECT_TRUE(timer->mIsAdded);

    timer->Start(); // re-armed with the same target, counted from now (2.0)
    EXPECT_EQ(Fires(1), 0);
    EXPECT_EQ(NextFrame().back(), OnEvent(kId, "2.5"));

    // A handler that starts the timer again makes it repeat.
    mHandler.mThen = [&] { timer->Start(); };
    timer->Start();
    // Six frames of 0.25 make 1.5 s, which holds three runs of 0.5.
    EXPECT_EQ(Fires(6), 3);
    // The callback refers to the local timer, so it is cleared before the timer goes out of scope.
    mHandler.mThen = nullptr;

    timer->Stop();
    EXPECT_FALSE(timer->mIsAdded);
    EXPECT_EQ(Fires(4), 0) << "out of the tree";
}

TEST_F(Timers, TargetsAndStates)
{
    McAutoRefPtr<GcTimer> timer(new GcTimer(kId, true, 0.0));
    EXPECT_EQ(Fires(3), 0) << "target 0 never fires";
    timer->Start();
    EXPECT_EQ(Fires(2), 0) << "nothing to re-arm from";
    // The last Start was at 1.25 and the next frame reads 2.0, so 0.75 has passed. Setting a
    // target does not restart the count.
    timer->SetTargetTime(0.25f); // measured from the last Start, already passed
    EXPECT_EQ(Fires(1), 1);

    timer->SetTargetTime(-1.0f);
    timer->Start();
    EXPECT_EQ(Fires(1), 1) << "a negative target fires on the first pass";

    timer->Reset(false); // halted: the reading stays 0
    timer->SetTargetTime(0.5f);
    EXPECT_EQ(Fires(3), 0);
    timer->SetTargetTime(-1.0f);
    EXPECT_EQ(Fires(1), 1);

    timer->SetTargetTime(1.0f);
    timer->Start();
    Frames(2);
    // Four more frames would pass the target of 1.0 if the reading still moved. Lowering the
    // target to 0.5 then fires on the frozen value, since an equal reading counts as reached.
    timer->Deactivate(); // the reading freezes at 0.5 s elapsed
    EXPECT_EQ(Fires(4), 0);
    timer->SetTargetTime(0.5f);
    EXPECT_EQ(Fires(1), 1);

    // An expiry also leaves the target at 0, but there Start brings the old length back; a 0 set
    // by hand forgets it.
    timer->SetTargetTime(0.0f);
    timer->Start();
    EXPECT_EQ(Fires(4), 0) << "0 disarms and leaves nothing to re-arm from";
    timer->Stop();
}

// A pause or a lost focus is not counted by a timer, under real time or the fixed step: one
// started before it fires after what it had left once the game goes on.
TEST_F(Timers, AStandIsNotCountedAndATimerEndsAtItsOwnLength)
{
    struct MtStand {
        const char* name;
        bool pause, focus, real;
        DWORD awayMs;
    };
    const MtStand rows[] = {
        {"paused 5 s, fixed step", true, false, false, 5000},
        {"paused 60 s, fixed step", true, false, false, 60000},
        {"focus away 5 s, fixed step", false, true, false, 5000},
        {"both, fixed step", true, true, false, 5000},
        {"paused 5 s, real time", true, false, true, 5000},
        {"paused 60 s, real time", true, false, true, 60000},
        {"focus away 5 s, real time", false, true, true, 5000},
        {"both, real time", true, true, true, 60000},
    };
    DWORD now = 1000;
    MrSetTimeSource([&now] { return now; });
    // The fixed step matches the 20 ms that the time source moves per frame, so both modes measure
    // the same length and share one expected result.
    McProcessManager::sFakeDeltaTime = 0.02;
    const auto frames = [&](DWORD ms) {
        for (DWORD done = 0; done < ms; done += 20) {
            now += 20;
            Frame();
        }
    };
    for (const MtStand& row : rows) {
        SCOPED_TRACE(row.name);
        McProcessManager::UseRealDeltaTime(row.real);
        frames(200);
        McAutoRefPtr<GcTimer> timer(new GcTimer(kId, true, 1.0));
        sLog.clear();
        // 400 ms is 20 frames, so 0.6 s, or 30 frames, of the 1.0 target are left when the stand
        // begins. The shortest stand is 250 frames, enough to use that up if it were counted.
        frames(400);
        if (row.pause)
            GcGame::PauseGame(true);
        if (row.focus)
            GcGame::HoldForFocus(true);
        frames(row.awayMs);
        EXPECT_TRUE(sLog.empty()) << "fired in the stand";
        // The holds are released in reverse order. The pause ends by the same call that began it,
        // so the two calls must stay paired or the next row would start paused.
        if (row.focus)
            GcGame::HoldForFocus(false);
        if (row.pause)
            GcGame::PauseGame(true);
        int after = 0;
        // The limit ends the loop when the timer never fires; the check below then fails with 1000
        // instead of hanging.
        while (sLog.empty() && after < 1000) {
            now += 20;
            Frame();
            ++after;
        }
        // 0.02 is not exact in binary, so the sum may reach the target a frame early or late.
        EXPECT_NEAR(after, 30, 1) << "frames of 20 ms to the end after the stand";
        timer->Stop();
    }
    McProcessManager::UseRealDeltaTime(false);
    // The installed source refers to the local now and must be replaced before this function
    // returns.
    MrSetTimeSource({});
}

// The target of 10 s is longer than any interval here, so no expiry interferes and Start and Stop
// alone shape the figures.
TEST_F(Timers, IntervalStatistics)
{
    McAutoRefPtr<GcTimer> timer(new GcTimer(kId, false, 10.0));
    EXPECT_EQ(timer->DurationLast(), 0.0);
    EXPECT_EQ(timer->DurationPeek(), 0.0);
    EXPECT_EQ(timer->DurationAverage(), 0.0) << "no interval yet: 0, not 0/0";
    timer->Start();
    Frames(3);
    timer->Stop();
    timer->Stop(); // not registered: only ends the interval, which is over
    timer->Start();
    Frames(1);
    timer->Stop();
    // The intervals are 0.75 and 0.25, so the average is 1.0 / 2 = 0.5. The repeated Stop added no
    // third cycle.
    EXPECT_EQ(timer->DurationLast(), 0.25);
    EXPECT_EQ(timer->DurationPeek(), 0.75);
    EXPECT_EQ(timer->DurationAverage(), 0.5);
    EXPECT_EQ(timer->mCycles, 2);
    timer->Deactivate();
    timer->Start(); // the first Start after Deactivate clears the statistics
    EXPECT_EQ(timer->mCycles, 0);
    timer->Stop();
}

TEST_F(Timers, TimersSharingAnIdentifierAreStoppedApart)
{
    McAutoRefPtr<GcTimer> first(new GcTimer(kId, true, 0.25));
    McAutoRefPtr<GcTimer> second(new GcTimer(kId, true, 0.25));
    first->Start(); // registered once
    // The reference follows the live list, so the later checks see each Start and Stop without
    // another lookup.
    const auto& elements = McTriggerManager::GetTriggerTree(kTimerContext, kTimerProvider, false)->mElements;
    ASSERT_EQ(elements.size(), 2u);
    second->Stop();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].first(), static_cast<McTrigger*>(first))
        << "the stopped timer left, not the first of its name";
    EXPECT_EQ(Fires(1), 1);
    // first has fired but is still in the tree, so its Start rearms it without a second entry,
    // while second is entered again.
    second->Start();
    first->Start();
    EXPECT_EQ(elements.size(), 2u);
    EXPECT_EQ(Fires(1), 2) << "each processed once";
    first->Stop();
    second->Stop();
    EXPECT_TRUE(elements.empty());
}

// With dispatch off the log holds the script's line alone; with dispatch on and no virtual machine
// it holds the handler's line alone. Neither receiver depends on the other.
TEST_F(Timers, TheScriptHearsExpiriesWhileDispatchIsOff)
{
    McAutoRefPtr<GcTimer> timer(new GcTimer(kId, true, 0.25));
    GcEventManager::DoHandleEvents(false);
    EXPECT_EQ(NextFrame(), std::vector<std::string>{OnEvent(kId, "0.75")});
    timer->Stop();
    GcGame::sVM = nullptr; // no script at all: the expiry reaches the handlers only
    GcEventManager::DoHandleEvents(true);
    McAutoRefPtr<GcTimer> handled(new GcTimer(kId, true, 0.25));
    EXPECT_EQ(NextFrame(), std::vector<std::string>{"event 2 74696d31 1"});
    handled->Stop();
}

// Each call gets a duplicate, so the variant held here stays valid for the next call until it is
// disposed of at the end.
TEST_F(Timers, ScriptClass)
{
    const auto id = McOSIVariant::Integer(MtLong(kId.mIdentifier));
    // Only the lowest byte of the flag counts: 256 makes an inactive timer.
    McOSIVariant timer = Script("Create", id, McOSIVariant::Integer(256), McOSIVariant::Float(0.5f));
    ASSERT_EQ(timer.type, theOSIType<GcTimer>());
    EXPECT_EQ(Fires(4), 0);
    Script("Start", timer.Duplicate());
    EXPECT_EQ(Script("GetTargetTime", timer.Duplicate()).AsFloat(), 0.5f);
    EXPECT_EQ(Fires(2), 1);
    EXPECT_EQ(Script("GetTargetTime", timer.Duplicate()).AsFloat(), 0.0f);
    Script("SetTargetTime", timer.Duplicate(), McOSIVariant::Float(2.0f));
    Script("Stop", timer.Duplicate());
    // Started at 1.5 and stopped at 2.0, the single interval of 0.5 is the last, the longest and
    // the average alike.
    EXPECT_EQ(Script("DurationLast", timer.Duplicate()).AsFloat(), 0.5f);
    EXPECT_EQ(Script("DurationPeek", timer.Duplicate()).AsFloat(), 0.5f);
    EXPECT_EQ(Script("DurationAverage", timer.Duplicate()).AsFloat(), 0.5f);
    Script("Restart", timer.Duplicate(), McOSIVariant::Integer(256)); // restart false
    EXPECT_EQ(Script("DurationLast", timer.Duplicate()).AsFloat(), 0.0f);
    // Twelve frames are 3 s, more than the target of 2.0, so silence means the timer is out of the
    // pass and not merely early.
    EXPECT_EQ(Fires(12), 0) << "stopped, then halted: not in the tree";
    // A true flag puts the timer back and counts from 0: the eighth frame of 0.25 reaches 2.0.
    Script("Restart", timer.Duplicate(), McOSIVariant::Integer(1));
    EXPECT_EQ(Fires(8), 1);
    Script("Deactivate", timer.Duplicate());
    Script("Reset", timer.Duplicate());
    Script("Stop", timer.Duplicate());
    timer.Dispose();
}
