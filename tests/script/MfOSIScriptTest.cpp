// The image reader: table lookups, shared globals, malformed images and machines made from
// image files.
#include "MfOSITestMachine.h"

#include "script/osi/extensions/MfOSILibrary.h"
#include "tests/foundation/MfFileFixture.h"

namespace {

// Takes ints so that the images below can mix characters, numbers and run-time offsets; a braced
// list of bytes would reject an int variable as a narrowing conversion.
std::vector<MtUInt8> Bytes(std::initializer_list<int> values)
{
    std::vector<MtUInt8> bytes;
    for (int v : values)
        bytes.push_back(MtUInt8(v));
    return bytes;
}

// Gives the text of the error raised while the image is read, or an empty string when it loads.
// The script is destroyed at once, so this tests loading and runs no code.
std::string LoadError(const std::vector<MtUInt8>& image)
{
    return RaisedBy([&] { McOSIScript script(image); });
}

// Members are numbered in order of appearance across properties and methods: open is 0, speed 1
// and push 2. Classes count the same way, Door 0 and Window 1. The label DoorPush stands inside
// Process, so the method and the function share their code.
const char* kTables = R"(
.string "hello"
.global Score
.class Door
    .property open
    .property speed
    .method push DoorPush
.end
.class Window
.end
.function Setup 0
    Halt
.function Process 2
DoorPush:
    Halt
)";

} // namespace

TEST(OSIScript, EmptyImageHasItsCodeAtEighteen)
{
    // The zero counts leave the tables without entries, so the code begins directly after them, at
    // the 0xFF byte with index 18.
    McOSIScript script(Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF}));
    EXPECT_EQ(script.CodeStart(), 18u);
    EXPECT_EQ(script.FindFunction("Setup").mCode, nullptr);
    // Zero is a valid number for a class or member, so a failed lookup answers 0xFFFF instead; a
    // missing function is told by its null mCode.
    EXPECT_EQ(script.FindClassID("Door"), 0xFFFF);
    EXPECT_EQ(script.FindMemberID("open"), 0xFFFF);
    EXPECT_EQ(script.FindClass(0), nullptr);
}

TEST(OSIScript, LooksUpFunctionsClassesAndMembers)
{
    McOSIScript script(Assemble(kTables));
    McOSIFunctionDescription process = script.FindFunction("PROCESS");
    ASSERT_NE(process.mCode, nullptr);
    EXPECT_EQ(process.mParameterCount, 2);
    // A longer name that begins with a known one must not match it.
    EXPECT_EQ(script.FindFunction("Processes").mCode, nullptr);
    EXPECT_EQ(script.FindFunction("Process").mCode, script.FindFunction("process").mCode);
    EXPECT_EQ(script.FindClassID("window"), 1);
    EXPECT_EQ(script.FindClassID("Windows"), 0xFFFF);
    EXPECT_EQ(script.FindMemberID("Speed"), 1);
    EXPECT_EQ(script.FindMemberID("SPEED"), 1); // answered from the cache
    EXPECT_EQ(script.FindMemberID("nothing"), 0xFFFF);
    EXPECT_EQ(script.FindMemberID("push"), 2);
    EXPECT_EQ(script.GetStringTableToken(0), McOSISystem::GetToken("HELLO"));
    // The image has one constant string, so index 1 is the first that is out of range.
    EXPECT_EQ(RaisedBy([&] { script.GetStringTableToken(1); }), "Reference to undefined constant string 1");
}

TEST(OSIScript, GlobalsAreSharedByNameAndOutliveTheirImage)
{
    {
        // Two spellings of one name take two slots in this image's table but reach a single
        // variable: the 3 written through slot 0 is read through slot 1.
        McOSIScript first(Assemble(".global Lives\n.global LIVES\n.function F 0\n Halt"));
        first.GetGlobalVariable(0) = McOSIVariant::Integer(3);
        EXPECT_EQ(first.GetGlobalVariable(1).AsInteger(), 3);
    }
    // The first image is gone by now, and the 3 is still found through a third spelling. Since
    // globals survive their image, a test that expects an unset one needs a name used nowhere
    // else, as FreshOne is.
    McOSIScript second(Assemble(".global lives\n.global FreshOne\n.function F 0\n Halt"));
    EXPECT_EQ(second.GetGlobalVariable(0).AsInteger(), 3);
    EXPECT_EQ(second.GetGlobalVariable(1).type, kOSINothing);
}

