#include "platform/ini/MfProfileText.h"
#include "tests/support/MfUtf16File.h"

#include <gtest/gtest.h>

#include <string>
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
            const MtProfileText read = MrDecodeProfileText(Bytes(file));
            EXPECT_EQ(read.encoding,
                      bigEndian ? MeProfileEncoding::kUtf16BigEndian : MeProfileEncoding::kUtf16LittleEndian);
            EXPECT_EQ(read.text, c.text);
            EXPECT_EQ(MrEncodeProfileText(read), Bytes(file));
        }
    }
}

// A high surrogate last, with half a unit after it, pairs with nothing; the half is dropped.
TEST(ProfileText, HalfAUnitAtTheEndIsDropped)
{
    for (const bool bigEndian : {false, true}) {
        const std::string file = MrUtf16File(u"k\xD83D", bigEndian) + "\xDC";
        const MtProfileText read = MrDecodeProfileText(Bytes(file));
        EXPECT_EQ(read.text, "k\xED\xA0\xBD") << bigEndian;
        EXPECT_EQ(MrEncodeProfileText(read), Bytes(MrUtf16File(u"k\xD83D", bigEndian))) << bigEndian;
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MrEncodeProfileText({MeProfileEncoding::kUtf16LittleEndian, c.text}),
                  Bytes(MrUtf16File(c.units, false)));
    }
}

// A mark is left out of the text and written back; a file without a mark is its bytes.
TEST(ProfileText, MarkedAndPlainFilesKeepTheirBytes)
{
    const std::string bytes("[s]\r\nk=\xFF\xC3\xA9\0x\r\n", 14);
    const MtProfileText marked = MrDecodeProfileText(Bytes("\xEF\xBB\xBF" + bytes));
    EXPECT_EQ(marked.encoding, MeProfileEncoding::kUtf8);
    EXPECT_EQ(marked.text, bytes);
    EXPECT_EQ(MrEncodeProfileText(marked), Bytes("\xEF\xBB\xBF" + bytes));
    // A mark alone is an empty text.
    const MtProfileText empty = MrDecodeProfileText(Bytes("\xFE\xFF"));
    EXPECT_EQ(empty.encoding, MeProfileEncoding::kUtf16BigEndian);
    EXPECT_EQ(empty.text, "");
    for (const std::string& plain : {bytes, std::string("\xEF\xBB"), std::string("\xFF"), std::string()}) {
        const MtProfileText read = MrDecodeProfileText(Bytes(plain));
        EXPECT_EQ(read.encoding, MeProfileEncoding::kBytes);
        EXPECT_EQ(read.text, plain);
        EXPECT_EQ(MrEncodeProfileText(read), Bytes(plain));
    }
}
