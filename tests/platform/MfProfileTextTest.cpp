#include "platform/ini/MfProfileText.h"
#include "tests/support/MfUtf16File.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<MtUInt8> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

} // namespace

// Each unit a file holds comes back when its text is written again: characters at the edges of
// each length of UTF-8, pairs of surrogates and surrogates alone, wherever they stand.
TEST(ProfileText, UnicodeTextReadsAsUtf8AndIsWrittenBackUnitForUnit)
{
    struct Case {
        const char* what;
        std::u16string units;
        std::string text;
    };
    const Case cases[] = {
        {"one byte", u"\x7F", "\x7F"},
        {"two bytes", u"\x80\x7FF", "\xC2\x80\xDF\xBF"},
        {"three bytes", u"\x800\xD7FF\xE000\xFFFF", "\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF"},
        {"four bytes", u"\xD800\xDC00\xDBFF\xDFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        {"surrogates alone", u"\xDC00\xD800 \xDFFF\xDBFF",
         "\xED\xB0\x80\xED\xA0\x80 \xED\xBF\xBF\xED\xAF\xBF"},
        {"no pair", u"\xDC00\xDC00\xD800\xE000", "\xED\xB0\x80\xED\xB0\x80\xED\xA0\x80\xEE\x80\x80"},
        {"a pair last", u"a\xD83D\xDE00", "a\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (bigEndian ? ", big-endian" : ", little-endian"));
            const std::string file = MrUtf16File(c.units, bigEndian);
            const auto read = MrDecodeProfileText(Bytes(file));
            ASSERT_TRUE(read);
            EXPECT_EQ(read->encoding,
                      bigEndian ? MeProfileEncoding::kUtf16BigEndian : MeProfileEncoding::kUtf16LittleEndian);
            EXPECT_EQ(read->text, c.text);
            EXPECT_EQ(MrEncodeProfileText(*read), Bytes(file));
        }
    }
}

// A high surrogate last, with half a unit after it, pairs with nothing; the half is kept apart
// from the text and written back last, behind what a caller adds.
TEST(ProfileText, HalfAUnitAtTheEndIsKeptLast)
{
    for (const bool bigEndian : {false, true}) {
        const std::pair<std::string, std::string> files[] = {
            {MrUtf16File(u"k\xD83D", bigEndian), "k\xED\xA0\xBD"},
            {MrUtf16Units(u"k=1\n\xD83D", bigEndian), "k=1\n\xED\xA0\xBD"},
        };
        for (const auto& [file, text] : files) {
            auto read = MrDecodeProfileText(Bytes(file + "\xDC"));
            ASSERT_TRUE(read);
            EXPECT_EQ(read->text, text) << bigEndian;
            EXPECT_EQ(read->halfUnit, MtUInt8(0xDC));
            EXPECT_EQ(MrEncodeProfileText(*read), Bytes(file + "\xDC")) << bigEndian;
            read->text += "\r\n";
            EXPECT_EQ(MrEncodeProfileText(*read), Bytes(file + MrUtf16Units(u"\r\n", bigEndian) + "\xDC"));
        }
    }
}

