// The conversation editor's object: its layout from the screen width alone, its state when
// made, showing and hiding with its number texts, the pass that feeds the mouse to the shown
// buttons and keeps the typing cursor, the report to the engine, and the helpers that show
// and hide groups of buttons.
#include "overlay/Fonts/GfTextLayoutScale.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Hud/GfHudSprite.h"
#include "tests/editor/Conversation/ConversationEditorTestSupport.h"

#include <algorithm>

namespace {

// Left and top of every button at 640 pixels.
constexpr struct {
    // Three rows in button order: 0 to 12 at 420, 13 to 21 above them at 395, 22 to 35 below at
    // 445. Neighbours in a group start 25 apart, the width of a button, and a new group starts 35
    // on, which leaves a gap of 10: button 0 spans 10 to 35 and button 1 starts at 45. The wide
    // step from 120 to 264 holds the two number texts.
    MtUInt16 x, y;
} kAt640[GcConversationEditor::kButtonCount] = {
    {10, 420},  {45, 420},  {70, 420},  {105, 420}, {130, 420}, {165, 420}, {190, 420}, {215, 420},
    {240, 420}, {275, 420}, {300, 420}, {325, 420}, {350, 420}, {10, 395},  {45, 395},  {70, 395},
    {105, 395}, {130, 395}, {155, 395}, {180, 395}, {205, 395}, {230, 395}, {10, 445},  {35, 445},
    {70, 445},  {95, 445},  {120, 445}, {264, 445}, {289, 445}, {314, 445}, {349, 445}, {374, 445},
    {399, 445}, {434, 445}, {459, 445}, {494, 445},
};

// The art of every button below "Root/Data/Art/Editor/".
constexpr const char* kArt[GcConversationEditor::kButtonCount] = {
    "Conversation/Cam",
    "Conversation/Left",
    "Conversation/Right",
    "Conversation/Ruk",
    "Conversation/Char",
    "Conversation/Side",
    "Conversation/Shldr",
    "Conversation/Head",
    "Conversation/Top",
    "Conversation/XCU",
    "Conversation/CU",
    "Conversation/MID",
    "Conversation/WIDE",
    "Conversation/Anim",
    "Conversation/Ruk",
    "Conversation/Char",
    "Conversation/Idle",
    "Conversation/Talk1",
    "Conversation/Talk2",
    "Conversation/Talk3",
    "Conversation/Talk4",
    "Conversation/Talk5",
    "Rew",
    "FF",
    "TextA",
    "Conversation/A",
    "TextD",
    "Stop",
    "RFrame",
    "FFrame",
    "TextA",
    "Conversation/A",
    "TextD",
    "TextE",
    "TextC",
    "Save",
};

TEST_F(ConversationEditorTest, At640EveryButtonStandsInItsRowAndGroup)
{
    McTestConversationEditor& editor = Bound(false);
    // Fatal on purpose: the loop indexes up to kButtonCount, and a shorter list would be read past
    // its end.
    ASSERT_EQ(editor.mButtons.size(), 36u);
    for (int i = 0; i < GcConversationEditor::kButtonCount; ++i) {
        const GcEditorButton& button = editor.mButtons[i];
        EXPECT_EQ(button.mLeft, kAt640[i].x) << i;
        EXPECT_EQ(button.mTop, kAt640[i].y) << i;
        // Right is left plus the full size, not one less, so two touching buttons share a
        // coordinate: button 1 spans 45 to 70 and button 2 starts at 70.
        EXPECT_EQ(button.mRight, kAt640[i].x + 25) << i;
        EXPECT_EQ(button.mBottom, kAt640[i].y + 25) << i;
    }
    EXPECT_EQ(editor.mButtons[1].mRight, editor.mButtons[2].mLeft) << "a group's buttons touch";
}

TEST_F(ConversationEditorTest, EveryButtonDrawsItsOwnArt)
{
    // The pictures have to be written before the editor is made, since the sprites are expected to
    // hold a loaded texture. Some names occur twice, such as TextA for buttons 24 and 30, and are
    // simply written again.
    for (const char* art : kArt)
        Write(std::string("Data/Art/Editor/") + art + "_Button.tga", MakeTga(2, 2, 32));
    McTestConversationEditor& editor = Bound(false);
    std::vector<McIdentifier> pictures;
    for (int i = 0; i < GcConversationEditor::kButtonCount; ++i) {
        const GcEditorButton& button = editor.mButtons[i];
        // The cast gives null for an element that is not a GcHudSprite, and the assertion below
        // stops the test before it is used.
        const auto* sprite = dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(button.mSpriteIDs[0]));
        ASSERT_NE(sprite, nullptr) << i;
        ASSERT_TRUE(sprite->mTexture && sprite->mTexture->GetNumTextures() == 1) << i;
        EXPECT_EQ(sprite->mTexture->mTextures[0].mName,
                  std::string("Root/Data/Art/Editor/") + kArt[i] + "_Button")
            << i;
        // Every identifier of the button is collected, not just the first one checked above, so a
        // picture shared in any state is found.
        pictures.insert(pictures.end(), std::begin(button.mSpriteIDs), std::end(button.mSpriteIDs));
    }
    // adjacent_find compares neighbours only, so equal identifiers must first be brought together.
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(std::adjacent_find(pictures.begin(), pictures.end()), pictures.end())
        << "buttons sharing art have pictures of their own";
}

