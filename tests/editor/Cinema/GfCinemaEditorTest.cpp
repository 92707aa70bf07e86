// The cinema editor: its row of buttons laid out along the picture's foot, activation with a fresh
// engine, the transport driven by clicks, the elapsed-time display and the subtitle edits.
#include "tests/editor/Cinema/CinemaEditorTestSupport.h"

#include "overlay/Fonts/GfTextLayoutScale.h"
#include "script/osi/MfOSIBinding.h"
#include "tests/Area/MfScriptCall.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using E = GcCinemaEditor;

// Gathers the positions of the buttons in the latched state. The tests compare these positions
// with the E:: codes, so a button's place in mButtons has to stay equal to its code. The index is
// an 8-bit count, which suits the rows of 7 and 12 buttons checked below; a row of 256 or more
// would never end the loop.
std::set<MtUInt8> Latched(const GcCinemaEditor& editor)
{
    std::set<MtUInt8> latched;
    for (MtUInt8 p = 0; p < editor.mButtons.size(); ++p)
        if (editor.mButtons[p].mState == GcEditorButton::kLatched)
            latched.insert(p);
    return latched;
}

// Reads each button's own mActive flag and not the sprites on the HUD, so it tells which buttons
// may be clicked and says nothing of their pictures.
std::set<MtUInt8> ShownButtons(const GcCinemaEditor& editor)
{
    std::set<MtUInt8> shown;
    for (MtUInt8 p = 0; p < editor.mButtons.size(); ++p)
        if (editor.mButtons[p].mActive)
            shown.insert(p);
    return shown;
}

} // namespace

// Along the foot at the texts' scale: at 4:3 that is the width over 640, each step truncated
// before the next is added; at 16:9 the row stands as high over the foot as at 4:3 (it stood at
// 450 x W/640, below the picture); far wider, it is centred at the height's scale.
TEST_F(CinemaEditorTest, TheRowIsLaidOutAlongTheFootAndStartsOff)
{
    // One screen and the row expected on it. Button edges are whole numbers, but the text position
    // is float because its y keeps the fraction: at 1024 x 768 it is 720 - 12 * 1.6 = 700.8.
    struct Case {
        float width, height;
        bool editMode;
        MtUInt16 y, size;
        std::vector<MtUInt16> xs;
        float textX, textY;
    };
    // At 800 wide the scale is 1.25, so the steps 10, 25 and 35 become 12, 31 and 43, and the row
    // runs 12, 43, 74, 117. At 1280 x 200 the height decides: 200 / 360 gives steps of 13 and 19,
    // and the 640-wide layout is centred, so the first button stands at 462.2 + 5.6, cut to 467.
    // In edit mode the time text at 250 sits in the gap between the buttons at 215 and 400.
    const Case cases[] = {
        {640.0f, 480.0f, false, 450, 25, {10, 35, 60, 95, 120, 155, 180}, 215.0f, 438.0f},
        {800.0f, 600.0f, false, 562, 31, {12, 43, 74, 117, 148, 191, 222}, 265.0f, 547.0f},
        {1024.0f, 768.0f, false, 720, 40, {16, 56, 96, 152, 192, 248, 288}, 344.0f, 700.8f},
        {640.0f,
         480.0f,
         true,
         450,
         25,
         {10, 35, 60, 95, 120, 155, 180, 215, 400, 425, 460, 485},
         250.0f,
         438.0f},
        {1280.0f, 720.0f, false, 660, 50, {20, 70, 120, 190, 240, 310, 360}, 430.0f, 636.0f},
        {1280.0f,
         200.0f,
         false,
         183,
         13,
         {467, 480, 493, 512, 525, 544, 557},
         576.0f,
         183.0f - 12.0f * (200.0f / 360.0f)},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(int(c.width)) + "x" + std::to_string(int(c.height)) +
                                 (c.editMode ? " in edit mode" : "");
        Make(c.width, c.editMode, "intr", c.height);
        // The count has to match before the loop indexes mButtons by the expected row; the
        // assertion leaves the test on a mismatch instead of reading past the end.
        ASSERT_EQ(mEditor->mButtons.size(), c.xs.size()) << what;
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            const GcEditorButton& button = mEditor->mButtons[i];
            EXPECT_EQ(button.mLeft, c.xs[i]) << what << ", button " << i;
            EXPECT_EQ(button.mTop, c.y) << what << ", button " << i;
            EXPECT_EQ(button.mRight, c.xs[i] + c.size) << what << ", button " << i;
            EXPECT_EQ(button.mBottom, c.y + c.size) << what << ", button " << i;
        }
        // Laying the row out doesn't switch it on: the buttons have their places but none is
        // active until SetActive(true).
        EXPECT_TRUE(ShownButtons(*mEditor).empty()) << what;
        EXPECT_EQ(mEditor->mTimeText->mX, c.textX) << what;
        EXPECT_EQ(mEditor->mTimeText->mY, c.textY) << what << ": the text's y is not truncated";
        EXPECT_EQ(mEditor->mTimeText->mXScale, GrTextLayoutScale(c.width, c.height)) << what;
        EXPECT_EQ(mEditor->mTimeText->mYScale, GrTextLayoutScale(c.width, c.height)) << what;
        EXPECT_STREQ(mEditor->mTimeText->mString.c_str(), "00:00.00");
        EXPECT_EQ(mEditor->mTimeText->mJustification, kFontVCenter);
        EXPECT_TRUE(mEditor->mTimeText->mJustified);
    }
    // From here on the checks look at the editor left by the last case. Creation alone gives it no
    // place in the world, no engine, and a time text that isn't on the HUD yet.
    EXPECT_EQ(mEditor->GetLevelID(), kNoIdentifier);
    EXPECT_EQ(mEditor->GetAreaID(), kNoIdentifier);
    EXPECT_EQ(mEditor->GetRukID(), kNoIdentifier);
    EXPECT_EQ(mEditor->mPlayState, E::kStop);
    EXPECT_EQ(mEditor->mEditLineCount, 4);
    EXPECT_EQ(static_cast<GcCinemaEngine*>(mEditor->mCinemaEngine), nullptr);
    EXPECT_EQ(mEditor->mRefCount, 1) << "not in the frame pass";
    EXPECT_EQ(GcHudDirector::GetElement(mEditor->mTimeTextID), nullptr);
}

