// The conversation editor's binding: the numbers shown, the frame made current, and the camera
// buttons and members set from the frame, with the buttons of closed menus hidden.
#include "overlay/Fonts/MfTextObject.h"
#include "tests/editor/Conversation/ConversationEditorTestSupport.h"

namespace {

// Selects frames by number and compares what the editor then shows with what the frame holds.
// SetFrameNum makes the frame current, and InitFrame, called after it, sets the camera buttons and
// members from that frame and brings the shown buttons in line with the open menu. Frame numbers
// count from 1, and a number outside the conversation leaves mFrame null, which the later calls
// and clicks must survive. Binding reads the camera without writing it back; what it may write is
// text that was still being typed.
TEST_F(ConversationEditorTest, NumbersShowWithTwoDigitsAndTheFrameBecomesCurrent)
{
    McTestConversationEditor& editor = Bound();
    EXPECT_STREQ(editor.mConvNumText->mString.c_str(), "01");
    EXPECT_STREQ(editor.mFrameNumText->mString.c_str(), "01");
    EXPECT_EQ(editor.mFrame, &Frame(1));

    editor.SetConvNum(7);
    EXPECT_STREQ(editor.mConvNumText->mString.c_str(), "07");
    EXPECT_EQ(editor.mFrame, &Frame(1)) << "the conversation number changes nothing else";
    // Two digits are the least shown, not a fixed width: 7 is padded to 07, while 100 keeps its
    // three digits.
    editor.SetConvNum(100);
    EXPECT_STREQ(editor.mConvNumText->mString.c_str(), "100");

    editor.SetFrameNum(5);
    EXPECT_STREQ(editor.mFrameNumText->mString.c_str(), "05");
    EXPECT_EQ(editor.mFrame, &Frame(5));
    // The conversation has five frames, so 0 and 6 lie just outside either end and 255 is the
    // largest value the parameter holds.
    for (const MtUInt8 outside : {MtUInt8(0), MtUInt8(6), MtUInt8(255)}) {
        editor.SetFrameNum(outside);
        EXPECT_EQ(editor.mFrame, nullptr) << int(outside) << ": names no frame";
        editor.InitFrame();
        // Goes through text editing, the camera menu and the animation menu in turn, since each of
        // them would write to the frame if there were one.
        Click(33);
        Click(33);
        Click(0);
        Click(5);
        Click(13);
        Click(15);
        Click(17);
        EXPECT_FALSE(editor.mChanged) << "nothing is written without a frame";
        EXPECT_TRUE(editor.CheckCamButtons(5, 1)) << "the button is still the camera menu's";
    }
}

// A camera word may hold more bits than one shot needs, and one target and one angle must win. The
// hero or the partner wins over both, shoulder over head, and side over top.
TEST_F(ConversationEditorTest, TheFramesCameraLightsItsButtonsAndSetsTheMembers)
{
    const struct {
        MtULong lineSide, camPosTarg, camDist;
        std::vector<int> lit;
        MtUInt16 target, angle;
        // The button index and not the distance: distance 2 is button 10, and 0xFF stands for
        // distance 0, where no distance button is lit.
        MtUInt8 distButton;
    } cases[] = {
        {kConvRight, kConvRuk | kConvHead, 2, {2, 3, 7, 10}, kConvRuk, kConvHead, 10},
        {kConvLeft, kConvChar | kConvShldr, 0, {1, 4, 6}, kConvChar, kConvShldr, 0xFF},
        {kConvRight, kConvBoth | kConvSide, 0, {2, 3, 4, 5}, kConvBoth, kConvSide, 0xFF},
        {kConvNone, kConvRuk | kConvBoth, 1, {3, 9}, kConvRuk, kConvHead, 9},
        {kConvNone, kConvChar | kConvBoth | kConvTop, 4, {4, 8, 12}, kConvChar, kConvTop, 12},
        {kConvRight, kConvHead | kConvShldr | kConvChar, 3, {2, 4, 6, 11}, kConvChar, kConvShldr, 11},
        {kConvRight, kConvSide | kConvTop | kConvRuk, 3, {2, 3, 5, 11}, kConvRuk, kConvSide, 11},
        // Without a target, an angle or a known distance the members keep the start values.
        {7, kConvNone, 7, {}, kConvRuk, kConvHead, 11},
    };
    for (const auto& c : cases) {
        mEditor = nullptr;
        mConversation.lineSide = c.lineSide;
        Frame(1).camPosTarg = c.camPosTarg;
        Frame(1).camDist = c.camDist;
        McTestConversationEditor& editor = Bound();
        EXPECT_EQ(Lit(), c.lit) << std::hex << c.camPosTarg;
        EXPECT_EQ(editor.mCamTarget, c.target) << std::hex << c.camPosTarg;
        EXPECT_EQ(editor.mCamAngle, c.angle) << std::hex << c.camPosTarg;
        EXPECT_EQ(editor.mCamDistButton, c.distButton) << std::hex << c.camPosTarg;
        EXPECT_EQ(Frame(1).camPosTarg, c.camPosTarg) << "the frame is only read";
        // The camera buttons are already lit while their menu is closed. Opening it may add
        // nothing but the switch itself.
        Click(0);
        std::vector<int> lit = c.lit;
        lit.insert(lit.begin(), 0);
        EXPECT_EQ(Lit(), lit) << "the switch opens the menu on the same buttons";
    }
}

// Stepping must unlight the old frame's buttons as well as light the new ones: from frame 1 to
// frame 2 the lit 3, 7 and 10 give way to 4, 5 and 12.
TEST_F(ConversationEditorTest, SteppingWithTheCameraMenuOpenLightsExactlyTheNewFramesButtons)
{
    Frame(1).camDist = kConvCu;
    Frame(2).camPosTarg = kConvChar | kConvSide;
    Frame(2).camDist = kConvWide;
    Frame(3).camPosTarg = kConvRuk | kConvHead;
    Frame(3).camDist = kConvWide;
    McTestConversationEditor& editor = Bound();
    Click(0);
    EXPECT_EQ(Lit(), (std::vector<int>{0, 2, 3, 7, 10}));
    editor.SetFrameNum(2);
    editor.InitFrame();
    EXPECT_EQ(Lit(), (std::vector<int>{0, 2, 4, 5, 12}));
    EXPECT_EQ(ShownButtons(), Join(Range(0, 13), Join(Range(22, 33), {35})));

    // A top shot hides the distance buttons; the next frame's distance is lit on shown buttons.
    Click(8);
    EXPECT_FALSE(editor.mButtons[12].mActive);
    // The buttons 9 to 12 are hidden at this point, so InitFrame has to show them again; otherwise
    // 12 would be lit where nobody could see it.
    editor.SetFrameNum(3);
    editor.InitFrame();
    EXPECT_EQ(Lit(), (std::vector<int>{0, 2, 3, 7, 12}));
    EXPECT_EQ(ShownButtons(), Join(Range(0, 13), Join(Range(22, 33), {35})));
}

TEST_F(ConversationEditorTest, BindingHidesTheButtonsOfClosedMenusAndEndsTextEditingUnlessThatIsOpen)
{
    McTestConversationEditor& editor = Bound();
    Click(13);
    Click(15);
    Click(17);
    // Kept from before the step and compared again after it, so the open menu must neither lose
    // its animation buttons nor gain any.
    const std::vector<int> animationMenu = Join({0, 13, 14, 15, 16, 17}, Join(Range(22, 33), {35}));
    EXPECT_EQ(ShownButtons(), animationMenu);
    editor.SetFrameNum(2);
    editor.InitFrame();
    EXPECT_EQ(ShownButtons(), animationMenu) << "the open animation menu stays as it was";
    EXPECT_EQ(editor.mAnimCharButton, 15);

    Frame(2).textLines[0] = "typed over ten";
    Click(33);
    editor.InitFrame();
    EXPECT_TRUE(editor.mTextEdit) << "text editing is the open menu";
    EXPECT_EQ(ShownButtons(), Join({0, 13}, Range(22, 35)));

    // Set by hand, because clicking 33 would end typing along with the menu. This leaves mTextEdit
    // on without its menu, the state InitFrame has to clean up.
    editor.mMenu = GcConversationEditor::kNone;
    editor.InitFrame();
    EXPECT_FALSE(editor.mTextEdit);
    EXPECT_EQ(Line(2, 0), "typed over ten") << "the typed text is committed, without its cursor";
    EXPECT_EQ(editor.mButtons[33].mState, GcEditorButton::kNormal);
}

} // namespace
