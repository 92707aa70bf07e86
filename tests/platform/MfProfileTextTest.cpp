#include "platform/ini/MfProfileText.h"
#include "tests/support/MfBinaryBytes.h"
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
// its first line and more than half of all are characters U+0001 to U+00FF in one byte order, or
// when its line ends and "=" signs are units of that order, whatever letters it holds. Any other file
// is its bytes, unless characters no editor writes are many in it: a lone zero byte is a character.
TEST(ProfileText, AFileWithoutAMarkIsUtf16WhenItsUnitsOrItsLineEndsAndEqualSignsSaySo)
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
        {"as many wide units as narrow, and a line end", le(u"ab\n\u4E2D\u4E2D\u4E2D"), kLittle,
         "ab\n\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD"},
        {"a wide unit in the first line", le(u"; \u8A2D\u5B9A\r\n[GraphicsOptions]\r\nResolutionW=800\r\n"),
         kLittle, "; \xE8\xA8\xAD\xE5\xAE\x9A\r\n[GraphicsOptions]\r\nResolutionW=800\r\n"},
        {"big-endian, wide units only but the line ends and signs", be(u"\u8A2D=\u5B9A\n\u4E2D=\u4E2D\n"),
         kBig, "\xE8\xA8\xAD=\xE5\xAE\x9A\n\xE4\xB8\xAD=\xE4\xB8\xAD\n"},
        {"U+0100 in the first line", le(u"\u0100=1\n"), kLittle, "\xC4\x80=1\n"},
        // Units whose low byte is zero (U+4E00) after a sign are no zero units, and bytes that are signs
        // inside wide units count against the rule.
        {"signs before units with a zero byte", le(u"k=\u4E00\u4E00\nj=\u4E00\u4E00\n\u3D3D"), kLittle,
         "k=\xE4\xB8\x80\xE4\xB8\x80\nj=\xE4\xB8\x80\xE4\xB8\x80\n\xE3\xB4\xBD"},
        {"signs as units but half the bytes that could be one", le(u"\u3D3D=\u4E2D\n\u4E3D"), std::nullopt,
         ""},
        {"a zero unit in the first line", le(std::u16string(u"\0k=1\n", 5)), kLittle,
         std::string("\0k=1\n", 5)},
        {"a lone zero byte in a value", std::string("[s]\nk=3\0 7\n", 11), kBytes,
         std::string("[s]\nk=3\0 7\n", 11)},
        {"one zero byte", std::string(1, '\0'), kBytes, std::string(1, '\0')},
        // Characters no editor writes, a few of them: a control character typed in, a DOS end mark.
        {"a line of stray bytes", std::string("\x01\xFF\0garbage\r\n", 12), kBytes,
         std::string("\x01\xFF\0garbage\r\n", 12)},
        {"a DOS end mark", "[s]\r\nk=1\r\n\x1A", kBytes, "[s]\r\nk=1\r\n\x1A"},
        {"four control characters, one in sixteen", "\x01\x01\x01\x01" + std::string(60, 'a'), kBytes,
         "\x01\x01\x01\x01" + std::string(60, 'a')},
        // Binary data.
        {"four control characters, more than one in sixteen", "\x01\x01\x01\x01" + std::string(59, 'a'),
         std::nullopt, ""},
        {"zero bytes two places apart", std::string("ab\0c\0", 5), std::nullopt, ""},
        {"zero bytes three places apart", std::string("ab\0cd\0", 6), std::nullopt, ""},
        {"zero bytes two places apart at the start", std::string("\0a\0b\x4E\x2D", 6), std::nullopt, ""},
        {"UTF-16 with neither a line end nor a narrow first line", le(u"; \u8A2D\u5B9A"), std::nullopt, ""},
        {"a picture's start", MrPictureStart(), std::nullopt, ""},
        {"random bytes without two zero bytes close together", MrRandomBytes(3000), std::nullopt, ""},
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
        EXPECT_EQ(read->zeroBytes, 0u);
        EXPECT_EQ(MrEncodeProfileText(*read), Bytes(c.bytes)) << "written back without a mark";
    }
}

// Runs of zero bytes that a crash, a full disk or a sync tool leaves in or after the text are left
// out of it, in every encoding, and a write-back drops them; a lone zero stays, and one-byte text
// whose last byte before the zeros is a line end stays one-byte text.
TEST(ProfileText, RunsOfZeroBytesAreLeftOutOfTheTextAndTheWriteBack)
{
    struct Case {
        const char* what;
        std::string bytes;
        MeProfileEncoding encoding;
        std::string text;
        std::size_t zeroBytes;
        std::string written;
    };
    const std::string zeros64(64, '\0');
    const std::string settings = "[GraphicsOptions]\r\nResolutionW=800\r\n";
    const std::string le = MrUtf16Units(u"[s]\r\nk=1\r\n", false);
    const std::string be = MrUtf16File(u"[s]\nk=1\n", true);
    const Case cases[] = {
        {"a tail", settings + zeros64, MeProfileEncoding::kBytes, settings, 64, settings},
        {"a block between lines", "[s]\r\nk=1\r\n" + std::string(512, '\0') + "j=2\r\n",
         MeProfileEncoding::kBytes, "[s]\r\nk=1\r\nj=2\r\n", 512, "[s]\r\nk=1\r\nj=2\r\n"},
        {"nothing else", std::string(4096, '\0'), MeProfileEncoding::kBytes, "", 4096, ""},
        {"two in a value", std::string("k=\0\0", 4), MeProfileEncoding::kBytes, "k=", 2, "k="},
        {"a lone one before a tail", std::string("k=3\0 7\n\0\0\0", 10), MeProfileEncoding::kBytes,
         std::string("k=3\0 7\n", 7), 3, std::string("k=3\0 7\n", 7)},
        {"a line end last before the tail", "ab\n" + std::string(8, '\0'), MeProfileEncoding::kBytes, "ab\n",
         8, "ab\n"},
        {"UTF-8 with a mark", std::string("\xEF\xBB\xBFk=\0\0", 7), MeProfileEncoding::kUtf8, "k=", 2,
         "\xEF\xBB\xBFk="},
        {"UTF-16 without a mark", le + zeros64, MeProfileEncoding::kUtf16LittleEndian, "[s]\r\nk=1\r\n", 64,
         le},
        {"UTF-16 without a mark, shorter than the tail", MrUtf16Units(u"k=1\n", false) + zeros64,
         MeProfileEncoding::kUtf16LittleEndian, "k=1\n", 64, MrUtf16Units(u"k=1\n", false)},
        {"UTF-16 with a mark", be + zeros64, MeProfileEncoding::kUtf16BigEndian, "[s]\nk=1\n", 64, be},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = MrDecodeProfileText(Bytes(c.bytes));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->encoding, c.encoding);
        EXPECT_EQ(read->text, c.text);
        EXPECT_EQ(read->zeroBytes, c.zeroBytes);
        EXPECT_EQ(MrEncodeProfileText(*read), Bytes(c.written));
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