// Walks one editor through on, on again, off and off again. The second activation must replace the
// engine and reset the transport without adding a second time display, and the second deactivation
// must find nothing left to take away.
TEST_F(CinemaEditorTest, ActivationLoadsAFreshEngineAndDeactivationTakesEverythingAway)
{
    Make();
    mEditor->SetActive(true);
    ASSERT_NE(static_cast<GcCinemaEngine*>(mEditor->mCinemaEngine), nullptr);
    EXPECT_TRUE(mEditor->mCinemaEngine->mCameraTrack) << "the cut-scene named at creation";
    EXPECT_TRUE(mEditor->mCinemaEngine->mEditorActive);
    EXPECT_EQ(mEditor->GetLevelID(), McIdentifier(MrFourCC("lev1")));
    EXPECT_EQ(mEditor->GetAreaID(), McIdentifier(MrFourCC("are1")));
    EXPECT_EQ(ShownButtons(*mEditor), (std::set<MtUInt8>{E::kPlay, E::kPause, E::kStop, E::kRew, E::kFF}));
    // Kept in a local because the editor's own mTimeTextID goes back to kNoIdentifier on
    // deactivation, while the HUD still has to be asked about the old identifier afterwards.
    const McIdentifier timeID = mEditor->mTimeTextID;
    EXPECT_NE(GcHudDirector::GetElement(timeID), nullptr);
    // The reference count is read after a Process call both here and after deactivation: 2 while
    // the editor is on, and 1 once it is off and only the fixture's reference remains.
    mManager.Process();
    EXPECT_EQ(mEditor->mRefCount, 2) << "the frame pass holds it";

    // Leaves the transport playing and winding, so that the zero states and the empty latch set
    // below prove a reset rather than values that never changed.
    Click(E::kPlay);
    Click(E::kFF);
    // A plain pointer that keeps nothing alive. It serves only to compare addresses after the
    // second activation and must not be followed.
    const GcCinemaEngine* first = mEditor->mCinemaEngine;
    mEditor->SetActive(true);
    EXPECT_NE(static_cast<GcCinemaEngine*>(mEditor->mCinemaEngine), first);
    EXPECT_EQ(mEditor->mTimeTextID, timeID) << "the time display is on the HUD once";
    EXPECT_EQ(mEditor->mPlayState, E::kStop) << "the fresh engine's state";
    EXPECT_EQ(mEditor->mSpeedState, 0);
    EXPECT_TRUE(Latched(*mEditor).empty());

    mEditor->SetActive(false);
    EXPECT_EQ(GcHudDirector::GetElement(timeID), nullptr);
    EXPECT_TRUE(ShownButtons(*mEditor).empty());
    mManager.Process();
    EXPECT_EQ(mEditor->mRefCount, 1);
    mEditor->SetActive(false);
    EXPECT_EQ(mEditor->mTimeTextID, kNoIdentifier);
}

