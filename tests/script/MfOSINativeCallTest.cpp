// Calls of registered native functions: lookup, counts, conversions, by-reference
// arguments, the rewrite of a call site into a direct call, and errors.
#include "MfOSITestMachine.h"

#include "script/osi/MfOSIOpcodes.h"

#include <bit>

namespace {

// Holds the words of the latest Record call. A native is a plain function with no place for test
// data, so results go through file-level state shared by the tests.
MtOSIWord sWords[10];
int sCalls = 0;

// Returns twice its first word, so the result shows how that argument was converted. It takes ten
// words however many the script passed.
McOSIVariant Record(McOSIVirtualMachine*, MtOSIWord a0, MtOSIWord a1, MtOSIWord a2, MtOSIWord a3,
                    MtOSIWord a4, MtOSIWord a5, MtOSIWord a6, MtOSIWord a7, MtOSIWord a8, MtOSIWord a9)
{
    MtOSIWord words[10] = {a0, a1, a2, a3, a4, a5, a6, a7, a8, a9};
    std::copy(words, words + 10, sWords);
    ++sCalls;
    return McOSIVariant::Integer(MtLong(a0) * 2);
}

// Replaces its by-reference argument in place.
McOSIVariant Replace(McOSIVirtualMachine*, MtOSIWord cell, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                     MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    // For a by-reference argument the word is the address of the variant, so it goes back to a
    // pointer.
    auto* variant = reinterpret_cast<McOSIVariant*>(std::uintptr_t(cell));
    // Read before the cell is overwritten, as this old type is the return value.
    MtUInt16 oldType = variant->type;
    // Variants are released by hand, so the old string is let go before its cell gets the integer.
    variant->Dispose();
    *variant = McOSIVariant::Integer(77);
    return McOSIVariant::Integer(oldType);
}

McOSIVariant Throw(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                   MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    throw std::runtime_error("native failure");
}

// The id is known only once the type is registered, so it is filled in at run time.
MtUInt16 sThingType = 0;

struct Registrations {
    Registrations()
    {
        McOSISystem& system = GetGlobalOSISystem();
        sThingType = system.RegisterType("TestThing");
        // One entry per argument slot: integer (0x10), float (0x12), then 0x0F for the unused
        // ones.
        const MtUInt16 intFloat[10] = {0x10, 0x12, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
        // The maximum count comes before the minimum: one or two arguments are accepted here.
        system.RegisterFunction("TestNative", "Record", Record, 2, 1, intFloat);
        // With 0x200 the native gets the cell's address and the value is not converted.
        const MtUInt16 byRef[10] = {0x200, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
        system.RegisterFunction("TestNative", "Replace", Replace, 1, 1, byRef);
        const MtUInt16 thing[10] = {sThingType, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
        system.RegisterFunction("TestNative", "Thing", Record, 1, 1, thing);
        system.RegisterFunction("TestNative", "Throw", Throw, 0, 0, thing);
        // A second registration of a name leaves the first in place.
        system.RegisterFunction("TESTNATIVE", "record", Throw, 0, 0, thing);
    }
};

void Register()
{
    // A local static runs the constructor on the first call only, so tests may run in any order.
    static Registrations once;
}

} // namespace

TEST(OSINativeCall, PassesConvertedArgumentsAndRewritesTheCallSite)
{
    Register();
    auto vm = MakeMachine(R"(
.function Twice 1
    GetVariableValue 0
site:
    CallGameFunction "testnative" "RECORD" 1
    Return
.function Mixed 0
    PushConstantString "21"
    PushConstanti8 3
    CallGameFunction "TestNative" "Record" 2
    Return
)");
    sCalls = 0;
    EXPECT_EQ(vm->CallWithReturn("Twice", McOSIVariant::Integer(5)).AsInteger(), 10);
    EXPECT_EQ(sWords[1], 0u) << "an argument not passed arrives as 0";
    // GetVariableValue takes three bytes, an opcode and a 16-bit index, so the call starts at
    // offset 3.
    MtUInt8* site = const_cast<MtUInt8*>(vm->GetScript()->FindFunction("Twice").mCode) + 3;
    EXPECT_EQ(site[0], kOpCallGameFunctionDirect);
    // The opcode and four operand bytes fill offsets 0 to 4; the argument count follows at 5.
    EXPECT_EQ(site[5], 1);
    EXPECT_EQ(vm->CallWithReturn("Twice", McOSIVariant::Integer(6)).AsInteger(), 12);
    EXPECT_EQ(sCalls, 2);

    // "21" becomes the integer 21, doubled to 42; the integer 3 arrives as the bits of 3.0f.
    EXPECT_EQ(vm->CallWithReturn("Mixed").AsInteger(), 42);
    EXPECT_EQ(sWords[1], std::bit_cast<MtULong>(3.0f));
    EXPECT_EQ(vm->GetStack().mTopOfStack, vm->GetStack().mStack);
}

TEST(OSINativeCall, ByReferenceArgumentsAreTheCellsThemselves)
{
    Register();
    auto vm = MakeMachine(R"(
.function F 0
    CreateStackVariables 1
    PushConstantString "text"
    ConvertToString
    SetVariableValue 0
    GetVariableValue 0
    CallGameFunction "TestNative" "Replace" 1
    Return
)");
    // Replace returns the type it found, so this shows that it saw the string itself, not a
    // converted word.
    EXPECT_EQ(vm->CallWithReturn("F").AsInteger(), kOSIString);
}

TEST(OSINativeCall, FailuresAreScriptErrorsAndLeaveTheSiteUnchanged)
{
    Register();
    auto vm = MakeMachine(R"(
.function TooMany 0
    PushConstanti8 1
    PushConstanti8 2
    PushConstanti8 3
    CallGameFunction "TestNative" "Record" 3
    Return
.function TooFew 0
    CallGameFunction "TestNative" "Record" 0
    Return
.function Unknown 0
    CallGameFunction "TestNative" "Nope" 0
    Return
.function WrongType 0
    PushConstantString "s"
    CallGameFunction "TestNative" "Thing" 1
    Return
.function Throws 0
    CallGameFunction "TestNative" "Throw" 0
    Return
.function ByName 1
    PushConstanti8 4
    GetVariableValue 0
    CallGameFunctionFromString "TestNative" 1
    Return
.function ByNumber 0
    PushConstanti8 1
    CallGameFunctionFromString "TestNative" 0
    Return
.function ByNameWrong 0
    PushConstantString "s"
    PushConstantString "thing"
    CallGameFunctionFromString "TestNative" 1
    Return
.function ByNameUnknown 0
    PushConstantString "nope"
    CallGameFunctionFromString "TestNative" 0
    Return
)");
    EXPECT_EQ(RaisedBy([&] { vm->Call("TooMany"); }),
              "Script is calling TestNative.Record: Too many parameters passed to game function");
    EXPECT_EQ(RaisedBy([&] { vm->Call("TooFew"); }),
              "Script is calling TestNative.Record: Too few parameters passed to game function");
    EXPECT_EQ(RaisedBy([&] { vm->Call("Unknown"); }), "Call to unregistered Game Function TestNative.Nope");
    // No conversion leads from a string to the registered TestThing type.
    EXPECT_EQ(RaisedBy([&] { vm->Call("WrongType"); }),
              "Script is calling TestNative.Thing: Requested variant conversion unimplimented.  Recompile to "
              "debug for types");
    // The exception's own text is not passed on; the script sees the code 'msle'.
    EXPECT_EQ(RaisedBy([&] { vm->Call("Throws"); }), "Script is calling TestNative.Throw: error 'msle'");
    EXPECT_EQ(vm->GetScript()->FindFunction("Throws").mCode[0], kOpCallGameFunction);
    EXPECT_EQ(vm->GetStack().mTopOfStack, vm->GetStack().mStack);

    McOSIVariant name = MrOSINewString("rEcOrD", 6);
    // The name lies on top of the arguments and is not counted: 4 is the one argument, giving 8.
    EXPECT_EQ(vm->CallWithReturn("ByName", name).AsInteger(), 8);
    // Offset 5 is two bytes of PushConstanti8 plus three of GetVariableValue. The name comes from
    // the stack and may differ next time, so the site keeps its opcode.
    EXPECT_EQ(vm->GetScript()->FindFunction("ByName").mCode[5], kOpCallGameFunctionFromString);
    EXPECT_EQ(RaisedBy([&] { vm->Call("ByNumber"); }),
              "Invalid member type for function call (must be a string)");
    // A call by string checks types with its own message, and names the function as the script
    // spelled it.
    EXPECT_EQ(RaisedBy([&] { vm->Call("ByNameWrong"); }),
              "Script is calling TestNative.thing: Argument type mismatch in call to game function (argument "
              "0 [zero "
              "based])");
    EXPECT_EQ(RaisedBy([&] { vm->Call("ByNameUnknown"); }),
              "Script is calling TestNative.nope: Call to unregistered Game Function TestNative.nope");
}

TEST(OSINativeCall, ADirectCallNeedsAKnownHandle)
{
    Register();
    // The bytes are the direct call opcode, the little-endian handle 0x7FFFFFFF, which no
    // registration here reaches, and a count of 0.
    auto vm = MakeMachine(".function F 0\n .byte 0x84 0xFF 0xFF 0xFF 0x7F 0\n Return");
    EXPECT_EQ(RaisedBy([&] { vm->Call("F"); }), "Script is calling a game function directly.");
}
