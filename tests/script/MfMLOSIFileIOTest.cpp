// The file library called from assembled scripts: text files, script object files, the file
// test and outside programs, inside a temporary "Root" volume.
#include "MfOSITestMachine.h"

#include "platform/window/MfStopSignals.h"
#include "script/osi/MfOSIArray.h"
#include "script/osi/MfOSICallBudget.h"
#include "script/osi/MfOSIObject.h"
#include "script/osi/extensions/MfOSILibrary.h"
#include "tests/foundation/MfFileFixture.h"
#include "tests/support/MfReleaseLogLines.h"
#include "tests/support/MfStopSignalsInAChild.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Drives the McMLOSIFileIO library from assembled script functions and checks the bytes it writes,
// the values it reads back and the errors it raises. Most functions in the script push their
// arguments and make a single library call; the looping ones are there to use up a call's time.
// Call runs one of them on the fixture's machine and leaves the raised text in mError, which the
// next Call overwrites, so a test checks it in between. Files lie in a temporary root, where a
// test plants input with Write or compares output with Read.
const char* kScript = R"(
.class Thing
    .property speed
    .property name
    .property parts
.end
.class Empty
.end
.function Save 2
    GetVariableValue 0
    GetVariableValue 1
    CallGameFunction "McMLOSIFileIO" "SaveOSIObject" 2
    Return
.function SaveCard 2
    GetVariableValue 0
    GetVariableValue 1
    PushConstanti8 1
    PushConstanti8 2
    CallGameFunction "McMLOSIFileIO" "SaveOSIObjectToMemCard" 4
    Return
.function Load 1
    GetVariableValue 0
    CallGameFunction "McMLOSIFileIO" "LoadOSIObject" 1
    Return
.function LoadCard 1
    GetVariableValue 0
    PushConstanti8 1
    PushConstanti8 2
    CallGameFunction "McMLOSIFileIO" "LoadOSIObjectFromMemCard" 3
    Return
.function SaveConstant 1
    GetVariableValue 0
    PushConstantString "abc"
    CallGameFunction "McMLOSIFileIO" "SaveOSIObject" 2
    Return
.function Create 1
    GetVariableValue 0
    CallGameFunction "McMLOSIFileIO" "Create" 1
    Return
.function Open 1
    GetVariableValue 0
    CallGameFunction "McMLOSIFileIO" "Open" 1
    Return
.function Write 2
    GetVariableValue 0
    GetVariableValue 1
    CallGameFunction "McMLOSIFileIO" "Write" 2
    Return
.function Read 1
    GetVariableValue 0
    CallGameFunction "McMLOSIFileIO" "Read" 1
    Return
.function IsEOF 1
    GetVariableValue 0
    CallGameFunction "McMLOSIFileIO" "IsEOF" 1
    Return
.function Exists 1
    GetVariableValue 0
    CallGameFunction "McMLOSIFileIO" "DoesFileExist" 1
    Return
.function Run 1
    GetVariableValue 0
    CallGameFunction "McMLOSIFileIO" "RunEXE" 1
    Return
.function RunTimes 2
    CreateStackVariables 1
    PushConstant0
    SetVariableValue 2
again:
    GetVariableValue 2
    GetVariableValue 1
    LessThan
    CompareAndBranchIfFalse done
    GetVariableValue 0
    CallGameFunction "McMLOSIFileIO" "RunEXE" 1
    Pop
    IncrementVariable 2
    BranchAlways again
done:
    PushNothing
    Return
.function RunForever 1
forever:
    GetVariableValue 0
    CallGameFunction "McMLOSIFileIO" "RunEXE" 1
    Pop
    BranchAlways forever
.function QuickThenRunForever 1
    CreateStackVariables 1
    PushConstanti8 40
    SetVariableValue 1
quick:
    GetVariableValue 1
    CompareAndBranchIfFalse run
    PushConstantString "Root/none"
    CallGameFunction "McMLOSIFileIO" "DoesFileExist" 1
    Pop
    DecrementVariable 1
    BranchAlways quick
run:
    GetVariableValue 0
    CallGameFunction "McMLOSIFileIO" "RunEXE" 1
    Pop
    BranchAlways run
)";