// The script makes an inactive editor, switches an editor on and off and reads where it edits.
TEST_F(CinemaEditorTest, TheScriptMakesSwitchesAndAsksTheEditor)
{
    // Registers the script class first; the calls by the name "GcCinemaEditor" below depend on it.
    GrLinkCinemaEditorScript();
    const auto [made, value] = RunScript("GcCinemaEditor", "Create", {});
    ASSERT_EQ(made.mError, _kNoException);
    // This reference is taken before the script's own hold on the object is released two lines
    // down, since blank is still used after that.
    const McAutoRefPtr<GcCinemaEditor> blank = MrOSIObjectOf<GcCinemaEditor>(value);
    ASSERT_TRUE(blank);
    GetGlobalOSISystem().NativeObjects().Release(value.Word());
    EXPECT_EQ(static_cast<GcCinemaEngine*>(blank->mCinemaEngine), nullptr) << "not active";
    // Runs a getter without arguments and checks that it succeeds with an integer. The cast to
    // MtULong lets the result be compared with identifier words and four-character codes, which
    // are unsigned.
    const auto ask = [](GcCinemaEditor* editor, const char* method) {
        const auto [status, result] =
            RunMethod("GcCinemaEditor", method, CreateVariant<GcCinemaEditor>(editor), {});
        EXPECT_EQ(status.mError, _kNoException) << method;
        EXPECT_EQ(result.type, kOSIInteger) << method;
        return MtULong(result.AsInteger());
    };
    EXPECT_EQ(ask(blank, "GetRukID"), kNoIdentifier.mIdentifier);
    EXPECT_EQ(ask(blank, "GetLevelID"), kNoIdentifier.mIdentifier);

    Make();
    const auto setActive = [&](long long flag) {
        const auto [status, result] =
            RunMethod("GcCinemaEditor", "SetActive", CreateVariant<GcCinemaEditor>(mEditor), {PushInt(flag)});
        EXPECT_EQ(status.mError, _kNoException);
        EXPECT_EQ(result.type, kOSINothing);
    };
    // 256 is 0x100, so its low byte is zero: the flag counts as a byte, and a non-zero integer
    // isn't enough to switch the editor on. The call comes before the first activation, so an
    // empty row shows that nothing was started.
    setActive(256);
    EXPECT_TRUE(ShownButtons(*mEditor).empty()) << "256 is off";
    setActive(1);
    ASSERT_NE(static_cast<GcCinemaEngine*>(mEditor->mCinemaEngine), nullptr);
    EXPECT_EQ(ShownButtons(*mEditor), (std::set<MtUInt8>{E::kPlay, E::kPause, E::kStop, E::kRew, E::kFF}));
    EXPECT_EQ(ask(mEditor, "GetLevelID"), MrFourCC("lev1"));
    EXPECT_EQ(ask(mEditor, "GetAreaID"), MrFourCC("are1"));
    setActive(0);
    EXPECT_TRUE(ShownButtons(*mEditor).empty());
}

