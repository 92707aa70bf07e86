// The fused form of the code: the plain machine runs each program exactly as a machine that
// dispatches every instruction to its handler does, in results, errors and side effects.
#include "MfOSITestMachine.h"

#include "script/osi/MfOSIArray.h"
#include "script/osi/MfOSIFusedCode.h"
#include "script/osi/MfOSIOpcodes.h"
#include "tests/support/OSISharedPrograms.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Overriding a handler keeps a machine on the single instructions.
class McHandlerMachine : public McOSIVirtualMachine {
public:
    using McOSIVirtualMachine::McOSIVirtualMachine;
    // Counts the Add instructions that reached the handler, which lets the main test prove that
    // this machine really dispatched them.
    int mAdds = 0;

protected:
    bool BCLAdd() override
    {
        ++mAdds;
        return McOSIVirtualMachine::BCLAdd();
    }
};

// Reset before each run of the case table, so that a native call made twice or left out shows up
// even when the result agrees.
int sNativeCalls = 0;

McOSIVariant Twice(McOSIVirtualMachine*, MtOSIWord a, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                   MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    ++sNativeCalls;
    return McOSIVariant::Integer(MtLong(a) * 2);
}

// One text holds the shared programs and the ones below, so a single image serves the whole case
// table. The byte offsets used by the later tests count from the start of a function, so adding or
// removing an instruction ahead of such a spot moves it and the offset must follow.
const std::string kPrograms =
    std::string("\n.global Total\n") + kOSIPointClass + kOSILoopFunction + kOSIFibFunction + R"(
; Counts its argument down to 0 (or branches at once on nothing); a - b, a * -3 and a - b
; into a variable on the way.
.function Down 2
    CreateStackVariables 1
    PushConstant0
    SetVariableValue 2
again:
    GetVariableValue 0
    CompareAndBranchIfFalse over
    GetVariableValue 0
    GetVariableValue 1
    Subtract
    PushConstanti8 -3
    Multiply
    GetVariableValue 2
    Add
    SetVariableValue 2
    GetVariableValue 0
    PushConstanti8 -3
    Multiply
    SetVariableValue 1
    DecrementVariable 0
    BranchAlways again
over:
    GetVariableValue 2
    GetVariableValue 1
    PushConstanti8 -3
    Multiply
    Add
    Return

; Each comparison of its two arguments, as bits.
.function Compare 2
    CreateStackVariables 1
    PushConstant0
    SetVariableValue 2
    GetVariableValue 0
    GetVariableValue 1
    EqualTo
    CompareAndBranchIfFalse e1
    IncrementVariable 2
e1:
    GetVariableValue 2
    PushConstanti8 2
    Multiply
    SetVariableValue 2
    GetVariableValue 0
    GetVariableValue 1
    LessThan
    CompareAndBranchIfFalse e2
    IncrementVariable 2
e2:
    GetVariableValue 2
    PushConstanti8 2
    Multiply
    SetVariableValue 2
    GetVariableValue 0
    GetVariableValue 1
    GreaterThan
    CompareAndBranchIfFalse e3
    IncrementVariable 2
e3:
    GetVariableValue 2
    PushConstanti8 2
    Multiply
    SetVariableValue 2
    GetVariableValue 0
    PushConstanti8 5
    LessOrEqual
    CompareAndBranchIfFalse e4
    IncrementVariable 2
e4:
    GetVariableValue 2
    PushConstanti8 2
    Multiply
    SetVariableValue 2
    GetVariableValue 1
    PushConstanti8 5
    GreaterOrEqual
    CompareAndBranchIfFalse e5
    IncrementVariable 2
e5:
    GetVariableValue 2
    PushConstanti8 2
    Multiply
    SetVariableValue 2
    GetVariableValue 0
    PushConstanti8 1
    Add
    GetVariableValue 1
    EqualTo
    CompareAndBranchIfFalse e6
    IncrementVariable 2
e6:
    GetVariableValue 2
    Return

; (n, f, i, w, j): an array of n copies of f, then element i replaced by w and element j
; read back; appends, writes and reads through variables.
.function Array 5
    CreateStackVariables 2
    CreateArray
    SetVariableValue 5
    PushConstant0
    SetVariableValue 6
