// The area director's language: the level's string table and the fluff table come from the
// language's archive, lookups that find nothing read "XXX", numbers go in place of the first
// "#", fluff texts break into at most five lines, and a damaged table is refused with a line
// in the release log.
#include "Area/Save/GfSaver.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfSpecTextureLoader.h"
#include "Object/Collision/GfMaterialTable.h"
#include "foundation/GfStringTableLoader.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfReleaseLog.h"
#include "script/osi/MfOSIString.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/foundation/MfFileFixture.h"
#include "tests/support/MfReleaseLogLines.h"
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfMaterialTableWriter.h"
#include "tools/formats/MfSpecTextureTableWriter.h"
#include "tools/formats/MfStringTableWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const MtULong kGroup = MrFourCC("boss");

// Holds the awkward cases on purpose: an entry numbered 0, an empty last line, and a text with two
// "#" marks.
std::vector<MtUInt8> LevelTable()
{
    return MrBuildStringTable({{kGroup, 0, {"numbered 0"}},
                               {kGroup, 1, {"one", "Score: #n", "Time #t left", ""}},
                               {kGroup, 2, {"#a and #b"}}});
}

std::vector<MtUInt8> FluffTable(const std::string& text)
{
    return MrBuildStringTable({{kGroup, 1, {text}}});
}

// The director keeps its language, level and tables in static members, so this fixture gives every
// test an empty root folder to write archives in and puts those members back afterwards.
class AreaDirectorLanguageTest : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        // Saved before the change below. The working folder belongs to the whole process, and
        // TearDown needs this path to restore it.
        mWorkingFolder = std::filesystem::current_path();
        std::filesystem::current_path(mRoot);
        gRInformInit = true;
    }
    void TearDown() override
    {
        GcAreaDirector::sLanguage = 0;
        GcSaver::sLevel = 0;
        GcAreaDirector::sLevelID = kNoIdentifier;
        GcAreaDirector::sStringTable = nullptr;
        GcAreaDirector::sFluffStringTable = nullptr;
        GcAreaDirector::sMaterialTable = nullptr;
        GcAreaDirector::sSpecialTextures = nullptr;
        GcAreaDirector::sLevelBlock.Cleanup();
        // The current archive may still be sLevelBlock, which was just cleaned up, so nothing may
        // go on reading from it.
        MrSetCurBlockFile(nullptr);
        std::filesystem::current_path(mWorkingFolder);
        MfFileFixture::TearDown();
    }

    // Packs one level table and one fluff table into a language archive. The caller names both
    // entries, so a test can make a table unfindable by storing it under another name.
    void WriteLanguage(const char* archive, const char* levelTable, std::vector<MtUInt8> level,
                       const char* fluffTable, std::vector<MtUInt8> fluff)
    {
        McBlockArchiveWriter writer;
        writer.Add(levelTable, std::move(level));
        writer.Add(fluffTable, std::move(fluff));
        Write(std::string("Data/Languages/") + archive, writer.Bytes());
    }

    // Copies into a std::string, so that EXPECT_EQ compares characters and not addresses.
    static std::string Text(const McFixedStringTemplate<255>& text) { return text.c_str(); }

    std::filesystem::path mWorkingFolder;
};

