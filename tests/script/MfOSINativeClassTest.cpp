// A native class bound method by method: scripts call it with converted arguments, hold its
// objects as handles, and hear the machine's own error messages for wrong types and counts.
#include "MfOSITestMachine.h"

#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIOpcodes.h"

#include <cstdarg>
#include <cstdio>
#include <functional>

namespace {

// A reference-counted native class whose methods between them cover the argument and result kinds
// under test: integer, float, bool, string, colour, object and machine.
class McTestLamp : public MxReferenceCountable {
public:
    // Both counters are shared by all tests in the file, so a test sets them to 0 just before the
    // part it measures.
    static inline int sFreed = 0;
    static inline int sSetLevelCalls = 0;

    explicit McTestLamp(MtLong level) : mLevel(level) {}
    // Runs when the last reference goes. It deletes the object, so lamps must come from new and
    // must not be touched after their last release.
    void Free() override
    {
        ++sFreed;
        delete this;
    }

    // Returns an object nobody references yet; the script value made from the result takes the
    // first reference.
    static McTestLamp* Make(MtLong level) { return new McTestLamp(level); }
    void SetLevel(MtLong level)
    {
        // Counted so that a test can tell a refused call from one that reached the method.
        ++sSetLevelCalls;
        mLevel = level;
    }
    MtLong Level() const { return mLevel; }
    float Scaled(float factor) const { return float(mLevel) * factor; }
    void Rename(const _McBaseString& name) { mName = name; }
    // The sign covers the whole sum: level 7 and add 1 give 8, or -8 when negate is set.
    MtLong Mix(MtLong add, bool negate) const { return negate ? -(mLevel + add) : mLevel + add; }
    McTestLamp* Self() { return this; }
    // Replaces only red, with the low byte of the level, so a wrong channel order would show in
    // the other three.
    MtRGBABytes Tint(MtRGBABytes color) const
    {
        return {MtUInt8(mLevel), color.mGreen, color.mBlue, color.mAlpha};
    }
    // The machine is supplied by the binding and is not a script argument: scripts pass just the
    // two lamps. A result of 1 also shows that the machine pointer was not null.
    static MtLong Brighter(McOSIVirtualMachine* vm, McTestLamp* a, McTestLamp* b)
    {
        return vm && a->mLevel > b->mLevel ? 1 : 0;
    }

    // Public so that tests can check the native state directly, without a script call in between.
    MtLong mLevel;
    McFixedStringTemplate<255> mName;
};

// Exists to give the tests a valid native object of the wrong class.
class McTestShade : public MxReferenceCountable {};

} // namespace

// Placed at global scope, so the unnamed namespace is closed before it and opened again after it.
OSI_SCRIPT_CLASS(McTestLamp);
OSI_SCRIPT_CLASS(McTestShade);

namespace {

void RegisterLamp()
{
    // The lambda is called on the spot to initialise a static, so the methods are registered once
    // however many tests ask for it.
    static bool done = [] {
        McOSISystem& system = GetGlobalOSISystem();
        MrOSIRegisterMethod<&McTestLamp::Make>(system, "McTestLamp", "Make");
        MrOSIRegisterMethod<&McTestLamp::SetLevel>(system, "McTestLamp", "SetLevel");
        MrOSIRegisterMethod<&McTestLamp::Level>(system, "McTestLamp", "Level");
        MrOSIRegisterMethod<&McTestLamp::Scaled>(system, "McTestLamp", "Scaled");
        MrOSIRegisterMethod<&McTestLamp::Rename>(system, "McTestLamp", "Rename");
        // The 2 is the minimum count and includes the object, so negate may be left out. The
        // maximum of 3 follows from the signature: object, add, negate.
        MrOSIRegisterMethod<&McTestLamp::Mix>(system, "McTestLamp", "Mix", 2);
        MrOSIRegisterMethod<&McTestLamp::Self>(system, "McTestLamp", "Self");
        MrOSIRegisterMethod<&McTestLamp::Tint>(system, "McTestLamp", "Tint");
        MrOSIRegisterMethod<&McTestLamp::Brighter>(system, "McTestLamp", "Brighter");
        return true;
    }();
    (void)done;
}

// Keeps every text reported through Error, in order.
class McRecordingMachine : public McOSIVirtualMachine {
public:
    using McOSIVirtualMachine::McOSIVirtualMachine;

