/*
 * Builds small string tables in memory, writes them to disk and reads them back through
 * GcStringTableLoader to check lookups, wrapping, number insertion and the refusal of damaged
 * images. In the lookup tests, Load turns entries into bytes, the bytes into a file and the file
 * into a table ready for use. Escape decoding and placeholder replacement are static functions
 * that edit a fixed string in place, so their tests need no file.
 */
#include "MfFileFixture.h"

#include "foundation/GfStringTableLoader.h"
#include "tools/formats/MfStringTableWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using Entry = McStringTableEntry;

std::vector<MtUInt8> Table(const std::vector<Entry>& entries)
{
    return MrBuildStringTable(entries);
}

std::string Clean(const std::string& text)
{
    McFixedStringTemplate<255> s(text.c_str());
    GcStringTableLoader::CleanString(s);
    return s.c_str();
}
} // namespace

class StringTableTest : public MfFileFixture {
protected:
    // InitStrings has to follow GetSLKFile and come before the first lookup. GetSLKFile already
    // rejects a damaged image by itself, as the last test shows.
    McAutoRefPtr<GcStringTableLoader> Load(const std::vector<Entry>& entries)
    {
        Write("strings.slb", Table(entries));
        McAutoRefPtr<GcStringTableLoader> table = GcStringTableLoader::GetSLKFile("Root/strings.slb");
        table->InitStrings();
        return table;
    }
};

TEST_F(StringTableTest, LookupByTwoKeysAndAnIndex)
{
    const MtULong boss = MrFourCC("boss");
    // Two entries share the key boss/1. The first one answers and the second's strings are not
    // appended to it, so index 2 gives an empty text. Entry boss/2 exists but holds no strings.
    auto table =
        Load({{boss, 1, {"first", "second"}}, {boss, 1, {"shadowed"}}, {boss, 2, {}}, {7, 1, {"x"}}});
    // One buffer serves the cases in turn, so a miss has to empty it: boss/1/2 would otherwise
    // still read "second".
    McFixedStringTemplate<255> out("stale");
    struct Case {
        MtULong group, item, index;
        const char* expected;
    };
    for (const Case& c : {Case{boss, 1, 0, "first"}, Case{boss, 1, 1, "second"}, Case{boss, 1, 2, ""},
                          Case{boss, 2, 0, ""}, Case{7, 1, 0, "x"}, Case{8, 1, 0, ""}}) {
        table->GetString(c.group, c.item, c.index, out);
        EXPECT_EQ(std::string(out.c_str()), c.expected) << c.group << "/" << c.item << "/" << c.index;
    }
}

TEST(StringTable, EscapeSequencesBecomeTheirCharacters)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    // After the escape byte, N takes an accent letter and a base letter: B with e gives 0xCA,
    // while B with x gives X and uses up the x. D gives X at once and leaves the n behind it. An
    // unrecognised escape such as Q, or an escape byte at the very end, stays as it was, but a
    // sequence cut off after N or NA becomes X.
    const Case cases[] = {
        {"\x1B"
         "NBe",
         "\xCA"},
        {"\x1B"
         "NBx",
         "X"},
        {"\x1B"
         "NDn",
         "Xn"},
        {"wait\x1B(5", "wait..."},
        {"\x1B)1s \x1B)6", "'s -"},
        {"\x1BQ and \x1BNAa", "\x1BQ and \xC1"},
        {"\x1BNH"
         "u\x1BN!",
         "\xDD\xE0"},
        {"end\x1BN", "endX"},
        {"end\x1B", "end\x1B"},
        {"\x1B"
         "NA",
         "X"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Clean(c.text), c.expected) << c.text;
}

TEST(StringTable, OneNumberFillsTheFirstPlaceholder)
{
    struct Case {
        const char* text;
        bool isFloat;
        float value;
        const char* expected;
    };
    // The number replaces # together with the character after it, if there is one: "#s left" loses
    // its s, and "# x" loses its space to become "7x". A later # stays. Floats get two decimals,
    // so 2.5 becomes 2.50.
    const Case cases[] = {
        {"#s left, # more", true, 3.14159f, "3.14 left, # more"},
        {"cost #", true, 2.5f, "cost 2.50"},
        {"# x", false, 7, "7x"},
        {"none", false, 7, "none"},
    };
    for (const Case& c : cases) {
        McFixedStringTemplate<255> text(c.text);
        if (c.isFloat)
            GcStringTableLoader::ReplaceStringFlt(c.value, text);
        else
            GcStringTableLoader::ReplaceStringUInt(MtULong(c.value), text);
        EXPECT_EQ(std::string(text.c_str()), c.expected) << c.text;
    }
}