class FileIOLibrary : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        MrOSILinkLibraries();
        mVM = MakeMachine(kScript);
    }

    // Undoes SetUp in reverse: the machine is released first, while the base fixture is still up.
    void TearDown() override
    {
        mVM = nullptr;
        MfFileFixture::TearDown();
    }

    static McOSIVariant Text(const std::string& text)
    {
        return MrOSINewString(text.c_str(), MtULong(text.size()));
    }

    // The function's result; "" in error when nothing was raised.
    McOSIVariant Call(const char* function, McOSIVariant a0 = {}, McOSIVariant a1 = {})
    {
        // When the call raises, the assignment is skipped and result stays as constructed, so a
        // test must look at mError to tell a failure from an empty result.
        McOSIVariant result;
        mError = RaisedBy([&] { result = mVM->CallWithReturn(function, a0, a1); });
        return result;
    }

    // Passes a duplicate because a call uses up the variants it is given; the caller's file stays
    // open for the next line. The text is copied into the returned string before the holder goes.
    std::string ReadLine(const McOSIVariant& file)
    {
        McOSIVariantHolder line(Call("Read", file.Duplicate()));
        EXPECT_EQ(mError, "");
        return MrOSIStringText(line.Get()).c_str();
    }

    McOSIVariant NewObject(const char* className)
    {
        return mVM->ConstructObject(mVM->GetScript()->FindClassID(className));
    }

    // Returns a reference into the object, so a test can assign through it as well as read. The
    // name must be a property of the object's class, since the pointer found is followed
    // unchecked.
    McOSIVariant& Property(const McOSIVariant& object, const char* name)
    {
        return *object.AsPointer<McOSIObject>()->GetProperty(mVM->GetScript()->FindMemberID(name));
    }

    McAutoRefPtr<McOSIVirtualMachine> mVM;
    std::string mError;
};

// Takes ints so that characters and hex numbers can stand in one list; each is cut to a byte.
std::vector<MtUInt8> Bytes(std::initializer_list<int> values)
{
    std::vector<MtUInt8> bytes;
    for (int v : values)
        bytes.push_back(MtUInt8(v));
    return bytes;
}

} // namespace

TEST_F(FileIOLibrary, WritesTheRecordBytesInBothOrders)
{
    // A record is a two-byte type code followed by its value. Integer 1 is code 0x0010 and four
    // value bytes, high byte first.
    Call("Save", Text("Root/int.sav"), McOSIVariant::Integer(1));
    EXPECT_EQ(Read("int.sav"), Bytes({0x00, 0x10, 0x00, 0x00, 0x00, 0x01}));
    // The memory card form has the same fields with the low byte first, so 0x0010 becomes 10 00
    // and the value 01 00 00 00.
    Call("SaveCard", Text("Root/int.card"), McOSIVariant::Integer(1));
    EXPECT_EQ(Read("int.card"), Bytes({0x10, 0x00, 0x01, 0x00, 0x00, 0x00}));
    Call("SaveConstant", Text("Root/abc.sav"));
    EXPECT_EQ(Read("abc.sav"), Bytes({0x00, 0x16, 'a', 'b', 'c', 0x00}));
    // An array record holds a four-byte element count, here 0, and then its elements.
    Call("Save", Text("Root/array.sav"), McOSIVariant::Pointer(kOSIArray, new McOSIArray(0)));
    EXPECT_EQ(Read("array.sav"), Bytes({0x00, 0x05, 0, 0, 0, 0}));
    // An object record holds the class name with its ending zero, then a two-byte property count.
    // Of the last three zeros one ends the name and two are the count.
    Call("Save", Text("Root/empty.sav"), NewObject("Empty"));
    EXPECT_EQ(Read("empty.sav"), Bytes({0x00, 0x01, 'E', 'm', 'p', 't', 'y', 0, 0, 0}));

    // A value that cannot be stored becomes a nothing record, so the array stays readable.
    auto* array = new McOSIArray(2);
    // The counter is static and runs on across tests, so the check compares with its value before
    // the save.
    const int freed = McCountedThing::sFreed;
    (*array)[0] = MrOSINativeObject(0x20, new McCountedThing);
    (*array)[1] = McOSIVariant::Integer(7);
    // The array is handed over without a duplicate, so the call frees it together with the object
    // inside. The expected bytes are count 2, the code 0x000F with no value after it, then integer
    // 7.
    Call("Save", Text("Root/mixed.sav"), McOSIVariant::Pointer(kOSIArray, array));
    EXPECT_EQ(mError, "");
    EXPECT_EQ(Read("mixed.sav"), Bytes({0, 5, 0, 0, 0, 2, 0, 0x0F, 0, 0x10, 0, 0, 0, 7}));
    EXPECT_EQ(McCountedThing::sFreed, freed + 1) << "the value let go of the object";
}

