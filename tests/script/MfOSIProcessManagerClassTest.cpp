// The scheduler's script class called from an assembled script.
#include "MfOSITestMachine.h"

#include "foundation/MfProcessManager.h"
#include "script/osi/MfOSISystem.h"
#include "tests/support/MfReleaseLogLines.h"

#include <limits>
#include <string>

namespace {

// Reaches the smoothed real step, which only the scheduler itself sets.
struct McRealStep : McProcessManager {
    // The setter works without a scheduler object because the step is a static that every
    // scheduler shares, so the value set here is the one the script's GetRealDeltaTime reads back.
    static void Set(double step) { sRealDeltaTime = step; }
};

// Has the signature the script system calls natives with: the machine, then ten argument words. It
// leaves sCreaturePause alone, so a call that lands here instead of in the scheduler shows up as a
// pause that did not happen.
McOSIVariant NotTheScheduler(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                             MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    return McOSIVariant::Integer(-1);
}

// The number after a .function name is its parameter count, and GetVariableValue 0 pushes the
// first of those parameters. The last number of CallGameFunction is how many arguments the call
// passes, which is what TooMany and TooFew get wrong on purpose: two for PauseCreatures and none
// for UseRealDeltaTime, each of which takes one.
constexpr const char* kScript = R"(
.function UseReal 1
    GetVariableValue 0
    CallGameFunction "McProcessManager" "UseRealDeltaTime" 1
    Return
.function SetFake 1
    GetVariableValue 0
    CallGameFunction "McProcessManager" "SetFakeDeltaTime" 1
    Return
.function Pause 1
    GetVariableValue 0
    CallGameFunction "McProcessManager" "PauseCreatures" 1
    Return
.function RealStep 0
    CallGameFunction "McProcessManager" "GetRealDeltaTime" 0
    Return
.function TooMany 0
    PushConstanti8 1
    PushConstanti8 1
    CallGameFunction "McProcessManager" "PauseCreatures" 2
    Return
.function TooFew 0
    CallGameFunction "McProcessManager" "UseRealDeltaTime" 0
    Return
)";

} // namespace

TEST(OSIProcessManagerClass, ScriptsSetTheClockAndTheCreaturePause)
{
    auto vm = MakeMachine(kScript);
    // The clock settings are statics that outlive this test, so the values found here are kept and
    // put back at the end.
    const bool wasReal = McProcessManager::IsUsingRealDeltaTime();
    const double fake = McProcessManager::sFakeDeltaTime;

    struct Case {
        MtLong argument;
        bool expected;
    };
    // The flag comes from the low byte of the integer: 257 is 0x101 and gives true, while 256 is
    // 0x100 and gives false although it is not zero. Each case flips the one before it, so a call
    // that did nothing would fail. The order also matters below: the last case leaves real time
    // off, which the frame check needs.
    for (Case c : {Case{1, true}, Case{0, false}, Case{257, true}, Case{256, false}}) {
        vm->Call("UseReal", McOSIVariant::Integer(c.argument));
        EXPECT_EQ(McProcessManager::IsUsingRealDeltaTime(), c.expected) << c.argument;
        vm->Call("Pause", McOSIVariant::Integer(c.argument));
        EXPECT_EQ(McProcessManager::sCreaturePause, c.expected) << c.argument;
    }

    // Script floats are single precision, so the expected value is 0.02f widened to double, which
    // is not equal to the double 0.02.
    vm->Call("SetFake", McOSIVariant::Float(0.02f));
    EXPECT_EQ(McProcessManager::sFakeDeltaTime, double(0.02f));
    {
        // A fresh scheduler runs one frame, and its clock has to move by the fixed step that the
        // script has just set.
        McProcessManager scheduler;
        const double before = scheduler.mTime;
        scheduler.Process();
        EXPECT_DOUBLE_EQ(scheduler.mTime - before, double(0.02f)) << "a frame with real time off";
    }

    // Differs from the fixed step of 0.02, so a function that returned whichever step is in use
    // would give the wrong number here.
    McRealStep::Set(0.025);
    McOSIVariant step = vm->CallWithReturn("RealStep");
    EXPECT_EQ(step.type, kOSIFloat);
    EXPECT_EQ(step.AsFloat(), 0.025f) << "read even while real time is off";

    EXPECT_EQ(
        RaisedBy([&] { vm->Call("TooMany"); }),
        "Script is calling McProcessManager.PauseCreatures: Too many parameters passed to game function");
    EXPECT_EQ(
        RaisedBy([&] { vm->Call("TooFew"); }),
        "Script is calling McProcessManager.UseRealDeltaTime: Too few parameters passed to game function");

    McProcessManager::UseRealDeltaTime(wasReal);
    McProcessManager::sFakeDeltaTime = fake;
    McProcessManager::sCreaturePause = false;
}

