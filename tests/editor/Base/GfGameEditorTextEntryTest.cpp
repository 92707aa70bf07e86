// Typed text: the cursor mark, Shift, Backspace, the line keys, the guard of an editor that
// is off or has no text, the text's capacity, and the reading of typed numbers.
#include "editor/Base/GfEditorKeys.h"
#include "editor/Base/GfGameEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds key actions straight to the editor's KeyPressed and compares the text and line that
// result. The typing editor sets the active flag itself and points the edit string at its own
// text, so no process manager or pointer takes part. The text under edit ends in a cursor mark,
// '-': typed characters go in before it, and Shift stays down from its press to its release. Later
// tests swap the string or clear the flag to reach the guards, and read numbers without an editor.
class McTypingEditor : public GcGameEditor {
public:
    McTypingEditor() : GcGameEditor(false)
    {
        mActive = true;
        mEditString = &mText;
    }
    using GcGameEditor::StrToInt;

    // Fires the key's action: pressed, or released for Shift's second call.
    void Press(McIdentifier key, MeActionState state = kStart)
    {
        McAction action(key, 3);
        action.mState = state;
        KeyPressed(&action);
    }
    McFixedStringTemplate<255> mText;
};

struct MtKey {
    McIdentifier id;
    // A press unless stated, so a key alone in braces is a press and only a release is spelled
    // out.
    MeActionState state = kStart;
};
const MtKey kShiftUp{kEditKeyShift, kEnd};

TEST(GameEditorTextEntryTest, KeysEditTheTextBehindItsCursorMark)
{
    const struct {
        const char* before;
        MtUInt8 line, lineCount;
        std::vector<MtKey> keys;
        const char* after;
        MtUInt8 lineAfter;
    } cases[] = {
        {"", 0, 1, {{kEditKeyA}}, "a-", 0},
        {"", 0, 1, {{kEditKeyA}, {kEditKeyBackspace}}, "-", 0},
        {"", 0, 1, {{kEditKeyShift}}, "-", 0},
        {"", 0, 1, {{kEditKeySpace}}, " -", 0},
        {"ab-", 0, 1, {{kEditKeyBackspace}}, "a-", 0},
        {"-", 0, 1, {{kEditKeyBackspace}}, "-", 0},
        {"a-b-", 0, 1, {{kEditKeyC}}, "a-bc-", 0},
        {"ab-", 0, 1, {{kEditKeyMinus}}, "ab--", 0},
        {"ab-", 0, 1, {{kEditKeyMinus}, {kEditKeyBackspace}}, "ab-", 0},
        {"ab--", 0, 2, {{kEditKeyEnter}}, "ab-", 1},
        {"ab-", 0, 1, {{kEditKeyC}}, "abc-", 0},
        {"ab-", 0, 3, {{kEditKeyEnter}}, "ab", 1},
        {"ab-", 0, 3, {{kEditKeyEnter}, {kEditKeyEnter}}, "ab", 2},
        {"ab-", 0, 3, {{kEditKeyDown}, {kEditKeyDown}, {kEditKeyDown}}, "ab-", 2},
        {"ab", 0, 3, {{kEditKeyUp}}, "ab-", 0},
        {"ab-", 2, 3, {{kEditKeyUp}}, "ab", 1},
        {"ab", 0, 0, {{kEditKeyEnter}, {kEditKeyDown}}, "ab-", 0},
        {"ab", 0, 1, {{kEditKeyDown}}, "ab-", 0},
        {"", 5, 3, {{kEditKeyEnter}, {kEditKeyUp}}, "", 4},
        {"",
         0,
         1,
         {{kEditKeyShift}, {kEditKeyA}, {kEditKey1}, kShiftUp, {kEditKeyA}, {kEditKey1}},
         "A!a1-",
         0},
        {"", 0, 1, {{kEditKeyQuote}, {kEditKeyShift}, {kEditKeyQuote}, {kEditKeySpace}}, "`\" -", 0},
        {"",
         0,
         1,
         {{kEditKeySlash}, {kEditKeyShift}, {kEditKeySlash}, {kEditKeyMinus}, {kEditKey0}},
         "/?_)-",
         0},
        {"",
         0,
         1,
         {{kEditKeyShift}, {kEditKeyComma}, {kEditKeyPeriod}, {kEditKeySemicolon}, {kEditKeyZ}},
         "<>:Z-",
         0},
    };
    int index = 0;
    for (const auto& c : cases) {
        McTypingEditor editor;
        editor.mText = c.before;
        editor.mEditLine = c.line;
        editor.mEditLineCount = c.lineCount;
        for (const MtKey& key : c.keys)
            editor.Press(key.id, key.state);
        EXPECT_STREQ(editor.mText.c_str(), c.after) << "case " << index << ": " << c.before;
        EXPECT_EQ(editor.mEditLine, c.lineAfter) << "case " << index;
        ++index;
    }
}