TEST_F(FileIOLibrary, ObjectsAndArraysSurviveTheRoundTrip)
{
    McOSIVariant inner = NewObject("Thing");
    Property(inner, "speed") = McOSIVariant::Float(2.5f);
    // The array takes over both references to inner, and outer then takes over the array, so the
    // single Dispose of outer at the end releases the whole tree.
    auto* parts = new McOSIArray(3);
    (*parts)[0] = inner.Duplicate();
    (*parts)[1] = inner; // the same object twice loads as two objects
    (*parts)[2] = MrOSINewString("wheel", 5);
    McOSIVariant outer = NewObject("Thing");
    Property(outer, "speed") = McOSIVariant::Integer(-3);
    Property(outer, "name") = MrOSINewString("cart", 4);
    Property(outer, "parts") = McOSIVariant::Pointer(kOSIArray, parts);

    for (const char* pair : {"big", "card"}) {
        // Compares the text, since pair is a bare pointer.
        const bool big = std::string(pair) == "big";
        // The duplicate keeps outer alive for the second pass, which writes over the same file in
        // the other byte order.
        Call(big ? "Save" : "SaveCard", Text("Root/cart.sav"), outer.Duplicate());
        ASSERT_EQ(mError, "");
        McOSIVariantHolder loaded(Call(big ? "Load" : "LoadCard", Text("Root/cart.sav")));
        ASSERT_EQ(mError, "");
        ASSERT_EQ(loaded.Get().type, kOSIObject);
        // A different pointer shows that the loader built a new object and did not hand back the
        // saved one.
        EXPECT_NE(loaded.Get().value, outer.value);
        EXPECT_EQ(Property(loaded.Get(), "speed").AsInteger(), -3);
        EXPECT_STREQ(MrOSIStringText(Property(loaded.Get(), "name")).c_str(), "cart");
        const McOSIVariant& loadedParts = Property(loaded.Get(), "parts");
        ASSERT_EQ(loadedParts.type, kOSIArray);
        McOSIArray& array = *loadedParts.AsPointer<McOSIArray>();
        ASSERT_EQ(array.size(), 3u);
        ASSERT_EQ(array[0].type, kOSIObject);
        EXPECT_NE(array[0].value, array[1].value);
        EXPECT_EQ(Property(array[1], "speed").AsFloat(), 2.5f);
        // The inner object's name was never set, and an unset property must come back as nothing.
        EXPECT_EQ(Property(array[1], "name").type, kOSINothing);
        EXPECT_STREQ(MrOSIStringText(array[2]).c_str(), "wheel");
    }
    outer.Dispose();
}