TEST(OSIScript, MalformedImagesAreRefusedAtLoad)
{
    std::vector<MtUInt8> good = Assemble(kTables);
    // Every cut of the image before its code ends inside a table.
    McOSIScript whole(good);
    // Stops short of CodeStart, because a cut exactly there leaves the tables whole. The assertion
    // ends the loop at the first cut that loads, and prints its size.
    for (size_t size = 0; size < whole.CodeStart(); ++size) {
        std::vector<MtUInt8> cut(good.begin(), good.begin() + std::ptrdiff_t(size));
        ASSERT_NE(LoadError(cut), "") << "cut at " << size;
    }
    // The count takes two bytes and starts at offset 8; here just the first of them is present.
    EXPECT_EQ(LoadError(Bytes({0, 0, 0, 0, 0, 0, 0, 0, 1})),
              "Malformed script image: the image ends before its constant-string count");
    EXPECT_EQ(LoadError(Bytes({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 3, 'a', 'b', 0})),
              "Malformed script image: the constant-string table runs past the end");
    // A name entry whose terminator is not zero.
    EXPECT_EQ(LoadError(Bytes({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 'a', 'b', 0, 0, 0, 0, 0, 0, 0, 0, 0})),
              "Malformed script image: the constant-string table runs past the end");
    // A function whose code offset lies in the tables, then one beyond the image.
    auto function = [](int offset) {
        return Bytes(
            {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 'F', offset, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF});
    };
    // The accepted image comes first, to show that the refusals below are caused by the one
    // changed byte. Offset 26 is the closing 0xFF, the first byte of code; 8 falls among the
    // tables, and 27 is one past the last byte.
    EXPECT_EQ(LoadError(function(26)), "");
    EXPECT_EQ(LoadError(function(8)), "Malformed script image: a function's code lies outside the bytecode");
    EXPECT_EQ(LoadError(function(27)), "Malformed script image: a function's code lies outside the bytecode");
    // A class whose property names member 1 of a one-member table, then a method beyond the code.
    auto klass = [](int member, int offset) {
        return Bytes({0, 0, 0, 0, 0,      0, 0, 0, 0, 0,   0, 0, 0, 0, 1,   0, 1,   member,
                      0, 1, 0, 0, offset, 0, 0, 0, 1, 'C', 0, 1, 0, 1, 'm', 0, 0xFF});
    };
    // Works like the function image: 34 is the index of the final 0xFF, so it is the one valid
    // code offset, and 35 lies just past the end. Member 1 fails because the member table holds m
    // alone, as number 0.
    EXPECT_EQ(LoadError(klass(0, 34)), "");
    EXPECT_EQ(LoadError(klass(1, 34)), "Malformed script image: a class property names no member");
    EXPECT_EQ(LoadError(klass(0, 35)), "Malformed script image: a method's code lies outside the bytecode");
}

