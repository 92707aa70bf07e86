// The conversation editor's buttons, clicked through its pass: the commands left for the
// engine, text editing and clearing, the two menus, the animation choice and the camera shot.
#include "tests/editor/Conversation/ConversationEditorTestSupport.h"

namespace {

// Buttons are clicked by index, and the result is read from the editor's members, from the lit and
// shown buttons, and from the frame or conversation being edited. The indexes form groups: 0 opens
// the camera menu over 1 to 12, 13 the animation menu over 14 to 21, 33 switches text editing with
// 34 to clear, and 22 to 32 leave a command in mFrameChange. The order of clicks matters, because
// a hidden button takes no click until its menu is open. Some tests call a Check function directly
// to get past that, or to see which indexes it refuses.
TEST_F(ConversationEditorTest, CommandButtonsLeaveTheirCommandAndStayUnlit)
{
    const struct {
        int button;
        GeFrameChange command;
    } cases[] = {
        {22, kPrevConversation},   {23, kNextConversation},   {24, kInsertConversation},
        {25, kAppendConversation}, {26, kRemoveConversation}, {27, kExitEditor},
        {28, kPrevFrame},          {29, kNextFrame},          {30, kInsertFrame},
        {31, kAppendFrame},        {32, kRemoveFrame},
    };
    McTestConversationEditor& editor = Bound();
    for (const auto& c : cases) {
        Click(c.button);
        EXPECT_EQ(editor.mFrameChange, c.command) << c.button;
        EXPECT_TRUE(Lit(13).empty()) << c.button << ": a push button";
        Click(c.button);
        EXPECT_EQ(editor.mFrameChange, c.command) << c.button << ": every click reports the command";
    }
    // Menu, camera and animation indexes are refused here, and a refused index must leave
    // mFrameChange alone: it still holds the command of the last case, button 32.
    for (int other = 0; other < 22; ++other)
        EXPECT_FALSE(editor.CheckMainButtons(MtUInt16(other), 1)) << other;
    EXPECT_EQ(editor.mFrameChange, kRemoveFrame);
}

// A command ends typing but not the menu, so afterwards mTextEdit is off while mMenu is still 33.
// The later clicks on 34 and 33 check how the buttons act in that in-between state.
TEST_F(ConversationEditorTest, ACommandWhileTypingStoresTheTextFirstAndLeavesTheMenu)
{
    McTestConversationEditor& editor = Bound();
    Frame(1).textLines[2] = "kquest2";
    Click(33);
    mEditor->Press(kEditKeyDown);
    mEditor->Press(kEditKeyDown);
    Pass(0, 0, false);
    mEditor->Press(kEditKeyX);
    Click(29);
    EXPECT_EQ(editor.mFrameChange, kNextFrame);
    EXPECT_FALSE(editor.mTextEdit);
    EXPECT_EQ(Line(1, 2), "kquest2x");
    EXPECT_EQ(mConversation.condEnd, 0x4000u) << "committed into the conversation left";
    EXPECT_EQ(editor.mButtons[33].mState, GcEditorButton::kNormal);
    EXPECT_EQ(editor.mMenu, 33) << "the menu stays";
    EXPECT_TRUE(editor.mButtons[34].mActive);

    // Clear now only unlights itself; the text switch starts again on line 0.
    Click(34);
    EXPECT_EQ(Line(1, 2), "kquest2x");
    EXPECT_TRUE(Lit(13).empty());
    Click(33);
    EXPECT_EQ(editor.mEditLine, 0);
    EXPECT_EQ(Line(1, 0), "-");
}

// The cursor is a real "-" at the end of the edited line, so a line that already ends in one is
// the hard case: two after switching on, and exactly one again after switching off.
TEST_F(ConversationEditorTest, TheTextSwitchClosesTheOpenMenuAndOpensTextEditing)
{
    McTestConversationEditor& editor = Bound();
    Click(13);
    Click(14);
    Click(18);
    Frame(1).textLines[0] = "this line ends in -";
    Click(33);
    EXPECT_TRUE(editor.mTextEdit);
    EXPECT_EQ(editor.mMenu, 33);
    // Range includes both its ends, so 22 to 35 takes in the clear button 34, which is missing
    // from the shown buttons while text editing is closed.
    EXPECT_EQ(ShownButtons(), Join({0, 13}, Range(22, 35)));
    EXPECT_EQ(Lit(13), (std::vector<int>{14, 18, 33})) << "the switches unlit; the hidden choices stay lit";
    EXPECT_EQ(Line(1, 0), "this line ends in --") << "switching on always adds the cursor";

    Click(33);
    EXPECT_FALSE(editor.mTextEdit);
    EXPECT_EQ(editor.mMenu, GcConversationEditor::kNone);
    EXPECT_EQ(ShownButtons(), MainButtons());
    EXPECT_EQ(Line(1, 0), "this line ends in -") << "ending removes one character only";
}

TEST_F(ConversationEditorTest, ClearEmptiesTheFourLinesWhileTyping)
{
    McTestConversationEditor& editor = Bound();
    for (int line = 0; line < 4; ++line)
        Frame(1).textLines[line] = "text";
    Click(34);
    EXPECT_EQ(Line(1, 3), "text") << "hidden: takes no click";
    // Calls the handler past the hidden button, which shows that clearing depends on mTextEdit
    // itself and not just on the button being out of reach.
    editor.CheckMainButtons(34, 1);
    EXPECT_EQ(Line(1, 3), "text") << "text editing off: nothing is cleared";

    Click(33);
    mEditor->Press(kEditKeyEnter);
    mEditor->Press(kEditKeyEnter);
    Pass(0, 0, false);
    Click(34);
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ(Line(1, line), line == 0 ? "-" : "") << line;
    EXPECT_EQ(editor.mEditLine, 0);
    EXPECT_EQ(Lit(13), (std::vector<int>{33}));
}

// mMenu holds the index of the switch whose menu is open, 0, 13 or 33, or kNone. Opening one menu
// hides the buttons of the last, and a second click on the same switch closes it.
TEST_F(ConversationEditorTest, MenusAreExclusiveAndOpeningOneEndsTextEditing)
{
    McTestConversationEditor& editor = Bound();
    Click(13);
    EXPECT_EQ(editor.mMenu, 13);
    EXPECT_EQ(ShownButtons(), Join({0, 13, 14, 15}, Join(Range(22, 33), {35})));
    // Picks the partner and its first animation, so that the animation menu has both a chosen
    // character and a lit choice when the camera menu replaces it.
    Click(15);
    Click(16);
    Click(0);
    EXPECT_EQ(editor.mMenu, 0);
    EXPECT_EQ(ShownButtons(), Join(Range(0, 13), Join(Range(22, 33), {35})));
    EXPECT_EQ(editor.mButtons[13].mState, GcEditorButton::kNormal);
    EXPECT_EQ(editor.mButtons[16].mState, GcEditorButton::kLatched) << "hidden, still lit";

    // Reopening starts with no character chosen. The animation buttons therefore stay hidden,
    // although 16 was still lit when the menu closed.
    Click(13);
    EXPECT_EQ(ShownButtons(), Join({0, 13, 14, 15}, Join(Range(22, 33), {35})));
    EXPECT_EQ(editor.mAnimCharButton, GcConversationEditor::kNone);
    EXPECT_EQ(editor.mButtons[15].mState, GcEditorButton::kNormal);

    Click(13);
    EXPECT_EQ(editor.mMenu, GcConversationEditor::kNone);
    EXPECT_EQ(ShownButtons(), MainButtons());

    Frame(1).textLines[0] = "a long line of text";
    Click(33);
    // Opening another menu has to end typing in the same way as the text switch does, or the
    // cursor would remain in the stored line.
    Click(0);
    EXPECT_FALSE(editor.mTextEdit);
    EXPECT_EQ(Line(1, 0), "a long line of text");
    EXPECT_EQ(Lit(), (std::vector<int>{0, 2, 3, 7, 11, 16}));
    EXPECT_FALSE(editor.mButtons[34].mActive);
    // Only 0 and 13 belong to this handler. The text switch 33 is refused as well, although it is
    // also a value of mMenu.
    for (int other : Join(Range(1, 12), Range(14, 35)))
        EXPECT_FALSE(editor.CheckMenuButtons(MtUInt16(other), 1)) << other;
}

// Animation n is shown on button 16 + n, so a current animation of 1 lights 17. A second click on
// the chosen character drops the choice and hides the animation buttons again.
TEST_F(ConversationEditorTest, ChoosingACharacterShowsItsAnimationsWithTheCurrentOneLit)
{
    McTestConversationEditor& editor = Bound();
    Click(13);
    Click(15);
    EXPECT_EQ(editor.mAnimCharButton, 15);
    // The partner has two animations here and so gets 16 and 17; the hero, chosen further down,
    // fills all six buttons up to 21.
    EXPECT_EQ(ShownButtons(), Join({0, 13, 14, 15, 16, 17}, Join(Range(22, 33), {35})));
    EXPECT_EQ(Lit(13), (std::vector<int>{13, 15, 17})) << "the partner plays Talk1";

    Click(14);
    EXPECT_EQ(editor.mAnimCharButton, 14);
    EXPECT_EQ(ShownButtons(), Join({0}, Join(Range(13, 33), {35})));
    EXPECT_EQ(Lit(13), (std::vector<int>{13, 14, 16})) << "the partner's choice unlit, the hero plays Idle";

    Click(14);
    EXPECT_EQ(editor.mAnimCharButton, GcConversationEditor::kNone);
    EXPECT_EQ(ShownButtons(), Join({0, 13, 14, 15}, Join(Range(22, 33), {35})));
    // Starts as true so that the check fails unless GetEditorData really writes the answer.
    bool changed = true;
    GeFrameChange change = kNoFrameChange;
    editor.GetEditorData(changed, change);
    EXPECT_FALSE(changed) << "choosing a character edits nothing";

    // Animations the character has no shown button for are not lit.
    for (const MtUInt8 current : {MtUInt8(2), MtUInt8(6), MtUInt8(255)}) {
        // With two animations shown, 2 would fall on the hidden button 18, 6 on the command button
        // 22, and 255 far past the last button. None of them may light anything. The second click
        // on 15 drops the choice again, ready for the next value.
        mPartner.mCurAnim = current;
        Click(15);
        EXPECT_EQ(Lit(13), (std::vector<int>{13, 15})) << int(current);
        Click(15);
    }
    // Nine animations are more than the buttons can show. Number 5 is the last one with a button,
    // 16 + 5 = 21.
    mPartner.mAnimCount = 9;
    mPartner.mCurAnim = 5;
    Click(15);
    EXPECT_EQ(ShownButtons(), Join({0}, Join(Range(13, 33), {35}))) << "at most six animation buttons";
    EXPECT_EQ(Lit(13), (std::vector<int>{13, 15, 21}));
}

// The choice is written twice, into the frame's field and into the character's mCurAnim, and the
// two must agree: button 19 gives 19 - 16 = 3 in both.
TEST_F(ConversationEditorTest, AnAnimationButtonSetsTheChosenCharactersAnimation)
{
    McTestConversationEditor& editor = Bound();
    Frame(1).rukAnim = 1;
    Frame(1).charAnim = 1;
    Click(13);
    Click(14);
    Click(19);
    EXPECT_EQ(Frame(1).rukAnim, 3u);
    EXPECT_EQ(mHero.mCurAnim, 3);
    EXPECT_EQ(Frame(1).charAnim, 1u) << "the other character's animation stays";
    EXPECT_EQ(Lit(13), (std::vector<int>{13, 14, 19}));
    bool changed = false;
    GeFrameChange change = kNoFrameChange;
    editor.GetEditorData(changed, change);
    EXPECT_TRUE(changed);

    Click(19);
    EXPECT_EQ(Lit(13), (std::vector<int>{13, 14, 19})) << "the lit animation stays lit";
    // The second read returns false: neither the edit already reported nor a click on the
    // animation that is already lit counts as a new change.
    editor.GetEditorData(changed, change);
    EXPECT_FALSE(changed);

    Click(15);
    Click(16);
    EXPECT_EQ(Frame(1).charAnim, 0u);
    EXPECT_EQ(mPartner.mCurAnim, 0);
    EXPECT_EQ(Frame(1).rukAnim, 3u);
    EXPECT_EQ(Lit(13), (std::vector<int>{13, 15, 16}));

    // With no character chosen an animation goes to the partner.
    editor.mAnimCharButton = GcConversationEditor::kNone;
    // Called directly, since the animation buttons are hidden while no character is chosen and a
    // click would not arrive.
    editor.CheckAnimButtons(21, 1);
    EXPECT_EQ(Frame(1).charAnim, 5u);
    // Buttons 14 and 15 are left out of the refused indexes because choosing the character is this
    // handler's work too.
    for (int other : Join(Range(0, 13), Range(22, 35)))
        EXPECT_FALSE(editor.CheckAnimButtons(MtUInt16(other), 1)) << other;
}

// Each case starts from frame 1 with the camera menu open and the line on the right, and
// clicks the buttons in turn.
TEST_F(ConversationEditorTest, CameraButtonsMakeTheShotsTheyStandFor)
{
    // Head and shoulder shots have one target, so clicking the other target replaces it; a side
    // shot can take both, and a top shot is made on both. A shot that needs a distance keeps the
    // one it has and takes 3 when it has 0: from both sides at 0, clicking 3 leaves the partner,
    // 0x084, at distance 3.
    const struct {
        MtULong camPosTarg, camDist;
        std::vector<int> clicks;
        MtULong camPosTargAfter, camDistAfter, lineSide;
        std::vector<int> lit;
        // Depends on the clicks and not on the final shot alone: 0x050 is reached with the
        // distance buttons shown and with them hidden.
        bool distanceShown;
    } cases[] = {
        {kConvRuk | kConvSide, 2, {4}, 0x104, 0, kConvRight, {2, 3, 4, 5}, false},
        {kConvBoth | kConvSide, 0, {3}, 0x084, 3, kConvRight, {2, 4, 5, 11}, true},
        {kConvBoth | kConvSide, 0, {4}, 0x044, 3, kConvRight, {2, 3, 5, 11}, true},
        {kConvRuk | kConvHead, 2, {4}, 0x088, 2, kConvRight, {2, 4, 7, 10}, true},
        {kConvRuk | kConvShldr, 0, {4}, 0x090, 0, kConvRight, {2, 4, 6}, true},
        {kConvBoth | kConvTop, 0, {3}, 0x120, 0, kConvRight, {2, 3, 4, 8}, true},
        {kConvChar | kConvSide, 4, {8}, 0x120, 0, kConvRight, {2, 3, 4, 8}, false},
        {kConvBoth | kConvTop, 0, {6}, 0x050, 0, kConvRight, {2, 3, 6}, true},
        {kConvBoth | kConvTop, 0, {7}, 0x048, 3, kConvRight, {2, 3, 7, 11}, true},
        {kConvBoth | kConvTop, 0, {5}, 0x104, 0, kConvRight, {2, 3, 4, 5}, true},
        {kConvBoth | kConvSide, 0, {6}, 0x050, 0, kConvRight, {2, 3, 6}, false},
        {kConvRuk | kConvShldr, 0, {5}, 0x044, 3, kConvRight, {2, 3, 5, 11}, true},
        {kConvRuk | kConvHead, 1, {5}, 0x044, 1, kConvRight, {2, 3, 5, 9}, true},
        {kConvChar | kConvShldr, 0, {7}, 0x088, 3, kConvRight, {2, 4, 7, 11}, true},
        {kConvRuk | kConvHead, 3, {6}, 0x050, 0, kConvRight, {2, 3, 6}, false},
        {kConvRuk | kConvHead, 3, {11}, 0x048, 3, kConvRight, {2, 3, 7, 11}, true},
        {kConvRuk | kConvHead, 3, {9}, 0x048, 1, kConvRight, {2, 3, 7, 9}, true},
        {kConvRuk | kConvHead, 3, {12, 10}, 0x048, 2, kConvRight, {2, 3, 7, 10}, true},
        {kConvRuk | kConvHead, 3, {3}, 0x048, 3, kConvRight, {2, 3, 7, 11}, true},
        {kConvRuk | kConvHead, 3, {7}, 0x048, 3, kConvRight, {2, 3, 7, 11}, true},
        {kConvRuk | kConvHead, 3, {2}, 0x048, 3, kConvRight, {2, 3, 7, 11}, true},
        {kConvRuk | kConvHead, 3, {1}, 0x048, 3, kConvLeft, {1, 3, 7, 11}, true},
        {kConvRuk | kConvHead, 3, {1, 2}, 0x048, 3, kConvRight, {2, 3, 7, 11}, true},
        {kConvRuk | kConvSide, 3, {4, 3}, 0x084, 3, kConvRight, {2, 4, 5, 11}, true},
        // Shots a table may hold that the buttons never make.
        {kConvBoth | kConvSide, 2, {3}, 0x084, 2, kConvRight, {2, 4, 5, 10}, true},
        {kConvRuk | kConvSide, 0, {4}, 0x104, 0, kConvRight, {2, 3, 4, 5}, true},
    };
    for (const auto& c : cases) {
        // Dropping the editor keeps one case's menu, lit buttons and camera members out of the
        // next. The frame is filled before Bound() because binding reads the camera from it.
        mEditor = nullptr;
        mConversation.lineSide = kConvRight;
        Frame(1).camPosTarg = c.camPosTarg;
        Frame(1).camDist = c.camDist;
        McTestConversationEditor& editor = Bound();
        Click(0);
        std::string where =
            "from " + std::to_string(c.camPosTarg) + "/" + std::to_string(c.camDist) + " clicking";
        for (int button : c.clicks) {
            Click(button);
            where += " " + std::to_string(button);
        }
        EXPECT_EQ(Frame(1).camPosTarg, c.camPosTargAfter) << where;
        EXPECT_EQ(Frame(1).camDist, c.camDistAfter) << where;
        EXPECT_EQ(mConversation.lineSide, c.lineSide) << where;
        EXPECT_EQ(Lit(), Join({0}, c.lit)) << where;
        EXPECT_EQ(editor.mButtons[9].mActive, c.distanceShown) << where;
        // Distances 1 to 4 sit on buttons 9 to 12, so distance 3 gives 8 + 3 = 11. A shot without
        // a distance is marked with 0xFF.
        EXPECT_EQ(editor.mCamDistButton, c.camDistAfter ? MtUInt8(8 + c.camDistAfter) : 0xFF) << where;
        EXPECT_EQ(MtULong(editor.mCamTarget | editor.mCamAngle), c.camPosTargAfter) << where;
        EXPECT_FALSE(editor.mChanged) << where << ": the camera follows without the flag";
    }
    for (int other : Join({0}, Range(13, 35)))
        EXPECT_FALSE(mEditor->CheckCamButtons(MtUInt16(other), 1)) << other;
}

} // namespace
