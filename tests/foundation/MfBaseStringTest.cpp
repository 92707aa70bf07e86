/*
 * Checks the searching, comparing and copying of _McBaseString, mostly where it meets an edge:
 * null text, empty patterns, and positions at or past the end. Such positions are treated in two
 * ways: construction and searches tolerate them, while compare and copy throw McCatchMessage.
 */
#include "foundation/MfBaseString.h"
#include "base/MfError.h"

#include <gtest/gtest.h>

namespace {
constexpr MtULong npos = _McBaseString::npos;
} // namespace

TEST(BaseString, NullTextIsTheEmptyView)
{
    _McBaseString view(nullptr);
    EXPECT_EQ(view.size(), 0u);
    EXPECT_STREQ(view.c_str(), "");
    // Position 9 is past the three characters, which gives an empty view and no exception.
    _McBaseString tail(_McBaseString("abc"), 9);
    EXPECT_EQ(tail.size(), 0u);
    EXPECT_STREQ(_McBaseString(_McBaseString("abc"), 1).c_str(), "bc");
}

TEST(BaseString, FindAndRfind)
{
    _McBaseString text("abcabcab");
    struct Case {
        MtULong found;
        MtULong expected;
    };
    // The arguments are pattern, start and pattern length. An empty pattern is never found, unlike
    // in std::string. For rfind the start is the last index at which a match may begin: from 5,
    // "ab" is found at 3, because the one at 6 begins too late.
    const Case cases[] = {
        {text.find("cab", 0, 3), 2},
        {text.find("cab", 3, 3), 5},
        {text.find("cab", 6, 3), npos},
        {text.find("abc", 0, 0), npos},
        {text.find("b", 8, 1), npos},
        {text.find("b", 9, 1), npos},
        {text.find("abcabcabx", 0, 9), npos},
        {text.find('c', 3), 5},
        {text.find('c', 8), npos},
        {text.find('c', 9), npos},
        {_McBaseString("").find("a", 0, 1), npos},
        {text.rfind("ab", npos, 2), 6},
        {text.rfind("ab", 5, 2), 3},
        {text.rfind("ab", 0, 2), 0},
        {text.rfind("ab", 5, 0), npos},
        {text.rfind("abcabcabcab", npos, 11), npos},
        {text.rfind("x", npos, 1), npos},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].found, cases[i].expected) << "case " << i;
}

TEST(BaseString, CompareIsUnsignedThenByLength)
{
    EXPECT_EQ(_McBaseString("ab").compare("abc"), -1);
    EXPECT_EQ(_McBaseString("abc").compare("ab"), 1);
    EXPECT_LT(_McBaseString("ab").compare("ac"), 0);
    EXPECT_EQ(_McBaseString("ab").compare(_McBaseString("ab")), 0);
    EXPECT_GT(_McBaseString("\xE9").compare("e"), 0); // 0xE9 is above 'e' as an unsigned byte
    EXPECT_EQ(_McBaseString("").compare(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(_McBaseString("xabc").compare(1, 2, "ab"), 0);
    // The count of 5 is clamped to the three characters left, so "abc" is compared with "abcd" and
    // is the shorter.
    EXPECT_EQ(_McBaseString("xabc").compare(1, 5, "abcde", 4), -1);
    EXPECT_THROW(_McBaseString("ab").compare(3, 1, "a"), McCatchMessage);
    EXPECT_TRUE(_McBaseString("ab") == "ab");
}

TEST(BaseString, CopyClampsAndChecksThePosition)
{
    char out[8] = "-------";
    // Ten characters are asked for and three are left after position 1. No NUL is written, so the
    // dashes behind them survive.
    EXPECT_EQ(_McBaseString("abcd").copy(out, 10, 1), 3u);
    EXPECT_STREQ(out, "bcd----");
    try {
        _McBaseString("ab").copy(out, 1, 3);
        FAIL();
    } catch (const McCatchMessage& message) {
        EXPECT_EQ(message.mError, kOutOfRange);
    }
}