TEST(OSIScript, IndicesInTheCodeAreChecked)
{
    // Numbers of classes, members, constant strings, globals and registry records written
    // into the code of an image with one of each.
    const char* tables = ".string \"s\"\n.global G\n.member m\n.class C\n .property m\n.end";
    // One snippet of assembly, run by Evaluate with the tables above, and the exact error text it
    // must end in.
    struct Case {
        const char* mCode;
        const char* mError;
    };
    // A # operand writes the number itself where a name would normally be looked up, so it can
    // point past a table. With one entry in each table, 0 is valid and 1 is the first bad index.
    // In GetVariableValue the top bit selects globals: 0x8001 is global 1, while a plain 3 is a
    // slot of the frame. Reading and writing an unknown member differ: the write reports the
    // number, the read an empty property name.
    const Case cases[] = {
        {"CreateObject #1", "Reference to undefined class 1"},
        {"PushNothing\n CreateObject C\n SetMemberValue #1", "Reference to undefined member 1"},
        {"CreateObject C\n GetMemberValue #1", "Reference to non-existant member property \"\""},
        {"PushConstantString #1\n ConvertToInteger", "Reference to undefined constant string 1"},
        {"PushConstantString #1\n PushConstantString #0\n EqualTo",
         "Reference to undefined constant string 1"},
        {"CreateObject C\n PushConstantString #1\n GetMemberValueFromString",
         "Reference to undefined constant string 1"},
        {"CallGameFunction #1 #0 0", "Reference to undefined constant string 1"},
        {"CallGameFunction #0 #1 0", "Reference to undefined constant string 1"},
        {"GetGameVariable #0 #1", "Reference to undefined constant string 1"},
        {"SetGameVariable #1 #0", "Reference to undefined constant string 1"},
        {"PushConstantString \"f\"\n CallGameFunctionFromString #2 0",
         "Script is calling .f: Reference to undefined constant string 2"},
        {"GetVariableValue 0x8001", "Reference to undefined global variable 1"},
        {".byte 0x84 0x00 0x00 0x00 0x01 0", "Script is calling a game function directly."},
        {"GetVariableValue 3", "Reference to a variable outside the frame"},
        {"Return", "Stack underflow"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Evaluate(c.mCode, tables).mError, c.mError) << c.mCode;

    // The game-variable opcodes only look their names up: the stack is as it was.
    EXPECT_EQ(Evaluate("PushConstanti8 4\n GetGameVariable #0 #0\n SetGameVariable #0 #0", tables).mWord, 4u);
}

// Adds nothing of its own; the base supplies Write and Native, and a file written as base.osi is
// opened as Root/base.osi.
class OSICreateVM : public MfFileFixture {};

TEST_F(OSICreateVM, MakesAMachineFromAnImageFile)
{
    Write("base.osi", Assemble(".function Answer 0\n PushConstanti8 42\n Return"));
    McAutoRefPtr<McOSIVirtualMachine> vm(GetGlobalOSISystem().CreateVM("Root/base.osi"));
    EXPECT_EQ(vm->CallWithReturn("Answer").AsInteger(), 42);

    EXPECT_EQ(RaisedBy([] { GetGlobalOSISystem().CreateVM("Root/missing.osi"); }), "fopn");
    // Three bytes end before offset 8, where the first count stands, so this gives the same error
    // as an image cut inside that count.
    Write("bad.osi", std::vector<MtUInt8>{1, 2, 3});
    EXPECT_EQ(RaisedBy([] { GetGlobalOSISystem().CreateVM("Root/bad.osi"); }),
              "Malformed script image: the image ends before its constant-string count");
}

// An error that leaves the script names the image's file once, before what failed and why: a damaged
// image shows itself only when the damaged code runs.
TEST_F(OSICreateVM, AnErrorThatLeavesTheScriptNamesItsFileOnce)
{
    // Registers the library functions. Without it the TooFew case would report a call to an
    // unregistered function instead of a wrong number of arguments.
    MrOSILinkLibraries();
    // Two bytes flipped in an operand: the image's tables are whole, so it loads.
    std::vector<MtUInt8> image = Assemble(R"(
.string "hello"
.function F 0
    PushConstantString #0
    ConvertToInteger
    Return
.function Unknown 0
    CallGameFunction "Lamp" "Light" 0
    Return
.function TooFew 0
    CallGameFunction "McMLOSIMath" "Sin" 0
    Return
)");
    const McOSIScript whole(image);
    // Both pointers belong to the same loaded script, so their difference is an offset that also
    // holds in the vector. The opcode is at start and its two-byte operand follows.
    const auto start = std::size_t(whole.FindFunction("F").mCode - whole.Data());
    // The operand is stored low byte first, so 0x11 and 0xFF make 0xFF11, which is the 65297 in
    // the expected error.
    image[start + 1] = 0x11;
    image[start + 2] = 0xFF;
    Write("base.osi", image);
    McAutoRefPtr<McOSIVirtualMachine> vm(GetGlobalOSISystem().CreateVM("Root/base.osi"));
    // The error quotes the path as the host system writes it, not the Root/ name the machine was
    // opened with.
    const std::string file = "\"" + Native("base.osi") + "\": ";
    const std::pair<const char*, std::string> cases[] = {
        {"F", "Reference to undefined constant string 65297"},
        {"Unknown", "Call to unregistered Game Function Lamp.Light"},
        {"TooFew", "Script is calling McMLOSIMath.Sin: Too few parameters passed to game function"},
    };
    // Comparing the whole text proves that the file is named once, since a second prefix would
    // break equality. One machine serves all the cases, so it must still be usable after a call
    // that ended in an error.
    for (const auto& c : cases)
        EXPECT_EQ(RaisedBy([&] { vm->CallWithReturn(c.first); }), file + c.second);
}

TEST(OSIScript, MemberLookupsBelongToTheirImage)
{
    // More names than the lookup cache keeps: every lookup still finds its member.
    std::string members;
    for (int i = 0; i < 70; ++i)
        members += ".member m" + std::to_string(i) + "\n";
    McOSIScript many(Assemble(members + ".function F 0\n Halt"));
    // The second round asks again for names that may have been pushed out of the cache by later
    // ones, so a stale or misplaced entry would answer with the wrong number.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 70; ++i)
            ASSERT_EQ(many.FindMemberID(("M" + std::to_string(i)).c_str()), i) << round;
    EXPECT_EQ(many.FindMemberID("m70"), 0xFFFF);

    // Member 0 names different things in two images; each keeps its own token.
    McOSIScript first(Assemble(".member speed\n.function F 0\n Halt"));
    McOSIScript second(Assemble(".member colour\n.function F 0\n Halt"));
    // The two images are asked in turn, then the first again. A token remembered by member number
    // alone would come back as colour on the last of these lookups.
    EXPECT_EQ(first.GetMemberTableToken(0), McOSISystem::GetToken("speed"));
    EXPECT_EQ(second.GetMemberTableToken(0), McOSISystem::GetToken("colour"));
    EXPECT_EQ(first.GetMemberTableToken(0), McOSISystem::GetToken("SPEED"));
    EXPECT_EQ(RaisedBy([&] { first.GetMemberTableToken(1); }), "Reference to undefined member 1");
}