// Click sequences from the stopped state and what they leave: the transport and winding states,
// the engine's playing flag and speed factor, the latched and the shown buttons.
TEST_F(CinemaEditorTest, ClicksDriveTheTransport)
{
    // Playing and stopped share one set of buttons. Pausing swaps the two winding buttons for the
    // two frame steps and brings in the subtitle buttons, which is why the subtitle tests below
    // pause first.
    const std::set<MtUInt8> running = {E::kPlay, E::kPause, E::kStop, E::kRew, E::kFF};
    const std::set<MtUInt8> paused = {E::kPlay,   E::kPause, E::kStop,  E::kRFrame,
                                      E::kFFrame, E::kTextE, E::kTextA, E::kTextD};
    // The speed field holds 0 for no winding or the code of the winding button, while factor is
    // the engine's own speed: 1 normally and -6 in rewind. Both are checked because the editor and
    // the engine keep them separately.
    struct Case {
        const char* what;
        std::vector<MtUInt8> clicks;
        MtUInt8 play, speed;
        bool playing;
        float factor;
        std::set<MtUInt8> latched, shown;
    };
    // Some rows differ only in the latches. One stop after play leaves kStop latched, and a second
    // releases it while the play state stays kStop. Rewind keeps play latched beside it and takes
    // over from fast-forward directly. Clicks on hidden buttons, such as a frame step during play,
    // must leave everything as it was.
    const Case cases[] = {
        {"play", {E::kPlay}, E::kPlay, 0, true, 1.0f, {E::kPlay}, running},
        {"play twice", {E::kPlay, E::kPlay}, E::kPlay, 0, true, 1.0f, {E::kPlay}, running},
        {"pause", {E::kPlay, E::kPause}, E::kPause, 0, false, 1.0f, {E::kPause}, paused},
        {"pause on and off", {E::kPlay, E::kPause, E::kPause}, E::kPlay, 0, true, 1.0f, {E::kPlay}, running},
        {"play from pause", {E::kPlay, E::kPause, E::kPlay}, E::kPlay, 0, true, 1.0f, {E::kPlay}, running},
        {"fast-forward, pause on and off, rewind",
         {E::kPlay, E::kFF, E::kPause, E::kPause, E::kRew},
         E::kPlay,
         E::kRew,
         true,
         -6.0f,
         {E::kPlay, E::kRew},
         running},
        {"rewind while fast-forwarding",
         {E::kPlay, E::kFF, E::kRew},
         E::kPlay,
         E::kRew,
         true,
         -6.0f,
         {E::kPlay, E::kRew},
         running},
        {"fast-forward on and off", {E::kPlay, E::kFF, E::kFF}, E::kPlay, 0, true, 1.0f, {E::kPlay}, running},
        {"stop ends the winding",
         {E::kPlay, E::kFF, E::kStop},
         E::kStop,
         0,
         false,
         1.0f,
         {E::kStop},
         running},
        {"stop twice", {E::kPlay, E::kStop, E::kStop}, E::kStop, 0, false, 1.0f, {}, running},
        {"a hidden frame step", {E::kPlay, E::kFFrame}, E::kPlay, 0, true, 1.0f, {E::kPlay}, running},
        {"a hidden rewind", {E::kPlay, E::kPause, E::kRew}, E::kPause, 0, false, 1.0f, {E::kPause}, paused},
        {"a frame step", {E::kPlay, E::kPause, E::kFFrame}, E::kPause, 0, false, 1.0f, {E::kPause}, paused},
    };
    for (const Case& c : cases) {
        // A new editor and engine for each row, so that no latch or speed carries over from the
        // row before.
        Make();
        mEditor->SetActive(true);
        for (const MtUInt8 click : c.clicks)
            Click(click);
        EXPECT_EQ(mEditor->mPlayState, c.play) << c.what;
        EXPECT_EQ(mEditor->mSpeedState, c.speed) << c.what;
        EXPECT_EQ(mEditor->mCinemaEngine->IsPlaying(), c.playing) << c.what;
        EXPECT_EQ(mEditor->mCinemaEngine->mSpeed, c.factor) << c.what;
        EXPECT_EQ(Latched(*mEditor), c.latched) << c.what;
        EXPECT_EQ(ShownButtons(*mEditor), c.shown) << c.what;
        mEditor->SetActive(false);
    }
}