    // Formats the message, keeps a copy, then raises the script error. It must not return, since
    // callers carry on as if the failure ended the call.
    [[noreturn]] void Error(const char* format, ...) override
    {
        // Longer messages are cut to 511 characters and stay terminated.
        char text[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        // Stored before the raise, because MrOSIError does not come back.
        mErrors.emplace_back(text);
        // The finished text goes through "%s", so a percent sign in it is not read as a format
        // again.
        MrOSIError("%s", text);
    }

    // Grows until a test clears it. One failed call can leave two entries: the bare message, then
    // the same message with the called function's name in front.
    std::vector<std::string> mErrors;
};

// Each function pushes its parameters in order, the object first, and makes one native call.
// SetLevel spells its names in another case on purpose: the lookup ignores case, while error
// messages show the script's spelling. Mix1 and Mix2 call the same method with and without its
// optional argument, and SetLevelAlone and SetLevelThrice pass one too few and one too many.
constexpr const char* kLampScript = R"(
.function Make 1
    GetVariableValue 0
    CallGameFunction "McTestLamp" "Make" 1
    Return
.function SetLevel 2
    GetVariableValue 0
    GetVariableValue 1
    CallGameFunction "mctestlamp" "SETLEVEL" 2
    Return
.function Level 1
    GetVariableValue 0
    CallGameFunction "McTestLamp" "Level" 1
    Return
.function Scaled 2
    GetVariableValue 0
    GetVariableValue 1
    CallGameFunction "McTestLamp" "Scaled" 2
    Return
.function Rename 2
    GetVariableValue 0
    GetVariableValue 1
    CallGameFunction "McTestLamp" "Rename" 2
    Return
.function Mix1 2
    GetVariableValue 0
    GetVariableValue 1
    CallGameFunction "McTestLamp" "Mix" 2
    Return
.function Mix2 3
    GetVariableValue 0
    GetVariableValue 1
    GetVariableValue 2
    CallGameFunction "McTestLamp" "Mix" 3
    Return
.function IsSelf 1
    GetVariableValue 0
    CallGameFunction "McTestLamp" "Self" 1
    GetVariableValue 0
    EqualTo
    Return
.function Tint 2
    GetVariableValue 0
    GetVariableValue 1
    CallGameFunction "McTestLamp" "Tint" 2
    Return
.function Brighter 2
    GetVariableValue 0
    GetVariableValue 1
    CallGameFunction "McTestLamp" "Brighter" 2
    Return
.function SetLevelAlone 1
    GetVariableValue 0
    CallGameFunction "McTestLamp" "SetLevel" 1
    Return
.function SetLevelThrice 3
    GetVariableValue 0
    GetVariableValue 1
    GetVariableValue 2
    CallGameFunction "McTestLamp" "SetLevel" 3
    Return
)";

McAutoRefPtr<McRecordingMachine> MakeLampMachine()
{
    // The methods must be registered before a script calls them.
    RegisterLamp();
    // The script is assembled anew for each machine, so a call site rewritten in one test is
    // unchanged in the next.
    return McAutoRefPtr<McRecordingMachine>(new McRecordingMachine(new McOSIScript(Assemble(kLampScript))));
}

// The call instruction of a function whose body is `pushes` variable reads and one call.
MtUInt8* CallSite(McOSIVirtualMachine& vm, const char* function, int pushes)
{
    // A variable read takes three bytes, so two pushes put the call at offset 6. This holds only
    // for functions that begin with such reads.
    return const_cast<MtUInt8*>(vm.GetScript()->FindFunction(function).mCode) + 3 * pushes;
}

// Makes a string value for a script argument. The call takes over the values it is given, so the
// result needs no Dispose when passed on directly.
McOSIVariant Str(const char* text)
{
    return MrOSINewString(_McBaseString(text));
}

} // namespace

