// The table sheet: its preamble, each row writer's records and counter, whole sheets of the three
// table kinds against hand-written files, and saves that fail keeping the previous sheet.
#include "editor/Tables/GfSlkFile.h"

#include "SlkTestSupport.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <tuple>

using namespace slktest;

namespace {

// The subtitle table of one cut-scene, rows as the cinema editor lays them out.
void WriteSubtitleSheet(GcSlkFile& sheet, MtUInt16& row)
{
    sheet.WriteHeader();
    // WriteHeader takes no counter, so numbering starts here. A writer call puts its cells on the
    // given row and raises the counter by one.
    row = 1;
    sheet.WriteMarker(row, "DEFINE_OBJECT", "textRec");
    sheet.WriteStructMember(row, "float", "time", false);
    sheet.WriteStructMember(row, "ulong", "strOffset", false);
    sheet.WriteMarker(row, "END_DEFINE_OBJECT");
    // A bare increment leaves an empty row between blocks: the object definition fills rows 1 to 4
    // and the next block starts at 6.
    ++row;
    sheet.WriteMarker(row, "def_tobj", "Scene");
    sheet.WriteStructMember(row, "ulong", "strLabel", false);
    sheet.WriteStructMember(row, "ulong", "strIdx", false);
    sheet.WriteVector(row, "mvector", "textRec", "textData");
    sheet.WriteMarker(row, "end_tobj");
    ++row;
    // The data section names its values by these defines, not by the members themselves, so a
    // define must match the name used below: TEXT_TIME stands for the member time.
    sheet.WriteDefine(row, "TEXT_DATA", "textData");
    sheet.WriteDefine(row, "TEXT_TIME", "time");
    sheet.WriteDefine(row, "TEXT_STR_LABEL", "strLabel");
    sheet.WriteDefine(row, "TEXT_STR_IDX", "strIdx");
    sheet.WriteDefine(row, "TEXT_STR_OFFSET", "strOffset");
    ++row;
    sheet.WriteMarker(row, "DATA");
    sheet.WriteULong(row, "TEXT_STR_LABEL", 17, 3);
    sheet.WriteULong(row, "TEXT_STR_IDX", 4, 3);
    // A record takes three rows, its header and two values. The data marker is on row 18 and the
    // two label values on 19 and 20, so the records fill 21 to 26 and the counter ends at 27.
    for (const auto& [time, offset] : {std::pair{4.25f, 0u}, std::pair{10.0f, 100u}}) {
        sheet.WriteDataHeader(row, "TEXT_DATA", 2);
        sheet.WriteFloat(row, "TEXT_TIME", time, 3);
        sheet.WriteULong(row, "TEXT_STR_OFFSET", offset, 3);
    }
}

// An area's placed sounds with one sound, rows as the sound placement editor lays them out.
void WriteSoundSheet(GcSlkFile& sheet, MtUInt16& row)
{
    struct Member {
        const char* type;
        const char* name;
        const char* define;
    };
    // One list drives both the member rows and the define rows, so the two stay in the same order.
    // Its 17 entries are also the bound of the value loop at the end.
    static const Member kMembers[] = {
        {"ostring", "filename", "SOUND3D_FILENAME"},
        {"ulong", "identifier", "SOUND3D_IDENTIFIER"},
        {"ulong", "variety", "SOUND3D_VARIETY"},
        {"ulong", "priority", "SOUND3D_PRIORITY"},
        {"float", "volume", "SOUND3D_VOLUME"},
        {"ulong", "pitch", "SOUND3D_PITCH"},
        {"float", "positionX", "SOUND3D_POSITIONX"},
        {"float", "positionY", "SOUND3D_POSITIONY"},
        {"float", "positionZ", "SOUND3D_POSITIONZ"},
        {"float", "frontX", "SOUND3D_FRONTX"},
        {"float", "frontY", "SOUND3D_FRONTY"},
        {"float", "frontZ", "SOUND3D_FRONTZ"},
        {"ulong", "insideAngle", "SOUND3D_INSIDEANGLE"},
        {"ulong", "outsideAngle", "SOUND3D_OUTSIDEANGLE"},
        {"float", "outsideVolume", "SOUND3D_OUTSIDEVOLUME"},
        {"float", "minDistance", "SOUND3D_MINDISTANCE"},
        {"float", "maxDistance", "SOUND3D_MAXDISTANCE"},
    };
    sheet.WriteHeader();
    row = 1;
    sheet.WriteMarker(row, "DEFINE_OBJECT", "Sound3D");
    for (const Member& member : kMembers)
        sheet.WriteStructMember(row, member.type, member.name, false);
    sheet.WriteMarker(row, "END_DEFINE_OBJECT");
    ++row;
    sheet.WriteMarker(row, "def_tobj", "Sounds");
    sheet.WriteVector(row, "mvector", "Sound3D", "Sound3DData");
    sheet.WriteMarker(row, "end_tobj");
    ++row;
    sheet.WriteDefine(row, "SOUND3D_DATA", "Sound3DData");
    for (const Member& member : kMembers)
        sheet.WriteDefine(row, member.define, member.name);
    ++row;
    sheet.WriteMarker(row, "DATA");
    // The comment takes a row of its own in column 1, above the record it describes, and so counts
    // towards the final row.
    sheet.WriteComment(row, 1, "Identifier: 0001");
    sheet.WriteDataHeader(row, "SOUND3D_DATA", 2);
    sheet.WriteString(row, "SOUND3D_FILENAME", "Root/data/sounds/hum.wav", 3);
    // Entry m belongs to kMembers[m]. Entry 0 is a filler, because the filename is text and
    // already written. The identifier 808464433 is 0x30303031, the characters 0001 of the comment
    // above. A double holds it exactly, where a float with its 24-bit precision would round it.
    const double values[] = {0, 808464433, 1, 2,  100.0f, 22050, 1.5f, -0.5f, 12.25f,
                             0, 0,         1, 90, 180,    -600,  1,    40};
    for (int m = 1; m < 17; ++m) {
        // The type column picks the writer, which changes the text: the volume comes out with two
        // decimals as 100.00, the pitch as the plain integer 22050. Wrapping the type in
        // std::string compares characters instead of pointers.
        if (std::string(kMembers[m].type) == "ulong")
            sheet.WriteULong(row, kMembers[m].define, MtULong(values[m]), 3);
        else
            sheet.WriteFloat(row, kMembers[m].define, float(values[m]), 3);
    }
}

// An area's conversations with one partner, one conversation and one frame, rows as the
// conversation editor lays them out.
void WriteConversationSheet(GcSlkFile& sheet, MtUInt16& row)
{
    sheet.WriteHeader();
    row = 1;
    // Objects are defined from the inside out: frameRec before convRec, whose vector names it, and
    // convRec before charRec, which holds a vector of convRec.
    sheet.WriteMarker(row, "DEFINE_OBJECT", "frameRec");
    sheet.WriteStructMember(row, "ulong", "rukAnim", false);
    sheet.WriteStructMember(row, "ulong", "charAnim", false);
    // The last argument marks a member as hex, which puts an extra cell in column 2 before the
    // type.
    sheet.WriteStructMember(row, "ulong", "camPosTarg", true);
    sheet.WriteStructMember(row, "ulong", "camDist", false);
    sheet.WriteStructMember(row, "ulong", "strOffset", false);
    sheet.WriteStructMember(row, "ostring", "sound", false);
    sheet.WriteMarker(row, "END_DEFINE_OBJECT");
    ++row;
    sheet.WriteMarker(row, "DEFINE_OBJECT", "convRec");
    sheet.WriteStructMember(row, "ulong", "lineSide", true);
    sheet.WriteStructMember(row, "ulong", "condStart", true);
    sheet.WriteStructMember(row, "ulong", "condEnd", true);
    sheet.WriteStructMember(row, "ulong", "strLabel", false);
    sheet.WriteStructMember(row, "ulong", "strIdx", false);
    sheet.WriteVector(row, "mvector", "frameRec", "frameData");
    sheet.WriteMarker(row, "END_DEFINE_OBJECT");
    ++row;
    sheet.WriteMarker(row, "DEFINE_OBJECT", "charRec");
    sheet.WriteStructMember(row, "ulong", "rukName", false);
    sheet.WriteStructMember(row, "ulong", "charName", false);
    sheet.WriteStructMember(row, "ulong", "charCont", false);
    sheet.WriteVector(row, "mvector", "convRec", "convData");
    sheet.WriteMarker(row, "END_DEFINE_OBJECT");
    ++row;
    sheet.WriteMarker(row, "def_tobj", "Scene");
    sheet.WriteVector(row, "mvector", "charRec", "charData");
    sheet.WriteMarker(row, "end_tobj");
    ++row;
    static const std::pair<const char*, const char*> kBindings[] = {
        {"CONV_DATA", "convData"},        {"CONV_CHAR_DATA", "charData"}, {"CONV_LINE_SIDE", "lineSide"},
        {"CONV_COND_START", "condStart"}, {"CONV_COND_END", "condEnd"},   {"CONV_RUK_NAME", "rukName"},
        {"CONV_CHAR_NAME", "charName"},   {"CONV_CHAR_CONT", "charCont"}, {"CONV_FRAME_DATA", "frameData"},
        {"CONV_RUK_ANIM", "rukAnim"},     {"CONV_CHAR_ANIM", "charAnim"}, {"CONV_CAM_POS_TARG", "camPosTarg"},
        {"CONV_CAM_DIST", "camDist"},     {"CONV_STR_LABEL", "strLabel"}, {"CONV_STR_IDX", "strIdx"},
        {"CONV_STR_OFFSET", "strOffset"}, {"CONV_SOUND", "sound"},
    };
    // These 17 defines fill rows 30 to 46. Their order is part of the expected bytes, so moving an
    // entry breaks the comparison with the fixture.
    for (const auto& [define, member] : kBindings)
        sheet.WriteDefine(row, define, member);
    ++row;
    sheet.WriteDefine(row, "kConvNone", "0x0000");
    ++row;
    sheet.WriteComment(row, 1, "camera line, must stay on one side for entire conversation");
    sheet.WriteDefine(row, "kConvRight", "0x0001");
    sheet.WriteDefine(row, "kConvLeft", "0x0002");
    ++row;
    sheet.WriteComment(row, 1, "camera angle");
    sheet.WriteDefine(row, "kConvSide", "0x0004");
    sheet.WriteDefine(row, "kConvHead", "0x0008");
    sheet.WriteDefine(row, "kConvShldr", "0x0010");
    sheet.WriteDefine(row, "kConvTop", "0x0020");
    ++row;
    sheet.WriteComment(row, 1, "camera target");
    sheet.WriteDefine(row, "kConvRuk", "0x0040");
    sheet.WriteDefine(row, "kConvChar", "0x0080");
    sheet.WriteDefine(row, "kConvBoth", "0x0100");
    ++row;
    sheet.WriteComment(row, 1, "camera distance");
    sheet.WriteDefine(row, "kConvXcu", "1");
    sheet.WriteDefine(row, "kConvCu", "2");
    sheet.WriteDefine(row, "kConvMid", "3");
    sheet.WriteDefine(row, "kConvWide", "4");
    ++row;
    sheet.WriteMarker(row, "DATA");
    // Nesting shows in the columns: a header in column 2 has its values named in column 3, the
    // conversation header in 3 has them in 4, and the frame header in 4 has them in 5.
    sheet.WriteDataHeader(row, "CONV_CHAR_DATA", 2);
    // The number is the text's four characters packed with the first in the highest byte: rukA is
    // 0x72, 0x75, 0x6B, 0x41, which is 1920297793.
    for (const auto& [define, value, text] :
         {std::tuple{"CONV_RUK_NAME", 1920297793u, "rukA"}, std::tuple{"CONV_CHAR_NAME", 1717923445u, "fenu"},
          std::tuple{"CONV_CHAR_CONT", 1937010225u, "stn1"}}) {
        sheet.WriteULong(row, define, value, 3);
        // WriteULong has already moved on, so the counter steps back to put the comment on the
        // value's own row, in column 5 beside the number in column 4. WriteComment raises it
        // again, and the pair uses one row in total.
        --row;
        sheet.WriteComment(row, 5, text);
    }
    sheet.WriteDataHeader(row, "CONV_DATA", 3);
    // The value is the name of a define from above, so it is written as quoted text and not as its
    // number. The camera position and target below are an expression of two such names.
    sheet.WriteString(row, "CONV_LINE_SIDE", "kConvLeft", 4);
    // The top bit is set, so a writer that went through a signed 32-bit type would print a
    // negative number here.
    sheet.WriteULong(row, "CONV_COND_START", 0x80000000u, 4);
    sheet.WriteULong(row, "CONV_COND_END", 5, 4);
    sheet.WriteULong(row, "CONV_STR_LABEL", 17, 4);
    sheet.WriteULong(row, "CONV_STR_IDX", 4, 4);
    sheet.WriteDataHeader(row, "CONV_FRAME_DATA", 4);
    sheet.WriteULong(row, "CONV_RUK_ANIM", 3, 5);
    sheet.WriteULong(row, "CONV_CHAR_ANIM", 7, 5);
    sheet.WriteString(row, "CONV_CAM_POS_TARG", "kConvRuk | kConvSide", 5);
    sheet.WriteULong(row, "CONV_CAM_DIST", 2, 5);
    sheet.WriteULong(row, "CONV_STR_OFFSET", 12, 5);
    sheet.WriteString(row, "CONV_SOUND", "ab", 5);
}

} // namespace

