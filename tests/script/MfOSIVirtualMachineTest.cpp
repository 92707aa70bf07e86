// Calls from native code, calls between script functions, methods, and ownership.
#include "MfOSITestMachine.h"

#include "platform/clock/MfRunPauses.h"
#include "platform/clock/MfTimeAside.h"
#include "platform/window/MfStopSignals.h"
#include "script/osi/MfOSIArray.h"
#include "script/osi/MfOSICallBudget.h"
#include "script/osi/MfOSIObject.h"
#include "script/osi/extensions/MfOSILibrary.h"
#include "tests/support/MfStopAndContinue.h"
#include "tests/support/MfStopSignalsInAChild.h"
#include "tests/support/OSISharedPrograms.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const std::string kProgram = R"(
.class Counter
    .property count
    .property label
    .method bump Counter_bump
.end

; Returns its third argument; two extra arguments of the caller are disposed.
.function Third 3
    GetVariableValue 2
    Return

.function Stop 0
    Halt

)" + std::string(kOSIFibFunction) +
                             R"(

; Sum of 1..n with a local and a loop.
.function Sum 1
    CreateStackVariables 1
    PushConstant0
    SetVariableValue 1
loop:
    GetVariableValue 0
    CompareAndBranchIfFalse done
    GetVariableValue 1
    GetVariableValue 0
    Add
    SetVariableValue 1
    DecrementVariable 0
    BranchAlways loop
done:
    GetVariableValue 1
    Return

; A Counter bumped twice through its method: count = 2.
.function UseCounter 0
    CreateStackVariables 1
    CreateObject Counter
    SetVariableValue 0
    PushConstant0
    GetVariableValue 0
    SetMemberValue count
    GetVariableValue 0
    PushConstanti8 10
    GetVariableValue 0
    GetMemberFunction bump
    JumpAbsolute 2
    Pop
    GetVariableValue 0
    PushConstanti8 10
    GetVariableValue 0
    PushConstantString "bump"
    GetMemberFunctionFromString
    JumpAbsolute 2
    Pop
    GetVariableValue 0
    GetMemberValue count
    Return

Counter_bump:
    MemberFunctionArgumentCheck 2
    GetThisMemberValue count
    PushConstanti8 1
    Add
    SetThisMemberValue count
    GetVariableValue 1
    Return

.function Recurse 0
    PushConstanti32 @Recurse
    JumpRelative 0

.function Fail 1
    CreateStackVariables 3
    PushConstanti8 1
    PushConstantString "x"
    Add
    Return

; Copies an object onto the stack until it is full.
.function Flood 1
again:
    GetVariableValue 0
    BranchAlways again

.function Many 11
    PushNothing
    Return
)";

} // namespace

TEST(OSIVirtualMachine, CallsReturnResultsAndLeaveTheStackEmpty)
{
    auto vm = MakeMachine(kProgram);
    auto empty = [&] { return vm->GetStack().mTopOfStack == vm->GetStack().mStack; };
    McOSIVariant s = MrOSINewString("kept", 4);
    McOSIVariant r = vm->CallWithReturn("THIRD", McOSIVariant::Integer(1), McOSIVariant::Integer(2), s,
                                        MrOSINewString("extra", 5), MrOSINewString("extra", 5));
    EXPECT_EQ(r.type, kOSIString);
    EXPECT_STREQ(MrOSIStringText(r).c_str(), "kept");
    r.Dispose();
    EXPECT_TRUE(empty());

    EXPECT_EQ(vm->CallWithReturn("Stop").type, kOSINothing);
    EXPECT_EQ(vm->CallWithReturn("Fib", McOSIVariant::Integer(15)).AsInteger(), 610);
    EXPECT_EQ(vm->CallWithReturn("Sum", McOSIVariant::Integer(100)).AsInteger(), 5050);
    EXPECT_EQ(vm->CallWithReturn("UseCounter").AsInteger(), 2);
    EXPECT_TRUE(empty());
    EXPECT_EQ(vm->GetStack().mContextDepth, 0);
}

TEST(OSIVirtualMachine, MissingFunctionReturnsNothingAndDisposesTheArguments)
{
    auto vm = MakeMachine(kProgram);
    McCountedThing::sFreed = 0;
    McOSIVariant r = vm->CallWithReturn("Thirds", MrOSINativeObject(0x20, new McCountedThing));
    EXPECT_EQ(r.type, kOSINothing);
    EXPECT_EQ(McCountedThing::sFreed, 1);
    EXPECT_EQ(vm->GetStack().mTopOfStack, vm->GetStack().mStack);
}

TEST(OSIVirtualMachine, ScriptErrorsUnwindTheCall)
{
    auto vm = MakeMachine(kProgram);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(RaisedBy([&] { vm->Call("Fail", MrOSINewString("arg", 3)); }),
                  "Invalid operand to string operator '+' (lhs) (type:10)");
    EXPECT_EQ(vm->GetStack().mTopOfStack, vm->GetStack().mStack);
    EXPECT_EQ(vm->GetStack().mContextDepth, 0);
    EXPECT_EQ(vm->mRefCount, 1);

    EXPECT_EQ(RaisedBy([&] { vm->Call("Recurse"); }), "Stack overflow");
    McCountedThing::sFreed = 0;
    McOSIVariant thing = MrOSINativeObject(0x20, new McCountedThing);
    EXPECT_EQ(RaisedBy([&] { vm->Call("Flood", thing); }), "Stack overflow");
    EXPECT_EQ(McCountedThing::sFreed, 1);
    EXPECT_EQ(vm->GetStack().mTopOfStack, vm->GetStack().mStack);
    EXPECT_EQ(RaisedBy([&] { vm->Call("Many"); }),
              "Too many args required (max 10) to call requested entry point.");
    EXPECT_EQ(vm->CallWithReturn("Fib", McOSIVariant::Integer(10)).AsInteger(), 55);
}

TEST(OSIVirtualMachine, ControlTransfersAreChecked)
{
    EXPECT_EQ(Evaluate("PushConstantf32 1.0\n JumpRelative 0").mError,
              "Internal error: Jump to non-integral address");
    EXPECT_EQ(Evaluate("PushConstanti32 3\n JumpRelative 0").mError, "Jump outside the script code");
    EXPECT_EQ(Evaluate("PushConstanti32 100000\n JumpAbsolute 0").mError, "Jump outside the script code");
    EXPECT_EQ(Evaluate("BranchAlways -200").mError, "Jump outside the script code");
    EXPECT_EQ(Evaluate("PushConstantf32 0.0\n CompareAndBranchIfFalse next\nnext:").mError,
              "Results of comparison expression is not integral");
    // Nothing and 0 branch; other integers go on.
    EXPECT_EQ(
        Evaluate("PushNothing\n CompareAndBranchIfFalse a\n PushConstanti8 1\n Return\na:\n PushConstanti8 2")
            .mWord,
        2u);
    EXPECT_EQ(
        Evaluate(
            "PushConstanti8 5\n CompareAndBranchIfFalse a\n PushConstanti8 1\n Return\na:\n PushConstanti8 2")
            .mWord,
        1u);
    EXPECT_EQ(Evaluate("BranchAlways 0\n PushConstanti8 3").mWord, 3u);
    // Code that runs off the end of the image stops with an error instead of reading on.
    auto vm = MakeMachine(".function F 0\n PushConstanti8 1");
    EXPECT_EQ(RaisedBy([&] { vm->Call("F"); }), "Call of undefined instruction");
}

