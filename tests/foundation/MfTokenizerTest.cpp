/*
 * Checks how text is cut at delimiter characters, how long a text the tokenizer accepts, and how
 * text becomes an identifier, by hash or from four characters. The tokenizer keeps its place
 * between calls, so the tests also call it after the text has run out and expect an empty token or
 * identifier 0.
 */
#include "foundation/MfTokenizer.h"
#include "foundation/MfIdentifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Makes a fixed number of calls instead of stopping at an empty token, so the results past the end
// can be checked too.
std::vector<std::string> Tokens(const char* text, const char* delimiters, int calls)
{
    McTokenizer tokenizer(text);
    std::vector<std::string> out;
    McFixedStringTemplate<255> token;
    for (int i = 0; i < calls; ++i) {
        tokenizer.GetNextToken(delimiters, token);
        out.emplace_back(token.c_str());
    }
    return out;
}

using Strings = std::vector<std::string>;

} // namespace

TEST(Tokenizer, SplitsLikeStrtok)
{
    EXPECT_EQ(Tokens("Root/Data/base.osi", "/", 5), (Strings{"Root", "Data", "base.osi", "", ""}));
    EXPECT_EQ(Tokens("///", "/", 2), (Strings{"", ""}));
    // Leading delimiters are skipped and a run of them counts as one, so no empty token comes
    // before "a".
    EXPECT_EQ(Tokens("//a//", "/", 3), (Strings{"a", "", ""}));
    EXPECT_EQ(Tokens("a, b;;c", ", ;", 4), (Strings{"a", "b", "c", ""}));
    EXPECT_EQ(Tokens("", "/", 1), (Strings{""}));
    EXPECT_EQ(Tokens("a\xE9"
                     "b",
                     "\xE9", 2),
              (Strings{"a", "b"})); // high bytes delimit too
}

TEST(Tokenizer, WorkingCopyHoldsAtMost254Characters)
{
    // 254 characters are the longest text that fits; the 255th makes the constructor raise
    // kOutOfRange.
    std::string text(254, 'a');
    EXPECT_NO_THROW(McTokenizer{text.c_str()});
    text += 'a';
    try {
        McTokenizer tokenizer(text.c_str());
        FAIL();
    } catch (const McCatchMessage& message) {
        EXPECT_EQ(message.mError, kOutOfRange);
    }
}

TEST(Tokenizer, IdentifierTokensAreHashes)
{
    McTokenizer tokenizer("ab.a");
    McIdentifier id;
    tokenizer.GetNextToken('.', id);
    // The hash multiplies by 131 and adds the next byte: 97 * 131 + 98 = 12805 for "ab".
    EXPECT_EQ(id, McIdentifier(12805));
    tokenizer.GetNextToken('.', id);
    EXPECT_EQ(id, McIdentifier(97));
    tokenizer.GetNextToken('.', id);
    EXPECT_EQ(id, McIdentifier(0));
}

TEST(HashString, Times131OverUnsignedBytesCaseSensitive)
{
    EXPECT_EQ(MrHashString(""), 0u);
    EXPECT_EQ(MrHashString(static_cast<const char*>(nullptr)), 0u);
    EXPECT_EQ(MrHashString("a"), 97u);
    EXPECT_EQ(MrHashString("ab"), 12805u);
    EXPECT_NE(MrHashString("AB"), MrHashString("ab"));
    EXPECT_EQ(MrHashString("\xFF"), 255u);                 // not -1
    EXPECT_EQ(MrHashString("\x80\x01"), 128u * 131u + 1u); // unsigned bytes
    // Long text wraps in 32 bits.
    MtULong expected = 0;
    for (int i = 0; i < 40; ++i)
        expected = expected * 131u + MtUInt8('z');
    EXPECT_EQ(MrHashString(std::string(40, 'z').c_str()), expected);
}

TEST(Identifier, DefaultIsNoneAndTextIsHighByteFirst)
{
    EXPECT_EQ(McIdentifier().mIdentifier, 0x3F3F3F3Fu);
    EXPECT_EQ(McIdentifier(), kNoIdentifier);
    // Four characters and the terminator.
    char text[5];
    McIdentifier(MrFourCC("main")).GetText(text);
    EXPECT_STREQ(text, "main");
    EXPECT_EQ(MrFourCC("main"), 0x6D61696Eu);
}