TEST(OSINativeClass, MethodsGetTheirDeclaredTypesAndConvertedArguments)
{
    auto vm = MakeLampMachine();
    // The method's token comes first and the class's second.
    const McOSISystem::RegisteredFunction* mix =
        GetGlobalOSISystem().FindFunction(McOSISystem::GetToken("Mix"), McOSISystem::GetToken("McTestLamp"));
    ASSERT_NE(mix, nullptr);
    const MtUInt16 lampType = theOSIType<McTestLamp>();
    // The object counts as the first argument, a bool is declared as an integer, and unused slots
    // hold 0x0F.
    const MtUInt16 expected[kOSIMaxArguments] = {lampType, kOSIInteger, kOSIInteger, 0x0F, 0x0F,
                                                 0x0F,     0x0F,        0x0F,        0x0F, 0x0F};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), mix->mArgTypes));
    EXPECT_EQ(mix->mMaxArgs, 3);
    EXPECT_EQ(mix->mMinArgs, 2);

    // A float level is converted to an integer on its way in.
    McTestLamp::sFreed = 0;
    // 2.75 becomes 2: the fraction is dropped, not rounded.
    McOSIVariant lamp = vm->CallWithReturn("Make", McOSIVariant::Float(2.75f));
    ASSERT_EQ(lamp.type, lampType);
    McTestLamp* native = MrOSIObjectOf<McTestLamp>(lamp);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->mLevel, 2);
    EXPECT_EQ(native->mRefCount, 1) << "the script value holds the only reference";

    // A call uses up its arguments. The lamp is needed again, so a duplicate with its own
    // reference is passed.
    vm->Call("SetLevel", lamp.Duplicate(), Str("7"));
    EXPECT_EQ(native->mLevel, 7) << "text converted to an integer";
    EXPECT_EQ(vm->CallWithReturn("Level", lamp.Duplicate()).AsInteger(), 7);
    // The integer 3 is converted to 3.0f, and 7 * 3.0f gives 21.0f; the result's type follows the
    // method's return type.
    McOSIVariant scaled = vm->CallWithReturn("Scaled", lamp.Duplicate(), McOSIVariant::Integer(3));
    EXPECT_EQ(scaled.type, kOSIFloat);
    EXPECT_EQ(scaled.AsFloat(), 21.0f);
    vm->Call("Rename", lamp.Duplicate(), McOSIVariant::Integer(42));
    EXPECT_EQ(native->mName, "42");
    EXPECT_EQ(vm->CallWithReturn("Mix1", lamp.Duplicate(), McOSIVariant::Integer(1)).AsInteger(), 8)
        << "a left-out argument arrives as 0";
    // 256 is 0x100, whose low byte is 0, so negate is false and the result is 7 + 1 = 8. Testing
    // the whole word would give -8.
    EXPECT_EQ(
        vm->CallWithReturn("Mix2", lamp.Duplicate(), McOSIVariant::Integer(1), McOSIVariant::Integer(256))
            .AsInteger(),
        8)
        << "a bool is the argument's low byte";
    EXPECT_EQ(vm->CallWithReturn("Mix2", lamp.Duplicate(), McOSIVariant::Integer(1), McOSIVariant::Integer(1))
                  .AsInteger(),
              -8);
    // Red is the top byte of the word, so level 7 turns 0x11223344 into 0x07223344.
    McOSIVariant tint = vm->CallWithReturn("Tint", lamp.Duplicate(), {kOSIColor8888, 0x11223344});
    EXPECT_EQ(tint.type, kOSIColor8888);
    EXPECT_EQ(tint.Word(), 0x07223344u);
    McOSIVariant dim = vm->CallWithReturn("Make", McOSIVariant::Integer(1));
    EXPECT_EQ(vm->CallWithReturn("Brighter", lamp.Duplicate(), dim.Duplicate()).AsInteger(), 1);
    // This is the last use of dim, so it is handed over without a duplicate and its lamp is freed
    // by the call.
    EXPECT_EQ(vm->CallWithReturn("Brighter", dim, lamp.Duplicate()).AsInteger(), 0);
    EXPECT_TRUE(vm->mErrors.empty());
    EXPECT_EQ(vm->GetStack().mTopOfStack, vm->GetStack().mStack);

    // Releases the last reference to the first lamp; the second lamp went with the Brighter call
    // above, which makes two.
    lamp.Dispose();
    EXPECT_EQ(McTestLamp::sFreed, 2) << "both lamps went with their last script values";
}