TEST_F(AreaDirectorLanguageTest, TextsOfTheLevelAndFluffTablesAndWhatReadsXXX)
{
    WriteLanguage("Lang_eng.blk", "lev1_eng.slb", LevelTable(), "fluff_eng.slb", FluffTable("aaa bbb ccc"));
    // With no level set, the language brings in the fluff table alone, as the next two checks
    // show. The level's texts arrive with SetCurrentLevel.
    GcAreaDirector::SetLanguage(0);
    EXPECT_EQ(Text(GcAreaDirector::GetScriptFluffString(kGroup, 1, 0)), "aaa bbb ccc");
    EXPECT_EQ(Text(GcAreaDirector::GetScriptString(kGroup, 1, 0)), "XXX") << "no level is current yet";
    GcAreaDirector::SetCurrentLevel(_McBaseString("lev1"));
    EXPECT_EQ(MrGetCurBlockFile(), &GcAreaDirector::sLevelBlock)
        << "the language archive is current only while the tables load";
    EXPECT_EQ(GcSaver::sLevel, 1);

    struct Case {
        MtULong group, number, line;
        const char* expected;
    };
    // Four ways to read "XXX": an empty line (3), a line past the end (4), an unknown group or
    // number, and number 0, which is refused although the table has an entry for it. Plain lookups
    // leave "#t" as it stands.
    for (const Case& c : {Case{kGroup, 1, 0, "one"}, Case{kGroup, 1, 2, "Time #t left"},
                          Case{kGroup, 1, 3, "XXX"}, Case{kGroup, 1, 4, "XXX"}, Case{kGroup, 0, 0, "XXX"},
                          Case{0, 1, 0, "XXX"}, Case{kGroup, 9, 0, "XXX"}})
        EXPECT_EQ(Text(GcAreaDirector::GetScriptString(c.group, c.number, c.line)), c.expected)
            << c.number << "/" << c.line;
    // Filled beforehand to show that the lookup replaces the old text and doesn't append to it.
    McFixedStringTemplate<255> out("stale");
    GcAreaDirector::GetString(kGroup, 1, 0, out);
    EXPECT_EQ(Text(out), "one");

    // The letter after the mark goes with it: "#n" becomes "42". Floats are written with two
    // decimals, so 2.5 reads "2.50", and a second mark such as "#b" stays.
    EXPECT_EQ(Text(GcAreaDirector::GetScriptStringUInt(kGroup, 1, 1, 42)), "Score: 42");
    EXPECT_EQ(Text(GcAreaDirector::GetScriptStringFlt(kGroup, 1, 2, 2.5f)), "Time 2.50 left");
    EXPECT_EQ(Text(GcAreaDirector::GetScriptStringUInt(kGroup, 2, 0, 5)), "5 and #b");
    EXPECT_EQ(Text(GcAreaDirector::GetScriptStringUInt(kGroup, 9, 0, 5)), "XXX");
    // A text without a mark comes back unchanged and the number is dropped.
    EXPECT_EQ(Text(GcAreaDirector::GetScriptFluffStringUInt(kGroup, 1, 0, 5)), "aaa bbb ccc");
    EXPECT_EQ(Text(GcAreaDirector::GetScriptFluffStringFlt(kGroup, 1, 1, 5)), "XXX");
    EXPECT_EQ(Text(GcAreaDirector::GetScriptFluffStringMax(kGroup, 1, 0, 5)), "aaa\nbbb\nccc");
    // A word exactly as long as the limit still fits on its line. With 5 the result is the same,
    // as "aaa bbb" needs 7 characters.
    EXPECT_EQ(Text(GcAreaDirector::GetScriptFluffStringMax(kGroup, 1, 0, 3)), "aaa\nbbb\nccc");
}