TEST(SlkFile, PreambleIsTheFortyEightFixedRecordsInCrLfLines)
{
    GcSlkFile sheet("unused");
    sheet.WriteHeader();
    const std::string& text = sheet.GetText();
    EXPECT_EQ(text.size(), 932u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 48);
    // The preamble comes before anything else in a sheet, so the first 932 bytes of a hand-written
    // fixture must equal it exactly.
    EXPECT_EQ(text, Fixture("subtitle.slk").substr(0, 932));
}

TEST(SlkFile, EachWriterFillsOneRowAndAdvancesTheCounter)
{
    using Write = std::function<void(GcSlkFile&, MtUInt16&)>;
    struct Case {
        const char* what;
        MtUInt16 row;
        Write write;
        const char* text;
        MtUInt16 after;
    };
    // The first cell of a row carries the row number as Y, and the cells after it give only their
    // column as X. Text is quoted, numbers are not, and a semicolon inside text is doubled because
    // a single one separates fields.
    const Case cases[] = {
        {"data header", 13, [](GcSlkFile& s, MtUInt16& r) { s.WriteDataHeader(r, "TEXT_DATA", 2); },
         "C;Y13;X2;K\"TEXT_DATA\"\r\n", 14},
        {"empty text value", 5, [](GcSlkFile& s, MtUInt16& r) { s.WriteString(r, "NAME", "", 3); },
         "C;Y5;X3;K\"NAME\"\r\nC;X4;K\"\"\r\n", 6},
        {"semicolons doubled, quotes kept", 5,
         [](GcSlkFile& s, MtUInt16& r) { s.WriteString(r, "A;B", "x;\"y\";", 3); },
         "C;Y5;X3;K\"A;;B\"\r\nC;X4;K\"x;;\"y\";;\"\r\n", 6},
        {"ulong 0", 1, [](GcSlkFile& s, MtUInt16& r) { s.WriteULong(r, "N", 0, 3); },
         "C;Y1;X3;K\"N\"\r\nC;X4;K0\r\n", 2},
        {"ulong largest", 1, [](GcSlkFile& s, MtUInt16& r) { s.WriteULong(r, "N", 4294967295u, 3); },
         "C;Y1;X3;K\"N\"\r\nC;X4;K4294967295\r\n", 2},
        {"float 1.5", 9, [](GcSlkFile& s, MtUInt16& r) { s.WriteFloat(r, "T", 1.5f, 3); },
         "C;Y9;X3;K\"T\"\r\nC;X4;K1.50\r\n", 10},
        {"float rounded", 9, [](GcSlkFile& s, MtUInt16& r) { s.WriteFloat(r, "T", 1234.5678f, 3); },
         "C;Y9;X3;K\"T\"\r\nC;X4;K1234.57\r\n", 10},
        {"float negative", 9, [](GcSlkFile& s, MtUInt16& r) { s.WriteFloat(r, "T", -2.25f, 3); },
         "C;Y9;X3;K\"T\"\r\nC;X4;K-2.25\r\n", 10},
        {"float infinite", 9,
         [](GcSlkFile& s, MtUInt16& r) { s.WriteFloat(r, "T", std::numeric_limits<float>::infinity(), 3); },
         "C;Y9;X3;K\"T\"\r\nC;X4;Kinf\r\n", 10},
        {"empty comment", 3, [](GcSlkFile& s, MtUInt16& r) { s.WriteComment(r, 1, ""); },
         "C;Y3;X1;K\"// \"\r\n", 4},
        {"vector", 6, [](GcSlkFile& s, MtUInt16& r) { s.WriteVector(r, "mvector", "textRec", "textData"); },
         "C;Y6;X2;K\"mvector\"\r\nC;X3;K\"object\"\r\nC;X4;K\"textRec\"\r\nC;X5;K\"name\"\r\nC;X6;"
         "K\"textData\"\r\n",
         7},
        {"member", 2, [](GcSlkFile& s, MtUInt16& r) { s.WriteStructMember(r, "float", "time", false); },
         "C;Y2;X3;K\"float\"\r\nC;X4;K\"name\"\r\nC;X5;K\"time\"\r\n", 3},
        {"hex member", 4,
         [](GcSlkFile& s, MtUInt16& r) { s.WriteStructMember(r, "ulong", "camPosTarg", true); },
         "C;Y4;X2;K\"hex\"\r\nC;X3;K\"ulong\"\r\nC;X4;K\"name\"\r\nC;X5;K\"camPosTarg\"\r\n", 5},
        {"define", 12, [](GcSlkFile& s, MtUInt16& r) { s.WriteDefine(r, "kConvLeft", "0x0002"); },
         "C;Y12;X1;K\"#define\"\r\nC;X2;K\"kConvLeft\"\r\nC;X3;K\"0x0002\"\r\n", 13},
        {"marker with a name", 1, [](GcSlkFile& s, MtUInt16& r) { s.WriteMarker(r, "def_tobj", "Scene"); },
         "C;Y1;X1;K\"def_tobj\"\r\nC;X2;K\"Scene\"\r\n", 2},
        {"a comment beside the value of the row before", 7,
         [](GcSlkFile& s, MtUInt16& r) {
             s.WriteULong(r, "ID", 1, 3);
             // The counter goes 7, 8, 7, 8. The second call states Y7 again, because a writer call
             // begins with the row number even when that row already has cells.
             --r;
             s.WriteComment(r, 5, "x");
         },
         "C;Y7;X3;K\"ID\"\r\nC;X4;K1\r\nC;Y7;X5;K\"// x\"\r\n", 8},
        {"the last row there is", 65535, [](GcSlkFile& s, MtUInt16& r) { s.WriteMarker(r, "DATA"); },
         "C;Y65535;X1;K\"DATA\"\r\n", 0},
    };
    for (const Case& c : cases) {
        // A fresh sheet per case and no WriteHeader, so GetText holds just the records of the
        // writer under test.
        GcSlkFile sheet("unused");
        MtUInt16 row = c.row;
        c.write(sheet, row);
        EXPECT_EQ(sheet.GetText(), c.text) << c.what;
        // For the last case the 16-bit counter wraps from 65535 to 0.
        EXPECT_EQ(row, c.after) << c.what;
        // That wrap does not mark the sheet as failed here. The test of failing saves shows the
        // refusal, when CloseSlkFile is given the wrapped counter.
        EXPECT_FALSE(sheet.Failed()) << c.what;
    }
}

