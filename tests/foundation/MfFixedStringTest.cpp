/*
 * Pins down the length rules of the fixed-capacity string, its formatting and its copying.
 * Capacity N is not one limit for everything: the = operator takes N characters, while
 * construction from characters, appending, inserting and formatting stop at N - 1. Editing calls
 * refuse a result that is too long and leave the string unchanged, whereas Format cuts it. The
 * edge cases of editing run through one table, where Outcome applies an operation to a fresh
 * string and reports the error code.
 */
#include "foundation/MfFixedString.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

using Small = McFixedStringTemplate<5>;

// Runs op on a copy of start and reports the error it raised (kNoError if none); on a raise the
// string must be unchanged.
McError Outcome(const char* start, const std::function<void(Small&)>& op, std::string* result)
{
    Small s;
    s = start;
    try {
        op(s);
    } catch (const McCatchMessage& message) {
        EXPECT_EQ(message.mQualifier, kNoQualifier);
        EXPECT_STREQ(s.c_str(), start) << "a failed operation changed the string";
        EXPECT_EQ(s.size(), std::string(start).size());
        return message.mError;
    }
    *result = s.c_str();
    // size() has to agree with where the terminator stands in the text.
    EXPECT_EQ(s.size(), result->size());
    return kNoError;
}

} // namespace