// A screen size and the whole pixels expected at it. Positions are not simply the 640 values
// scaled: at 800 wide the Stop button stands at 326, though 264 * 1.25 is 330, because sizes and
// gaps lose their fractions before they are added up.
struct MsSize {
    float width, height;
    MtUInt16 size, upperRow, middleRow, lowestRow;
    float convX, frameX, textY;
    MtUInt16 stopX, saveX;
};

class ConversationEditorLayoutTest : public ConversationEditorTest,
                                     public ::testing::WithParamInterface<MsSize> {
protected:
    // The screen size goes to the base fixture, so it is in place before a test body makes its
    // editor.
    ConversationEditorLayoutTest() : ConversationEditorTest(GetParam().width, GetParam().height) {}
};

// The middle row stands 60 scaled units above the foot, and the other rows one button size above
// and below it. At 800 by 600 the scale is 1.25: 600 - 75 = 525, the size is 31, so the rows are
// at 494, 525 and 556. At 1280 by 720 the scale is 2: 720 - 120 = 600, with rows at 550 and 650.
TEST_P(ConversationEditorLayoutTest, TheRowsStandOnTheFootAtTheTextsScale)
{
    const MsSize& w = GetParam();
    McTestConversationEditor& editor = Bound(false);
    const auto& b = editor.mButtons;
    EXPECT_EQ(b[0].mRight - b[0].mLeft, w.size);
    EXPECT_EQ(b[35].mBottom - b[35].mTop, w.size);
    EXPECT_EQ(b[13].mTop, w.upperRow);
    EXPECT_EQ(b[0].mTop, w.middleRow);
    EXPECT_EQ(b[22].mTop, w.lowestRow);
    EXPECT_EQ(b[27].mLeft, w.stopX);
    // Eight buttons and three gaps lie between the left edges of Stop and Save: at 800 wide 8 * 31
    // + 3 * 12 = 284, and 326 + 284 = 610.
    EXPECT_EQ(b[35].mLeft, w.saveX);
    // The first buttons of all three rows share one left margin.
    EXPECT_EQ(b[0].mLeft, b[13].mLeft);
    EXPECT_EQ(b[0].mLeft, b[22].mLeft);
    EXPECT_EQ(editor.mConvNumText->mX, w.convX);
    EXPECT_EQ(editor.mFrameNumText->mX, w.frameX);
    // The texts are centred vertically on their position, so it is the middle of the lowest row,
    // with half the size rounded down: 445 + 12 = 457 at 640, 556 + 15 = 571 at 800.
    EXPECT_EQ(editor.mConvNumText->mY, w.textY);
    EXPECT_EQ(editor.mFrameNumText->mY, w.textY);
    EXPECT_EQ(editor.mConvNumText->mXScale, GrTextLayoutScale(w.width, w.height));
    EXPECT_EQ(editor.mFrameNumText->mYScale, GrTextLayoutScale(w.width, w.height));
}

