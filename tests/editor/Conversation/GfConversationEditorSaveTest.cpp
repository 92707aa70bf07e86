// The conversation editor's save: the area's conversations written as the hand-written sheet,
// byte for byte, converted and read back by the conversation loader; the names the camera and
// line-side cells take; a sheet that cannot be written keeps the old one.
#include "Area/GfGameUtils.h"
#include "Directors/GfAreaDirector.h"
#include "cinema/Conversation/GfConversationLoader.h"
#include "editor/Conversation/GfConversationEditor.h"
#include "platform/win32/MfModule.h"
#include "render/MfScreen.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/editor/Tables/SlkTestSupport.h"
#include "tests/support/MfOwnProgramFolder.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace slktest;

namespace {

// Opens the save to the tests.
class McSavingEditor : public GcConversationEditor {
public:
    using GcConversationEditor::SaveSlkFile;
};

// Gives the save all it takes from outside: the level and area that name the files, a screen, the
// converter on the PATH and an existing folder. Most of this is process-wide, so the destructor
// puts it back for the tests that follow.
class ConversationSave : public EditorHudTest {
protected:
    ConversationSave()
        : mLevel(MrFourCC("cnv1")),
          mFolder(fs::path(MrExecutableDirectory()) / "Data/Conversations" / MrAsString(mLevel).c_str())
    {
        // Comes first because the next line reaches through sPrimaryScreen.
        MrInitScreenManager(false);
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(640.0f, 480.0f);
        GcAreaDirector::sLevelID = mLevel;
        GcAreaDirector::sCurAreaID = McIdentifier(MrFourCC("are1"));
        // PATH may be unset, and a std::string must not be assigned a null pointer; mSavedPath
        // then stays empty.
        if (const char* path = std::getenv("PATH"))
            mSavedPath = path;
        // The converter built beside the game.
        ::setenv("PATH", (fs::path(QUARVINE_SLKRIP).parent_path().string() + ":" + mSavedPath).c_str(), 1);
        // The save does not create its folder: without one it logs a line and writes nothing, as
        // the last test checks.
        fs::create_directories(mFolder);
        mEditor = new McSavingEditor;
    }
    ~ConversationSave() override
    {
        // Released by hand, since members are otherwise destroyed only after this body has already
        // taken the screen and the area ids away.
        mEditor = nullptr;
        gConvInfo.clear();
        ::setenv("PATH", mSavedPath.c_str(), 1);
        GcAreaDirector::sLevelID = kNoIdentifier;
        GcAreaDirector::sCurAreaID = kNoIdentifier;
        MrInitScreenManager(true);
    }

    // The sheet is the text the editor writes; the table beside it is what the converter makes of
    // that sheet and what the loader reads.
    fs::path Sheet() const { return mFolder / "are1_CONV.slk"; }
    fs::path Table() const { return mFolder / "are1_CONV.slb"; }