TEST_F(SlkFolder, EachTableKindIsSavedByteForByteAsItsHandWrittenSheet)
{
    struct Case {
        const char* fixture;
        void (*write)(GcSlkFile&, MtUInt16&);
        // The counter after the last record, so one past the last row used: the sound sheet's last
        // value is on row 63 and its endRow is 64.
        MtUInt16 endRow;
    };
    for (const Case& c :
         {Case{"subtitle.slk", WriteSubtitleSheet, 27}, Case{"sound.slk", WriteSoundSheet, 64},
          Case{"conversation.slk", WriteConversationSheet, 89}}) {
        const fs::path base = mFolder / fs::path(c.fixture).stem();
        // An older file is put in place first, so the comparison below also shows that a
        // successful save replaces it.
        PutFile(base.string() + ".slk", "an older sheet");
        GcSlkFile sheet(base.string());
        // The write function sets the counter to 1 itself, so this starting value is never used
        // for a row.
        MtUInt16 row = 0;
        c.write(sheet, row);
        EXPECT_EQ(row, c.endRow) << c.fixture;
        ASSERT_TRUE(sheet.CloseSlkFile(row)) << c.fixture;
        EXPECT_EQ(ReadFile(base.string() + ".slk"), Fixture(c.fixture)) << c.fixture;
    }
    // Three cases leave three sheets in the folder, so a fourth entry would be a leftover of
    // saving.
    EXPECT_EQ(std::distance(fs::directory_iterator(mFolder), fs::directory_iterator()), 3)
        << "no temporary file is left beside the sheets";
}