// The same texts through the script rows, with the number after the place of the text.
TEST_F(AreaDirectorLanguageTest, ScriptRowsSetTheLanguageAndReadTheTexts)
{
    WriteLanguage("Lang_eng.blk", "lev1_eng.slb", LevelTable(), "fluff_eng.slb", FluffTable("aaa bbb ccc"));
    // Starts from a language other than 0, so the SetLanguage call below has a visible effect.
    GcAreaDirector::sLanguage = 4;
    // Puts the group in front of the row's arguments, as every text method takes it first. The
    // text is copied out before Dispose, after which the variant's string must not be read.
    const auto text = [](const char* method, std::vector<std::string> args) {
        args.insert(args.begin(), "PushConstanti32 " + std::to_string(kGroup));
        auto [status, value] = RunScript("GcAreaDirector", method, args);
        EXPECT_EQ(status.mError, _kNoException) << method;
        EXPECT_EQ(value.type, kOSIString) << method;
        // A result of another type yields an empty string, which matches no row, instead of being
        // read as a string.
        const std::string result = value.type == kOSIString ? MrOSIStringText(value).c_str() : "";
        value.Dispose();
        return result;
    };
    RunScript("GcAreaDirector", "SetLanguage", {"PushConstanti32 256"});
    EXPECT_EQ(GcAreaDirector::sLanguage, 0) << "the low byte";
    EXPECT_EQ(RunScript("GcAreaDirector", "GetLanguage", {}).second.AsInteger(), 0);
    GcAreaDirector::SetCurrentLevel(_McBaseString("lev1"));
    const struct {
        const char* method;
        std::vector<std::string> args;
        const char* expected;
    } rows[] = {
        {"GetScriptString", {"PushConstanti32 1", "PushConstanti32 0"}, "one"},
        {"GetScriptString", {"PushConstanti32 1", "PushConstanti32 4"}, "XXX"},
        {"GetScriptStringUInt",
         {"PushConstanti32 1", "PushConstanti32 1", "PushConstanti32 42"},
         "Score: 42"},
        {"GetScriptStringFlt",
         {"PushConstanti32 1", "PushConstanti32 2", "PushConstantf32 2.5"},
         "Time 2.50 left"},
        {"GetScriptFluffString", {"PushConstanti32 1", "PushConstanti32 0"}, "aaa bbb ccc"},
        {"GetScriptFluffStringUInt",
         {"PushConstanti32 1", "PushConstanti32 0", "PushConstanti32 5"},
         "aaa bbb ccc"},
        {"GetScriptFluffStringFlt", {"PushConstanti32 1", "PushConstanti32 1", "PushConstantf32 5"}, "XXX"},
        {"GetScriptFluffStringMax",
         {"PushConstanti32 1", "PushConstanti32 0", "PushConstanti32 5"},
         "aaa\nbbb\nccc"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(text(row.method, row.args), row.expected) << row.method;
}

// A level's tables come from its archive, which it leaves current; a table the next level lacks
// leaves the last one in place.
TEST_F(AreaDirectorLanguageTest, ALevelReadsItsTablesFromItsArchiveAndKeepsWhatTheNextLacks)
{
    // Writes a level archive with a material table and, if asked, a texture table. Leaving the
    // textures out of "lev2" is what the test turns on.
    const auto writeLevel = [&](const char* level, bool textures) {
        McBlockArchiveWriter writer;
        writer.Add("material.slb", MrMaterialTableImage({{1, 2}}));
        if (textures)
            writer.Add("textures.slb", MrSpecTextureTableImage({{"water.tga", 0.5f, 0.0f, 0.0f, 1}}));
        Write(std::string("Data/Levels/") + level + "/" + level + ".blk", writer.Bytes());
    };
    writeLevel("lev1", true);
    writeLevel("lev2", false);
    GcAreaDirector::SetCurrentLevel(_McBaseString("lev1"));
    EXPECT_EQ(MrGetCurBlockFile(), &GcAreaDirector::sLevelBlock);
    ASSERT_NE(GcAreaDirector::sMaterialTable, nullptr);
    ASSERT_NE(GcAreaDirector::sSpecialTextures, nullptr);
    // These references keep the first level's tables alive. Otherwise the new table could be
    // allocated at the freed address, and the comparison of pointers below would mean nothing.
    const McAutoRefPtr<GcMaterialTable> firstMaterials = GcAreaDirector::sMaterialTable;
    const McAutoRefPtr<GcSpecTextureLoader> firstTextures = GcAreaDirector::sSpecialTextures;

    GcAreaDirector::SetCurrentLevel(_McBaseString("lev2"));
    EXPECT_EQ(MrGetCurBlockFile(), &GcAreaDirector::sLevelBlock);
    EXPECT_NE(GcAreaDirector::sMaterialTable, nullptr);
    EXPECT_NE(GcAreaDirector::sMaterialTable, firstMaterials) << "the new level's own table";
    EXPECT_EQ(GcAreaDirector::sSpecialTextures, firstTextures) << "kept: the new level has none";
}

TEST_F(AreaDirectorLanguageTest, FluffTextBreaksIntoAtMostFiveLines)
{
    WriteLanguage("Lang_eng.blk", "lev1_eng.slb", LevelTable(), "fluff_eng.slb", FluffTable("a b c d e f g"));
    GcAreaDirector::SetLanguage(0);
    // With a limit of 1 each letter gets its own line. After five lines the rest, "f g", is
    // dropped, and the fifth line keeps its line break, unlike a text that fits whole.
    EXPECT_EQ(Text(GcAreaDirector::GetScriptFluffStringMax(kGroup, 1, 0, 1)), "a\nb\nc\nd\ne\n");
}

// Danish level tables end in "_danr"; a language's low byte is what counts; one without a name
// loads nothing; a change of language drops the old tables even when the new ones are missing.
TEST_F(AreaDirectorLanguageTest, ALanguageChangeReloadsBothTablesFromItsArchive)
{
    WriteLanguage("Lang_eng.blk", "lev1_eng.slb", LevelTable(), "fluff_eng.slb", FluffTable("english"));
    // The extra "r" belongs to the level table's name alone; the fluff table is plain
    // "fluff_dan.slb".
    WriteLanguage("Lang_dan.blk", "lev1_danr.slb", MrBuildStringTable({{kGroup, 1, {"en"}}}), "fluff_dan.slb",
                  FluffTable("dansk"));
    // The fluff table is stored under a name the director doesn't look for, so German has level
    // texts but no fluff.
    WriteLanguage("Lang_ger.blk", "lev1_ger.slb", MrBuildStringTable({{kGroup, 1, {"eins"}}}), "other.slb",
                  FluffTable("none"));
    GcAreaDirector::SetCurrentLevel(_McBaseString("lev1"));
    GcAreaDirector::SetLanguage(3);
    EXPECT_EQ(GcAreaDirector::GetLanguage(), 3u);
    EXPECT_EQ(Text(GcAreaDirector::GetScriptString(kGroup, 1, 0)), "en");
    EXPECT_EQ(Text(GcAreaDirector::GetScriptFluffString(kGroup, 1, 0)), "dansk");

    // 258 is 0x102, so its low byte selects language 2.
    GcAreaDirector::SetLanguage(258);
    EXPECT_EQ(GcAreaDirector::GetLanguage(), 2u);
    EXPECT_EQ(Text(GcAreaDirector::GetScriptString(kGroup, 1, 0)), "eins");
    // Reading "dansk" here would mean that the Danish table had outlived the change of language.
    EXPECT_EQ(Text(GcAreaDirector::GetScriptFluffString(kGroup, 1, 0)), "XXX") << "German has no fluff table";

    // A name longer than four characters makes no identifier, but its tables and its level
    // number come from its first four.
    GcAreaDirector::SetLanguage(2);
    // The first four characters of "lev12" are "lev1", so this loads the tables of "lev1" and sets
    // level 1, not 12.
    GcAreaDirector::SetCurrentLevel(_McBaseString("lev12"));
    EXPECT_EQ(GcAreaDirector::sLevelID.mIdentifier, 0xFFFFFFFFu);
    EXPECT_EQ(Text(GcAreaDirector::GetScriptString(kGroup, 1, 0)), "eins");
    EXPECT_EQ(GcSaver::sLevel, 1);

    GcAreaDirector::SetLanguage(9);
    EXPECT_EQ(GcAreaDirector::GetLanguage(), 9u);
    // The tables of language 2 are dropped even though language 9 has nothing to put in their
    // place.
    EXPECT_EQ(GcAreaDirector::sStringTable, nullptr);
    EXPECT_EQ(Text(GcAreaDirector::GetScriptString(kGroup, 1, 0)), "XXX");
    EXPECT_EQ(MrReleaseLogLines("Language table"), 0u) << "a table found nowhere is no fault of the data";
}

TEST_F(AreaDirectorLanguageTest, ATableCutShortOrPointingOutsideItselfIsRefusedWithOneLogLine)
{
    std::vector<MtUInt8> cut = FluffTable("a text long enough to be cut");
    // Half of the bytes are gone, so the table ends before the data it describes.
    cut.resize(cut.size() / 2);
    // The text's offset, the field just before the text, points into the relocation trailer.
    std::vector<MtUInt8> outside = FluffTable("pointing away");
    // The built table has an "@" in front of the text, so the search finds that mark, and the four
    // bytes before it are the offset to damage.
    const std::string text = "@pointing away";
    const auto textAt =
        std::search(outside.begin(), outside.end(), text.begin(), text.end()) - outside.begin();
    // Four bytes before the end is still inside the file but in the trailer, so a check against
    // the file's size alone would let this offset pass.
    const MtULong intoTrailer = MtULong(outside.size() - 4);
    // The offset is stored low byte first, so byte b takes bits 8 * b and up.
    for (int b = 0; b < 4; ++b)
        outside[std::size_t(textAt - 4 + b)] = MtUInt8(intoTrailer >> (8 * b));
    for (const auto& bytes : {cut, outside}) {
        // Set again for each table, as in SetUp. Both passes expect exactly one refusal line, not
        // a running total.
        gRInformInit = true;
        WriteLanguage("Lang_eng.blk", "lev1_eng.slb", LevelTable(), "fluff_eng.slb", bytes);
        // Language 0 is already the current one, yet setting it again reads the rewritten archive,
        // which the second pass depends on.
        GcAreaDirector::SetLanguage(0);
        EXPECT_EQ(GcAreaDirector::sFluffStringTable, nullptr);
        EXPECT_EQ(Text(GcAreaDirector::GetScriptFluffString(kGroup, 1, 0)), "XXX");
        EXPECT_EQ(MrReleaseLogLines("Language table Root/Data/Levels/lev1/fluff_eng.slb refused"), 1u);
    }
}

} // namespace