// At 4:3 the rows scale with the width; 896 is a width at which double-precision products would
// come out a pixel short. At 16:9 they stand on the foot as at 4:3, at the same scale.
INSTANTIATE_TEST_SUITE_P(Sizes, ConversationEditorLayoutTest,
                         ::testing::Values(MsSize{640, 480, 25, 395, 420, 445, 167, 217, 457, 264, 494},
                                           MsSize{800, 600, 31, 494, 525, 556, 206, 268, 571, 326, 610},
                                           MsSize{896, 672, 35, 553, 588, 623, 234, 304, 640, 370, 692},
                                           MsSize{1024, 768, 40, 632, 672, 712, 268, 348, 732, 424, 792},
                                           MsSize{1280, 960, 50, 790, 840, 890, 335, 435, 915, 530, 990},
                                           MsSize{1280, 720, 50, 550, 600, 650, 335, 435, 675, 530, 990}));

TEST_F(ConversationEditorTest, ANewEditorShowsNothingAndStartsOnAHeadShotOfTheHeroAtMid)
{
    // Made directly, without binding a conversation or showing it, so the values below come from
    // the constructor alone.
    mEditor = new McTestConversationEditor;
    McTestConversationEditor& editor = *mEditor;
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(ShownButtons().empty());
    EXPECT_TRUE(Lit().empty());
    EXPECT_FALSE(editor.mActive);
    EXPECT_EQ(editor.mMenu, GcConversationEditor::kNone);
    // Index 11 is the button with the MID art. The choice is stored although no button is lit yet;
    // the lights follow when the camera menu is opened.
    EXPECT_EQ(editor.mCamDistButton, 11);
    EXPECT_EQ(editor.mCamAngle, kConvHead);
    EXPECT_EQ(editor.mCamTarget, kConvRuk);
    EXPECT_EQ(editor.mAnimCharButton, GcConversationEditor::kNone);
    EXPECT_EQ(editor.mConvInfo, nullptr);
    EXPECT_EQ(editor.mFrame, nullptr);
    EXPECT_FALSE(editor.mTextEdit);
    EXPECT_EQ(editor.mEditLineCount, 4);
    EXPECT_EQ(editor.mEditString, nullptr);
    EXPECT_EQ(editor.mFrameNumTextId, kNoIdentifier);
    EXPECT_EQ(editor.mConvNumTextId, kNoIdentifier);
    EXPECT_EQ(editor.mRefCount, 1);

    EXPECT_STREQ(editor.mConvNumText->mString.c_str(), "CT");
    EXPECT_STREQ(editor.mFrameNumText->mString.c_str(), "FT");
    // The casts bring both members to one plain pointer type, which the braced list needs.
    for (const McTextObject* text : {static_cast<McTextObject*>(editor.mConvNumText),
                                     static_cast<McTextObject*>(editor.mFrameNumText)}) {
        // The editor holds the only reference to each text, so neither is registered on the HUD
        // yet.
        EXPECT_EQ(text->mRefCount, 1);
        EXPECT_TRUE(text->mJustified);
        EXPECT_EQ(text->mJustification, kFontVCenter | kFontHLeft);
        EXPECT_EQ(text->mZ, 0.0f);
    }
    // Both texts draw with one font object, compared here by address.
    EXPECT_EQ(static_cast<McTileFont*>(editor.mConvNumText->mFont),
              static_cast<McTileFont*>(editor.mFrameNumText->mFont));
    EXPECT_EQ(editor.mConvNumText->mFont->mRefCount, 2)
        << "one reference from each text, none from the editor";
}