    // Where the editor saves, below the Data folder beside the executable.
    const McOwnProgramFolder mProgram;
    // Has to stay declared above mFolder, whose initializer reads it: members are initialized in
    // the order of their declaration.
    const McIdentifier mLevel;
    fs::path mFolder;
    std::string mSavedPath;
    McAutoRefPtr<McSavingEditor> mEditor;
};

// Builds a frame from the fields the sheet stores. strOffset stands for the text, so the line set
// below would show up in the byte-for-byte comparison if the save ever wrote it.
GtConvFrame Frame(MtULong rukAnim, MtULong charAnim, MtULong camPosTarg, MtULong camDist, MtULong strOffset,
                  const char* sound = "")
{
    GtConvFrame frame;
    frame.rukAnim = rukAnim;
    frame.charAnim = charAnim;
    frame.camPosTarg = camPosTarg;
    frame.camDist = camDist;
    frame.strOffset = strOffset;
    frame.sound = sound;
    // The lines are the string table's: never written.
    frame.textLines[0] = "NOT SAVED";
    return frame;
}

// The sample level's conversation: the hero and the creature, two head shots.
std::vector<GtConvChar> SampleConversation()
{
    // The third value is the line side; the frames are filled in separately on the next line.
    GtConvInfo talk{0, 0, kConvRight, 7, 1, {}};
    talk.frameData = {Frame(1, 1, kConvHead | kConvRuk, kConvCu, 0),
                      Frame(0, 1, kConvHead | kConvChar, kConvCu, 1)};
    const McIdentifier grub(MrFourCC("grub"));
    // The conversations come first, followed by the hero's name, the partner's name and the
    // partner's container name.
    return {{{talk}, McIdentifier(MrFourCC("fenu")), grub, grub}};
}

// The value cells that follow each data cell holding name, in sheet order.
std::vector<std::string> Values(const std::string& sheet, const std::string& name)
{
    // Finds cells ending in K"NAME" and takes what follows ;K in the next cell up to the line end.
    // Text keeps its quotes and numbers have none, so a cell ending in ;K7 gives 7.
    std::vector<std::string> values;
    const std::string cell = "K\"" + name + "\"\r\n";
    // Starts at the DATA cell so that the same name in the rows above it is not counted. Without a
    // DATA cell the search begins at npos, finds nothing, and the result is empty.
    for (std::size_t at = sheet.find(cell, sheet.find("K\"DATA\"")); at != std::string::npos;
         at = sheet.find(cell, at + 1)) {
        const std::size_t value = sheet.find(";K", at + cell.size()) + 2;
        values.push_back(sheet.substr(value, sheet.find("\r\n", value) - value));
    }
    return values;
}

// Checks both directions: the sheet must equal the fixture byte for byte, and the converted table
// must load back into equal records. The line texts are left out of the comparison because they
// are not stored.
TEST_F(ConversationSave, TheSampleConversationIsSavedAsItsSheetAndReadBackByTheLoader)
{
    gConvInfo = SampleConversation();
    mEditor->SaveSlkFile();
    EXPECT_EQ(ReadFile(Sheet()), Fixture("sample_conversation.slk"));
    ASSERT_TRUE(fs::exists(Table())) << "converted";

    // A copy, because the loader fills the same global list that the save read from.
    const std::vector<GtConvChar> saved = gConvInfo;
    gConvInfo.clear();
    fs::create_directories(mRoot / "Data");
    // The loader looks below the test's root, while the editor saved beside the executable.
    fs::copy_file(Table(), mRoot / "Data/are1_CONV.slb");
    GcConversationLoader::GetSLKFile("Root/Data/are1_CONV.slb")->InitConversation();
    // The size checks are ASSERTs because the loops index the loaded records by the saved counts;
    // a shorter list must end the test before it is read past its end.
    ASSERT_EQ(gConvInfo.size(), saved.size());
    for (std::size_t c = 0; c < saved.size(); ++c) {
        const GtConvChar& was = saved[c];
        const GtConvChar& is = gConvInfo[c];
        EXPECT_EQ(std::vector({is.rukName.mIdentifier, is.charName.mIdentifier, is.charCont.mIdentifier}),
                  std::vector({was.rukName.mIdentifier, was.charName.mIdentifier, was.charCont.mIdentifier}));
        ASSERT_EQ(is.convData.size(), was.convData.size());
        for (std::size_t n = 0; n < was.convData.size(); ++n) {
            const GtConvInfo& a = was.convData[n];
            const GtConvInfo& b = is.convData[n];
            EXPECT_EQ(std::vector({b.lineSide, b.condStart, b.condEnd, b.strLabel, b.strIdx}),
                      std::vector({a.lineSide, a.condStart, a.condEnd, a.strLabel, a.strIdx}));
            ASSERT_EQ(b.frameData.size(), a.frameData.size());
            for (std::size_t f = 0; f < a.frameData.size(); ++f) {
                const GtConvFrame& x = a.frameData[f];
                const GtConvFrame& y = b.frameData[f];
                EXPECT_EQ(std::vector({y.rukAnim, y.charAnim, y.camPosTarg, y.camDist, y.strOffset}),
                          std::vector({x.rukAnim, x.charAnim, x.camPosTarg, x.camDist, x.strOffset}));
                EXPECT_STREQ(y.sound.c_str(), x.sound.c_str());
            }
        }
    }
}

// The sheet names constants instead of numbers, so this covers the values that have no name of
// their own as well as the usual ones.
TEST_F(ConversationSave, CellsNameTheLineSideAndTheCameraAndTheRowsFollowTheBlocks)
{
    // Only the exact values for right and left have a name. Both 0 and 3, which is neither, give
    // an empty text.
    const struct {
        MtULong lineSide;
        const char* text;
    } sides[] = {{0, ""}, {kConvRight, "kConvRight"}, {kConvLeft, "kConvLeft"}, {3, ""}};
    // The cell is always a target and an angle, with kConvNone for a missing part. When several
    // bits are set one wins, as hero over partner and shoulder over head, and bits that are
    // neither target nor angle are ignored.
    const struct {
        MtULong word;
        const char* text;
    } cameras[] = {
        {kConvRuk | kConvSide, "kConvRuk | kConvSide"},
        {0, "kConvNone | kConvNone"},
        {kConvRuk | kConvChar, "kConvRuk | kConvNone"},
        {kConvHead | kConvShldr, "kConvNone | kConvShldr"},
        {kConvBoth | kConvTop, "kConvBoth | kConvTop"},
        {kConvRight | kConvLeft | 0x0200 | kConvHead, "kConvNone | kConvHead"},
        {kConvChar | kConvHead | kConvTop, "kConvChar | kConvHead"},
    };
    // A partner with the conversations, one without any, one with a zero byte in its names.
    GtConvChar talking{{}, McIdentifier(0x3F3F3F3Fu), McIdentifier(0u), McIdentifier(MrFourCC("a;bc"))};
    for (const auto& side : sides)
        talking.convData.push_back({0, 0, side.lineSide, 0, 0, {}});
    // All seven frames go into the last conversation, which leaves the first three without frames;
    // their own rows must still be written.
    for (const auto& camera : cameras)
        talking.convData.back().frameData.push_back(Frame(0, 0, camera.word, 0, 0, "a1;r4"));
    // A partner without conversations still gets its rows. The zero byte ends the readable comment
    // after "ab", while the number cell keeps the whole value, 1633812579.
    const GtConvChar silent{{}, McIdentifier(0x61620063u), McIdentifier(MrFourCC("npc1")), McIdentifier(1u)};
    gConvInfo = {talking, silent};

    mEditor->SaveSlkFile();
    const std::string sheet = ReadFile(Sheet());
    std::vector<std::string> sideTexts, cameraTexts;
    for (const auto& side : sides)
        sideTexts.push_back(std::string("\"") + side.text + "\"");
    for (const auto& camera : cameras)
        cameraTexts.push_back(std::string("\"") + camera.text + "\"");
    EXPECT_EQ(Values(sheet, "CONV_LINE_SIDE"), sideTexts);
    EXPECT_EQ(Values(sheet, "CONV_CAM_POS_TARG"), cameraTexts);
    // In this sheet format a semicolon separates the fields of a cell, so one inside a text is
    // written twice.
    EXPECT_EQ(Values(sheet, "CONV_SOUND"), std::vector<std::string>(std::size(cameras), "\"a1;;r4\""))
        << "a semicolon of a text doubled";
    EXPECT_EQ(Values(sheet, "CONV_RUK_NAME"), (std::vector<std::string>{"1061109567", "1633812579"}));
    // The rows 73 to 75 hold the first partner's three names. The last comment is given without a
    // row, since its place depends on all the rows before it.
    for (const char* comment :
         {"C;Y73;X5;K\"// ????\"", "C;Y74;X5;K\"// \"", "C;Y75;X5;K\"// a;;bc\"", "X5;K\"// ab\"\r\n"})
        EXPECT_NE(sheet.find(comment), std::string::npos) << comment;
    // Two partners, four conversations, seven frames.
    const int end = 72 + 4 * 2 + 6 * 4 + 7 * 7;
    // END sits on row 72 when there is no data. A partner adds 4 rows, a conversation 6 and a
    // frame 7, so here it is 72 + 8 + 24 + 49 = 153.
    EXPECT_NE(sheet.find("C;Y" + std::to_string(end) + ";X1;K\"END\"\r\nE\r\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(Table())) << "converted";

    // Saving an empty list replaces the earlier sheet with one where END follows DATA at once, so
    // no rows of the last save remain.
    gConvInfo.clear();
    mEditor->SaveSlkFile();
    const std::string empty = ReadFile(Sheet());
    EXPECT_EQ(empty.substr(empty.find("K\"DATA\"")), "K\"DATA\"\r\nC;Y72;X1;K\"END\"\r\nE\r\n");
}

// Both failures must leave everything as it was: the files, the records and any typing in
// progress.
TEST_F(ConversationSave, ASheetThatCannotBeWrittenKeepsTheOldTableWithOneLogLine)
{
    const struct {
        const char* what;
        bool folder;
        const char* line;
    } cases[] = {
        {"a read-only sheet", true, "cannot be written, the previous one is kept"},
        {"no folder", false, "is not saved: there is no folder"},
    };
    for (const auto& c : cases) {
        gConvInfo = SampleConversation();
        // Also removes the files of the case before, so the second case really has neither folder
        // nor sheet.
        fs::remove_all(mFolder);
        if (c.folder) {
            fs::create_directories(mFolder);
            PutFile(Sheet(), "the old sheet");
            PutFile(Table(), "the old table");
            // Set after both files are written, as the sheet could not be filled once it is
            // read-only.
            fs::permissions(Sheet(), fs::perms::owner_read);
        }
        // Typing in progress stays open when nothing can be begun.
        mEditor->mTextEdit = !c.folder;
        // The log also holds lines from earlier saves, so the test compares counts instead of
        // looking for the text.
        const int before = LogLines(c.line);
        mEditor->SaveSlkFile();
        EXPECT_EQ(LogLines(c.line), before + 1) << c.what;
        EXPECT_EQ(ReadFile(Sheet()), c.folder ? "the old sheet" : "") << c.what;
        EXPECT_EQ(ReadFile(Table()), c.folder ? "the old table" : "") << c.what << ": not converted";
        EXPECT_EQ(mEditor->mTextEdit, !c.folder) << c.what;
        EXPECT_EQ(gConvInfo.size(), 1u) << c.what << ": the records stay";
        std::error_code ignored;
        // Makes the sheet writable again for later saves. In the second case there is no sheet,
        // and the error code keeps that from throwing.
        fs::permissions(Sheet(), fs::perms::owner_all, ignored);
    }
}

} // namespace