TEST(OSIVirtualMachine, MembersOfScriptObjects)
{
    const char* classes =
        ".class Box\n .property size\n .property size\n .method open BoxOpen\n.end\nBoxOpen:\n Return\n";
    EXPECT_EQ(Evaluate("CreateObject Box\n GetMemberValue size", classes).mType, kOSINothing);
    EXPECT_EQ(Evaluate("PushConstanti8 4\n CreateObject Box\n Dup\n Pull 3\n Swap\n SetMemberValue size\n "
                       "GetMemberValue size\n Swap\n Pop",
                       classes)
                  .mWord,
              4u);
    EXPECT_EQ(Evaluate("CreateObject Box\n GetMemberValue missing", classes).mError,
              "Reference to non-existant member property \"missing\"");
    EXPECT_EQ(
        Evaluate("CreateObject Box\n PushConstantString \"SIZE\"\n GetMemberValueFromString", classes).mType,
        kOSINothing);
    EXPECT_EQ(
        Evaluate("CreateObject Box\n PushConstantString \"nope\"\n GetMemberValueFromString", classes).mError,
        "Reference to non-existant member property \"nope\"");
    EXPECT_EQ(Evaluate("CreateObject Box\n PushConstanti8 1\n GetMemberValueFromString", classes).mError,
              "Invalid type for member access (must be a string)");
    EXPECT_EQ(Evaluate("PushConstanti8 1\n PushConstanti8 1\n GetMemberFunctionFromString", classes).mError,
              "Member method of non member variable");
    EXPECT_EQ(Evaluate("CreateObject Box\n GetMemberFunction size", classes).mError,
              "Call to undefined member method");
    EXPECT_EQ(Evaluate("PushConstanti8 1\n GetMemberValue size", classes).mError,
              "Member property of non member variable");
    EXPECT_EQ(Evaluate("PushConstanti8 1\n SetThisMemberValue size", classes).mError,
              "Member property of non member variable");
    EXPECT_EQ(Evaluate("GetThisMemberFunction open", classes).mError,
              "Reference to a variable outside the frame");
    EXPECT_EQ(Evaluate("PushNothing\n GetThisMemberFunction open", classes).mError,
              "Member method of non member variable");
    EXPECT_EQ(
        Evaluate(
            "PushConstanti8 9\n CreateObject Box\n PushConstantString \"size\"\n SetMemberValueFromString\n "
            "PushNothing",
            classes)
            .mError,
        "");
    EXPECT_EQ(Evaluate("CreateObject #7").mError, "Reference to undefined class 7");
    EXPECT_EQ(Evaluate("PushNothing\n PushNothing\n MemberFunctionArgumentCheck 1").mError,
              "Too many arguments to method");
}

TEST(OSIVirtualMachine, ReferencesOfObjectsAndArraysBalance)
{
    // Frame cell 0 holds an object whose property holds an array that holds the object's
    // second reference... made and dropped; with every count balanced nothing stays alive.
    auto vm = MakeMachine(R"(
.class Node
    .property next
.end
.function Make 1
    CreateObject Node
    CreateArray
    Dup
    GetVariableValue 0
    AppendToArray
    Pull 2
    SetMemberValue next
    Return
)");
    McCountedThing::sFreed = 0;
    auto* thing = new McCountedThing;
    McOSIVariant argument = MrOSINativeObject(0x20, thing);
    McOSIVariant node = vm->CallWithReturn("Make", argument);
    ASSERT_EQ(node.type, kOSIObject);
    auto* object = node.AsPointer<McOSIObject>();
    EXPECT_EQ(object->mRefCount, 1);
    McOSIVariant* next = object->GetProperty(0);
    ASSERT_EQ(next->type, kOSIArray);
    EXPECT_EQ(next->AsPointer<McOSIArray>()->mRefCount, 1);
    EXPECT_EQ(thing->mRefCount, 1);
    McOSIVariant copy = node.Duplicate();
    node.Dispose();
    EXPECT_EQ(McCountedThing::sFreed, 0);
    copy.Dispose();
    EXPECT_EQ(McCountedThing::sFreed, 1);
}

TEST(OSIVirtualMachine, ConvertVariant)
{
    auto vm = MakeMachine(".string \"41\"\n.function F 0\n Halt");
    McOSIVariant constant{kOSIConstantString, 0};
    McOSIVariant n = vm->ConvertVariant(constant, kOSIInteger);
    EXPECT_EQ(n.AsInteger(), 41);
    EXPECT_EQ(constant.type, kOSIString); // the source now holds the dynamic string
    constant.Dispose();
    McOSIVariant integer = McOSIVariant::Integer(3);
    EXPECT_EQ(RaisedBy([&] { vm->ConvertVariant(integer, kOSIStringTable); }),
              "Requested variant conversion unimplimented.  Recompile to debug for types");
    McOSIVariant long255{kOSIConstantString, 0};
    auto longImage = MakeMachine(".string \"" + std::string(255, 'x') + "\"\n.function F 0\n Halt");
    EXPECT_EQ(RaisedBy([&] { longImage->ConvertStringIDToDynamicString(long255); }), "OOfR");
}

namespace {

// A native function that calls back into the machine that called it.
McOSIVariant CallBack(McOSIVirtualMachine* vm, MtOSIWord a, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                      MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    return vm->CallWithReturn("Sum", McOSIVariant::Integer(MtLong(a)));
}

// A script's loop of about a thousand transfers of control, run from native code.
McOSIVariant RunLoop(McOSIVirtualMachine* vm, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                     MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    return vm->CallWithReturn("Loop", McOSIVariant::Integer(1000));
}

// Drops the last outside reference to the machine while it runs.
McAutoRefPtr<McOSIVirtualMachine>* sHolder;
McOSIVariant DropMachine(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                         MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    *sHolder = nullptr;
    return McOSIVariant::Integer(1);
}

} // namespace