TEST_F(FileIOLibrary, SchemaChangesAndCorruptFilesEndCleanly)
{
    // An unknown class inside an array is skipped with its properties; the rest reads on.
    Write("schema.sav", Bytes({0,   5,    0,   0,   0,   3,                                               //
                               0,   1,    'G', 'o', 'n', 'e',  0,   0,    1, 'x', 0, 0, 0x10, 0, 0, 0, 1, //
                               0,   1,    'T', 'H', 'I', 'N',  'G', 0,    0, 2,                           //
                               'S', 'p',  'e', 'e', 'd', 0,    0,   0x10, 0, 0,   0, 9,                   //
                               'o', 'l',  'd', 0,   0,   0x16, 'z', 0,                                    //
                               0,   0x10, 0,   0,   0,   4}));
    // Class and property names match whatever their case: THING loads as Thing and Speed as speed.
    // The property old is not in the class, so its string is read past and dropped. The last item
    // reads as 4 only if the skipped parts were consumed to the exact byte.
    McOSIVariantHolder schema(Call("Load", Text("Root/schema.sav")));
    ASSERT_EQ(schema.Get().type, kOSIArray);
    McOSIArray& items = *schema.Get().AsPointer<McOSIArray>();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].type, kOSINothing);
    ASSERT_EQ(items[1].type, kOSIObject);
    EXPECT_EQ(Property(items[1], "speed").AsInteger(), 9);
    EXPECT_EQ(Property(items[1], "parts").type, kOSINothing);
    EXPECT_EQ(items[2].AsInteger(), 4);

    struct Case {
        const char* what;
        std::vector<MtUInt8> bytes;
        // The type the loaded value must have. A record cut short keeps the type its code
        // announced, while an empty file or an unknown code gives nothing.
        MtUInt16 type;
    } cases[] = {
        {"empty file", {}, kOSINothing},
        {"one byte", Bytes({0x00}), kOSINothing},
        {"cut integer", Bytes({0, 0x10, 0, 1}), kOSIInteger},
        {"unknown type code", Bytes({0x12, 0x34, 0, 0}), kOSINothing},
        {"huge array count", Bytes({0, 5, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0x10}), kOSIArray},
        {"cut string", Bytes({0, 0x16, 'a', 'b'}), kOSIString},
        {"huge property count", Bytes({0, 1, 'T', 'h', 'i', 'n', 'g', 0, 0xFF, 0xFF}), kOSIObject},
    };
    for (const Case& c : cases) {
        Write("bad.sav", c.bytes);
        McOSIVariantHolder value(Call("Load", Text("Root/bad.sav")));
        EXPECT_EQ(mError, "") << c.what;
        EXPECT_EQ(value.Get().type, c.type) << c.what;
        // The count claims 0xFFFFFFFF elements but two bytes follow, a type code without a value,
        // so at most one element may come into being. The size must follow the data and not the
        // count.
        if (c.type == kOSIArray) {
            EXPECT_LE(value.Get().AsPointer<McOSIArray>()->size(), 1u) << c.what;
        }
    }

    // Nesting too deep to be real stops instead of exhausting the native stack.
    std::vector<MtUInt8> deep;
    // Each six-byte record is an array of one element, and that element is the next record, which
    // makes 100000 levels in 600000 bytes.
    for (int i = 0; i < 100000; ++i)
        deep.insert(deep.end(), {0, 5, 0, 0, 0, 1});
    Write("deep.sav", deep);
    McOSIVariantHolder nested(Call("Load", Text("Root/deep.sav")));
    EXPECT_EQ(mError, "");
    EXPECT_EQ(nested.Get().type, kOSIArray);

    // A string of 300 characters is well formed but too long for the library. Unlike the damaged
    // files above, it raises an error.
    std::vector<MtUInt8> longText = Bytes({0, 0x16});
    longText.insert(longText.end(), 300, 'x');
    longText.push_back(0);
    Write("long.sav", longText);
    Call("Load", Text("Root/long.sav"));
    EXPECT_TRUE(mError.starts_with("Script is calling")) << mError;

    // A missing file is no error for a script: Load gives nothing.
    McOSIVariantHolder missing(Call("Load", Text("Root/missing.sav")));
    EXPECT_EQ(mError, "");
    EXPECT_EQ(missing.Get().type, kOSINothing);
}

TEST_F(FileIOLibrary, ValuesThatContainThemselvesAreRefused)
{
    auto* array = new McOSIArray(1);
    McOSIVariant value = McOSIVariant::Pointer(kOSIArray, array);
    (*array)[0] = value.Duplicate();
    // The refusal has to come before a file is made, as the next check on the folder shows.
    Call("Save", Text("Root/loop.sav"), value.Duplicate());
    EXPECT_TRUE(mError.starts_with("Script is calling")) << mError;
    EXPECT_FALSE(std::filesystem::exists(mRoot / "loop.sav"));
    // The array holds a reference to itself, so disposing of value alone would never free it. The
    // inner reference is taken out and its slot cleared before both are released, which leaves
    // nothing pointing back.
    McOSIVariant inside = (*array)[0];
    (*array)[0] = {};
    inside.Dispose();
    value.Dispose();
}