fill:
    GetVariableValue 6
    GetVariableValue 0
    LessThan
    CompareAndBranchIfFalse filled
    GetVariableValue 5
    GetVariableValue 1
    AppendToArray
    IncrementVariable 6
    BranchAlways fill
filled:
    GetVariableValue 5
    GetVariableValue 2
    GetVariableValue 3
    SetArrayValue
    GetVariableValue 5
    GetVariableValue 4
    GetArrayValue
    Return

; (object, a, b): x = a, then x = b, y = a, x = x + y, and x read back; the object is a new
; Point when the first argument is nothing.
.function Members 3
    GetVariableValue 0
    CompareAndBranchIfFalse make
    BranchAlways have
make:
    CreateObject Point
    SetVariableValue 0
have:
    GetVariableValue 1
    GetVariableValue 0
    SetMemberValue x
    GetVariableValue 2
    GetVariableValue 0
    SetMemberValue x
    GetVariableValue 1
    GetVariableValue 0
    SetMemberValue y
    GetVariableValue 0
    GetMemberValue x
    GetVariableValue 0
    GetMemberValue y
    Add
    GetVariableValue 0
    SetMemberValue x
    GetVariableValue 0
    GetMemberValue x
    Return


; A native call by name in a loop: it rewrites itself on the first pass.
.function Native 1
    CreateStackVariables 1
    PushConstant0
    SetVariableValue 1
each:
    GetVariableValue 0
    CompareAndBranchIfFalse finished
    GetVariableValue 1
    GetVariableValue 0
    CallGameFunction "TestFused" "Twice" 1
    Add
    SetVariableValue 1
    DecrementVariable 0
    BranchAlways each
finished:
    GetVariableValue 1
    Return

.function Step 1
    IncrementVariable 0
    BranchAlways stepped
stepped:
    GetVariableValue 0
    Return

; A call that passes more arguments than the stack holds.
.function Short 0
    PushConstanti32 @Fib
    JumpRelative 3

; A branch to the middle of a fusable sequence.
.function Into 1
    GetVariableValue 0
    CompareAndBranchIfFalse middle
    GetVariableValue 0
middle:
    GetVariableValue 0
    GetVariableValue 0
    Add
    Return

; A global is no frame variable.
.function Global 1
    GetVariableValue 0
    SetVariableValue $Total
    GetVariableValue $Total
    GetVariableValue 0
    Add
    SetVariableValue $Total
    GetVariableValue $Total
    Return
)";

