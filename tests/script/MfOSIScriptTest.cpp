// The image reader: table lookups, shared globals, and malformed images.
#include "MfOSITestMachine.h"

namespace {

std::vector<MtUInt8> Bytes(std::initializer_list<int> values)
{
    std::vector<MtUInt8> bytes;
    for (int v : values)
        bytes.push_back(MtUInt8(v));
    return bytes;
}

std::string LoadError(const std::vector<MtUInt8>& image)
{
    return RaisedBy([&] { McOSIScript script(image); });
}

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
    McOSIScript script(Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF}));
    EXPECT_EQ(script.CodeStart(), 18u);
    EXPECT_EQ(script.FindFunction("Setup").mCode, nullptr);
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
    EXPECT_EQ(script.FindFunction("Processes").mCode, nullptr);
    EXPECT_EQ(script.FindFunction("Process").mCode, script.FindFunction("process").mCode);
    EXPECT_EQ(script.FindClassID("window"), 1);
    EXPECT_EQ(script.FindClassID("Windows"), 0xFFFF);
    EXPECT_EQ(script.FindMemberID("Speed"), 1);
    EXPECT_EQ(script.FindMemberID("SPEED"), 1); // answered from the cache
    EXPECT_EQ(script.FindMemberID("nothing"), 0xFFFF);
    EXPECT_EQ(script.FindMemberID("push"), 2);
    EXPECT_EQ(script.GetStringTableToken(0), McOSISystem::GetToken("HELLO"));
    EXPECT_EQ(RaisedBy([&] { script.GetStringTableToken(1); }), "Reference to undefined constant string 1");
}

TEST(OSIScript, GlobalsAreSharedByNameAndOutliveTheirImage)
{
    {
        McOSIScript first(Assemble(".global Lives\n.global LIVES\n.function F 0\n Halt"));
        first.GetGlobalVariable(0) = McOSIVariant::Integer(3);
        EXPECT_EQ(first.GetGlobalVariable(1).AsInteger(), 3);
    }
    McOSIScript second(Assemble(".global lives\n.global FreshOne\n.function F 0\n Halt"));
    EXPECT_EQ(second.GetGlobalVariable(0).AsInteger(), 3);
    EXPECT_EQ(second.GetGlobalVariable(1).type, kOSINothing);
}

TEST(OSIScript, MalformedImagesAreRefusedAtLoad)
{
    std::vector<MtUInt8> good = Assemble(kTables);
    // Every cut of the image before its code ends inside a table.
    McOSIScript whole(good);
    for (size_t size = 0; size < whole.CodeStart(); ++size) {
        std::vector<MtUInt8> cut(good.begin(), good.begin() + std::ptrdiff_t(size));
        ASSERT_NE(LoadError(cut), "") << "cut at " << size;
    }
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
    EXPECT_EQ(LoadError(function(26)), "");
    EXPECT_EQ(LoadError(function(8)), "Malformed script image: a function's code lies outside the bytecode");
    EXPECT_EQ(LoadError(function(27)), "Malformed script image: a function's code lies outside the bytecode");
    // A class whose property names member 1 of a one-member table, then a method beyond the code.
    auto klass = [](int member, int offset) {
        return Bytes({0, 0, 0, 0, 0,      0, 0, 0, 0, 0,   0, 0, 0, 0, 1,   0, 1,   member,
                      0, 1, 0, 0, offset, 0, 0, 0, 1, 'C', 0, 1, 0, 1, 'm', 0, 0xFF});
    };
    EXPECT_EQ(LoadError(klass(0, 34)), "");
    EXPECT_EQ(LoadError(klass(1, 34)), "Malformed script image: a class property names no member");
    EXPECT_EQ(LoadError(klass(0, 35)), "Malformed script image: a method's code lies outside the bytecode");
}