TEST(OSINativeClass, WrongTypesAndCountsReportTheMachinesOwnMessages)
{
    auto vm = MakeLampMachine();
    McOSIVariant lamp = vm->CallWithReturn("Make", McOSIVariant::Integer(5));
    // Starts without a reference. The case that wraps it in a variant gives it away, so that case
    // can run only once.
    auto* shade = new McTestShade;
    const char* kConversion = "Requested variant conversion unimplimented.  Recompile to debug for types";
    // The expected errors are listed in the order reported; the last one is what the caller of the
    // script sees.
    struct Case {
        const char* mName;
        std::function<void()> mCall;
        std::vector<std::string> mErrors;
    };
    const Case cases[] = {
        {"a string for the object",
         [&] { vm->Call("SetLevel", Str("lamp"), McOSIVariant::Integer(1)); },
         {kConversion, "Script is calling mctestlamp.SETLEVEL: " + std::string(kConversion)}},
        {"an object of another class",
         [&] { vm->Call("SetLevel", CreateVariant(shade), McOSIVariant::Integer(1)); },
         {kConversion, "Script is calling mctestlamp.SETLEVEL: " + std::string(kConversion)}},
        {"nothing for the object",
         [&] { vm->Call("SetLevel", {}, McOSIVariant::Integer(1)); },
         {kConversion, "Script is calling mctestlamp.SETLEVEL: " + std::string(kConversion)}},
        {"an integer for a colour",
         [&] { vm->Call("Tint", lamp.Duplicate(), McOSIVariant::Integer(1)); },
         {kConversion, "Script is calling McTestLamp.Tint: " + std::string(kConversion)}},
        {"too few",
         [&] { vm->Call("SetLevelAlone", lamp.Duplicate()); },
         {"Too few parameters passed to game function",
          "Script is calling McTestLamp.SetLevel: Too few parameters passed to game function"}},
        {"too many",
         [&] {
             // The object and two levels make three arguments, where SetLevel takes two.
             vm->Call("SetLevelThrice", lamp.Duplicate(), McOSIVariant::Integer(1), McOSIVariant::Integer(2));
         },
         {"Too many parameters passed to game function",
          "Script is calling McTestLamp.SetLevel: Too many parameters passed to game function"}},
    };
    McTestLamp::sSetLevelCalls = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The list grows across calls, so each case starts with an empty one.
        vm->mErrors.clear();
        EXPECT_EQ(RaisedBy(c.mCall), c.mErrors.back());
        EXPECT_EQ(vm->mErrors, c.mErrors);
        // The arguments already pushed must be gone after a failure, or the next case would start
        // on a dirty stack.
        EXPECT_EQ(vm->GetStack().mTopOfStack, vm->GetStack().mStack);
    }
    EXPECT_EQ(McTestLamp::sSetLevelCalls, 0) << "no failing call reached the method";
    // Three of the cases went through this very site, and it still calls by name.
    EXPECT_EQ(CallSite(*vm, "SetLevel", 2)[0], kOpCallGameFunction) << "failed calls are not rewritten";
    // The level given to Make is unchanged.
    EXPECT_EQ(MrOSIObjectOf<McTestLamp>(lamp)->mLevel, 5);
    lamp.Dispose();
}

