// The string functions library called from assembled scripts.
#include "MfOSITestMachine.h"

#include "script/osi/extensions/MfMLOSIStringFuncs.h"
#include "script/osi/extensions/MfOSILibrary.h"

#include <string>

namespace {

// Each case is a piece of script assembly: pushes in argument order, then one CallGameFunction
// that names the string function. Call hands that text to Evaluate, which assembles it into a
// function, runs it and reports the error, the result's type and its value. The tests compare
// those with table rows, so a new case usually needs only a new row.
std::string S(const std::string& text)
{
    return "PushConstantString \"" + text + "\"\n";
}

std::string I(int value)
{
    return "PushConstanti32 " + std::to_string(value) + "\n";
}

// count has to equal the number of pushes in arguments, since it goes into the instruction as
// written.
MtOSIOutcome Call(const char* method, const std::string& arguments, int count)
{
    // Linking comes before Evaluate so that the library is registered by the time the script calls
    // it.
    MrOSILinkLibraries();
    return Evaluate(arguments + " CallGameFunction \"McMLOSIStringFuncs\" \"" + method + "\" " +
                    std::to_string(count));
}

} // namespace

TEST(OSIStringFuncs, SubstringsAndCase)
{
    // Mid accepts a start equal to the length: start 6 of "abcdef" gives an empty text, while 7 is
    // an error. A count of -1 means the rest of the text for Mid and Left, but Right refuses it,
    // as it refuses a count above the length.
    struct Case {
        const char* method;
        std::string arguments;
        int count;
        std::string expected; // "!" for a script error
    } cases[] = {
        {"Mid", S("abcdef") + I(2) + I(3), 3, "cde"},
        {"Mid", S("abcdef") + I(4) + I(10), 3, "ef"},
        {"Mid", S("abcdef") + I(6) + I(1), 3, ""},
        {"Mid", S("abcdef") + I(7) + I(1), 3, "!"},
        {"Mid", S("abcdef") + I(-1) + I(1), 3, "!"},
        {"Mid", S("abcdef") + I(2) + I(-1), 3, "cdef"},
        {"Left", S("abc") + I(-1), 2, "abc"},
        {"Left", S("abc") + I(5), 2, "abc"},
        {"Left", S("abc") + I(0), 2, ""},
        {"Right", S("abcdef") + I(2), 2, "ef"},
        {"Right", S("abc") + I(0), 2, ""},
        {"Right", S("abc") + I(4), 2, "!"},
        {"Right", S("abc") + I(-1), 2, "!"},
        {"ToUpper", S("aZ9\xe9"), 1, "AZ9\xe9"},
        {"ToLower", S("ABC-def"), 1, "abc-def"},
        {"ToUpper", S(std::string(255, 'x')), 1, "!"},
    };
    for (const Case& c : cases) {
        MtOSIOutcome outcome = Call(c.method, c.arguments, c.count);
        if (c.expected == "!") {
            EXPECT_EQ(outcome.mError,
                      std::string("Script is calling McMLOSIStringFuncs.") + c.method + ": error 'OOfR'")
                << c.arguments;
            // A failed call leaves no result behind, so the type and text checks apply to
            // successful rows alone.
            continue;
        }
        EXPECT_EQ(outcome.mError, "") << c.method << " " << c.arguments;
        EXPECT_EQ(outcome.mType, kOSIString);
        EXPECT_EQ(outcome.mText, c.expected) << c.method << " " << c.arguments;
    }
    EXPECT_EQ(std::string(McMLOSIStringFuncs::ToLower("MiXeD").c_str()), "mixed");
}

TEST(OSIStringFuncs, SearchAndLength)
{
    // Positions count from 0: "an" is in "banana" at 1 and 3, so Find gives 1 and FindRev 3. Case
    // matters, and an empty search text counts as not found.
    struct Case {
        const char* method;
        std::string arguments;
        int count;
        MtLong expected;
    } cases[] = {
        {"Find", S("banana") + S("an"), 2, 1},
        {"FindRev", S("banana") + S("an"), 2, 3},
        {"Find", S("banana") + S("AN"), 2, -1},
        {"Find", S("banana") + S(""), 2, -1},
        {"FindRev", S("banana") + S(""), 2, -1},
        {"Find", S("") + S("a"), 2, -1},
        {"FindRev", S("an") + S("banana"), 2, -1},
        {"Length", S(""), 1, 0},
        {"Length", S("four"), 1, 4},
    };
    for (const Case& c : cases) {
        MtOSIOutcome outcome = Call(c.method, c.arguments, c.count);
        EXPECT_EQ(outcome.mError, "");
        EXPECT_EQ(outcome.mType, kOSIInteger);
        // The result arrives as an unsigned word and has to become signed again before a -1 can
        // match.
        EXPECT_EQ(MtLong(MtULong(outcome.mWord)), c.expected) << c.method << " " << c.arguments;
    }
    MtOSIOutcome outcome = Call("Length", "PushConstant0\n", 1);
    EXPECT_EQ(outcome.mError, "") << "a value with no string reads as empty";
}
