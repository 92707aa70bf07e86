// The conversation editor's text commit: the cursor mark taken off, text line 0 read as a
// string offset or a reference and the text fetched again, the talk sound of line 3, and the
// condition words of lines 1 and 2.
#include "Directors/GfAreaDirector.h"
#include "foundation/GfStringTableLoader.h"
#include "tests/editor/Conversation/ConversationEditorTestSupport.h"
#include "tools/formats/MfStringTableWriter.h"

namespace {

// A string reference is a four-character label, an index and an offset. These two labels let a
// typed reference move the conversation to another set of strings.
const MtULong kFirst = MrFourCC("ABCD");
const MtULong kSecond = MrFourCC("EFGH");
const char* const kLongText =
    "a text long enough to be wrapped over two of the lines that the conversation shows";

class ConversationEditorTextTest : public ConversationEditorTest {
protected:
    // Two sets are built: ABCD 12 with eight strings and EFGH 3 with three, the last long enough
    // to wrap. The conversation starts on the first string of ABCD 12, so a changed label, index
    // or offset shows at once.
    ConversationEditorTextTest()
    {
        Write(
            "strings.slb",
            MrBuildStringTable({{kFirst, 12, {"zero", "one", "two", "three", "four", "five", "six", "seven"}},
                                {kSecond, 3, {"e0", "e1", kLongText}}}));
        GcAreaDirector::sStringTable = GcStringTableLoader::GetSLKFile("Root/strings.slb");
        GcAreaDirector::sStringTable->InitStrings();
        mConversation.strLabel = kFirst;
        mConversation.strIdx = 12;
        Frame(1).strOffset = 0;
    }
    // The table pointer is static and outlives the fixture, so it is cleared for the next test.
    ~ConversationEditorTextTest() override { GcAreaDirector::sStringTable = nullptr; }