// What tools that save "UTF-16LE" or "UTF-16BE" write, without a mark, is UTF-16 when every unit of
// its first line and more than half of all are characters U+0001 to U+00FF in one byte order; zero
// bytes two places apart or closer in any other file make it no text; a lone one is a character.
TEST(ProfileText, AFileWithoutAMarkIsUtf16OnlyWhenItsUnitsReadAsOneByteCharacters)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<MeProfileEncoding> encoding;
        std::string text;
    };
    const auto le = [](std::u16string_view units) { return MrUtf16Units(units, false); };
    const auto be = [](std::u16string_view units) { return MrUtf16Units(units, true); };
    constexpr auto kLittle = MeProfileEncoding::kUtf16LittleEndian;
    constexpr auto kBig = MeProfileEncoding::kUtf16BigEndian;
    constexpr auto kBytes = MeProfileEncoding::kBytes;
    const Case cases[] = {
        {"little-endian, CR LF", le(u"[s]\r\nk=1\r\n"), kLittle, "[s]\r\nk=1\r\n"},
        {"big-endian, LF", be(u"[s]\nk=1\n"), kBig, "[s]\nk=1\n"},
        {"one character", le(u"k"), kLittle, "k"},
        {"Latin-1 and more after the first line", le(u"; caf\u00E9\n\u4E2D=\u00FF\n"), kLittle,
         "; caf\xC3\xA9\n\xE4\xB8\xAD=\xC3\xBF\n"},
        {"one more narrow unit than wide", le(u"ab\nc\u4E2D\u4E2D\u4E2D"), kLittle,
         "ab\nc\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD"},
        {"as many wide units as narrow", le(u"ab\n\u4E2D\u4E2D\u4E2D"), std::nullopt, ""},
        {"a wide unit in the first line", le(u"; \u4E2D\n[s]\nk=1\nj=2\nl=3\n"), std::nullopt, ""},
        {"U+0100 in the first line", le(u"\u0100=1\n"), std::nullopt, ""},
        {"a zero unit in the first line", le(std::u16string(u"\0k=1\n", 5)), std::nullopt, ""},
        {"a lone zero byte in a value", std::string("[s]\nk=3\0 7\n", 12), kBytes,
         std::string("[s]\nk=3\0 7\n", 12)},
        {"zero bytes three places apart", std::string("ab\0cd\0", 6), kBytes, std::string("ab\0cd\0", 6)},
        {"zero bytes two places apart", std::string("ab\0c\0", 5), std::nullopt, ""},
        {"zero bytes two places apart at the start", std::string("\0a\0b\x4E\x2D", 6), std::nullopt, ""},
        {"zero bytes side by side", std::string("k=\0\0", 4), std::nullopt, ""},
        {"a picture's start", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), std::nullopt, ""},
        {"UTF-8 with a mark and zero bytes", std::string("\xEF\xBB\xBFk=\0\0", 7), std::nullopt, ""},
        {"one zero byte", std::string(1, '\0'), kBytes, std::string(1, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = MrDecodeProfileText(Bytes(c.bytes));
        ASSERT_EQ(read.has_value(), c.encoding.has_value());
        if (!read)
            continue;
        EXPECT_EQ(read->encoding, *c.encoding);
        EXPECT_FALSE(read->mark);
        EXPECT_EQ(read->text, c.text);
        EXPECT_EQ(MrEncodeProfileText(*read), Bytes(c.bytes)) << "written back without a mark";
    }
}

// Text that is no UTF-8 (written by a caller, never read from a Unicode file) cannot be kept in
// UTF-16: each byte that begins no character is U+FFFD, and what follows it is read afresh.
TEST(ProfileText, BytesThatAreNoUtf8AreWrittenAsTheReplacementCharacter)
{
    struct Case {
        const char* what;
        std::string text;
        std::u16string units;
    };
    const Case cases[] = {
        {"a lone continuation byte", "\x80", u"\xFFFD"},
        {"an overlong two-byte form", "\xC1\xBF", u"\xFFFD\xFFFD"},
        {"an overlong three-byte form", "\xE0\x9F\xBF", u"\xFFFD\xFFFD\xFFFD"},
        {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"past the last character", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"no lead byte", "\xF8\x88\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"a broken sequence", "\xE2\x28x", u"\xFFFD(x"},
        {"cut short at the end", "a\xE2\x82", u"a\xFFFD\xFFFD"},
        {"whole at the start and end", "\xC3\xA9-\xE2\x82\xAC", u"\xE9-\x20AC"},
    };
    MtProfileText text;
    text.encoding = MeProfileEncoding::kUtf16LittleEndian;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        text.text = c.text;
        EXPECT_EQ(MrEncodeProfileText(text), Bytes(MrUtf16File(c.units, false)));
    }
}

// A mark is left out of the text and written back; a file without a mark is its bytes.
TEST(ProfileText, MarkedAndPlainFilesKeepTheirBytes)
{
    const std::string bytes("[s]\r\nk=\xFF\xC3\xA9\0x\r\n", 14);
    const auto marked = MrDecodeProfileText(Bytes("\xEF\xBB\xBF" + bytes));
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->encoding, MeProfileEncoding::kUtf8);
    EXPECT_EQ(marked->text, bytes);
    EXPECT_EQ(MrEncodeProfileText(*marked), Bytes("\xEF\xBB\xBF" + bytes));
    // A mark alone is an empty text.
    const auto empty = MrDecodeProfileText(Bytes("\xFE\xFF"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->encoding, MeProfileEncoding::kUtf16BigEndian);
    EXPECT_TRUE(empty->mark);
    EXPECT_EQ(empty->text, "");
    for (const std::string& plain : {bytes, std::string("\xEF\xBB"), std::string("\xFF"), std::string()}) {
        const auto read = MrDecodeProfileText(Bytes(plain));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->encoding, MeProfileEncoding::kBytes);
        EXPECT_EQ(read->text, plain);
        EXPECT_EQ(MrEncodeProfileText(*read), Bytes(plain));
    }
}
