// The converter's reading of the saved sheets: each table kind through the game's own readers,
// and damaged sheets refused with the line at fault.
#include "tools/slkrip/MfSlkError.h"
#include "tools/slkrip/MfSlkTable.h"

#include "Audio/Gf3DSoundLoader.h"
#include "SlkTestSupport.h"
#include "cinema/Conversation/GfConversationData.h"
#include "cinema/Conversation/GfConversationLoader.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSLKManager.h"
#include "tests/support/MfScratchRoot.h"

#include <algorithm>
#include <cstring>
#include <limits>

using namespace slktest;

namespace {

// Turns hand-written sheets into binary table images with MrConvertSlkSheet and checks either what
// the image holds or how the conversion fails. The fixture mounts a scratch folder, Convert writes
// an image into it, and a round-trip test then opens that image under its "Root/" name through the
// game's loaders. The plain tests need no folder: they edit a sheet's text in memory and look at
// the image's bytes or at the McSlkError thrown. The conversation loader leaves its result in the
// global gConvInfo, so teardown empties it.
class SlkRoundTrip : public SlkFolder {
protected:
    void SetUp() override
    {
        SlkFolder::SetUp();
        // A fatal failure here makes Google Test skip the test's body, so no table is written to
        // an unmounted folder; TearDown still runs.
        ASSERT_TRUE(mRoot.Mount("quarvine-slk-root"));
    }
    void TearDown() override
    {
        // The global outlives the test, and the conversation test expects exactly one partner in
        // it.
        gConvInfo.clear();
        mRoot.Release();
        MrInitFileManager(true);
        SlkFolder::TearDown();
    }

    // The hand-written sheet converted into the table file name in the mounted folder.
    void Convert(const char* sheet, const char* table)
    {
        const std::vector<MtUInt8> image = MrConvertSlkSheet(McSlkSheet(Fixture(sheet)));
        // Building the string from iterators keeps the image's zero bytes, which a C string would
        // cut at.
        PutFile(mRoot / table, std::string(image.begin(), image.end()));
    }

    // Convert writes through this path, and the loaders find the same folder as "Root/".
    McScratchRoot mRoot;
};

} // namespace

TEST_F(SlkRoundTrip, SubtitleSheetReadsBackAsItsTrack)
{
    Convert("subtitle.slk", "cut1_text.slb");
    const McAutoRefPtr<McSLKFile> table = McSLKManager::GetSLKFile("Root/cut1_text.slb");
    const McSLKRecord head = table->Root();
    EXPECT_EQ(head.U32(0), 17u);
    EXPECT_EQ(head.U32(4), 4u);
    // The root is two 4-byte numbers followed by the vector at offset 8. Each record is 8 bytes, a
    // float time at 0 and a string number at 4.
    const McSLKVector<McSLKRecord> records(head.Record(8), 8);
    table->CheckRows(records, 8);
    // Fatal, so that a short table ends the test before records[0] and records[1] are read.
    ASSERT_EQ(records.Count(), 2u);
    EXPECT_EQ(records[0].Float(0), 4.25f);
    EXPECT_EQ(records[0].U32(4), 0u);
    EXPECT_EQ(records[1].Float(0), 10.0f);
    EXPECT_EQ(records[1].U32(4), 100u);
}

TEST_F(SlkRoundTrip, SoundSheetReadsBackAsTheAreaSoundTable)
{
    Convert("sound.slk", "ar01_sounds.slb");
    const McAutoRefPtr<Gc3DSoundLoader> table = Gc3DSoundLoader::GetSLKFile("Root/ar01_sounds.slb");
    const McSLKVector<McSLKRecord> rows = table->GetSounds();
    table->CheckRows(rows, Gc3DSoundLoader::kRowSize);
    ASSERT_EQ(rows.Count(), 1u);
    const McSLKRecord row = rows[0];
    // The stored text has one character ahead of the path, which the + 1 steps over.
    EXPECT_STREQ(row.Text(0) + 1, "Root/data/sounds/hum.wav");
    EXPECT_EQ(row.U32(4), 808464433u);
    EXPECT_EQ(row.U8(8), 1);
    EXPECT_EQ(row.U32(12), 2u);
    EXPECT_EQ(row.S32(20), 22050);
    EXPECT_EQ(row.S32(48), 90);
    EXPECT_EQ(row.S32(52), 180);
    // These offsets fill the gaps between the integers read above: with 12, 20, 48 and 52 they
    // cover the row's 4-byte fields from 12 to 67. The values are exact in binary, so plain
    // equality is enough.
    const std::pair<MtULong, float> floats[] = {{16, 100.0f}, {24, 1.5f}, {28, -0.5f}, {32, 12.25f},
                                                {36, 0.0f},   {40, 0.0f}, {44, 1.0f},  {56, -600.0f},
                                                {60, 1.0f},   {64, 40.0f}};
    for (const auto& [at, value] : floats)
        EXPECT_EQ(row.Float(at), value) << "the float at " << at;
}

