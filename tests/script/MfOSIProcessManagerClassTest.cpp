// The scheduler's script class called from an assembled script.
#include "MfOSITestMachine.h"

#include "foundation/MfProcessManager.h"
#include "script/osi/MfOSISystem.h"

namespace {

// Reaches the smoothed real step, which only the scheduler itself sets.
struct McRealStep : McProcessManager {
    static void Set(double step) { sRealDeltaTime = step; }
};

McOSIVariant NotTheScheduler(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                             MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    return McOSIVariant::Integer(-1);
}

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
    const bool wasReal = McProcessManager::IsUsingRealDeltaTime();
    const double fake = McProcessManager::sFakeDeltaTime;

    struct Case {
        MtLong argument;
        bool expected;
    };
    for (Case c : {Case{1, true}, Case{0, false}, Case{257, true}, Case{256, false}}) {
        vm->Call("UseReal", McOSIVariant::Integer(c.argument));
        EXPECT_EQ(McProcessManager::IsUsingRealDeltaTime(), c.expected) << c.argument;
        vm->Call("Pause", McOSIVariant::Integer(c.argument));
        EXPECT_EQ(McProcessManager::sCreaturePause, c.expected) << c.argument;
    }

    vm->Call("SetFake", McOSIVariant::Float(0.02f));
    EXPECT_EQ(McProcessManager::sFakeDeltaTime, double(0.02f));
    {
        McProcessManager scheduler;
        const double before = scheduler.mTime;
        scheduler.Process();
        EXPECT_DOUBLE_EQ(scheduler.mTime - before, double(0.02f)) << "a frame with real time off";
    }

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

TEST(OSIProcessManagerClass, TheBuiltInClassIsRegisteredFirstAndKeepsItsNames)
{
    const MtUInt16 types[kOSIMaxArguments] = {kOSIInteger, 0x0F, 0x0F, 0x0F, 0x0F,
                                              0x0F,        0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("mcprocessmanager", "PAUSECREATURES", NotTheScheduler, 1, 1, types);
    auto vm = MakeMachine(kScript);
    vm->Call("Pause", McOSIVariant::Integer(1));
    EXPECT_TRUE(McProcessManager::sCreaturePause);
    McProcessManager::sCreaturePause = false;
}
