// The foundation and debug libraries called from assembled scripts.
#include "MfOSITestMachine.h"

#include "foundation/MfReleaseLog.h"
#include "script/osi/extensions/MfMLOSIDebug.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"
#include "script/osi/extensions/MfOSILibrary.h"

#include <cstdarg>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Checks the foundation and debug libraries by what a script gets back, what it raises and what is
// logged. Foundation methods are called through a small script put together from one argument
// instruction, and the outcome is compared by type, word, text or error. The debug tests keep a
// machine that records its messages and work in a folder of their own, so that the messages can be
// compared with the release log. The flag sDebugOn decides whether printing reaches that log, and
// a test that depends on it sets it first.
MtOSIOutcome Call(const char* method, const std::string& argument)
{
    MrOSILinkLibraries();
    // An empty argument means a call with no parameters, as for GetSeconds. Any other argument
    // must be code that pushes exactly one value.
    return Evaluate(argument + "\n CallGameFunction \"McMLOSIFoundation\" \"" + method + "\" " +
                    (argument.empty() ? "0" : "1"));
}

// The text goes in unescaped, so a backslash written here is left for the assembler to read.
std::string S(const std::string& text)
{
    return "PushConstantString \"" + text + "\"";
}

// The number is written as signed, so 0xFFFFFFFF is assembled as -1 and gives the same 32 bits.
std::string I(MtULong value)
{
    return "PushConstanti32 " + std::to_string(MtLong(value));
}

// A machine that keeps what its message routine was handed.
class McMessageMachine : public McOSIVirtualMachine {
public:
    using McOSIVirtualMachine::McOSIVirtualMachine;
    void Message(const char* format, ...) override
    {
        // Longer messages are cut to 1023 characters by vsnprintf and do not overrun the buffer.
        char text[1024];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        mMessages.push_back(text);
    }
    std::vector<std::string> mMessages;
};

// Lives outside the fixture because the switch set in SetUp is a lambda without captures.
bool sDebugOn = false;

} // namespace

TEST(OSIFoundationLibrary, IdentifiersHashesAndTheClock)
{
    struct Case {
        const char* method;
        std::string argument;
        MtULong expected;
    } numbers[] = {
        {"StringToIdentifier", S("door"), 0x646F6F72},
        {"StringToIdentifier", S("DOOR"), 0x444F4F52},
        {"StringToIdentifier", S("????"), 0x3F3F3F3F},
        {"StringToIdentifier", S("dor"), 0xFFFFFFFF},
        {"StringToIdentifier", S("doors"), 0xFFFFFFFF},
        {"StringToIdentifier", S(""), 0xFFFFFFFF},
        {"StringToIdentifier", S("dor\\0x"), 0xFFFFFFFF},
        {"StringToIdentifier", I(1234), 0x31323334},
        {"StringToIdentifier", "PushConstantf32 1.5", 0xFFFFFFFF},
        {"StringToIdentifier", "PushNothing", 0xFFFFFFFF},
        {"HashString", S(""), 0},
        {"HashString", S("abc"), 1677554},
    };
    // Four characters are packed with the first in the high byte: "door" is 64 6F 6F 72. Integer
    // 1234 is taken as its digits, 31 32 33 34. Texts of another length give 0xFFFFFFFF as an
    // ordinary integer, with no error raised.
    for (const Case& c : numbers) {
        MtOSIOutcome outcome = Call(c.method, c.argument);
        EXPECT_EQ(outcome.mError, "") << c.argument;
        EXPECT_EQ(outcome.mType, kOSIInteger);
        EXPECT_EQ(outcome.mWord, c.expected) << c.method << " " << c.argument;
    }
    EXPECT_NE(Call("HashString", S("Door")).mWord, Call("HashString", S("DOOR")).mWord);
    // At 255 characters the text is refused with an error, where the short wrong lengths above
    // just gave 0xFFFFFFFF.
    EXPECT_EQ(Call("StringToIdentifier", S(std::string(255, 'x'))).mError,
              "Script is calling McMLOSIFoundation.StringToIdentifier: error 'OOfR'");

    struct Text {
        MtULong id;
        std::string expected;
    } texts[] = {{0x646F6F72, "door"},
                 {0x3F3F3F3F, "????"},
                 {0, ""},
                 {0x00646F6F, ""},
                 {0x646F0000, "do"},
                 {0x41420043, "AB"},
                 {0xFFFFFFFF, "\xFF\xFF\xFF\xFF"}};
    // The bytes are read from the high end up to the first zero: 0x41420043 gives "AB" and loses
    // the 43, and 0x00646F6F gives an empty text.
    for (const Text& t : texts) {
        MtOSIOutcome outcome = Call("IdentifierToString", I(t.id));
        EXPECT_EQ(outcome.mType, kOSIString);
        EXPECT_EQ(outcome.mText, t.expected) << std::hex << t.id;
    }
    EXPECT_EQ(Call("IdentifierToString", "PushConstantf32 7.0").mText, "")
        << "a float arrives as the integer 7";

    MtOSIOutcome seconds = Call("GetSeconds", "");
    EXPECT_EQ(seconds.mType, kOSIFloat);
    // The word holds the float's bit pattern, so it is reinterpreted and not converted.
    EXPECT_GE(std::bit_cast<float>(MtULong(seconds.mWord)), 0.0f);
}