TEST(SlkConverter, AnInfiniteVolumeReadsBackAsWritten)
{
    std::string sheet = Fixture("sound.slk");
    // The 7 is the length of "K100.00". If the fixture loses that text, find gives npos and
    // replace throws, which fails the test.
    sheet.replace(sheet.find("K100.00"), 7, "Kinf");
    const std::vector<MtUInt8> image = MrConvertSlkSheet(McSlkSheet(sheet));
    // The sound's row follows the table's vector field; its volume is the row's fifth field.
    float volume = 0.0f;
    // The vector field takes 8 bytes and the volume is 16 into the row, so bytes 24 to 27 are
    // copied. Copying avoids reading a float through a byte pointer.
    std::memcpy(&volume, &image[8 + 16], sizeof volume);
    EXPECT_EQ(volume, std::numeric_limits<float>::infinity());
}

TEST_F(SlkRoundTrip, ConversationSheetReadsBackAsTheAreasPartners)
{
    Convert("conversation.slk", "are1_CONV.slb");
    GcConversationLoader::GetSLKFile("Root/are1_CONV.slb")->InitConversation();
    ASSERT_EQ(gConvInfo.size(), 1u);
    const GtConvChar& partner = gConvInfo[0];
    EXPECT_EQ(partner.rukName.mIdentifier, 0x72756B41u);
    EXPECT_EQ(partner.charName.mIdentifier, 0x66656E75u);
    EXPECT_EQ(partner.charCont.mIdentifier, 0x73746E31u);
    // The size is checked at each level, partner, conversation and frame, before its first element
    // is taken.
    ASSERT_EQ(partner.convData.size(), 1u);
    const GtConvInfo& conversation = partner.convData[0];
    EXPECT_EQ(conversation.lineSide, kConvLeft);
    EXPECT_EQ(conversation.condStart, kConvRandom);
    EXPECT_EQ(conversation.condEnd, 5u);
    EXPECT_EQ(conversation.strLabel, 17u);
    EXPECT_EQ(conversation.strIdx, 4u);
    ASSERT_EQ(conversation.frameData.size(), 1u);
    const GtConvFrame& frame = conversation.frameData[0];
    EXPECT_EQ(frame.rukAnim, 3u);
    EXPECT_EQ(frame.charAnim, 7u);
    EXPECT_EQ(frame.camPosTarg, kConvRuk | kConvSide);
    EXPECT_EQ(frame.camDist, 2u);
    EXPECT_EQ(frame.strOffset, 12u);
    EXPECT_STREQ(frame.sound.c_str(), "ab");
}