    // Text editing on line `line` of frame 1, the lines as given, the cursor on the edited one.
    void Typed(std::vector<const char*> lines, MtUInt8 line = 0)
    {
        // All four lines are set before the mark is appended, so only the edited line carries it.
        // The editor's fields are set directly, without keys or passes, so mEditor must already
        // exist.
        for (int i = 0; i < 4; ++i)
            Frame(1).textLines[i] = lines[i];
        mEditor->mTextEdit = true;
        mEditor->mEditLine = line;
        Frame(1).textLines[line].append(1, '-');
    }
    std::vector<std::string> Lines() { return {Line(1, 0), Line(1, 1), Line(1, 2), Line(1, 3)}; }
};

TEST_F(ConversationEditorTextTest, LineZeroSelectsTheTextAndTheTextIsFetchedAgain)
{
    // A bare word is an offset, computed from each character minus '0' with no digit check: "ab"
    // gives 49 * 10 + 50 = 540, beyond the table, so "XXX" is shown. In a reference each part ends
    // at a space: without the last one, "EFGH 3 2" leaves the offset at 0. A label of two or five
    // characters becomes 0xFFFFFFFF, and an empty index becomes 0. An empty line, eleven
    // characters or a six-character label changes nothing.
    const struct {
        const char* typed;
        MtULong label, index, offset;
        std::vector<std::string> lines;
    } cases[] = {
        {"7", kFirst, 12, 7, {"seven", "", "", ""}},
        {"ab", kFirst, 12, 540, {"XXX", "", "", ""}},
        {"EFGH 3 2 ",
         kSecond,
         3,
         2,
         {"a text long enough to be wrapped over two of the", "lines that the conversation shows", "", ""}},
        {"EFGH 3 2", kSecond, 3, 0, {"e0", "", "", ""}},
        {"XXX", kFirst, 12, 0, {"zero", "", "", ""}},
        {"EFGH 3 1 9 ", kFirst, 12, 0, {"EFGH 3 1 9 ", "typed", "", ""}},
        {"AB 1 2 ", 0xFFFFFFFF, 1, 2, {"XXX", "", "", ""}},
        {"ABCD  2 ", kFirst, 0, 2, {"XXX", "", "", ""}},
        {"abcde 1 ", 0xFFFFFFFF, 1, 0, {"XXX", "", "", ""}},
        {"abcdef 1 ", kFirst, 12, 0, {"abcdef 1 ", "typed", "", ""}},
        {"eleven char", kFirst, 12, 0, {"eleven char", "typed", "", ""}},
        {"", kFirst, 12, 0, {"", "typed", "", ""}},
    };
    for (const auto& c : cases) {
        // Every case starts from a new editor and the same reference, since the case before may
        // have moved the conversation.
        mEditor = nullptr;
        mConversation.strLabel = kFirst;
        mConversation.strIdx = 12;
        Frame(1).strOffset = 0;
        McTestConversationEditor& editor = Bound();
        Typed({c.typed, "typed", "", ""});
        editor.CloseTextEdit();
        EXPECT_EQ(mConversation.strLabel, c.label) << '"' << c.typed << '"';
        EXPECT_EQ(mConversation.strIdx, c.index) << '"' << c.typed << '"';
        EXPECT_EQ(Frame(1).strOffset, c.offset) << '"' << c.typed << '"';
        EXPECT_EQ(Lines(), c.lines) << '"' << c.typed << '"';
        EXPECT_FALSE(editor.mTextEdit);
    }
}

TEST_F(ConversationEditorTextTest, OnlyTheCursorMarkIsTakenOffTheEditedLine)
{
    McTestConversationEditor& editor = Bound();
    Typed({"a line over ten", "one", "line two", "three"}, 2);
    editor.CloseTextEdit();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a line over ten", "one", "line two", "three"}));

    // A key moved the line after the last pass: the new line has no mark and keeps its text.
    Typed({"a line over ten", "one", "line two", "three"}, 1);
    // Puts the line back without its mark; cutting the last character blindly would leave "on".
    Frame(1).textLines[1] = "one";
    editor.CloseTextEdit();
    EXPECT_EQ(Line(1, 1), "one");

    Typed({"a line over ten", "", "", ""}, 3);
    // An empty line has no last character to look at or remove.
    Frame(1).textLines[3] = "";
    editor.CloseTextEdit();
    EXPECT_EQ(Line(1, 3), "");
}

TEST_F(ConversationEditorTextTest, CommittingWhileNotTypingChangesNothing)
{
    McTestConversationEditor& editor = Bound();
    Frame(1).textLines[0] = "7-";
    Frame(1).textLines[1] = "kgly1";
    // The first click starts text editing and the second ends it, which commits. The condition is
    // noted after that, because the commit may already have set it.
    Click(33);
    Click(33);
    const MtULong start = mConversation.condStart;
    Frame(1).textLines[0] = "7-";
    Frame(1).textLines[2] = "kgly2";
    editor.CloseTextEdit();
    EXPECT_EQ(Line(1, 0), "7-");
    EXPECT_EQ(mConversation.condStart, start);
    EXPECT_EQ(mConversation.condEnd, 0u);
}

TEST_F(ConversationEditorTextTest, LineThreeSetsTheTalkSound)
{
    // The word must open the line, in any case, and be followed by a space; what follows becomes
    // the sound in lower case. With the space but no name the sound is emptied; without the space
    // it is left alone.
    const struct {
        const char* line;
        const char* sound;
    } cases[] = {
        {"TalkSound Hello", "hello"}, {"talksound ", ""}, {"talksound", "old"},
        {"say talksound ab", "old"},  {"", "old"},        {"TALKSOUND a;B\"c", "a;b\"c"},
    };
    for (const auto& c : cases) {
        mEditor = nullptr;
        Frame(1).sound = "old";
        McTestConversationEditor& editor = Bound();
        Typed({"no reference here", "", "", c.line}, 0);
        editor.CloseTextEdit();
        EXPECT_STREQ(Frame(1).sound.c_str(), c.sound) << c.line;
        EXPECT_EQ(Line(1, 3), c.line) << "the line itself is kept";
    }
}

TEST_F(ConversationEditorTextTest, ConditionWordsBecomeTheConversationsConditions)
{
    std::string allWords;
    // The words stand in the order of their bits, lowest first: plovi3 is third and gives 0x4,
    // kgly1 is eighth and gives 0x80, krandom is last and gives 0x80000000. Run together without
    // spaces, they must still fill all 32 bits.
    for (const char* word :
         {"plovi1",  "plovi2",  "plovi3",  "plovidone", "kmsk1",   "kmsk2",   "kmsk3",   "kgly1",
          "kgly2",   "kgly3",   "kitem1",  "kitem2",    "kitem3",  "kquest1", "kquest2", "kquest3",
          "kquest4", "kquest5", "kquest6", "kquest7",   "kquest8", "kquest9", "kmisc1",  "kmisc2",
          "kmisc3",  "kmisc4",  "kmisc5",  "kmisc6",    "kmisc7",  "kmisc8",  "kmisc9",  "krandom"})
        allWords += word;
    // Words are found anywhere in the line and in any case, so "kquest12" counts as kquest1. Bits
    // are combined, not added: kgly3 twice is still 0x200. A line with a word replaces the old
    // value, and one without keeps the 0x10 set below.
    const struct {
        std::string text;
        MtULong bits;
    } cases[] = {
        {"", 0x10},
        {"an ordinary line of dialogue", 0x10},
        {"kmsk1 kgly2", 0x110},
        {"KQUEST2", 0x4000},
        {"Krandom", 0x80000000},
        {"kquest1kquest2", 0x6000},
        {"xkitem2y", 0x800},
        {"kquest12", 0x2000},
        {"kmisc19", 0x400000},
        {"plovidone", 0x8},
        {"plovi3", 0x4},
        {"kitem1 kitem2 kitem3", 0x1C00},
        {"kgly3 kgly3", 0x200},
        {"kquest 1", 0x10},
        {"kgly1", 0x80},
        {"kquest9", 0x200000},
        {"kmisc9", 0x40000000},
        {allWords, 0xFFFFFFFF},
    };
    McTestConversationEditor& editor = Bound();
    for (const auto& c : cases) {
        mConversation.condStart = 0x10;
        mConversation.condEnd = 0x20;
        Frame(1).textLines[1] = c.text.c_str();
        editor.GetCondition(1);
        EXPECT_EQ(mConversation.condStart, c.bits) << c.text;
        EXPECT_EQ(mConversation.condEnd, 0x20u) << c.text;
        EXPECT_EQ(Line(1, 1), c.text) << "the words stay on the line";

        Frame(1).textLines[2] = c.text.c_str();
        editor.GetCondition(2);
        // In this table 0x10 marks the cases without a word, for which condEnd keeps its own
        // starting value.
        EXPECT_EQ(mConversation.condEnd, c.bits == 0x10 ? 0x20 : c.bits) << c.text;

        mConversation.condStart = 0x10;
        mConversation.condEnd = 0x20;
        Frame(1).textLines[0] = c.text.c_str();
        Frame(1).textLines[3] = c.text.c_str();
        editor.GetCondition(0);
        editor.GetCondition(3);
        EXPECT_EQ(mConversation.condStart, 0x10u) << c.text;
        EXPECT_EQ(mConversation.condEnd, 0x20u) << c.text;
    }
}

TEST_F(ConversationEditorTextTest, EndingTextEditingReadsBothConditionLinesWhicheverWasTyped)
{
    McTestConversationEditor& editor = Bound();
    Typed({"line zero is long", "kquest3 to start", "ends with kitem1", ""}, 3);
    editor.CloseTextEdit();
    EXPECT_EQ(mConversation.condStart, 0x8000u);
    EXPECT_EQ(mConversation.condEnd, 0x400u);
}

} // namespace