TEST_F(FileIOLibrary, TextFilesWriteAndReadLines)
{
    {
        // The scope ends the file's last reference, and that is the moment the text reaches the
        // disk. Reading it back inside the braces would find no file.
        McOSIVariantHolder file(Call("Create", Text("Root/lines.txt")));
        ASSERT_EQ(mError, "");
        Call("Write", file.Get().Duplicate(), Text("A\nB\n"));
        Call("Write", file.Get().Duplicate(), Text("C"));
        McOSIVariantHolder eof(Call("IsEOF", file.Get().Duplicate()));
        EXPECT_EQ(eof.Get().AsInteger(), 1);
        EXPECT_FALSE(std::filesystem::exists(mRoot / "lines.txt")) << "written when the file goes";
    }
    EXPECT_EQ(Read("lines.txt"), Bytes({'A', '\n', 'B', '\n', 'C'}));

    McOSIVariantHolder file(Call("Open", Text("Root/lines.txt")));
    // Read keeps the line feed found in the file and adds one of its own, so the line A comes back
    // with two. The last line has none in the file and gets just the added one.
    EXPECT_EQ(ReadLine(file.Get()), "A\n\n");
    EXPECT_EQ(ReadLine(file.Get()), "B\n\n");
    EXPECT_EQ(ReadLine(file.Get()), "C\n") << "a last line without a line feed still reads";
    EXPECT_EQ(Call("IsEOF", file.Get().Duplicate()).AsInteger(), 1);
    // Past the end Read gives an empty text without the added line feed and without an error.
    EXPECT_EQ(ReadLine(file.Get()), "");

    Call("Write", file.Get().Duplicate(), Text("x"));
    EXPECT_TRUE(mError.starts_with("Script is calling")) << mError << "a file opened for reading";

    // A carriage return is kept as an ordinary character in front of the two line feeds.
    Write("cr.txt", "A\r\nxy");
    McOSIVariantHolder cr(Call("Open", Text("Root/cr.txt")));
    EXPECT_EQ(ReadLine(cr.Get()), "A\r\n\n");

    // The line is 254 characters with its own line feed and 255 with the one Read adds. It raises
    // an error and is not cut short.
    Write("long.txt", std::string(253, 'x') + "\n");
    McOSIVariantHolder longLine(Call("Open", Text("Root/long.txt")));
    Call("Read", longLine.Get().Duplicate());
    EXPECT_TRUE(mError.starts_with("Script is calling")) << mError;

    // IsEOF gives 1 for what Open returned for a missing file, so a script loop that tests it
    // first ends at once.
    McOSIVariantHolder nothing(Call("Open", Text("Root/none.txt")));
    EXPECT_EQ(Call("IsEOF", nothing.Get().Duplicate()).AsInteger(), 1);
    EXPECT_EQ(Call("Exists", Text("Root/lines.txt")).AsInteger(), 1);
    EXPECT_EQ(Call("Exists", Text("Root/none.txt")).AsInteger(), 0);
}

TEST_F(FileIOLibrary, WrittenFilesStayInsideRoot)
{
    // The names climb out directly, climb out through a subfolder, are absolute, lack the volume,
    // or name the volume without a file. Create and SaveOSIObject must both refuse them.
    for (const char* name :
         {"Root/../escape.txt", "Root/a/../../escape.txt", "/tmp/escape.txt", "escape.txt", "Root/"}) {
        Call("Create", Text(name));
        EXPECT_TRUE(mError.starts_with("Script is calling")) << mError << name;
        Call("Save", Text(name), McOSIVariant::Integer(1));
        EXPECT_TRUE(mError.starts_with("Script is calling")) << mError << name;
    }
    EXPECT_FALSE(std::filesystem::exists(mRoot.parent_path() / "escape.txt"));
}