// Runs one function and boils the result down to error, type, word and text, which can be compared
// between two machines. The argument values are handed over to the machine, so a caller must build
// new ones for a second run.
MtOSIOutcome RunOn(McOSIVirtualMachine* vm, const char* function, std::vector<McOSIVariant> a)
{
    // The call below indexes ten arguments whatever the case supplied. The added ones are default
    // variants, which the scripts see as nothing.
    a.resize(kOSIMaxArguments);
    MtOSIOutcome outcome;
    McOSIVariant value;
    // When the call raises an error, value is not assigned and keeps its default, so type and word
    // still compare equal between two machines that fail alike.
    outcome.mError = RaisedBy([&] {
        value = vm->CallWithReturn(function, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
    });
    outcome.mType = value.type;
    outcome.mWord = value.Word();
    // The text has to be taken out before Dispose gives up the payload.
    if (value.type == kOSIString)
        outcome.mText = MrOSIStringText(value).c_str();
    value.Dispose();
    // This holds after a raised error too: the machine must have unwound its stack to the base, or
    // the next case would start with fewer free cells.
    EXPECT_EQ(vm->GetStack().mTopOfStack, vm->GetStack().mStack) << "cells left behind";
    return outcome;
}

McOSIVariant Flt(float f)
{
    return McOSIVariant::Float(f);
}
McOSIVariant Int(MtLong i)
{
    return McOSIVariant::Integer(i);
}
// The length is passed separately and leaves out the closing zero.
McOSIVariant Text(const char* text)
{
    return MrOSINewString(text, MtULong(std::strlen(text)));
}

// Functions that leave n cells on the stack (n of 996 leaves one free), then run one
// sequence that needs two free cells.
std::string StackLimitPrograms()
{
    // When one of these runs, variable 0 has been counted down to 0 and variable 1 holds 3. The
    // first two instructions of each both push, which is where the two free cells are needed. With
    // enough room the first returns 3 + 0 = 3, the second 3 + 5 = 8, the third 9 and the fourth
    // 15.
    const char* lasts[] = {
        "GetVariableValue 1\n GetVariableValue 0\n Add\n SetVariableValue 1\n GetVariableValue 1\n",
        "GetVariableValue 1\n PushConstanti8 5\n Add\n SetVariableValue 1\n GetVariableValue 1\n",
        "GetVariableValue 1\n GetVariableValue 1\n Multiply\n",
        "GetVariableValue 1\n PushConstanti8 5\n Multiply\n",
        ("GetVariableValue 1\n GetVariableValue 1\n LessThan\n CompareAndBranchIfFalse 0\n"
         " GetVariableValue 1\n"),
        "GetVariableValue 1\n PushConstanti8 5\n LessThan\n CompareAndBranchIfFalse 0\n GetVariableValue 1\n",
    };
    std::string text;
    // The index goes into the labels as well as the function names, because all these functions
    // are assembled as one text and a label defined twice is an error.
    for (std::size_t i = 0; i < std::size(lasts); ++i)
        text += ".function Fill" + std::to_string(i) +
                " 1\n CreateStackVariables 1\n PushConstanti8 3\n SetVariableValue 1\n" + "more" +
                std::to_string(i) + ":\n GetVariableValue 0\n CompareAndBranchIfFalse full" +
                std::to_string(i) + "\n PushConstanti8 7\n DecrementVariable 0\n BranchAlways more" +
                std::to_string(i) + "\nfull" + std::to_string(i) + ":\n" + lasts[i] + " Return\n";
    return text;
}

// (i, n, m): s = sum of i while i <comparison> n (or 6), i stepped by one; n becomes m when i
// is 3, and s over 40 is returned at once. The step back to the head runs the head's test.
std::string StepTestPrograms()
{
    // Five comparisons with two kinds of bound make ten functions, the number the fusion test
    // below counts. A new entry in either list changes that number.
    const char* compares[] = {"EqualTo", "LessThan", "GreaterThan", "LessOrEqual", "GreaterOrEqual"};
    const char* bounds[] = {"GetVariableValue 1", "PushConstanti8 6"};
    std::string text;
    for (const char* compare : compares)
        for (int b = 0; b < 2; ++b) {
            const std::string name = std::string("Step") + compare + (b ? "Const" : "Var");
            // StepLessThanVar with (0, 5, 5) adds 0 + 1 + 2 + 3 + 4 and returns 10;
            // StepLessThanConst goes on to 5 and returns 15. The exit at 40 is what ends the loops
            // whose comparison stays true: StepGreaterThanVar with (7, 5, 5) reaches 7 + 8 + 9 +
            // 10 + 11 = 45 and returns it.
            text += ".function " + name +
                    " 3\n CreateStackVariables 1\n PushConstant0\n SetVariableValue 3\n" + name +
                    "Head:\n GetVariableValue 0\n " + bounds[b] + "\n " + compare +
                    "\n CompareAndBranchIfFalse " + name + "Done\n" +
                    " GetVariableValue 3\n GetVariableValue 0\n Add\n SetVariableValue 3\n"
                    " GetVariableValue 3\n PushConstanti8 40\n GreaterThan\n CompareAndBranchIfFalse " +
                    name + "Small\n GetVariableValue 3\n Return\n" + name +
                    "Small:\n GetVariableValue 0\n PushConstanti8 3\n EqualTo\n CompareAndBranchIfFalse " +
                    name + "Step\n GetVariableValue 2\n SetVariableValue 1\n" + name +
                    "Step:\n IncrementVariable 0\n BranchAlways " + name + "Head\n" + name +
                    "Done:\n GetVariableValue 3\n Return\n";
        }
    return text;
}

} // namespace