// Each test in a fresh folder, as a fresh run for the release log.
class DebugLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log is opened by a relative name, so changing the current folder is what gives each
        // test its own.
        mOld = std::filesystem::current_path();
        mDir = std::filesystem::temp_directory_path() / ("quarvine-debug-" + std::to_string(::getpid()));
        std::filesystem::create_directories(mDir);
        std::filesystem::current_path(mDir);
        gRInformInit = true;
        InitMLOSIDebug(false);
        McMLOSIDebug::SetDebugSwitch([] { return sDebugOn; });
        mVM = new McMessageMachine(new McOSIScript(Assemble(R"(
.function Print 1
    GetVariableValue 0
    CallGameFunction "Debug" "Print" 1
    Return
.function Assert 2
    GetVariableValue 0
    GetVariableValue 1
    CallGameFunction "Debug" "Assert" 2
    Return
.function AssertOne 0
    PushConstant0
    CallGameFunction "Debug" "Assert" 1
    Return
)")));
        // mVM is a plain pointer of the derived type, needed to reach mMessages; this reference is
        // what keeps the machine alive.
        mHeld = mVM;
    }
    void TearDown() override
    {
        McMLOSIDebug::SetDebugSwitch(nullptr);
        mHeld = nullptr;
        // Leaves the folder before deleting it, so the process is not left in one that is gone.
        std::filesystem::current_path(mOld);
        std::filesystem::remove_all(mDir);
    }
    static std::string Log()
    {
        // Binary mode keeps carriage returns, which the tests look for. A missing log reads as an
        // empty text.
        std::ifstream in("ReleaseInform.log", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string Print(const McOSIVariant& text)
    {
        return RaisedBy([&] { mVM->CallWithReturn("Print", text).Dispose(); });
    }

    std::filesystem::path mOld, mDir;
    McMessageMachine* mVM = nullptr;
    McAutoRefPtr<McOSIVirtualMachine> mHeld;
};

TEST_F(DebugLibrary, PrintLogsOnlyWithTheSwitchOn)
{
    sDebugOn = false;
    // With the switch off the machine still gets the message; just the log is left alone, and no
    // file is made.
    EXPECT_EQ(Print(MrOSINewString("quiet", 5)), "");
    EXPECT_FALSE(std::filesystem::exists("ReleaseInform.log"));
    ASSERT_EQ(mVM->mMessages.size(), 1u);
    EXPECT_EQ(mVM->mMessages[0], "quiet\n");

    sDebugOn = true;
    EXPECT_EQ(Print(MrOSINewString("100%s%n%x", 9)), "") << "script text is never a format";
    EXPECT_EQ(Print(MrOSINewString("", 0)), "");
    EXPECT_EQ(mVM->mMessages.back(), "\n");
    EXPECT_EQ(mVM->mMessages[1], "100%s%n%x\n");
    const std::string log = Log();
    // The log ends the text with two CR LF pairs, while the machine's message has a single line
    // feed.
    EXPECT_NE(log.find("100%s%n%x\r\n\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("quiet"), std::string::npos);

    // Print adds a line feed, so 253 characters become 254 and pass, while 254 become 255 and
    // raise an error.
    EXPECT_EQ(Print(MrOSINewString(std::string(253, 'x').c_str(), 253)), "");
    EXPECT_TRUE(Print(MrOSINewString(std::string(254, 'y').c_str(), 254)).starts_with("Script is calling"));
    EXPECT_NE(Log().find(std::string(254, 'y')), std::string::npos) << "logged before the error";
    EXPECT_EQ(Print(McOSIVariant::Integer(5)), "");
    EXPECT_EQ(mVM->mMessages.back(), "5\n");
}

TEST_F(DebugLibrary, AssertReportsFalseConditionsAndGoesOn)
{
    // Any of these nonzero values counts as true, the negative one and the float included.
    for (McOSIVariant condition : {McOSIVariant::Integer(1), McOSIVariant::Integer(5),
                                   McOSIVariant::Integer(-1), McOSIVariant::Float(1.0f)})
        EXPECT_EQ(RaisedBy([&] { mVM->Call("Assert", condition, MrOSINewString("bad", 3)); }), "");
    EXPECT_TRUE(mVM->mMessages.empty());
    EXPECT_EQ(RaisedBy([&] { mVM->Call("Assert", McOSIVariant::Integer(0), MrOSINewString("%d%d", 4)); }),
              "");
    ASSERT_EQ(mVM->mMessages.size(), 1u);
    // Unlike Print, Assert adds no line feed, and the percent signs come through as they are.
    EXPECT_EQ(mVM->mMessages[0], "%d%d");
    EXPECT_EQ(RaisedBy([&] { mVM->Call("AssertOne"); }),
              "Script is calling Debug.Assert: Too few parameters passed to game function");
}