TEST(OSIVirtualMachine, NativeMethodsCallBackIntoTheMachine)
{
    const MtUInt16 types[10] = {0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("TestVM", "CallBack", CallBack, 1, 1, types);
    GetGlobalOSISystem().RegisterFunction("TestVM", "Drop", DropMachine, 0, 0, types);
    auto vm = MakeMachine(R"(
.function Sum 1
    GetVariableValue 0
    GetVariableValue 0
    Multiply
    Return
.function Outer 1
    CreateStackVariables 1
    PushConstanti8 7
    SetVariableValue 1
    GetVariableValue 0
    CallGameFunction "TestVM" "CallBack" 1
    GetVariableValue 1
    Add
    GetVariableValue 0
    Add
    Return
.function Dropper 0
    CallGameFunction "TestVM" "Drop" 0
    PushConstanti8 5
    Add
    Return
)");
    EXPECT_EQ(vm->CallWithReturn("Outer", McOSIVariant::Integer(3)).AsInteger(), 9 + 7 + 3);
    EXPECT_EQ(vm->GetStack().mTopOfStack, vm->GetStack().mStack);

    sHolder = &vm;
    McOSIVirtualMachine* raw = vm;
    EXPECT_EQ(raw->CallWithReturn("Dropper").AsInteger(), 6);
    EXPECT_EQ(static_cast<McOSIVirtualMachine*>(vm), nullptr);
}

TEST(OSIVirtualMachine, AnObjectKeepsItsImageAlive)
{
    // The first machine leaves an object in a global and goes; the second reads it.
    auto first = MakeMachine(R"(
.global Keeper
.class Box
    .property size
.end
.function Store 0
    CreateObject Box
    Dup
    PushConstanti8 12
    Swap
    SetMemberValue size
    SetVariableValue $Keeper
    PushNothing
    Return
)");
    first->Call("Store");
    first = nullptr;
    auto second = MakeMachine(".global keeper\n.member size\n.function Read 0\n GetVariableValue $keeper\n "
                              "GetMemberValue size\n Return");
    EXPECT_EQ(second->CallWithReturn("Read").AsInteger(), 12);
}

namespace {

// A budget of a million transfers for the test's calls: a loop stopped at the game's own budget
// would cost a sanitizer build minutes.
struct McLowerCallBudget {
    McLowerCallBudget() { McOSICallBudget::sLimit = 1'000'000; }
    ~McLowerCallBudget() { McOSICallBudget::sLimit = McOSICallBudget::kTransfers; }
    McLowerCallBudget(const McLowerCallBudget&) = delete;
    McLowerCallBudget& operator=(const McLowerCallBudget&) = delete;
};

const std::string kSpinSpent = "Function Spin did not return: it made 1000000 branches and calls without "
                               "ending (a call to the game counting as 1000)";

// Dispatches every instruction through the handler table.
class McTableMachine : public McOSIVirtualMachine {
public:
    using McOSIVirtualMachine::McOSIVirtualMachine;

protected:
    bool BCLNop() override { return McOSIVirtualMachine::BCLNop(); }
};

// Two calls of the next level and a return on each of depth levels, without a branch: a call
// tree too big to finish.
std::string CallTree(int depth)
{
    std::string text;
    for (int level = 0; level < depth; ++level) {
        const std::string next = "L" + std::to_string(level + 1);
        text += ".function L" + std::to_string(level) + " 0\n";
        for (int call = 0; call < 2; ++call)
            text += " PushConstanti32 @" + next + "\n JumpRelative 0\n Pop\n";
        text += " PushConstant0\n Return\n";
    }
    return text + ".function L" + std::to_string(depth) + " 0\n PushConstant0\n Return\n";
}

} // namespace

// A call from native code that would run for ever is stopped with the script error once its
// budget of transfers of control is spent, whichever way the script transfers control, on the
// fused code and through the handlers; the machine is left ready for the next call, which gets a
// whole budget again.
TEST(OSIVirtualMachine, ACallThatNeverReturnsIsStopped)
{
    const McLowerCallBudget budget;
    struct MtLoop {
        const char* mWhat;
        std::string mCode;
        bool mAlsoThroughHandlers;
    };
    const std::string counter = "CreateStackVariables 1\n PushConstant0\n SetVariableValue 0\n";
    const MtLoop loops[] = {
        {"a branch to itself", "spin:\n BranchAlways spin", true},
        {"a test of zero", "spin:\n PushConstant0\n CompareAndBranchIfFalse spin", false},
        {"a test of a variable", counter + "spin:\n GetVariableValue 0\n CompareAndBranchIfFalse spin",
         false},
        {"a step back", counter + "spin:\n IncrementVariable 0\n BranchAlways spin", false},
        {"a step back to a test that holds",
         counter +
             "head:\n GetVariableValue 0\n GetVariableValue 0\n EqualTo\n CompareAndBranchIfFalse out\n "
             "IncrementVariable 0\n BranchAlways head\nout:",
         false},
        {"calls in a loop", "spin:\n PushConstanti32 @Zero\n JumpRelative 0\n Pop\n BranchAlways spin",
         false},
        {"a call tree without a branch", "PushConstanti32 @L0\n JumpRelative 0", true},
    };
    const std::string declarations =
        kOSILoopFunction + CallTree(28) + ".function Zero 0\n PushConstant0\n Return\n";
    for (const MtLoop& loop : loops) {
        SCOPED_TRACE(loop.mWhat);
        const std::string text =
            declarations + ".function Spin 0\n" + loop.mCode + "\n PushNothing\n Return\n";
        std::vector<McAutoRefPtr<McOSIVirtualMachine>> machines{MakeMachine(text)};
        if (loop.mAlsoThroughHandlers)
            machines.emplace_back(new McTableMachine(new McOSIScript(Assemble(text))));
        for (McOSIVirtualMachine* vm : machines) {
            EXPECT_EQ(RaisedBy([&] { vm->Call("Spin"); }), kSpinSpent);
            EXPECT_EQ(vm->GetStack().mTopOfStack, vm->GetStack().mStack);
            EXPECT_EQ(vm->GetStack().mContextDepth, 0);
            EXPECT_EQ(vm->CallWithReturn("Loop", McOSIVariant::Integer(1000)).AsInteger(), 500500);
        }
    }
}

// Calls nested in a call from native code draw on its budget: a loop that calls back into the
// scripts on every round is stopped, and named, as the outermost call.
TEST(OSIVirtualMachine, NestedCallsShareTheOutermostCallsBudget)
{
    const McLowerCallBudget budget;
    const MtUInt16 types[10] = {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("TestVM", "RunLoop", RunLoop, 0, 0, types);
    auto vm = MakeMachine(kOSILoopFunction + std::string(R"(
.function Outer 0
again:
    CallGameFunction "TestVM" "RunLoop" 0
    Pop
    BranchAlways again
)"));
    const std::string raised = RaisedBy([&] { vm->Call("Outer"); });
    EXPECT_NE(raised.find("Function Outer did not return: it made 1000000 branches"), std::string::npos)
        << raised;
    EXPECT_EQ(vm->GetStack().mTopOfStack, vm->GetStack().mStack);
    EXPECT_EQ(vm->CallWithReturn("Loop", McOSIVariant::Integer(1000)).AsInteger(), 500500);
}

namespace {

McOSIVariant RunLoopOf(McOSIVirtualMachine* vm, MtOSIWord turns, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                       MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    return vm->CallWithReturn("Loop", McOSIVariant::Integer(int(turns)));
}

} // namespace

// A budget spent in a call back into the scripts is told as it was raised, naming the call into
// the game it was spent in, and not wrapped once more by the call site of that call, which runs
// straight to the function after its first run.
TEST(OSIVirtualMachine, ABudgetSpentInACallBackIsToldWithTheGameFunctionItRanIn)
{
    const McLowerCallBudget budget;
    const MtUInt16 types[10] = {kOSIInteger, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("TestVM", "RunLoopOf", RunLoopOf, 1, 1, types);
    auto vm = MakeMachine(kOSILoopFunction + std::string(R"(
.function Outer 0
    CreateStackVariables 1
    PushConstanti8 1
    SetVariableValue 0
again:
    GetVariableValue 0
    CallGameFunction "TestVM" "RunLoopOf" 1
    Pop
    PushConstanti32 100000000
    SetVariableValue 0
    BranchAlways again
)"));
    EXPECT_EQ(RaisedBy([&] { vm->Call("Outer"); }),
              "Function Outer did not return: it made 1000000 branches and calls without ending (a call to "
              "the game counting as 1000), in its call to TestVM.RunLoopOf");
    EXPECT_EQ(vm->GetStack().mTopOfStack, vm->GetStack().mStack);
}

namespace {

int sGameCalls = 0;

McOSIVariant CountCall(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                       MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    ++sGameCalls;
    return McOSIVariant::Integer(0);
}

// The time the test's calls have: a tenth of a second where a loop is to be stopped by it.
struct McTimeBudget {
    explicit McTimeBudget(std::chrono::milliseconds time = std::chrono::milliseconds(100))
    {
        McOSICallBudget::sTimeLimit = time;
    }
    ~McTimeBudget() { McOSICallBudget::sTimeLimit = McOSICallBudget::kTime; }
    McTimeBudget(const McTimeBudget&) = delete;
    McTimeBudget& operator=(const McTimeBudget&) = delete;
};

} // namespace

// A call into the game is charged a thousand transfers, whichever instruction makes it: a loop
// that polls the game is stopped as soon as one that branches alone, and every call it was let
// make was made, to the last one whose charge spends the budget to its end. A call from one
// script function to another and its return are charged a transfer each, whether it calls a
// function or an object's method, on the fused code and through the handlers.
TEST(OSIVirtualMachine, ALoopPollingTheGameIsStoppedAfterTheCallsTheBudgetPaysFor)
{
    const McLowerCallBudget budget;
    const MtUInt16 types[10] = {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("TestVM", "Count", CountCall, 0, 0, types);
    struct MtBudget {
        MtInt64 limit;
        const char* scriptCall;
        int calls;
    };
    const char* const noScriptCall = "";
    const char* const functionCall = " PushConstanti32 @Zero\n JumpRelative 0\n Pop\n";
    const char* const methodCall = " GetVariableValue 0\n GetMemberFunction zero\n JumpAbsolute 0\n Pop\n";
    // A round is a call and a branch, 1,001 transfers: 999 rounds fit in a million, and the
    // charge of the 66th call spends 66,065 to the last transfer, past a countdown's end. With a
    // call to a script function or method a round is 1,003 transfers: the 997th call into the
    // game is paid with 999,988 spent, the 998th would need 1,000,991.
    for (const MtBudget& b : {MtBudget{1'000'000, noScriptCall, 999}, MtBudget{66'065, noScriptCall, 66},
                              MtBudget{66'064, noScriptCall, 65}, MtBudget{1'000'000, functionCall, 997},
                              MtBudget{1'000'000, methodCall, 997}}) {
        for (const char* call : {"CallGameFunction \"TestVM\" \"Count\" 0",
                                 "PushConstantString \"Count\"\n CallGameFunctionFromString \"TestVM\" 0"}) {
            SCOPED_TRACE(std::string(call) + ", budget " + std::to_string(b.limit) + ", then " +
                         b.scriptCall);
            McOSICallBudget::sLimit = b.limit;
            const std::string text =
                std::string(".class Box\n .method zero BoxZero\n.end\nBoxZero:\n PushConstant0\n Return\n") +
                ".function Zero 0\n PushConstant0\n Return\n" +
                ".function Spin 0\n CreateStackVariables 1\n CreateObject Box\n SetVariableValue "
                "0\nspin:\n " +
                call + "\n Pop\n" + b.scriptCall + " BranchAlways spin\n";
            std::vector<McAutoRefPtr<McOSIVirtualMachine>> machines{MakeMachine(text)};
            if (b.scriptCall != noScriptCall)
                machines.emplace_back(new McTableMachine(new McOSIScript(Assemble(text))));
            for (McOSIVirtualMachine* vm : machines) {
                sGameCalls = 0;
                EXPECT_EQ(RaisedBy([&] { vm->Call("Spin"); }),
                          "Function Spin did not return: it made " + std::to_string(b.limit) +
                              " branches and calls without ending (a call to the game counting as 1000)");
                EXPECT_EQ(sGameCalls, b.calls);
                EXPECT_EQ(vm->GetStack().mTopOfStack, vm->GetStack().mStack);
            }
        }
    }
}

// The longest calls a game makes finish under the whole budget: a Setup of 20 million turns with
// 50,000 calls into the game, and 90,000 calls into the game in each of five frames.
TEST(OSIVirtualMachine, TheLongestCallsOfAGameFinish)
{
    const MtUInt16 types[10] = {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("TestVM", "Count", CountCall, 0, 0, types);
    // The count alone: their time depends on the machine and the build (a sanitizer's takes many
    // times a release build's), where the game's own calls take milliseconds of the five seconds.
    const McTimeBudget time(std::chrono::minutes(10));
    auto vm = MakeMachine(kOSILoopFunction + std::string(R"(
.function Calls 1
    CreateStackVariables 1
    PushConstant0
    SetVariableValue 1
call:
    GetVariableValue 1
    GetVariableValue 0
    LessThan
    CompareAndBranchIfFalse called
    CallGameFunction "TestVM" "Count" 0
    Pop
    IncrementVariable 1
    BranchAlways call
called:
    PushNothing
    Return
.function Setup 0
    PushConstanti32 50000
    PushConstanti32 @Calls
    JumpRelative 1
    Pop
    PushConstanti32 20000000
    PushConstanti32 @Loop
    JumpRelative 1
    Return
)"));
    sGameCalls = 0;
    EXPECT_EQ(RaisedBy([&] { vm->Call("Setup"); }), "");
    EXPECT_EQ(sGameCalls, 50'000);
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(RaisedBy([&] { vm->Call("Calls", McOSIVariant::Integer(90'000)); }), "");
    EXPECT_EQ(sGameCalls, 50'000 + 5 * 90'000);
}

namespace {

// The line of a function stopped by the tenth of a second the test gives it.
std::string OutOfTime(const std::string& function)
{
    return "Function " + function +
           " did not return: it ran for 0.1 seconds without ending (the time spent loading areas, playing "
           "movies and waiting on message boxes and programs left out)";
}

const std::string kSpinOutOfTime = OutOfTime("Spin");

// A call into the game that takes two milliseconds, as a settings file written does.
McOSIVariant SlowCall(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                      MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    ++sGameCalls;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return McOSIVariant::Integer(0);
}

// An area load of the milliseconds asked for, the first half of them with a box up (a damaged
// file told), then a call back into the scripts, as an area's set-up may make, and the rest of
// the load, which is set aside as the load's start was.
McOSIVariant LoadArea(McOSIVirtualMachine* vm, MtOSIWord milliseconds, MtOSIWord, MtOSIWord, MtOSIWord,
                      MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    const McOSICallBudget::McAreaLoad loading;
    {
        const McTimeAside answering;
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds / 2));
    }
    vm->Call("LoadedBack");
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds - milliseconds / 2));
    return McOSIVariant::Integer(0);
}

// An area load whose call back into the scripts runs the script function Wait.
McOSIVariant LoadAreaThenWait(McOSIVirtualMachine* vm, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                              MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    const McOSICallBudget::McAreaLoad loading;
    vm->Call("Wait");
    return McOSIVariant::Integer(0);
}

// A movie of the milliseconds asked for, which plays to its end in the call.
McOSIVariant PlayMovie(McOSIVirtualMachine*, MtOSIWord milliseconds, MtOSIWord, MtOSIWord, MtOSIWord,
                       MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    const McTimeAside playing;
    ++sGameCalls;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return McOSIVariant::Integer(0);
}

// The script function Wait, which waits on slow calls for ever.
const std::string kWait =
    ".function Wait 0\nforever:\n CallGameFunction \"TestVM\" \"Slow\" 0\n Pop\n BranchAlways forever\n";

// Two script functions round the game function TestVM.<call>, which lasts the milliseconds it is
// given: <repeat>(count, milliseconds) makes count such calls; <thenWait> makes one of 300 ms
// and then waits on slow calls for ever.
std::string CallsOf(const std::string& call, const std::string& repeat, const std::string& thenWait)
{
    return ".function " + repeat +
           " 2\n CreateStackVariables 1\n PushConstant0\n SetVariableValue 2\ntop:\n" +
           " GetVariableValue 2\n GetVariableValue 0\n LessThan\n CompareAndBranchIfFalse done\n" +
           " GetVariableValue 1\n CallGameFunction \"TestVM\" \"" + call + "\" 1\n Pop\n" +
           " IncrementVariable 2\n BranchAlways top\ndone:\n PushNothing\n Return\n" + ".function " +
           thenWait + " 0\n PushConstanti16 300\n CallGameFunction \"TestVM\" \"" + call +
           "\" 1\n Pop\nwait:\n CallGameFunction \"TestVM\" \"Slow\" 0\n Pop\n BranchAlways wait\n";
}

// The function, which waits on slow calls, is stopped once the tenth of a second it has is spent,
// and given no more: of its calls of two milliseconds it makes at most fifty.
void ExpectStoppedInItsTime(McOSIVirtualMachine& vm, const char* function, const std::string& suffix = "")
{
    SCOPED_TRACE(function);
    sGameCalls = 0;
    EXPECT_EQ(RaisedBy([&] { vm.Call(function); }), OutOfTime(function) + suffix);
    EXPECT_LT(sGameCalls, 100) << "more time than its own";
}

// Each count of calls of the milliseconds given that function makes passes.
void ExpectEachPasses(McOSIVirtualMachine& vm, const char* function,
                      std::initializer_list<std::pair<int, int>> runs)
{
    for (const std::pair<int, int>& run : runs) {
        const int count = run.first, milliseconds = run.second;
        SCOPED_TRACE(std::string(function) + " " + std::to_string(count));
        sGameCalls = 0;
        EXPECT_EQ(RaisedBy([&] {
                      vm.Call(function, McOSIVariant::Integer(count), McOSIVariant::Integer(milliseconds));
                  }),
                  "");
        EXPECT_EQ(sGameCalls, count);
    }
}

} // namespace

// A loop whose turns each call a slow game function is stopped once the call's time is spent,
// long before the count of its transfers would stop it, whichever instruction makes the calls;
// the next call has its whole time again.
TEST(OSIVirtualMachine, ALoopCallingASlowGameFunctionIsStoppedWhenItsTimeIsSpent)
{
    const McLowerCallBudget budget;
    const McTimeBudget time;
    const MtUInt16 types[10] = {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("TestVM", "Slow", SlowCall, 0, 0, types);
    for (const char* call : {"CallGameFunction \"TestVM\" \"Slow\" 0",
                             "PushConstantString \"Slow\"\n CallGameFunctionFromString \"TestVM\" 0"}) {
        SCOPED_TRACE(call);
        auto vm = MakeMachine(kOSILoopFunction + std::string("\n.function Spin 0\nspin:\n ") + call +
                              "\n Pop\n BranchAlways spin\n");
        sGameCalls = 0;
        EXPECT_EQ(RaisedBy([&] { vm->Call("Spin"); }), kSpinOutOfTime);
        EXPECT_LT(sGameCalls, 999) << "stopped by the count";
        EXPECT_EQ(vm->GetStack().mTopOfStack, vm->GetStack().mStack);
        EXPECT_EQ(vm->CallWithReturn("Loop", McOSIVariant::Integer(1000)).AsInteger(), 500500);
    }
}

namespace {

// A call into the game that runs past the tenth of a second a test's call has.
McOSIVariant LongCall(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                      MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return McOSIVariant::Integer(0);
}

} // namespace

// The call's time is looked at as soon as a call into the game returns, not at the end of the
// countdown: a call into the game that spends the time stops the call before its next one, also
// after a run of short calls, which are looked at seldom.
TEST(OSIVirtualMachine, ACallIntoTheGameThatSpendsTheTimeStopsTheCallAsItReturns)
{
    const McLowerCallBudget budget;
    const McTimeBudget time;
    const MtUInt16 types[10] = {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("TestVM", "Long", LongCall, 0, 0, types);
    GetGlobalOSISystem().RegisterFunction("TestVM", "Count", CountCall, 0, 0, types);
    auto vm = MakeMachine(R"(
.function LongThenPoll 1
    CreateStackVariables 1
    PushConstant0
    SetVariableValue 1
short:
    GetVariableValue 1
    GetVariableValue 0
    LessThan
    CompareAndBranchIfFalse long
    CallGameFunction "TestVM" "Count" 0
    Pop
    IncrementVariable 1
    BranchAlways short
long:
    CallGameFunction "TestVM" "Long" 0
    Pop
poll:
    CallGameFunction "TestVM" "Count" 0
    Pop
    BranchAlways poll
)");
    for (const int shortCalls : {0, 31, 50, 500}) {
        SCOPED_TRACE(shortCalls);
        sGameCalls = 0;
        EXPECT_EQ(RaisedBy([&] { vm->Call("LongThenPoll", McOSIVariant::Integer(shortCalls)); }),
                  OutOfTime("LongThenPoll"));
        EXPECT_EQ(sGameCalls, shortCalls) << "calls made after the one that spent the time";
    }
}

namespace {

int sSlowCalls = 0;

// Quick(count) makes count calls of TestVM.Count.
const std::string kQuickCalls = R"(
.function Quick 1
quick:
    GetVariableValue 0
    CompareAndBranchIfFalse counted
    CallGameFunction "TestVM" "Count" 0
    Pop
    DecrementVariable 0
    BranchAlways quick
counted:
    PushNothing
    Return
)";

// A call into the game of the milliseconds it is given.
McOSIVariant SleepCall(McOSIVirtualMachine*, MtOSIWord milliseconds, MtOSIWord, MtOSIWord, MtOSIWord,
                       MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    ++sSlowCalls;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return McOSIVariant::Integer(0);
}

} // namespace

// A loop of slow calls into the game is stopped within one of them of its time, however many
// quick calls came before it, which are looked at seldom; and a loop of quick calls reads the
// clock seldom.
TEST(OSIVirtualMachine, SlowCallsAfterQuickOnesAreStoppedWithinOneOfThemOfTheCallsTime)
{
    const McLowerCallBudget budget;
    const McTimeBudget time;
    const MtUInt16 types[10] = {kOSIInteger, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("TestVM", "Count", CountCall, 0, 0, types);
    GetGlobalOSISystem().RegisterFunction("TestVM", "Sleep", SleepCall, 1, 1, types);
    auto vm = MakeMachine(R"(
.function QuickThenSlow 2
    CreateStackVariables 1
    PushConstant0
    SetVariableValue 2
quick:
    GetVariableValue 2
    GetVariableValue 0
    LessThan
    CompareAndBranchIfFalse slow
    CallGameFunction "TestVM" "Count" 0
    Pop
    IncrementVariable 2
    BranchAlways quick
slow:
    GetVariableValue 1
    CallGameFunction "TestVM" "Sleep" 1
    Pop
    BranchAlways slow
)");
    struct MtRun {
        int quickCalls;
        int milliseconds;
    };
    for (const MtRun run : {MtRun{0, 20}, MtRun{31, 20}, MtRun{40, 20}, MtRun{500, 20}, MtRun{40, 60}}) {
        SCOPED_TRACE(std::to_string(run.quickCalls) + " quick calls, then calls of " +
                     std::to_string(run.milliseconds) + " ms");
        sGameCalls = sSlowCalls = 0;
        EXPECT_EQ(RaisedBy([&] {
                      vm->Call("QuickThenSlow", McOSIVariant::Integer(run.quickCalls),
                               McOSIVariant::Integer(run.milliseconds));
                  }),
                  OutOfTime("QuickThenSlow"));
        EXPECT_EQ(sGameCalls, run.quickCalls);
        // Its time, one call past it, and one for the coarse clock's step.
        EXPECT_LE(sSlowCalls, 100 / run.milliseconds + 2);
    }
    vm = MakeMachine(kQuickCalls);
    sGameCalls = 0;
    EXPECT_EQ(RaisedBy([&] { vm->Call("Quick", McOSIVariant::Integer(900)); }), "");
    EXPECT_EQ(sGameCalls, 900);
    EXPECT_LT(McOSICallBudget::ClockLooks(), 90) << "quick calls looked at often";
}

// The time the game spends loading areas is not the call's, nor is a box's shown during a load
// left out twice: a load longer than the call's time and twenty loads in one call pass, forty
// are within the ceiling on area loads in one call, and a loop that loads areas for ever is
// stopped at it. A call back
// into the scripts made during a load is bounded as the call it sits in, also when the load is
// the game's own, outside any call, whose time the next call does not get.
TEST(OSIVirtualMachine, TheTimeSpentLoadingAreasIsLeftOutAndTheAreasOneCallLoadsHaveACeiling)
{
    const McLowerCallBudget budget;
    const McTimeBudget time;
    const MtUInt16 types[10] = {kOSIInteger, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("TestVM", "LoadArea", LoadArea, 1, 1, types);
    GetGlobalOSISystem().RegisterFunction("TestVM", "LoadAreaThenWait", LoadAreaThenWait, 0, 0, types);
    GetGlobalOSISystem().RegisterFunction("TestVM", "Count", CountCall, 0, 0, types);
    GetGlobalOSISystem().RegisterFunction("TestVM", "Slow", SlowCall, 0, 0, types);
    auto vm = MakeMachine(R"(
.function LoadedBack 0
    CallGameFunction "TestVM" "Count" 0
    Return
.function Spin 0
spin:
    PushConstant0
    CallGameFunction "TestVM" "LoadArea" 1
    Pop
    BranchAlways spin
.function LoadWaiting 0
    CallGameFunction "TestVM" "LoadAreaThenWait" 0
    Return
.function FortyLoadsThenWait 0
    PushConstanti8 40
    PushConstant0
    PushConstanti32 @Loads
    JumpRelative 2
    Pop
    PushConstanti32 @Wait
    JumpRelative 0
)" + kWait + CallsOf("LoadArea", "Loads", "LoadThenWait"));
    {
        // The game's own switch through a gate, between calls into the scripts.
        const McOSICallBudget::McAreaLoad outside;
        ExpectStoppedInItsTime(*vm, "Wait");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    ExpectEachPasses(*vm, "Loads", {{1, 300}, {20, 10}});
    sGameCalls = 0;
    EXPECT_EQ(
        RaisedBy([&] { vm->Call("Spin"); }),
        "Function Spin did not return: it loaded 41 areas without ending (one call may load 40), in its "
        "call to TestVM.LoadArea");
    EXPECT_EQ(sGameCalls, 41);
    EXPECT_EQ(vm->GetStack().mTopOfStack, vm->GetStack().mStack);
    // Forty loads are within the ceiling.
    ExpectStoppedInItsTime(*vm, "FortyLoadsThenWait");
    ExpectStoppedInItsTime(*vm, "LoadWaiting", ", in its call to TestVM.LoadAreaThenWait");
    // The time after a load is the call's again.
    ExpectStoppedInItsTime(*vm, "LoadThenWait");
}

// A movie plays in the call that asks for it, drawing its own frames: its time is left out of the
// call's, a movie longer than the call's time and more movies than the ceiling on area loads pass,
// and the time after them is the call's again.
TEST(OSIVirtualMachine, TheTimeAMoviePlaysIsLeftOutAndCountsNoArea)
{
    const McLowerCallBudget budget;
    const McTimeBudget time;
    const MtUInt16 types[10] = {kOSIInteger, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("TestVM", "PlayMovie", PlayMovie, 1, 1, types);
    GetGlobalOSISystem().RegisterFunction("TestVM", "Slow", SlowCall, 0, 0, types);
    auto vm = MakeMachine(CallsOf("PlayMovie", "Movies", "MovieThenWait"));
    ExpectEachPasses(*vm, "Movies", {{1, 300}, {45, 1}});
    ExpectStoppedInItsTime(*vm, "MovieThenWait");
}

namespace {

McOSIVariant AskToStop(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                       MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    std::raise(SIGTERM);
    return McOSIVariant::Integer(0);
}

// In a process of its own: the first request to stop is its only one, a second would end it.
bool StopsOnRequest()
{
    McChildChecks check;
    MrCountStopSignals();
    const MtUInt16 types[10] = {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("TestVM", "AskToStop", AskToStop, 0, 0, types);
    auto vm = MakeMachine(kOSILoopFunction + std::string(R"(
.function Spin 0
spin:
    BranchAlways spin
.function AskThenSpin 0
    CallGameFunction "TestVM" "AskToStop" 0
    Pop
wait:
    BranchAlways wait
)"));
    const std::string raised = RaisedBy([&] { vm->Call("AskThenSpin"); });
    check(raised == "the game was asked to stop while function AskThenSpin ran", "stopped with: " + raised);
    check(McOSICallBudget::StoppedOnRequest(), "not stopped on request");
    check(vm->GetStack().mTopOfStack == vm->GetStack().mStack, "cells left on the stack");
    // A request made before a call is the message loop's: the call runs and ends as without it.
    check(vm->CallWithReturn("Loop", McOSIVariant::Integer(1000)).AsInteger() == 500500, "Loop went wrong");
    check(!McOSICallBudget::StoppedOnRequest(), "a finished call reads as stopped on request");
    const std::string spent = RaisedBy([&] { vm->Call("Spin"); });
    check(spent == kSpinSpent, "Spin stopped with: " + spent);
    check(!McOSICallBudget::StoppedOnRequest(), "a spent budget reads as a request to stop");
    return check.Held();
}

} // namespace

// The first stop signal that comes while a call from native code runs stops it with the script
// error at the end of the countdown it came in, long before its budget is spent.
TEST(OSIVirtualMachine, AStopAskedForWhileACallRunsStopsThatCallOnly)
{
    const McLowerCallBudget budget;
    EXPECT_EXIT(std::exit(StopsOnRequest() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

namespace {

// A call into the game of twenty milliseconds, as a settings file written on a busy disk takes,
// which asks the game to stop on its twentieth run, past the call's first look at the requests.
McOSIVariant SlowCallAskingToStop(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                                  MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    if (++sSlowCalls == 20)
        std::raise(SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return McOSIVariant::Integer(0);
}

// In a process of its own, as StopsOnRequest: whether the call, which makes the quick calls into
// the game asked for and then slow ones, was stopped on the request within a tenth of a second,
// five calls, and two for the coarse clock's steps.
bool StopsALoopOfSlowCallsSoon(int quickCalls)
{
    MrCountStopSignals();
    const MtUInt16 types[10] = {kOSIInteger, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("TestVM", "Count", CountCall, 0, 0, types);
    GetGlobalOSISystem().RegisterFunction("TestVM", "SlowAskingToStop", SlowCallAskingToStop, 0, 0, types);
    auto vm = MakeMachine(".function Poll 1\nquick:\n GetVariableValue 0\n CompareAndBranchIfFalse poll\n "
                          "CallGameFunction \"TestVM\" \"Count\" 0\n Pop\n DecrementVariable 0\n "
                          "BranchAlways quick\npoll:\n CallGameFunction \"TestVM\" \"SlowAskingToStop\" 0\n "
                          "Pop\n BranchAlways poll\n");
    sSlowCalls = 0;
    const std::string raised = RaisedBy([&] { vm->Call("Poll", McOSIVariant::Integer(quickCalls)); });
    if (raised != "the game was asked to stop while function Poll ran" || sSlowCalls > 20 + 7) {
        std::fprintf(stderr, "stopped with \"%s\" after %d slow calls\n", raised.c_str(), sSlowCalls);
        return false;
    }
    return true;
}

} // namespace

// A request to stop that comes in a loop of slow calls into the game, which no countdown ends
// soon, is seen within a tenth of a second, not at the call's time's end, also after quick calls,
// which are looked at seldom.
TEST(OSIVirtualMachine, AStopAskedForInALoopOfSlowGameCallsIsSeenWithinATenthOfASecond)
{
    for (const int quickCalls : {0, 31}) {
        SCOPED_TRACE(quickCalls);
        EXPECT_EXIT(std::exit(StopsALoopOfSlowCallsSoon(quickCalls) ? 0 : 1), ::testing::ExitedWithCode(0),
                    "");
    }
}

namespace {

// How often the process's threads have gone to sleep, each a wake-up to come.
long Sleeps()
{
    long sleeps = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("voluntary_ctxt_switches:"))
                sleeps += std::stol(line.substr(line.find(':') + 1));
    }
    return sleeps;
}

} // namespace

// The bound on a call's time reads the clock only while a call runs: between calls nothing of it
// wakes the process, which a game paused or hidden spends most of its time in, also after a call
// of quick calls into the game, whose alarm rings once at most.
TEST(OSIVirtualMachine, NothingWakesBetweenScriptCalls)
{
    const MtUInt16 types[10] = {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("TestVM", "Count", CountCall, 0, 0, types);
    auto vm = MakeMachine(kOSILoopFunction + kQuickCalls);
    EXPECT_EQ(vm->CallWithReturn("Loop", McOSIVariant::Integer(1000)).AsInteger(), 500500);
    for (const char* function : {"Loop", "Quick"}) {
        SCOPED_TRACE(function);
        vm->Call(function, McOSIVariant::Integer(1000));
        const long before = Sleeps();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_LT(Sleeps() - before, 10);
    }
}

namespace {

// How a row keeps the program from running: stopped until a child continues it, or on a machine
// too busy to give it a processor, which the test's source of that wait then tells.
enum class MtPause { kStop, kBusy };
MtPause sPause = MtPause::kStop;
std::atomic<long long> sWaitedToRun{0};
volatile std::sig_atomic_t sPauses = 0;
// Longer than the tenth of a second a test's call has.
constexpr std::chrono::milliseconds kPauseTime{250};

// Keeps the program from running for kPauseTime; safe in a signal handler.
void Pause()
{
    if (sPause == MtPause::kStop) {
        McStopAndContinue::Stop();
    } else {
        MrSleepThrough(kPauseTime);
        sWaitedToRun += std::chrono::nanoseconds(kPauseTime).count();
    }
    sPauses = sPauses + 1;
}

McOSIVariant PauseCall(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                       MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    Pause();
    return McOSIVariant::Integer(0);
}

McOSIVariant LoadPausing(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                         MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    const McOSICallBudget::McAreaLoad loading;
    Pause();
    return McOSIVariant::Integer(0);
}

// An area load whose call back into the scripts, Back, pauses.
McOSIVariant LoadCallingBack(McOSIVirtualMachine* vm, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                             MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    const McOSICallBudget::McAreaLoad loading;
    vm->Call("Back");
    return McOSIVariant::Integer(0);
}

McOSIVariant MoviePausing(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                          MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    const McTimeAside playing;
    Pause();
    return McOSIVariant::Integer(0);
}

// The pause in the script's own code: a timer rings a millisecond after PauseInCode, and again
// while the script is in PausedYet, the call into the game it polls, until it pauses.
volatile std::sig_atomic_t sInPausedYet = 0;
volatile std::sig_atomic_t sPausedInCode = 0;
timer_t sCodeTimer{};

void ArmTheCodeTimer()
{
    itimerspec when{};
    when.it_value.tv_nsec = 1'000'000;
    timer_settime(sCodeTimer, 0, &when, nullptr);
}

void OnCodeTimer(int)
{
    if (sInPausedYet) {
        ArmTheCodeTimer();
    } else if (!sPausedInCode) {
        sPausedInCode = 1;
        Pause();
    }
}

McOSIVariant PauseInCode(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                         MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    sPausedInCode = 0;
    ArmTheCodeTimer();
    return McOSIVariant::Integer(0);
}

McOSIVariant PausedYet(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                       MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    sInPausedYet = 1;
    const bool paused = sPausedInCode;
    sInPausedYet = 0;
    return McOSIVariant::Integer(paused);
}

// The timer of the pause in the script's own code, on this thread, and the test's source of the
// wait for a processor, for the test's length.
class McPauses {
public:
    McPauses()
    {
        struct sigaction action {};
        action.sa_handler = OnCodeTimer;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(Signal(), &action, &mOuter);
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = Signal();
        event._sigev_un._tid = gettid();
        mMade = timer_create(CLOCK_MONOTONIC, &event, &sCodeTimer) == 0;
        MrSetWaitingToRunSource([] { return std::chrono::nanoseconds(sWaitedToRun.load()); });
    }
    ~McPauses()
    {
        MrSetWaitingToRunSource({});
        if (mMade)
            timer_delete(sCodeTimer);
        sigaction(Signal(), &mOuter, nullptr);
    }
    McPauses(const McPauses&) = delete;
    McPauses& operator=(const McPauses&) = delete;

    bool Made() const { return mMade; }

private:
    static int Signal() { return SIGRTMIN + 1; }

    struct sigaction mOuter {};
    bool mMade = false;
};

// In a process of its own, which stops itself: a stop of the test program would stop a shell's
// job that runs it, and give the shell its terminal back.
bool PausesLeaveTheCallsRunning()
{
    McChildChecks check;
    const McTimeBudget time;
    const McPauses pauses;
    if (!pauses.Made())
        return false;
    MrOSILinkLibraries();
    const MtUInt16 types[10] = {kOSIInteger, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("TestVM", "Count", CountCall, 0, 0, types);
    GetGlobalOSISystem().RegisterFunction("TestVM", "Sleep", SleepCall, 1, 1, types);
    GetGlobalOSISystem().RegisterFunction("TestVM", "Pause", PauseCall, 0, 0, types);
    GetGlobalOSISystem().RegisterFunction("TestVM", "LoadPausing", LoadPausing, 0, 0, types);
    GetGlobalOSISystem().RegisterFunction("TestVM", "LoadCallingBack", LoadCallingBack, 0, 0, types);
    GetGlobalOSISystem().RegisterFunction("TestVM", "MoviePausing", MoviePausing, 0, 0, types);
    GetGlobalOSISystem().RegisterFunction("TestVM", "PauseInCode", PauseInCode, 0, 0, types);
    GetGlobalOSISystem().RegisterFunction("TestVM", "PausedYet", PausedYet, 0, 0, types);
    const std::string declarations = kOSILoopFunction + kQuickCalls + R"(
.function Back 0
    CallGameFunction "TestVM" "Pause" 0
    Return
.function Waits 0
forever:
    PushConstanti8 2
    CallGameFunction "TestVM" "Sleep" 1
    Pop
    BranchAlways forever
)";
    enum MtWhen { kBefore, kInside, kAfter };
    struct MtMoment {
        const char* mWhat;
        const char* mCall;
        MtWhen mWhen;
        std::string mCode;
        // The program the script runs stops and continues it: no busy machine is made there.
        bool mByTheProgram;
    };
    const MtMoment moments[] = {
        {"before the call", "Setup", kBefore, "", false},
        {"in the script's own code", "Process", kInside,
         " CallGameFunction \"TestVM\" \"PauseInCode\" 0\n Pop\ncode:\n PushConstanti32 20000\n "
         "PushConstanti32 "
         "@Loop\n JumpRelative 1\n Pop\n CallGameFunction \"TestVM\" \"PausedYet\" 0\n "
         "CompareAndBranchIfFalse "
         "code\n",
         false},
        {"in a call into the game after quick ones", "Input", kInside,
         " PushConstanti8 40\n PushConstanti32 @Quick\n JumpRelative 1\n Pop\n CallGameFunction \"TestVM\" "
         "\"Pause\" 0\n Pop\n",
         false},
        {"in an area load", "Setup", kInside, " CallGameFunction \"TestVM\" \"LoadPausing\" 0\n Pop\n",
         false},
        {"in a call back into the scripts during an area load", "Setup", kInside,
         " CallGameFunction \"TestVM\" \"LoadCallingBack\" 0\n Pop\n", false},
        {"in a movie", "OnEvent", kInside, " CallGameFunction \"TestVM\" \"MoviePausing\" 0\n Pop\n", false},
        {"in the wait on a program", "OnEvent", kInside,
         R"( PushConstantString "sh -c \"kill -STOP $PPID; sleep 0.25; kill -CONT $PPID\""
 CallGameFunction "McMLOSIFileIO" "RunEXE" 1
 Pop
)",
         true},
        {"after the call", "Process", kAfter, "", false},
    };
    for (const MtPause pause : {MtPause::kStop, MtPause::kBusy}) {
        sPause = pause;
        for (const MtMoment& moment : moments) {
            if (pause == MtPause::kBusy && moment.mByTheProgram)
                continue;
            for (const bool waits : {false, true}) {
                const std::string row = std::string(pause == MtPause::kStop ? "stopped " : "kept waiting ") +
                                        moment.mWhat + (waits ? ", then waiting for ever" : "") + ": ";
                const bool waitsInTheCall = waits && moment.mWhen != kAfter;
                auto vm = MakeMachine(declarations + ".function " + moment.mCall + " 0\n" + moment.mCode +
                                      (waitsInTheCall ? " PushConstanti32 @Waits\n JumpRelative 0\n" : "") +
                                      " PushNothing\n Return\n");
                const MtInt64 continues = MrContinues().mCount;
                const int paused = sPauses;
                std::optional<McStopAndContinue> continuer;
                if (pause == MtPause::kStop && !moment.mByTheProgram) {
                    continuer.emplace(kPauseTime);
                    if (!continuer->Ready())
                        return false;
                }
                if (moment.mWhen == kBefore)
                    Pause();
                sSlowCalls = 0;
                std::string raised = RaisedBy([&] { vm->Call(moment.mCall); });
                const char* stopped = moment.mCall;
                if (moment.mWhen == kAfter) {
                    check(raised == "", row + raised);
                    Pause();
                    stopped = "Waits";
                    raised = waits ? RaisedBy([&] { vm->Call("Waits"); }) : "";
                }
                if (pause == MtPause::kStop)
                    check(MrContinues().mCount == continues + 1, row + "not stopped once");
                else
                    check(sPauses == paused + 1, row + "not kept waiting once");
                check(raised == (waits ? OutOfTime(stopped) : ""), row + "raised \"" + raised + "\"");
                check(sSlowCalls < 100,
                      row + "more time than its own: " + std::to_string(sSlowCalls) + " calls");
                check(vm->GetStack().mTopOfStack == vm->GetStack().mStack, row + "cells left on the stack");
            }
        }
    }
    return check.Held();
}

} // namespace

// A call in which the program does not run for longer than the call's time, stopped (SIGSTOP,
// then SIGCONT) or kept waiting for a processor, is not stopped for it, wherever the pause comes:
// in the script's own code, in a call into the game, in an area load, in a call back into the
// scripts made during one, in a movie, in the first moments of a wait on a program (which are the
// script's own), or between calls. A call that then waits for ever is still stopped with its
// line once its own time is spent, and given no more: a pause in time already set aside is not
// left out twice, nor is one before or after the call given to it.
TEST(OSIVirtualMachine, ACallInWhichTheProgramDidNotRunForAWhileIsNotStoppedForIt)
{
    EXPECT_EXIT(std::exit(PausesLeaveTheCallsRunning() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