TEST_F(ConversationEditorTest, ShowingPutsTheSwitchesAndMainButtonsAndTheNumbersOnScreen)
{
    McTestConversationEditor& editor = Bound();
    EXPECT_TRUE(editor.mActive);
    // Range includes both ends. 0 and 13 are the camera and animation switches; 34 is missing
    // because it appears only with the menu of switch 33.
    EXPECT_EQ(ShownButtons(), Join({0, 13}, Join(Range(22, 33), {35})));
    ASSERT_NE(editor.mFrameNumTextId, kNoIdentifier);
    ASSERT_NE(editor.mConvNumTextId, kNoIdentifier);
    const std::vector<McIdentifier> shown = Shown();
    EXPECT_NE(std::find(shown.begin(), shown.end(), editor.mFrameNumTextId), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), editor.mConvNumTextId), shown.end());
    // Showing the editor is not an edit, so there is nothing to report yet.
    EXPECT_FALSE(editor.mChanged);
    mManager.Process();
    mManager.Process();
    EXPECT_EQ(editor.mRefCount, 1) << "never a process of its own";

    // Shown twice: the texts stay registered once.
    const McIdentifier frameText = editor.mFrameNumTextId;
    // Registering again would give the text a new identifier and leave the first one on the HUD
    // with nobody to remove it.
    editor.SetActive(true);
    EXPECT_EQ(editor.mFrameNumTextId, frameText);
}

TEST_F(ConversationEditorTest, HidingUnlightsAndHidesEverythingAndKeepsTheTypedText)
{
    McTestConversationEditor& editor = Bound();
    Click(0);
    Click(33);
    mEditor->Press(kEditKeyA);
    // Copied now, because the identifier is needed to look for the text after the editor has let
    // it go.
    const McIdentifier frameText = editor.mFrameNumTextId;
    editor.SetActive(false);
    EXPECT_FALSE(editor.mActive);
    EXPECT_TRUE(ShownButtons().empty());
    EXPECT_TRUE(Lit().empty());
    EXPECT_TRUE(Shown().empty()) << "no sprite and no text left on the HUD";
    EXPECT_FALSE(Registered(frameText));
    EXPECT_FALSE(editor.mTextEdit);
    EXPECT_EQ(Line(1, 0), "a-") << "hiding commits nothing";
    EXPECT_EQ(editor.mEditString, nullptr) << "no key reaches a line the engine may drop";
    EXPECT_EQ(editor.mMenu, GcConversationEditor::kNone) << "every switch is unlit, so no menu stays open";

    // Hiding a hidden editor must do no harm, and showing it again must bring back the starting
    // set without the camera menu that was open before.
    editor.SetActive(false);
    editor.SetActive(true);
    EXPECT_EQ(ShownButtons(), Join({0, 13}, Join(Range(22, 33), {35})));
    // One click opens the menu again, which proves that the switch and mMenu were reset together.
    Click(0);
    EXPECT_EQ(ShownButtons(), Join(Range(0, 13), Join(Range(22, 33), {35})));
}

TEST_F(ConversationEditorTest, TheReportIsHandedOverOnce)
{
    McTestConversationEditor& editor = Bound();
    // The order matters, as hidden buttons take no click: 13 shows the character buttons, 14 picks
    // a character and so shows the animations, and only then can 18 be clicked.
    Click(29);
    Click(13);
    Click(14);
    Click(18);
    bool changed = false;
    GeFrameChange change = kNoFrameChange;
    editor.GetEditorData(changed, change);
    EXPECT_TRUE(changed);
    EXPECT_EQ(change, kNextFrame);
    // The first call cleared both values, so the engine does not step a frame twice for one click.
    editor.GetEditorData(changed, change);
    EXPECT_FALSE(changed);
    EXPECT_EQ(change, kNoFrameChange);

    // Leaves a frame request waiting, then binds again before anyone has fetched it; the request
    // belonged to the old binding.
    Click(28);
    editor.InitEditor(nullptr, &mHero, &mPartner, nullptr, &mConversation);
    editor.GetEditorData(changed, change);
    EXPECT_EQ(change, kNoFrameChange) << "a new binding drops the request";
}