TEST(SlkConverter, ADamagedSheetIsRefusedNamingItsLine)
{
    struct Case {
        const char* find;
        const char* replace;
        const char* reason;
        // Lines from the replaced text's line to the line named (a row is named by its first
        // record); or the end record's line.
        int lines = 0;
        bool namesTheEnd = false;
    };
    // Patterns ending in \r match a whole value, so K17 cannot match the start of a longer number;
    // they need the fixture to keep its CR LF line ends. 4294967296 is one more than 32 bits can
    // hold.
    const Case cases[] = {
        {"ID;PWXL", "XD;PWXL", "not a SYLK sheet"},
        {"C;Y6;X1;K\"def_tobj\"", "C;Y0;X1;K\"def_tobj\"", "the row \"0\" is not a number from 1 to 65535"},
        {"C;Y6;X1;K\"def_tobj\"", "C;Y6;X1;K\"def_tobj", "a text value without its closing double quote"},
        {"C;Y6;X1;K\"def_tobj\"", "C;Y6;X1;K\"def_tobj\";E1", "unexpected field \"E1\" in a cell record"},
        {"C;Y6;X1;K\"def_tobj\"", "C;Y6;X1", "a cell record needs a column and a value"},
        {"C;Y6;X1;K\"def_tobj\"", "Q;Y6", "unknown record \"Q\""},
        {"C;Y9;X2;K\"mvector\"", "C;Y9;X2;K\"vector\"", "column 2 of a member holds neither"},
        {"C;X4;K\"textRec\"", "C;X4;K\"textRek\"", "the element type \"textRek\" is not defined before", -2},
        {"C;Y20;X3;K\"TEXT_STR_IDX\"", "C;Y19;X3;K\"TEXT_STR_IDX\"", "row 19 column 3 is given twice"},
        {"C;Y21;X2;K\"TEXT_DATA\"", "C;Y21;X3;K\"TEXT_DATA\"",
         "no element is open for a data row in column 3"},
        {"C;Y22;X3;K\"TEXT_TIME\"", "C;Y22;X3;K\"TEXT_TYME\"", "\"TEXT_TYME\" is not a define"},
        {"C;X4;K17\r", "C;X4;K-17\r", "\"-17\" is not an unsigned 32-bit number"},
        {"C;X4;K17\r", "C;X4;K4294967296\r", "\"4294967296\" is not an unsigned 32-bit number"},
        {"C;X4;K17\r", "C;X4;K\"17\"\r", "takes a number, not a text"},
        {"C;X4;K10.00", "C;X4;K\"10.00\"", "\"10.00\" is not a number"},
        {"C;Y27;X1;K\"END\"", "C;Y27;X1;K\"ENDS\"", "a row out of place: \"ENDS\""},
        {"C;Y18;X1;K\"DATA\"", "C;Y18;X1;K\"// DATA\"", "a row out of place", 1},
        {"C;Y27;X1;K\"END\"", "C;Y27;X1;K\"// END\"", "the data have no \"END\" row", 0, true},
        {"\r\nE\r\n", "\r\n", "the sheet has no end record \"E\"", 1},
        {"\r\nE\r\n", "\r\nE\r\nC;Y1;X1;K\"x\"\r\n", "text after the end record", 2},
    };
    const std::string sheet = Fixture("subtitle.slk");
    for (const Case& c : cases) {
        std::string damaged = sheet;
        const std::size_t at = damaged.find(c.find);
        // Stops the test when the fixture no longer holds the text, since the case would then
        // damage nothing.
        ASSERT_NE(at, std::string::npos) << c.find;
        damaged.replace(at, std::strlen(c.find), c.replace);
        // The line breaks before the match, plus one, give its line counted from 1. A pattern
        // starting with "\r\nE" matches at the end of the record before, so its line is that
        // record's: an offset of 1 reaches the end record's line and 2 the line after it.
        const std::size_t line = std::count(damaged.begin(), damaged.begin() + at, '\n') + 1 + c.lines;
        // With "E" as the last line and a line break after it, the number of line breaks is the
        // end record's line.
        const std::size_t end = std::count(damaged.begin(), damaged.end(), '\n');
        try {
            MrConvertSlkSheet(McSlkSheet(damaged));
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << c.reason << ": accepted";
        } catch (const McSlkError& error) {
            // The reason need only be part of the message, which may say more around it.
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos)
                << c.reason << ": " << error.what();
            EXPECT_EQ(error.Line(), c.namesTheEnd ? end : line) << c.reason;
        }
    }
}

TEST(SlkConverter, ASheetWrittenWithLineFeedsOnlyReadsAsWithCrLf)
{
    std::string sheet = Fixture("conversation.slk");
    std::string lineFeeds;
    for (const char c : sheet)
        if (c != '\r')
            lineFeeds += c;
    // Whole images are compared, so a carriage return left in a text or a number would show as a
    // difference.
    EXPECT_EQ(MrConvertSlkSheet(McSlkSheet(lineFeeds)), MrConvertSlkSheet(McSlkSheet(sheet)));
}