TEST(FixedString, CapacityRulesAndTheirErrors)
{
    struct Case {
        const char* name;
        const char* start;
        std::function<void(Small&)> op;
        McError error;
        // Null for the failing cases, which have no result to compare.
        const char* result;
    };
    // Small has capacity 5, so = accepts abcde but the editing calls stop at 4. Once 5 are
    // assigned even an empty append fails. Appending 0xFFFFFFFF characters to 2 would wrap to 1 in
    // 32-bit arithmetic, so a plain 32-bit sum would let it through. A position equal to the size
    // is valid and one beyond it is not, even for an erase of 0, yet an insert of 0 characters
    // succeeds at 9.
    const Case cases[] = {
        {"construct 4", "", [](Small& s) { s = Small("abcd"); }, kNoError, "abcd"},
        {"construct 5", "", [](Small& s) { s = Small("abcde"); }, kOutOfRange, nullptr},
        {"Init 5", "", [](Small& s) { s.Init("abcdefg", 5); }, kOutOfRange, nullptr},
        {"Init 4 of 7", "", [](Small& s) { s.Init("abcdefg", 4); }, kNoError, "abcd"},
        {"assign 5", "", [](Small& s) { s = "abcde"; }, kNoError, "abcde"},
        {"assign 6", "xy", [](Small& s) { s = "abcdef"; }, kOutOfRange, nullptr},
        {"assign view 6", "xy", [](Small& s) { s = _McBaseString("abcdef"); }, kOutOfRange, nullptr},
        {"assign null", "xy", [](Small& s) { s = static_cast<const char*>(nullptr); }, kNoError, ""},
        {"append to 4", "abc", [](Small& s) { s.append("d", 1); }, kNoError, "abcd"},
        {"append to 5", "abcd", [](Small& s) { s.append("e", 1); }, kLenTooLong, nullptr},
        {"append to assigned 5", "abcde", [](Small& s) { s.append("", 0); }, kLenTooLong, nullptr},
        {"append chars", "ab", [](Small& s) { s.append(3, 'z'); }, kLenTooLong, nullptr},
        {"append huge", "ab", [](Small& s) { s.append(0xFFFFFFFF, 'z'); }, kLenTooLong, nullptr},
        {"+=", "ab", [](Small& s) { s += Small("cd"); }, kNoError, "abcd"},
        {"assign 4 chars", "", [](Small& s) { s.assign(4, 'q'); }, kNoError, "qqqq"},
        {"assign 5 chars", "ab", [](Small& s) { s.assign(5, 'q'); }, kLenTooLong, nullptr},
        {"insert middle", "ad", [](Small& s) { s.insert(1, "bc", 2); }, kNoError, "abcd"},
        {"insert chars at end", "ab", [](Small& s) { s.insert(2, 2, 'x'); }, kNoError, "abxx"},
        {"insert too long", "abc", [](Small& s) { s.insert(0, "xy", 2); }, kLenTooLong, nullptr},
        {"insert past end", "ab", [](Small& s) { s.insert(3, "x", 1); }, kOutOfRange, nullptr},
        {"insert nothing past end", "ab", [](Small& s) { s.insert(9, "x", 0); }, kNoError, "ab"},
        {"erase at size", "abc", [](Small& s) { s.erase(3, 5); }, kNoError, "abc"},
        {"erase past size", "abc", [](Small& s) { s.erase(4, 0); }, kOutOfRange, nullptr},
        {"erase clamps", "abcd", [](Small& s) { s.erase(1, 99); }, kNoError, "a"},
        {"replace", "abc", [](Small& s) { s.replace(0, 2, "X", 1); }, kNoError, "Xc"},
        {"replace past end", "ab", [](Small& s) { s.replace(3, 1, "X", 1); }, kOutOfRange, nullptr},
        {"replace grows too far", "abc", [](Small& s) { s.replace(1, 1, "XYZ", 3); }, kLenTooLong, nullptr},
        // The final text "aXYd" would fit, but the insert runs first and fails.
        {"replace near capacity", "abcd", [](Small& s) { s.replace(1, 2, "XY", 2); }, kLenTooLong, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string result;
        EXPECT_EQ(Outcome(c.start, c.op, &result), c.error);
        if (c.result) {
            EXPECT_EQ(result, c.result);
        }
    }
}

TEST(FixedString, FormatCutsAtCapacityMinusOneAndNeverOverflows)
{
    struct Guarded {
        McFixedStringTemplate<255> text;
        // Lies behind the string, so bytes written past its end change the 0x5A pattern.
        char after[16];
    } guarded;
    std::memset(guarded.after, 0x5A, sizeof guarded.after);

    std::string long300(300, 'x');
    guarded.text.Format("%s", long300.c_str());
    EXPECT_EQ(guarded.text.size(), 254u);
    EXPECT_EQ(std::string(guarded.text.c_str()), std::string(254, 'x'));
    for (char c : guarded.after)
        EXPECT_EQ(c, 0x5A);

    McFixedStringTemplate<32> number;
    number.Format("%d-%.2f", 7, 1.5);
    EXPECT_STREQ(number.c_str(), "7-1.50");
    EXPECT_EQ(number.size(), 6u);
}

namespace {

// Sets LC_NUMERIC to a locale with a decimal comma, compiled into a temporary folder (only the
// numeric category, over ASCII, so it takes a moment).
bool UseDecimalCommaLocale()
{
    std::string folder = testing::TempDir() + "quarvine-locale";
    std::string source = folder + "/comma.src";
    std::string command = "mkdir -p '" + folder + "' && printf 'LC_NUMERIC\\ndecimal_point \"<U002C>\"\\n" +
                          "thousands_sep \"\"\\ngrouping -1\\nEND LC_NUMERIC\\n' > '" + source +
                          "' && localedef -c -i '" + source + "' -f ANSI_X3.4-1968 '" + folder +
                          "/comma' >/dev/null 2>&1";
    [[maybe_unused]] int status = std::system(command.c_str()); // warns about the missing categories
    // glibc looks for compiled locales here, so it has to be set before setlocale runs.
    setenv("LOCPATH", folder.c_str(), 1);
    return std::setlocale(LC_NUMERIC, "comma") != nullptr;
}

} // namespace

TEST(FixedString, FormatUsesTheCLocaleWhateverTheProcessLocale)
{
    if (!UseDecimalCommaLocale())
        GTEST_SKIP() << "no locale with a decimal comma available";
    char native[16];
    // The plain snprintf is the control: it must print 2,5, or the locale is not active and the
    // Format check proves nothing.
    std::snprintf(native, sizeof native, "%.1f", 2.5);
    McFixedStringTemplate<32> number;
    number.Format("%.3f", 2.5);
    // Put back so that later tests in this process do not run with a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_STREQ(native, "2,5") << "the locale did not take effect";
    EXPECT_STREQ(number.c_str(), "2.500");
}

TEST(FixedString, CopiesOwnTheirText)
{
    McFixedStringTemplate<5> full;
    full = "abcde"; // assignment takes the full capacity
    // A copy takes all 5 characters, though building from a 5-character literal is refused.
    McFixedStringTemplate<5> copy(full);
    full[0] = 'z';
    EXPECT_STREQ(copy.c_str(), "abcde");
    EXPECT_NE(copy.c_str(), full.c_str());

    // Position 1 and count 2 of abcde give bc; without a count the rest is taken, so 3 gives de.
    // Position 6 lies beyond the size and raises.
    McFixedStringTemplate<5> part(copy, 1, 2);
    EXPECT_STREQ(part.c_str(), "bc");
    McFixedStringTemplate<5> rest(copy, 3);
    EXPECT_STREQ(rest.c_str(), "de");
    EXPECT_THROW((McFixedStringTemplate<5>(copy, 6)), McCatchMessage);
}