TEST(OSINativeClass, AFirstCallRewritesItselfToARegistryIndex)
{
    auto vm = MakeLampMachine();
    McOSIVariant lamp = vm->CallWithReturn("Make", McOSIVariant::Integer(0));
    // Taken before the first call and read again after it, because the rewrite happens in place in
    // the script's code.
    MtUInt8* site = CallSite(*vm, "SetLevel", 2);
    ASSERT_EQ(site[0], kOpCallGameFunction);
    McTestLamp::sSetLevelCalls = 0;

    vm->Call("SetLevel", lamp.Duplicate(), McOSIVariant::Integer(3));
    // The ordinary lookup by name gives the record that the rewritten site must refer to.
    const McOSISystem::RegisteredFunction* record = GetGlobalOSISystem().FindFunction(
        McOSISystem::GetToken("SetLevel"), McOSISystem::GetToken("McTestLamp"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(site[0], kOpCallGameFunctionDirect);
    EXPECT_EQ(MrOSIReadU32(site + 1), record->mHandle) << "a 32-bit registry index, not an address";
    // The index leads back to the same record, which is what the direct call depends on.
    EXPECT_EQ(GetGlobalOSISystem().FunctionFromHandle(record->mHandle), record);
    EXPECT_EQ(site[5], 2) << "the count byte stays";

    vm->Call("SetLevel", lamp.Duplicate(), Str("9"));
    EXPECT_EQ(McTestLamp::sSetLevelCalls, 2);
    EXPECT_EQ(MrOSIObjectOf<McTestLamp>(lamp)->mLevel, 9) << "the direct call still converts";
    vm->mErrors.clear();
    // The direct call no longer has the script's names, so the message shows the registered
    // spelling McTestLamp.SetLevel, not mctestlamp.SETLEVEL.
    EXPECT_EQ(RaisedBy([&] { vm->Call("SetLevel", Str("x"), Str("1")); }),
              "Script is calling McTestLamp.SetLevel: Requested variant conversion unimplimented.  "
              "Recompile to debug for types")
        << "the rewritten call names the function it calls";
    lamp.Dispose();
}

TEST(OSINativeClass, ScriptsHoldNativeObjectsByHandle)
{
    auto vm = MakeLampMachine();
    McOSIHandleTable& handles = GetGlobalOSISystem().NativeObjects();
    // The table is global and may hold objects of other tests, so the count is compared with this
    // value and not with 0.
    const MtULong liveBefore = handles.LiveCount();
    auto* native = new McTestLamp(4);
    McOSIVariant lamp = CreateVariant(native);
    // The second variant shares the handle but adds a reference of its own.
    McOSIVariant again = CreateVariant(native);
    EXPECT_EQ(lamp.value, again.value) << "one handle per object";
    EXPECT_NE(lamp.value, MtOSIWord(reinterpret_cast<std::uintptr_t>(native)));
    EXPECT_LE(lamp.value, 0xFFFFFFFFu);
    EXPECT_EQ(native->mRefCount, 2);
    // The handle is live, yet asking for it as another class finds nothing.
    EXPECT_EQ(handles.Find(lamp.Word(), theOSIType<McTestShade>()), nullptr) << "the type is checked";
    // The object returned by Self must compare equal to the one passed in. The call uses up again,
    // which brings the count back to 1.
    EXPECT_EQ(vm->CallWithReturn("IsSelf", again).AsInteger(), 1);
    EXPECT_EQ(native->mRefCount, 1);

    // The number is kept because the variant is about to be released.
    const MtULong handle = lamp.Word();
    McTestLamp::sFreed = 0;
    lamp.Dispose();
    EXPECT_EQ(McTestLamp::sFreed, 1);
    EXPECT_EQ(handles.LiveCount(), liveBefore);
    EXPECT_EQ(handles.Find(handle, theOSIType<McTestLamp>()), nullptr) << "a dead handle finds nothing";
    handles.Release(handle); // and releasing it again changes nothing

    // The freed slot is used again under a new generation.
    McOSIVariant next = CreateVariant(new McTestLamp(1));
    // The low 20 bits are the slot and the bits above them the generation: the slot is the same,
    // the whole handle is not.
    EXPECT_NE(next.Word(), handle);
    EXPECT_EQ(next.Word() & 0xFFFFF, handle & 0xFFFFF);
    // The slot now holds a live lamp of the right type, so only the generation keeps the old
    // handle from finding it.
    EXPECT_EQ(handles.Find(handle, theOSIType<McTestLamp>()), nullptr);
    next.Dispose();
    // A null pointer gets no handle; it becomes the nothing value.
    EXPECT_EQ(CreateVariant(static_cast<McTestLamp*>(nullptr)).type, kOSINothing);
}

TEST(OSINativeClass, NativeObjectsHaveNoScriptMembers)
{
    // The lamp's type must be registered before CreateVariant makes a value of it.
    RegisterLamp();
    // Declares the name, so that the code under test can refer to it as a member.
    const char* declarations = ".member level";
    struct Case {
        const char* mCode;
        const char* mError;
    };
    // Variable 0 is the lamp. Property access and method access on a native object fail with
    // different messages. The last case uses an integer as the object and gets a third message,
    // with the lamp left unused in the frame.
    const Case cases[] = {
        {"GetVariableValue 0\n GetMemberValue level", "Reference to unregistered Game Variable"},
        {"PushConstanti8 1\n GetVariableValue 0\n SetMemberValue level",
         "Reference to unregistered Game Variable"},
        {"GetVariableValue 0\n PushConstantString \"level\"\n GetMemberValueFromString",
         "Reference to unregistered Game Variable"},
        {"PushConstanti8 1\n GetVariableValue 0\n PushConstantString \"level\"\n SetMemberValueFromString",
         "Reference to unregistered Game Variable"},
        {"GetVariableValue 0\n GetMemberFunction level", "Member method of non member variable"},
        {"GetVariableValue 0\n PushConstantString \"level\"\n GetMemberFunctionFromString",
         "Member method of non member variable"},
        {"PushConstanti8 1\n PushConstanti8 1\n PushConstantString \"level\"\n SetMemberValueFromString",
         "Member property of non object variable"},
    };
    for (const Case& c : cases) {
        auto vm = MakeMachine(std::string(declarations) + "\n.function F 1\n " + c.mCode + "\n Return\n");
        McTestLamp::sFreed = 0;
        // The lamp is made inside the call, so the script's values are its only owners.
        EXPECT_EQ(RaisedBy([&] { vm->Call("F", CreateVariant(new McTestLamp(1))); }), c.mError) << c.mCode;
        // Exactly one free means that the error unwound the frame: 0 would be a leak.
        EXPECT_EQ(McTestLamp::sFreed, 1) << c.mCode;
    }
}