TEST_F(ConversationEditorTest, ThePassTestsOnlyShownButtonsAndHandsClicksToTheirHandlers)
{
    McTestConversationEditor& editor = Bound();
    // Button 16 is an animation button, hidden until a character has been picked. A click takes
    // two passes over the same point, one with the mouse button down and one with it up.
    const GcEditorButton& idle = editor.mButtons[16];
    Pass(idle.mLeft + 1, idle.mTop + 1, true);
    Pass(idle.mLeft + 1, idle.mTop + 1, false);
    EXPECT_EQ(idle.mState, GcEditorButton::kNormal) << "a hidden button takes no click";

    // Pressed, then left before the release: no click.
    const GcEditorButton& next = editor.mButtons[29];
    // The exact corner counts as inside, since a button's edges belong to it.
    Pass(next.mLeft, next.mTop, true);
    EXPECT_EQ(next.mState, GcEditorButton::kPressed);
    // The point 0, 0 lies on no button, as the leftmost starts at 10. Leaving while the mouse is
    // held returns the button to normal, so the release finds nothing to click.
    Pass(0, 0, true);
    Pass(0, 0, false);
    EXPECT_EQ(next.mState, GcEditorButton::kNormal);
    EXPECT_EQ(editor.mFrameChange, kNoFrameChange);

    // The camera switch shows 1 to 12 in the pass that opens the menu; they are tested in it
    // with the same pointer, which lies on none of them.
    Click(0);
    EXPECT_EQ(editor.mMenu, 0);
    EXPECT_EQ(ShownButtons(), Join(Range(0, 13), Join(Range(22, 33), {35})));
    // One choice is lit in each camera group beside the switch itself: side 2, target 3, angle 7
    // and distance 11, matching the state of a new editor.
    EXPECT_EQ(Lit(), (std::vector<int>{0, 2, 3, 7, 11}));

    // The edges belong to a button: the right edge of Left is the left edge of Right, and the
    // earlier button takes the click.
    const GcEditorButton& left = editor.mButtons[1];
    Pass(left.mRight, left.mTop, true);
    Pass(left.mRight, left.mTop, false);
    EXPECT_EQ(mConversation.lineSide, kConvLeft);
    // The side buttons exclude each other: 1 is now lit and 2 is not, while the other groups keep
    // their choice.
    EXPECT_EQ(Lit(), (std::vector<int>{0, 1, 3, 7, 11}));
}

TEST_F(ConversationEditorTest, TheCursorFollowsTheLineBeingTyped)
{
    McTestConversationEditor& editor = Bound();
    Pass(0, 0, false);
    EXPECT_EQ(editor.mEditString, nullptr) << "text editing off";

    Frame(1).textLines[1] = "ends in -";
    Frame(1).textLines[2] = "two";
    Click(33);
    // The editor points at the frame's own line, so keys change the conversation directly and not
    // a copy.
    EXPECT_EQ(editor.mEditString, &Frame(1).textLines[0]);
    EXPECT_EQ(Line(1, 0), "-") << "an empty line holds a lone cursor";
    // The key goes in before the mark, "-" to "h-", and Enter then takes the mark off. The next
    // line gets its cursor in the pass that follows, which is why a pass comes before each check.
    mEditor->Press(kEditKeyH);
    mEditor->Press(kEditKeyEnter);
    EXPECT_EQ(Line(1, 0), "h") << "the line left loses its cursor";
    Pass(0, 0, false);
    EXPECT_EQ(editor.mEditString, &Frame(1).textLines[1]);
    EXPECT_EQ(Line(1, 1), "ends in -") << "a line ending in - takes no second cursor";
    mEditor->Press(kEditKeyEnter);
    Pass(0, 0, false);
    EXPECT_EQ(Line(1, 2), "two-");
    mEditor->Press(kEditKeyEnter);
    Pass(0, 0, false);
    mEditor->Press(kEditKeyEnter);
    Pass(0, 0, false);
    EXPECT_EQ(editor.mEditLine, 3) << "the last line stays";
    EXPECT_EQ(Line(1, 3), "-");

    // A line with no room for the cursor is typed into without one, and nothing raises.
    editor.mEditLine = 2;
    Frame(1).textLines[2] = std::string(254, 'x').c_str();
    Pass(0, 0, false);
    // At 254 characters the line is full for the cursor: the length stays as it was, with neither
    // a mark added nor text cut.
    EXPECT_EQ(Frame(1).textLines[2].size(), 254u);
}