TEST_F(FileIOLibrary, RunsProgramsWithoutAShell)
{
    const std::string folder = Native("run");
    std::filesystem::create_directories(folder);
    // touch makes one file per argument, so the file names show how the command was split. Quotes
    // keep "two words" together, while the semicolon, bar, dollar and angle bracket must arrive as
    // plain characters. A shell would have made other files from the same line.
    const std::string command = "touch \"" + folder + "/two words\" " + folder + "/a;touch${IFS}b " + folder +
                                "/c|true " + folder + "/$(id) " + folder + "/d>e";
    EXPECT_EQ(Call("Run", Text(command)).AsInteger(), 1);
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        made.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before the comparison.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{"$(id)", "a;touch${IFS}b", "c|true", "d>e", "two words"}));
    // A program that cannot be started gives 0, as does an empty command, where one that ran gave
    // 1.
    EXPECT_EQ(Call("Run", Text("/no/such/program x")).AsInteger(), 0);
    EXPECT_EQ(Call("Run", Text("")).AsInteger(), 0);
}

namespace {

// Half a second for the test's calls, a tenth of the game's.
struct McHalfASecond {
    McHalfASecond() { McOSICallBudget::sTimeLimit = std::chrono::milliseconds(500); }
    // The limit is static and would carry over into later tests, so it is put back even when a
    // test leaves early.
    ~McHalfASecond() { McOSICallBudget::sTimeLimit = McOSICallBudget::kTime; }
    // A copy's destructor would put the game's limit back while the first object is still in use.
    McHalfASecond(const McHalfASecond&) = delete;
    McHalfASecond& operator=(const McHalfASecond&) = delete;
};

// A file that does not exist counts as 0 lines, because the first getline fails.
std::size_t Lines(const std::string& file)
{
    std::ifstream in(file);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    return lines;
}

} // namespace

// The wait on a program is the call's own time only in its first moments: one program that runs
// longer than the call's time does not end it, while a loop of short programs, or of ones a
// little longer than those moments, is stopped once the call's time is spent, as any loop is, also
// after quick calls, which are looked at seldom. Fifty short ones fit in the game's own time. A
// call's wait on programs is named in the log once it has lasted a few seconds, once a call,
// whether one program or a loop of shorter ones made it.
TEST_F(FileIOLibrary, AProgramThatRunsLongDoesNotEndTheCallButALoopOfThemIsStopped)
{
    const std::string runs = Native("runs");
    // Appends one line at each start and then lasts 0.3 seconds, so the lines in the file count
    // the starts.
    const std::string countedRun = "sh -c \"echo >> " + runs + "; sleep 0.3\"";
    const std::string told = "A script waits for the program it ran to end, no frame drawn meanwhile: ";
    // The log may hold lines of earlier runs of the test.
    const std::size_t toldBefore = MrReleaseLogLines(told);
    const std::size_t loopToldBefore = MrReleaseLogLines(told + "sleep 0.8");
    const std::size_t longToldBefore = MrReleaseLogLines(told + "sleep 3.2");
    EXPECT_EQ(Call("RunTimes", Text("true"), McOSIVariant::Integer(50)).type, kOSINothing);
    EXPECT_EQ(mError, "");
    // Four waits of 0.8 seconds make 3.2 seconds in one call. None is long by itself, so the
    // single log line must come from their sum.
    EXPECT_EQ(Call("RunTimes", Text("sleep 0.8"), McOSIVariant::Integer(4)).type, kOSINothing);
    EXPECT_EQ(mError, "");
    EXPECT_EQ(MrReleaseLogLines(told), toldBefore + 1);
    EXPECT_EQ(MrReleaseLogLines(told + "sleep 0.8"), loopToldBefore + 1) << "a loop of shorter waits";
    // Shortens the limit from here to the end of the test; the two loops above ran under the
    // game's own.
    const McHalfASecond time;
    EXPECT_EQ(Call("Run", Text("sleep 3.2")).AsInteger(), 1);
    EXPECT_EQ(mError, "");
    EXPECT_EQ(MrReleaseLogLines(told + "sleep 3.2"), longToldBefore + 1);
    // One second is twice the limit, yet the call goes on. It is also too short to be named, so
    // the log has gained just the two lines from the 0.8 and 3.2 second cases.
    EXPECT_EQ(Call("Run", Text("sleep 1")).AsInteger(), 1);
    EXPECT_EQ(mError, "");
    EXPECT_EQ(MrReleaseLogLines(told), toldBefore + 2) << "a wait of a second was named";
    const std::string outOfTime = "it ran for 0.5 seconds without ending";
    for (const char* function : {"RunForever", "QuickThenRunForever"})
        for (const std::string& command : {std::string("true"), countedRun}) {
            SCOPED_TRACE(std::string(function) + " " + command);
            // Starts the count again at 0 for each pair of function and command.
            std::filesystem::remove(runs);
            Call(function, Text(command));
            EXPECT_EQ(mError.rfind(std::string("Function ") + function + " did not return: " + outOfTime, 0),
                      0u)
                << mError;
            // For "true" nothing writes the file and the count is 0. The bound matters for
            // countedRun: four starts already take 1.2 seconds against a limit of 0.5.
            EXPECT_LE(Lines(runs), 4u) << "more than the first moments of each wait counted";
        }
}