// A modder's fixed step: one the clock cannot run by is refused and the step before it kept, one
// past the longest step is held to it, as the real step is; either is named in the release log
// with the script that asked and the value. Each row starts from the step 0.02.
TEST(OSIProcessManagerClass, AFixedStepOutsideWhatTheClockRunsByIsRefusedOrHeldWithALine)
{
    // Built by hand instead of with MakeMachine so that the script carries a file name, which the
    // expected log lines begin with.
    const McAutoRefPtr<McOSIVirtualMachine> vm(
        new McOSIVirtualMachine(new McOSIScript(Assemble(kScript), "mods/steps.osi")));
    const double fake = McProcessManager::sFakeDeltaTime;
    const double before = double(0.02f);
    const std::string calling =
        "\"mods/steps.osi\": Script is calling McProcessManager.SetFakeDeltaTime with ";
    // Infinity is past the longest step too, yet it is refused like a NaN and not held, so the
    // test for a finite number has to come before the limit. Zero is accepted and stops the clock.
    // 0.066f is the limit itself: it ends at kMaxDeltaTime without a line, where 0.1f ends at the
    // same value with one.
    const struct {
        float argument;
        double used;
        const char* line; // "": none
    } rows[] = {
        {1.0f, McProcessManager::kMaxDeltaTime, "1: past the longest step; the step is 0.066"},
        {0.1f, McProcessManager::kMaxDeltaTime, "0.1: past the longest step; the step is 0.066"},
        {0.066f, McProcessManager::kMaxDeltaTime, ""},
        {0.02f, double(0.02f), ""},
        {0.0f, 0.0, ""},
        {-1.0f, before, "-1: a step is a finite number of 0 or more; the step stays 0.02"},
        {std::numeric_limits<float>::quiet_NaN(), before,
         "nan: a step is a finite number of 0 or more; the step stays 0.02"},
        {std::numeric_limits<float>::infinity(), before,
         "inf: a step is a finite number of 0 or more; the step stays 0.02"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.argument);
        // Without this reset a refused row would keep the step of the row above it, not 0.02.
        McProcessManager::sFakeDeltaTime = before;
        // Earlier rows may have left lines in the log, so the checks compare counts before and
        // after. Two counts are taken: one for any line about this call, which catches an
        // unexpected extra line, and one for the exact text.
        const std::size_t linesBefore = MrReleaseLogLines(calling);
        const std::size_t thisLineBefore = *row.line ? MrReleaseLogLines(calling + row.line) : 0;
        vm->Call("SetFake", McOSIVariant::Float(row.argument));
        EXPECT_EQ(McProcessManager::sFakeDeltaTime, row.used);
        EXPECT_EQ(MrReleaseLogLines(calling), linesBefore + (*row.line ? 1 : 0));
        if (*row.line) {
            EXPECT_EQ(MrReleaseLogLines(calling + row.line), thisLineBefore + 1);
        }
        McProcessManager scheduler;
        const double start = scheduler.mTime;
        // The step must also reach the clock, not just the static. For the row 0.1f the frame
        // moves mTime by kMaxDeltaTime, and for -1.0f by the 0.02 that was kept.
        scheduler.Process();
        EXPECT_EQ(scheduler.mTime - start, row.used) << "the next frame's step";
    }

    // Without a file to name (an image made in memory, a call from the game itself) the line
    // names none; asked for again, the same step is not named again.
    const std::string bare = "Script is calling McProcessManager.SetFakeDeltaTime with -1: ";
    const std::size_t bareBefore = MrReleaseLogLines(bare), namedBefore = MrReleaseLogLines("\": " + bare);
    MakeMachine(kScript)->Call("SetFake", McOSIVariant::Float(-1.0f));
    // FindFunction takes the function's token first and the class's second, the reverse of the
    // name order in RegisterFunction.
    const McOSISystem::RegisteredFunction* function = GetGlobalOSISystem().FindFunction(
        McOSISystem::GetToken("SetFakeDeltaTime"), McOSISystem::GetToken("McProcessManager"));
    ASSERT_NE(function, nullptr);
    // Calls the native with no machine, as the game itself would: the raw word of the float goes
    // in the first argument slot and the other nine are zero.
    function->mFunction(nullptr, McOSIVariant::Float(-1.0f).value, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(MrReleaseLogLines(bare), bareBefore + 1);
    EXPECT_EQ(MrReleaseLogLines("\": " + bare), namedBefore);
    EXPECT_EQ(McProcessManager::sFakeDeltaTime, before);
    McProcessManager::sFakeDeltaTime = fake;
}

TEST(OSIProcessManagerClass, TheBuiltInClassIsRegisteredFirstAndKeepsItsNames)
{
    const MtUInt16 types[kOSIMaxArguments] = {kOSIInteger, 0x0F, 0x0F, 0x0F, 0x0F,
                                              0x0F,        0x0F, 0x0F, 0x0F, 0x0F};
    // Names are matched without regard to case, so this asks for the same class and function that
    // the scheduler already holds. Were the later registration to win, Pause would reach
    // NotTheScheduler and the flag checked below would stay false.
    GetGlobalOSISystem().RegisterFunction("mcprocessmanager", "PAUSECREATURES", NotTheScheduler, 1, 1, types);
    // The machine is made after the second registration, so its call site cannot have been bound
    // to the scheduler beforehand.
    auto vm = MakeMachine(kScript);
    vm->Call("Pause", McOSIVariant::Integer(1));
    EXPECT_TRUE(McProcessManager::sCreaturePause);
    McProcessManager::sCreaturePause = false;
}