// Minutes aren't carried into hours: 3725.5 s is 62 * 60 + 5.5 and shows as 62:05.50. The
// fractions used are halves and quarters, which a double holds exactly, so rounding can't blur the
// hundredths.
TEST_F(CinemaEditorTest, TheElapsedTimeShowsMinutesSecondsAndHundredths)
{
    Make();
    mEditor->SetActive(true);
    const struct {
        double elapsed;
        const char* shown;
    } cases[] = {{0.0, "00:00.00"},  {9.5, "00:09.50"},   {10.0, "00:10.00"},   {60.0, "01:00.00"},
                 {75.5, "01:15.50"}, {600.0, "10:00.00"}, {605.25, "10:05.25"}, {3725.5, "62:05.50"}};
    for (const auto& c : cases) {
        // The time is written straight into the engine, and the text follows only when a frame
        // runs. That frame has the pointer at 0, 0 with the button up, so it clicks nothing.
        mEditor->mCinemaEngine->mElapsed = c.elapsed;
        Frame(0, 0, false);
        EXPECT_STREQ(mEditor->mTimeText->mString.c_str(), c.shown) << c.elapsed;
    }
}

// One long sequence in which each step starts from the state the last one left. The order matters:
// the engine's elapsed time is set before each add or delete, because that time decides where a
// new entry goes and which entry is taken.
TEST_F(CinemaEditorTest, AddingClearingAndRemovingSubtitlesOfThePausedScene)
{
    Make();
    mEditor->SetActive(true);
    // The subtitle buttons are shown only in pause, and a click on a hidden button does nothing,
    // so the scene has to be played and paused before the first add.
    Click(E::kPlay);
    Click(E::kPause);
    mEditor->mCinemaEngine->mElapsed = 1.5;
    Click(E::kTextA);
    ASSERT_EQ(gCinemaTexts.size(), 1u);
    EXPECT_EQ(mEditor->mCurrentText, &gCinemaTexts.front());
    EXPECT_EQ(gCinemaTexts.front().time, 1.5f);
    // Adding an entry also opens it for editing, so kTextE is latched without being clicked.
    EXPECT_EQ(Latched(*mEditor), (std::set<MtUInt8>{E::kPause, E::kTextE}));
    EXPECT_STREQ(gCinemaTexts.front().lines[0].c_str(), "-") << "one cursor, not two";
    Type("hi");
    mEditor->mEditLine = 2;
    Frame(0, 0, false);
    Type("yo");
    EXPECT_STREQ(gCinemaTexts.front().lines[0].c_str(), "hi-") << "the cursor stays where it was left";
    EXPECT_STREQ(gCinemaTexts.front().lines[2].c_str(), "yo-");

    // The first click on kTextE leaves the edit and the second goes back into it. Only while
    // editing are save and clear on show, in place of the frame steps.
    Click(E::kTextE);
    EXPECT_EQ(mEditor->mCurrentText, nullptr);
    Click(E::kTextE);
    EXPECT_EQ(ShownButtons(*mEditor), (std::set<MtUInt8>{E::kPlay, E::kPause, E::kStop, E::kSave, E::kTextE,
                                                         E::kTextA, E::kTextD, E::kTextC}));
    Click(E::kTextC);
    const auto& lines = gCinemaTexts.front().lines;
    EXPECT_STREQ(lines[0].c_str(), "-") << "empty, with the cursor back on line 0";
    EXPECT_STREQ(lines[2].c_str(), "");
    EXPECT_EQ(mEditor->mEditLine, 0);

    // The new entry at 0.5 s goes in front of the one at 1.5 s, since entries are kept in time
    // order. The older entry is therefore at the back, and its cursor must be gone.
    mEditor->mCinemaEngine->mElapsed = 0.5;
    Click(E::kTextA);
    EXPECT_EQ(gCinemaTexts.size(), 2u);
    EXPECT_STREQ(gCinemaTexts.back().lines[0].c_str(), "") << "the cursor left the entry no longer edited";
    // At 2 s the entry in force is the latest one already begun, 1.5 s, so that one is deleted
    // although the entry at 0.5 s was being edited.
    mEditor->mCinemaEngine->mElapsed = 2.0;
    Click(E::kTextD);
    ASSERT_EQ(gCinemaTexts.size(), 1u) << "the entry in force at 2 s went";
    EXPECT_EQ(mEditor->mCurrentText, &gCinemaTexts.front()) << "the one before it is edited now";

    // The reference is taken only after the last add and delete, so that no change to the list can
    // come between it and its use.
    McFixedStringTemplate<255>& line = gCinemaTexts.front().lines[0];
    line = std::string(254, 'x').c_str();
    Frame(0, 0, false);
    EXPECT_EQ(line.size(), 254u) << "a full line gets no cursor rather than an error";
    line = "";

    Click(E::kPlay);
    EXPECT_EQ(mEditor->mCurrentText, nullptr);
    EXPECT_EQ(mEditor->mEditString, nullptr);
    EXPECT_STREQ(gCinemaTexts.front().lines[0].c_str(), "");
}