// A sheet whose save fails, made in a folder of its own below parent and readied by prepare.
struct McFailedSave {
    // Serves as the trace text and as the name of the case's folder, so it has to be unique within
    // a test and valid as a folder name.
    const char* what;
    std::function<void(GcSlkFile&, MtUInt16&)> write;
    // Runs after the previous sheet is in place and before the save, so it can take away
    // permissions on a file that exists.
    std::function<void(const fs::path& folder)> prepare;
    // Part of the expected log line, matched by LogLines.
    const char* reason;
};

// The save fails, keeps the previous sheet, says why once and leaves nothing beside it.
void ExpectThePreviousSheetKept(const fs::path& parent, const McFailedSave& c)
{
    SCOPED_TRACE(c.what);
    const fs::path folder = parent / c.what;
    fs::create_directory(folder);
    // Has to come before prepare, which may make the folder read-only, and then this file could no
    // longer be created.
    PutFile(folder / "table.slk", "the previous sheet");
    c.prepare(folder);
    // The log is compared by its growth, not by its total, so lines logged earlier with the same
    // reason do not count.
    const int before = LogLines(c.reason);
    GcSlkFile sheet((folder / "table").string());
    MtUInt16 row = 1;
    sheet.WriteHeader();
    c.write(sheet, row);
    // A writer call returns nothing, so the failure is reported here, whether it arose from the
    // text, the row count or the file system.
    EXPECT_FALSE(sheet.CloseSlkFile(row));
    EXPECT_EQ(ReadFile(folder / "table.slk"), "the previous sheet");
    EXPECT_EQ(LogLines(c.reason), before + 1);
    // Gives the owner write access again, without which the entries of a folder made read-only
    // could not be deleted afterwards.
    fs::permissions(folder, fs::perms::owner_all);
    // The one entry is table.slk, so a temporary file from the failed attempt would raise the
    // count.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(SlkFolder, ASaveThatFailsKeepsThePreviousSheetAndSaysWhy)
{
    const McFailedSave cases[] = {
        {"a text with a line end",
         [](GcSlkFile& s, MtUInt16& r) { s.WriteString(r, "NAME", "two\nlines", 3); }, [](const fs::path&) {},
         "the text of row 1 holds a line end"},
        {"more rows than the counter holds",
         [](GcSlkFile& s, MtUInt16& r) {
             // Row 65535 may still be written, but writing it wraps the counter to 0, and that 0
             // is what CloseSlkFile receives. The case needs no 65,535 real rows.
             r = 65535;
             s.WriteMarker(r, "DATA");
         },
         [](const fs::path&) {}, "more than 65,535 rows"},
        {"a read-only sheet", [](GcSlkFile& s, MtUInt16& r) { s.WriteMarker(r, "DATA"); },
         [](const fs::path& folder) { fs::permissions(folder / "table.slk", fs::perms::owner_read); },
         "cannot be written, the previous one is kept: Permission denied"},
    };
    for (const McFailedSave& c : cases)
        ExpectThePreviousSheetKept(mFolder, c);
}

TEST_F(SlkFolder, ASaveIntoAReadOnlyFolderKeepsThePreviousSheetAndSaysWhy)
{
    // Permission bits do not stop the superuser, so the save would succeed and the expected
    // failure would not come.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into a read-only folder";
    ExpectThePreviousSheetKept(
        mFolder, {"a read-only folder", [](GcSlkFile& s, MtUInt16& r) { s.WriteMarker(r, "DATA"); },
                  [](const fs::path& folder) {
                      // Without write permission no file can be created or renamed in the folder.
                      // Execute permission stays, so that table.slk can still be reached and read
                      // back.
                      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
                  },
                  "cannot be written, the previous one is kept: Permission denied"});
}

TEST_F(SlkFolder, ASheetWithNoPreviousFileSaysSoWhenItIsNotSaved)
{
    // The two cases fail at different points: the first has sound text but its folder does not
    // exist, while the second has a usable folder, the test's own, but a text holding a line end.
    // Their log lines differ accordingly, "cannot be written" against "is not saved".
    const struct {
        const char* what;
        const char* folder;
        const char* text;
        const char* line;
    } cases[] = {
        {"a missing folder", "missing", "fine",
         "missing/table.slk cannot be written, there is no previous file: No such file or directory"},
        {"a failed sheet", ".", "two\nlines",
         "table.slk is not saved, there is no previous file: the text of row 1"},
    };
    for (const auto& c : cases) {
        const int before = LogLines(c.line);
        // Building the sheet on a path whose folder is missing reports nothing yet. The failure is
        // seen when CloseSlkFile tries to save.
        GcSlkFile sheet((mFolder / c.folder / "table").string());
        sheet.WriteHeader();
        MtUInt16 row = 1;
        sheet.WriteString(row, "NAME", c.text, 3);
        EXPECT_FALSE(sheet.CloseSlkFile(row)) << c.what;
        // With no previous sheet to keep, a failed save must leave no file at all, not even a
        // partial one.
        EXPECT_FALSE(fs::exists(mFolder / c.folder / "table.slk")) << c.what;
        EXPECT_EQ(LogLines(c.line), before + 1) << c.what;
    }
    EXPECT_FALSE(fs::exists(mFolder / "missing")) << "the sheet makes no folder";
}