namespace {

// In a process of its own, whose first request to stop is its only one: the program asks the
// game to stop (SIGTERM to its parent) and runs on; the call is stopped on request.
bool AStopEndsTheWaitAndTheCall(McOSIVirtualMachine& vm, const std::string& file)
{
    McChildChecks check;
    // Has to come before the program starts, because SIGTERM would by default end this process.
    MrCountStopSignals();
    const auto start = std::chrono::steady_clock::now();
    // The shell writes its own process id, signals its parent and then becomes sleep through exec.
    // The id in the file is therefore that of the running sleep.
    const std::string asksToStop = "sh -c \"echo $$ > " + file + "; kill -TERM $PPID; exec sleep 30\"";
    const McOSIVariant command = MrOSINewString(asksToStop.c_str(), MtULong(asksToStop.size()));
    const std::string raised = RaisedBy([&] { vm.Call("RunForever", command); });
    check(raised == "the game was asked to stop while function RunForever ran", "stopped with: " + raised);
    check(std::chrono::steady_clock::now() - start < std::chrono::seconds(1),
          "the wait went on past the request");
    // Stays 0 when the file is missing, and the tests for a positive id below then keep kill from
    // signalling the whole process group.
    pid_t program = 0;
    std::ifstream(file) >> program;
    int status = 0;
    // With WNOHANG waitpid gives 0 for a child that is still running, and its id once it has
    // ended.
    check(program > 0 && waitpid(program, &status, WNOHANG) == 0, "the program is not running");
    if (program > 0) {
        // Without this the sleep would outlive the test by up to 30 seconds; the second waitpid
        // collects the ended child.
        kill(program, SIGKILL);
        waitpid(program, &status, 0);
    }
    // After a request (the message loop's, not read yet) no program is started.
    McOSIVariant started;
    // Would replace the stored id with an empty line, so finding the same id afterwards proves
    // that this program did not run. The refusal shows as a result of 0 and not as an error.
    const std::string made = "sh -c \"echo > " + file + "\"";
    check(RaisedBy([&] {
              started = vm.CallWithReturn("Run", MrOSINewString(made.c_str(), MtULong(made.size())));
          }).empty(),
          "the call after it failed");
    pid_t written = 0;
    std::ifstream(file) >> written;
    check(started.AsInteger() == 0 && written == program, "a program was started after the request");
    return check.Held();
}

} // namespace

// The caller waits for the program, but the game asked to stop does not wait on it.
TEST_F(FileIOLibrary, ARequestToStopEndsTheWaitAndTheCallAndLeavesTheProgramRunning)
{
    // EXPECT_EXIT runs the statement in a child process, so the stop request does not touch the
    // test program. The outcome comes back as the exit code alone, and _Exit skips the destructors
    // that would take down what the parent still uses.
    const std::string file = Native("program.pid");
    // The fixture's machine outlives this process: no heap check at its end.
    EXPECT_EXIT(std::_Exit(AStopEndsTheWaitAndTheCall(*mVM, file) ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