// Leaving the edit reads line 0 as typed: a string number alone, or "label index number";
// the engine hears the label and index only from the longer form.
TEST_F(CinemaEditorTest, LeavingTheEditFetchesTheTypedReferencesText)
{
    const std::string split = "FIFTY ONE CHARACTERS SPLIT HERE AND THEN THE REST";
    // What is typed, then the entry's string number, the editor's label and index, the label the
    // engine holds, and the first two lines fetched. The third line must be empty in each case.
    struct Case {
        const char* typed;
        MtULong offset, label, index, engineLabel;
        std::string line0, line1;
    };
    // The label that results when the first word isn't exactly four characters long, as with ABC
    // and ABCDE.
    const MtULong none = 0xFFFFFFFF;
    const Case cases[] = {
        {"", 100, kGroup, 3, 0, "", ""},
        {"0", 0, kGroup, 3, 0, "A GRUB WANDERS IN THE COURT.", ""},
        {"123", 123, kGroup, 3, 0, "", ""},
        {"1", 1, kGroup, 3, 0, "XXX", ""},
        {"ABCD 3 2", 2, kGroup, 3, kGroup, split, "OF IT ALL"},
        {"ABCD 3", 100, kGroup, 3, kGroup, "", ""},
        {"abcd 3 0", 0, MrFourCC("abcd"), 3, MrFourCC("abcd"), "XXX", ""},
        {"ABC 3 0", 0, none, 3, none, "XXX", ""},
        {"ABCDE 3 0", 0, none, 3, none, "XXX", ""},
        {"ABCDEF 3 0", 100, kGroup, 3, 0, "ABCDEF 3 0", ""},
        {"ABCD  0", 0, kGroup, 0, kGroup, "XXX", ""},
        {"ABCD", 100, kGroup, 3, kGroup, "", ""},
        {"ABCD 3 0 99", 100, kGroup, 3, 0, "ABCD 3 0 99", ""},
    };
    for (const Case& c : cases) {
        Make();
        mEditor->SetActive(true);
        Click(E::kPlay);
        Click(E::kPause);
        // Set by hand so that a number alone has a group to be looked up in. The engine isn't
        // told, which is why its label stays 0 in the rows without a typed label.
        mEditor->mTextLabel = kGroup;
        mEditor->mTextIdx = 3;
        Click(E::kTextA);
        Type(c.typed);
        Click(E::kTextE);
        ASSERT_EQ(gCinemaTexts.size(), 1u) << c.typed;
        const _GcCinemaTextInfo& entry = gCinemaTexts.front();
        EXPECT_EQ(entry.strOffset, c.offset) << c.typed;
        EXPECT_EQ(mEditor->mTextLabel, c.label) << c.typed;
        EXPECT_EQ(mEditor->mTextIdx, c.index) << c.typed;
        EXPECT_EQ(mEditor->mCinemaEngine->GetLabel(), c.engineLabel) << c.typed;
        EXPECT_EQ(entry.lines[0].c_str(), c.line0) << c.typed;
        EXPECT_EQ(entry.lines[1].c_str(), c.line1) << c.typed;
        EXPECT_STREQ(entry.lines[2].c_str(), "") << c.typed;
        // The frame step is back on show, so the edit has ended and the editor has returned to
        // plain pause.
        EXPECT_EQ(ShownButtons(*mEditor).count(E::kFFrame), 1u) << c.typed;
        mEditor->SetActive(false);
    }
}