TEST(GameEditorTextEntryTest, AnEditorThatIsOffOrHasNoTextSeesNoKeyNotEvenShift)
{
    McTypingEditor editor;
    editor.Press(kEditKeyShift);
    editor.mActive = false;
    editor.Press(kEditKeyA);
    editor.Press(kEditKeyShift, kEnd);
    EXPECT_STREQ(editor.mText.c_str(), "-");
    EXPECT_TRUE(editor.mShiftDown) << "the release came while off";
    editor.mActive = true;
    editor.mEditString = nullptr;
    editor.Press(kEditKeyShift, kEnd);
    EXPECT_TRUE(editor.mShiftDown);
    editor.mEditString = &editor.mText;
    // The missed releases leave Shift down, so this key types a capital.
    editor.Press(kEditKeyA);
    EXPECT_STREQ(editor.mText.c_str(), "A-");
}

TEST(GameEditorTextEntryTest, ATextAtItsCapacityTakesNoMoreKeysAndNeverFails)
{
    McTypingEditor editor;
    McFixedStringTemplate<64> text;
    editor.mEditString = &text;
    // A capacity of 64 holds 63 characters and the terminator, so the text stops at 62 letters and
    // the mark; the remaining 8 presses change nothing.
    for (int i = 0; i < 70; ++i)
        editor.Press(kEditKeyA);
    EXPECT_EQ(text.size(), 63u);
    EXPECT_EQ(std::string(text.c_str()), std::string(62, 'a') + "-");
    editor.Press(kEditKeySpace);
    EXPECT_EQ(text.size(), 63u);
    editor.Press(kEditKeyBackspace);
    EXPECT_EQ(std::string(text.c_str()), std::string(61, 'a') + "-");

    text = std::string(63, 'b').c_str();
    editor.Press(kEditKeyB);
    EXPECT_EQ(std::string(text.c_str()), std::string(63, 'b')) << "full without its mark: nothing changes";
    // Deleting one letter makes room for the mark: 62 letters and '-'.
    editor.Press(kEditKeyBackspace);
    EXPECT_EQ(std::string(text.c_str()), std::string(62, 'b') + "-");
}

TEST(GameEditorTextEntryTest, TypedNumbersAreReadDigitByDigitWithoutChecks)
{
    // Each step is value * 10 + (character - '0') in 32 unsigned bits. "1a" gives 10 + 49 = 59,
    // "12 " gives 120 - 16 = 104, "-5" gives -30 + 5 = -25, which wraps to 4294967271, and
    // 4294967296 wraps to 0. The byte 0xff counts as 255, giving 207.
    const struct {
        const char* text;
        MtULong value;
    } cases[] = {
        {"", 0},           {"0", 0},   {"007", 7},          {"123", 123}, {"4294967295", 4294967295u},
        {"4294967296", 0}, {"1a", 59}, {"-5", 4294967271u}, {"12 ", 104}, {"\xff", 207},
    };
    for (const auto& c : cases)
        EXPECT_EQ(McTypingEditor::StrToInt(c.text), c.value) << c.text;
}

} // namespace