TEST_F(ConversationEditorTest, GroupsOfButtonsShowAndHide)
{
    McTestConversationEditor& editor = Bound();
    // A menu is named by the index of its switch. Calling the helper directly does not light the
    // switch, so 0 is missing from the lit buttons below.
    editor.ShowMenuButtons(0, true);
    EXPECT_EQ(ShownButtons(), Join(Range(0, 13), Join(Range(22, 33), {35})));
    // Hides 9 to 12 only; the rest of the camera menu, 1 to 8, stays. Button 11 was lit and loses
    // its light.
    editor.ShowDistButtons(false);
    EXPECT_EQ(ShownButtons(), Join(Range(0, 8), Join({13}, Join(Range(22, 33), {35}))));
    EXPECT_EQ(Lit(), (std::vector<int>{2, 3, 7})) << "hidden distance buttons are unlit";
    // Lit while still hidden, so the next call shows whether showing resets a light.
    editor.mButtons[10].Set();
    editor.ShowDistButtons(true);
    EXPECT_EQ(Lit(), (std::vector<int>{2, 3, 7, 10})) << "showing keeps the lit one";
    editor.ShowMenuButtons(0, false);
    // kNone is a valid argument that shows nothing, so callers may pass mMenu without testing it.
    editor.ShowMenuButtons(GcConversationEditor::kNone, true);
    EXPECT_EQ(ShownButtons(), Join({0, 13}, Join(Range(22, 33), {35})));

    editor.ShowAnimButtons(0, true);
    EXPECT_EQ(ShownButtons(), Join({0, 13}, Join(Range(22, 33), {35})));
    editor.ShowAnimButtons(2, true);
    EXPECT_EQ(ShownButtons(), Join({0, 13, 16, 17}, Join(Range(22, 33), {35})));
    // The count is capped at six, 16 to 21. Uncapped, 200 would run on into the playback buttons
    // and past the 36 in the list.
    editor.ShowAnimButtons(200, true);
    EXPECT_EQ(ShownButtons(), Join({0, 13}, Join(Range(16, 33), {35})))
        << "no more than the six animation buttons";
    editor.mButtons[19].Set();
    editor.mAnimCharButton = 14;
    // Closing the animation menu also hides the animations, not just the character buttons 14 and
    // 15. Unlike the distance buttons they keep their light.
    editor.ShowMenuButtons(13, false);
    EXPECT_EQ(ShownButtons(), Join({0, 13}, Join(Range(22, 33), {35})));
    EXPECT_EQ(editor.mButtons[19].mState, GcEditorButton::kLatched) << "hidden, still lit";
    editor.ShowMenuButtons(13, true);
    EXPECT_EQ(ShownButtons(), Join({0, 13, 14, 15}, Join(Range(22, 33), {35})));
    // Reopening forgets the picked character, so the animations stay hidden until one is picked
    // again.
    EXPECT_EQ(editor.mAnimCharButton, GcConversationEditor::kNone);

    editor.ShowMenuButtons(33, true);
    EXPECT_EQ(editor.mButtons[34].mActive, true);
    editor.ShowMenuButtons(33, false);
    EXPECT_EQ(editor.mButtons[34].mActive, false);
}

TEST_F(ConversationEditorTest, DestroyingAShownEditorLeavesNothingOnTheHud)
{
    McTestConversationEditor& editor = Bound();
    // Both identifiers are copied first: the assignment below drops the last reference, and the
    // local reference to the editor is then dangling.
    const McIdentifier text = editor.mConvNumTextId;
    const McIdentifier picture = editor.mButtons[35].mSpriteIDs[0];
    mEditor = nullptr;
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(Registered(text));
    EXPECT_FALSE(Registered(picture));
}

} // namespace