// No expected results are written down. The machine with the overridden handler runs each case
// first, and what it gives, errors included, is the expectation for the plain machine. A case can
// therefore be added without working out its answer.
TEST(OSIFusedCode, RunsEveryProgramAsTheSingleInstructionsDo)
{
    const MtUInt16 types[10] = {0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("TestFused", "Twice", Twice, 1, 1, types);
    const std::string programs = kPrograms + StackLimitPrograms() + StepTestPrograms();
    auto fused = MakeMachine(programs);
    // This machine gets an image of its own, because a native call rewrites its bytes in place and
    // one machine's rewriting must not reach the other.
    McAutoRefPtr<McHandlerMachine> single(new McHandlerMachine(new McOSIScript(Assemble(programs))));
    // A counted value the test holds, whose count must come back after every run.
    auto* held = new McOSIArray;
    // Starting at 100 keeps a machine that drops too many counts from freeing the array. The
    // imbalance then shows as a number other than 100, and the test goes on.
    held->mRefCount = 100;
    // Adds the count that the returned variant stands for. The machine takes that count over with
    // the argument and has to give it back by the end of the run.
    auto share = [held] {
        ++held->mRefCount;
        return McOSIVariant::Pointer(kOSIArray, held);
    };

    // Each case makes its arguments twice (a value's payload goes to the machine).
    using MtMaker = std::function<std::vector<McOSIVariant>()>;
    struct MtCase {
        const char* mFunction;
        MtMaker mArguments;
    };
    // A native object whose release is counted in McCountedThing::sFreed, so a leaked or doubly
    // released payload shows as a different number of frees.
    auto thing = [] { return MrOSINativeObject(0x20, new McCountedThing); };
    // Both machines live through the whole table, so what a case leaves in the script or in its
    // globals is there for the next one. That is why the same Native case stands twice: the first
    // run rewrites the call, and the second starts on the rewritten form.
    const MtCase cases[] = {
        {"Loop", [] { return std::vector{Int(100)}; }},
        {"Loop", [] { return std::vector{Int(0)}; }},
        {"Loop", [] { return std::vector{Flt(4.5f)}; }},
        {"Loop", [] { return std::vector{Text("3")}; }},
        {"Loop", [] { return std::vector<McOSIVariant>{}; }},
        {"Fib", [] { return std::vector{Int(12)}; }},
        {"Fib", [] { return std::vector{Flt(5.0f)}; }},
        {"Fib", [] { return std::vector{Int(-1)}; }},
        {"Down",
         [] {
             return std::vector{Int(9), Int(4)};
         }},
        {"Down",
         [] {
             // Leaves the 32-bit range: 3 - 2147483647 is -2147483644, and that times -3 is
             // 6442450932. Both machines must give the same word for it.
             return std::vector{Int(3), Int(2147483647)};
         }},
        {"Down",
         [] {
             return std::vector{Int(3), Flt(0.5f)};
         }},
        {"Down",
         [] {
             // Nothing counts as false, so the loop is skipped and the result is 0 + 1 * -3 = -3.
             // The element type is spelled out because empty braces give the compiler nothing to
             // deduce it from.
             return std::vector<McOSIVariant>{{}, Int(1)};
         }},
        {"Down",
         [] {
             return std::vector{Flt(1.0f), Int(1)};
         }},
        {"Down",
         [&] {
             // A native object as the counter: the condition, the arithmetic and the release of
             // the payload must all go the same way in both machines.
             return std::vector{thing(), Int(1)};
         }},
        {"Down",
         [] {
             return std::vector{Int(2), Text("x")};
         }},
        {"Compare",
         [] {
             // Compare doubles its result between tests, so the first test ends up as the highest
             // of six bits. For 4 and 5 the tests ==, <, >, a <= 5, b >= 5 and a + 1 == b give 0 1
             // 0 1 1 1, which is 23.
             return std::vector{Int(4), Int(5)};
         }},
        {"Compare",
         [] {
             // Equal operands give the bits 1 0 0 1 1 0, which is 38, so a strict comparison mixed
             // up with its inclusive form changes the result.
             return std::vector{Int(5), Int(5)};
         }},
        {"Compare",
         [] {
             return std::vector{Int(6), Int(5)};
         }},
        {"Compare",
         [] {
             // The two ends of the integer range. A comparison done by subtracting would overflow
             // here and come out the wrong way round.
             return std::vector{Int(-2147483647 - 1), Int(2147483647)};
         }},
        {"Compare",
         [] {
             return std::vector{Flt(5.0f), Int(5)};
         }},
        {"Compare",
         [] {
             // A NaN is unordered, so < and >= are both false for it. A fused branch that replaced
             // one test by the opposite of the other would part from the single instructions here.
             return std::vector{Int(5), Flt(std::nanf(""))};
         }},
        {"Compare",
         [] {
             return std::vector<McOSIVariant>{Int(5), {}};
         }},
        {"Array",
         [] {
             // Writes 8 over element 2 of five sevens and reads the same element back, so the
             // result is 8.
             return std::vector{Int(5), Int(7), Int(2), Int(8), Int(2)};
         }},
        {"Array",
         [] {
             // Reads at an index equal to the length, and the next two cases write at that index
             // and at -1. The ends of the valid range must be treated alike, down to the error
             // text.
             return std::vector{Int(5), Int(7), Int(2), Int(8), Int(5)};
         }},
        {"Array",
         [] {
             return std::vector{Int(5), Int(7), Int(5), Int(8), Int(1)};
         }},
        {"Array",
         [] {
             return std::vector{Int(5), Int(7), Int(-1), Int(8), Int(1)};
         }},
        {"Array",
         [] {
             // A float is not an integer index even when its value is whole, so the fused access
             // must look at the type before it uses the word.
             return std::vector{Int(5), Int(7), Flt(1.0f), Int(8), Int(1)};
         }},
        {"Array",
         [] {
             return std::vector{Int(3), Int(7), Int(1), Int(8), Flt(0.0f)};
         }},
        {"Array",
         [] {
             return std::vector{Int(4), Text("ab"), Int(1), Int(8), Int(3)};
         }},
        {"Array",
         [] {
             return std::vector{Int(4), Int(7), Int(1), Text("ab"), Int(1)};
         }},
        {"Array",
         [&] {
             // One object fills every element, so each append needs a hold of its own, and
             // overwriting element 3 must release just one of them.
             return std::vector{Int(4), thing(), Int(3), Int(8), Int(0)};
         }},
        {"Array",
         [&] {
             // The object written is also the one read back, so it has to outlive the array that
             // held it until RunOn disposes of the result.
             return std::vector{Int(4), Int(7), Int(3), thing(), Int(3)};
         }},
        {"Array",
         [&] {
             // Here another element is returned, so the object goes away with the array.
             return std::vector{Int(4), Int(7), Int(3), thing(), Int(2)};
         }},
        {"Array",
         [&] {
             return std::vector{Int(4), Int(7), Int(3), share(), Int(3)};
         }},
        {"Array",
         [&] {
             return std::vector{Int(4), share(), Int(3), Int(8), Int(1)};
         }},
        {"Array",
         [] {
             // With a length of 0 the fill loop appends nothing, and the write and the read meet
             // an empty array.
             return std::vector{Int(0), Int(7), Int(0), Int(8), Int(0)};
         }},
        {"Members",
         [] {
             // The missing object makes the script create a Point. x is 3, then 4, y becomes 3,
             // and x = 4 + 3 gives 7.
             return std::vector<McOSIVariant>{{}, Int(3), Int(4)};
         }},
        {"Members",
         [] {
             return std::vector<McOSIVariant>{{}, Flt(1.5f), Int(4)};
         }},
        {"Members",
         [] {
             return std::vector<McOSIVariant>{{}, Text("a"), Text("b")};
         }},
        {"Members",
         [&] {
             // The payload sits in both x and y at some point. Overwriting x with 4 must release
             // the hold x had, while y takes its own afterwards.
             return std::vector<McOSIVariant>{{}, thing(), Int(4)};
         }},
        {"Members",
         [&] {
             return std::vector<McOSIVariant>{{}, Int(4), thing()};
         }},
        {"Members",
         [&] {
             return std::vector<McOSIVariant>{{}, Int(4), share()};
         }},
        {"Members",
         [&] {
             return std::vector<McOSIVariant>{{}, share(), Int(4)};
         }},
        {"Members",
         [] {
             // An integer where the object belongs, then a native object: member access by name
             // must not treat either one's word as that of a script object.
             return std::vector<McOSIVariant>{Int(1), Int(3), Int(4)};
         }},
        {"Members",
         [&] {
             return std::vector<McOSIVariant>{thing(), Int(3), Int(4)};
         }},
        {"Native", [] { return std::vector{Int(4)}; }},
        {"Native", [] { return std::vector{Int(4)}; }},
        {"Native", [] { return std::vector{Text("2")}; }},
        {"Step", [] { return std::vector{Int(2147483647)}; }},
        {"Step", [] { return std::vector{Flt(1.0f)}; }},
        {"Short", [] { return std::vector<McOSIVariant>{}; }},
        {"Into", [] { return std::vector{Int(3)}; }},
        {"Into", [] { return std::vector{Int(0)}; }},
        {"Global", [] { return std::vector{Int(21)}; }},
    };
    for (const MtCase& c : cases) {
        SCOPED_TRACE(c.mFunction);
        McCountedThing::sFreed = 0;
        sNativeCalls = 0;
        MtOSIOutcome expected = RunOn(single, c.mFunction, c.mArguments());
        // These must be saved now, since the counters are cleared again for the second machine.
        const int freed = McCountedThing::sFreed, calls = sNativeCalls;
        McCountedThing::sFreed = 0;
        sNativeCalls = 0;
        MtOSIOutcome got = RunOn(fused, c.mFunction, c.mArguments());
        EXPECT_EQ(got.mError, expected.mError);
        EXPECT_EQ(got.mType, expected.mType);
        // Strings and native objects are told by their text and type, not by their words.
        if (!McOSIVariant(expected.mType, 0).OwnsPayload()) {
            EXPECT_EQ(got.mWord, expected.mWord);
        }
        EXPECT_EQ(got.mText, expected.mText);
        EXPECT_EQ(McCountedThing::sFreed, freed);
        // Checked after both runs, so a count lost or kept by either machine is caught in the case
        // that caused it.
        EXPECT_EQ(held->mRefCount, 100);
        EXPECT_EQ(sNativeCalls, calls);
    }
    for (int f = 0; f < 6; ++f) {
        // Goes across the limit one cell at a time: 994 leaves three free cells, 995 two, 996 one
        // and 997 none. At 996 the sequence under test runs out of room. At 997 the loop already
        // does, since its own test has to push variable 0.
        for (MtLong n = 994; n <= 997; ++n) {
            const std::string name = "Fill" + std::to_string(f);
            SCOPED_TRACE(name + " " + std::to_string(n));
            MtOSIOutcome expected = RunOn(single, name.c_str(), {Int(n)});
            MtOSIOutcome got = RunOn(fused, name.c_str(), {Int(n)});
            EXPECT_EQ(got.mError, expected.mError);
            EXPECT_EQ(got.mWord, expected.mWord);
        }
    }
    // The head's test after a step: integers, a bound that turns into a float or a string, a
    // stepped variable that is no integer, a loop entered past its end.
    using MtArguments = std::vector<McOSIVariant> (*)();
    // The third argument replaces the bound when i is 3, so the test taken along with the step
    // meets a new type in the middle of the loop. The functions with a constant bound do not read
    // it in their test and show that it makes no difference there.
    const MtArguments steps[] = {
        [] { return std::vector{Int(0), Int(5), Int(5)}; },
        [] { return std::vector{Int(0), Int(5), Flt(9.5f)}; },
        [] { return std::vector{Int(0), Int(5), Text("7")}; },
        [] { return std::vector{Int(2), Int(2), Int(2)}; },
        [] { return std::vector{Int(7), Int(5), Int(5)}; },
        [] { return std::vector{Flt(0.5f), Int(5), Int(5)}; },
        [] { return std::vector{Int(0), Flt(5.0f), Int(5)}; },
    };
    for (const char* compare : {"EqualTo", "LessThan", "GreaterThan", "LessOrEqual", "GreaterOrEqual"})
        for (const char* bound : {"Var", "Const"})
            for (std::size_t a = 0; a < std::size(steps); ++a) {
                const std::string name = std::string("Step") + compare + bound;
                SCOPED_TRACE(name + " " + std::to_string(a));
                MtOSIOutcome expected = RunOn(single, name.c_str(), steps[a]());
                MtOSIOutcome got = RunOn(fused, name.c_str(), steps[a]());
                EXPECT_EQ(got.mError, expected.mError);
                EXPECT_EQ(got.mType, expected.mType);
                // The word can be compared without looking at the type: s sums up i, which starts
                // as a number in each case, so a string bound does not get into the result.
                EXPECT_EQ(got.mWord, expected.mWord);
            }
    // The remaining counts were set by hand and stand for no holder, so the test itself deletes
    // the array.
    delete held;
    // Without this check the comparison could pass while both machines ran the fused code.
    EXPECT_GT(single->mAdds, 0);
}

// Looks at the chosen operation codes themselves, since equal results would also come from code in
// which nothing was fused.
TEST(OSIFusedCode, SequencesAreFusedOnlyWhereNothingEntersThem)
{
    McOSIScript script(Assemble(kPrograms));
    McOSIFusedCode code(script);
    // The operations are indexed by byte offset in the image, so skip counts bytes from the start
    // of the function and has to land on the first byte of an instruction.
    auto at = [&](const char* function, MtULong skip) {
        return code.Ops()[script.FindFunction(function).mCode - script.Data() + skip];
    };
    // A fused family has one code per comparison, in the order of the opcodes from EqualTo on, so
    // the distance between two plain opcodes picks the member of the family.
    EXPECT_EQ(at("Loop", 11), kFuseVarVarCompareBranch + (kOpLessOrEqual - kOpEqualTo));
    EXPECT_EQ(at("Loop", 31), kFuseIncrementVarVarCompareBranch + (kOpLessOrEqual - kOpEqualTo));
    EXPECT_EQ(at("Fib", 0), kFuseVarConstCompareBranch + (kOpLessThan - kOpEqualTo));
    EXPECT_EQ(at("Fib", 9), kFuseReturnVar);
    // In Into the branch lands on the second GetVariableValue: it starts a sequence of its
    // own, and the first one runs alone.
    EXPECT_EQ(at("Into", 0), kFuseVarBranch);
    // Reading a variable and the conditional branch take three bytes each, so the second read
    // stands at 6 and the label at 9. Joining the read at 6 to what follows would leave the branch
    // without an entry at 9.
    EXPECT_EQ(at("Into", 6), kOpGetVariableValue);
    EXPECT_EQ(at("Into", 9), kFuseVarVarOp + (kOpAdd - kOpAdd));
    // The same read, read and Add is fused at 9 in Into. Here the first read names a global, so
    // both it and the Add at 12 keep their plain opcodes.
    EXPECT_EQ(at("Global", 6), kOpGetVariableValue);
    EXPECT_EQ(at("Global", 12), kOpAdd);
    // Every step back to a head that tests the stepped variable takes the test on.
    McOSIScript steps(Assemble(StepTestPrograms()));
    McOSIFusedCode stepCode(steps);
    // The codes from kFuseIncrementVarVarCompareBranch up to kFuseEnd are the ones that step and
    // test. The loop visits every byte offset and expects one for each of the ten functions.
    int stepTests = 0;
    for (MtULong i = 0; i < steps.Size(); ++i)
        stepTests += stepCode.Ops()[i] >= kFuseIncrementVarVarCompareBranch && stepCode.Ops()[i] < kFuseEnd;
    EXPECT_EQ(stepTests, 10);
}

TEST(OSIFusedCode, ARewrittenNativeCallStaysUnfusedAndRuns)
{
    const MtUInt16 types[10] = {0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("TestFused", "Twice", Twice, 1, 1, types);
    auto vm = MakeMachine(kPrograms);
    // Native has 18 bytes ahead of the call: 2 to create the variable, 1 for the zero, 3 to store
    // it, then four instructions of 3 bytes. The pointer goes into the script's own bytes, so it
    // sees the rewriting.
    const MtUInt8* call = vm->GetScript()->FindFunction("Native").mCode + 18;
    // Stops at once if the offset no longer hits the call, since the check for the rewritten
    // opcode would then mean nothing.
    ASSERT_EQ(*call, kOpCallGameFunction);
    EXPECT_EQ(vm->CallWithReturn("Native", McOSIVariant::Integer(3)).AsInteger(), 2 * (3 + 2 + 1));
    EXPECT_EQ(*call, kOpCallGameFunctionDirect);
    // The second run starts on the direct call and must still give 2 * (3 + 2 + 1) = 12.
    EXPECT_EQ(vm->CallWithReturn("Native", McOSIVariant::Integer(3)).AsInteger(), 2 * (3 + 2 + 1));
}