TEST_F(StringTableTest, WrappingBreaksAtSpacesIntoFiveLines)
{
    const std::string longText = std::string(255, 'a');
    auto table = Load(
        {{1,
          1,
          {"the quick brown fox", "abc  def", "ab  cd", "a b c d e f g h", "abcdefghij", longText, "n #"}}});
    struct Case {
        MtULong index, length;
        const char* expected;
    };
    // The space at the limit turns into the line break: "the quick" is 9 long, so the space at
    // index 9 goes. With "abc  def" at 4, the first space stays and the second breaks. A word
    // longer than the limit is cut, and text after the fifth line is dropped.
    const Case cases[] = {
        {0, 9, "the quick\nbrown fox"},
        {0, 19, "the quick brown fox"},
        {1, 4, "abc \ndef"},
        {2, 2, "ab\n\ncd"},
        {3, 1, "a\nb\nc\nd\ne\n"},
        {4, 4, "abcd\nefgh\nij"},
    };
    McFixedStringTemplate<255> out;
    for (const Case& c : cases) {
        table->GetStringMax(1, 1, c.index, c.length, out);
        EXPECT_EQ(std::string(out.c_str()), c.expected) << c.index << " at " << c.length;
    }
    // The limit of 300 exceeds the 255 characters, so no break is added. One character is lost to
    // the size of the fixed string.
    table->GetStringMax(1, 1, 5, 300, out);
    EXPECT_EQ(out.size(), 254u);
    // No entry has the key 2/2, so the result is empty and the number goes nowhere.
    table->GetStringFloat(2, 2, 6, 1.0f, out);
    EXPECT_EQ(std::string(out.c_str()), "");
    table->GetStringUInt(1, 1, 6, 12, out);
    EXPECT_EQ(std::string(out.c_str()), "n 12");
}

// A table is refused as it loads, before any lookup could reach the damage.
TEST_F(StringTableTest, DamagedTablesAreRefusedWithFileBad)
{
    std::vector<MtUInt8> bytes = Table({{1, 1, {"text"}}});
    bytes[1] = 0x10; // 4,097 entries: the scan runs off the image
    Write("damaged.slb", bytes);
    EXPECT_EQ(MrRaised([&] { GcStringTableLoader::GetSLKFile("Root/damaged.slb"); }), kFileBad);

    std::vector<MtUInt8> unterminated = Table({{1, 1, {"text"}}});
    unterminated.resize(unterminated.size() - 23); // the trailer, the padding and the text's NUL
    Write("cut.slb", unterminated);
    EXPECT_EQ(MrRaised([&] { GcStringTableLoader::GetSLKFile("Root/cut.slb"); }), kFileBad);

    // A text offset on the table's last byte leaves nothing behind the marker byte.
    std::vector<MtUInt8> atEnd = Table({{1, 1, {"text"}}});
    const std::string text = "@text";
    // The marker byte @ stands directly before the text and the entry's little-endian offset in
    // the four bytes before that, hence textAt - 4 below.
    const auto textAt = std::search(atEnd.begin(), atEnd.end(), text.begin(), text.end()) - atEnd.begin();
    // Cuts the image right after the text's NUL. The offset then names that NUL as the marker
    // byte, and the text would start one past the end.
    atEnd.resize(std::size_t(textAt) + text.size() + 1);
    const MtULong last = MtULong(atEnd.size() - 1);
    for (int b = 0; b < 4; ++b)
        atEnd[std::size_t(textAt - 4 + b)] = MtUInt8(last >> (8 * b));
    Write("end.slb", atEnd);
    EXPECT_EQ(MrRaised([&] { GcStringTableLoader::GetSLKFile("Root/end.slb"); }), kFileBad);
}
