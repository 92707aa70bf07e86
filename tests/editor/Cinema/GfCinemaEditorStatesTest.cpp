// Every input of the cinema editor in every state of its scene: each button of the row and the
// editor's own key (the script switching the editor off), and what the scene, its time, the view
// and the camera are after it and after two more frames of the game; and the keys that reach the
// script in each state.
#include "tests/editor/Cinema/CinemaEditorTestSupport.h"

#include "Area/Controls/GfKeyMapper.h"
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfViewPort.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "foundation/MfLittleEndian.h"
#include "foundation/MfSharedConstants.h"
#include "input/MfTriggerManager.h"
#include "overlay/Hud/GfLetterbox.h"
#include "platform/win32/MfModule.h"
#include "tests/input/MfScriptLog.h"
#include "tests/support/MfOwnProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

namespace {

using E = GcCinemaEditor;

// The editor's key: the sample's script switches the editor off.
constexpr MtUInt8 kKey = 12;

enum MeState : MtUInt8 { kFresh, kPlaying, kPaused, kEditing, kForward, kBackward, kEnded, kStopped };
const char* const kStateNames[] = {"fresh",      "playing",      "paused", "editing a subtitle",
                                   "winding on", "winding back", "ended",  "stopped"};
const char* const kInputNames[] = {"Play", "Pause", "Stop",  "Rew",   "FF",    "RFrame",          "FFrame",
                                   "Save", "TextE", "TextA", "TextD", "TextC", "the editor's key"};

// What the scene does: does not hold the game, plays, or holds it still.
enum MeScene : MtUInt8 { kOff, kRuns, kHeld };
// The time two frames on: the same, moved on, moved back, or from the scene's start.
enum MeLater : MtUInt8 { kStill, kOn, kBack, kFromStart };

class CinemaEditorStates : public CinemaEditorTest {
protected:
    CinemaEditorStates() { std::filesystem::create_directories(mSaved.parent_path()); }

    // One frame of the game: the main group's pass, then the editor's while it is on.
    void Game(double dt)
    {
        mTime += dt;
        GcGame::sMainNode->Process(mTime, dt);
        mManager.mFrameStamp = mManager.mFrameStamp == 0 ? 1 : 0;
        if (mEditor->mActive)
            Frame(0, 0, false);
    }
    GcCinemaEngine& Engine() const { return *mEditor->mCinemaEngine; }

    // A fresh editor whose scene is in the state; a scene that plays is two seconds in.
    void Into(MeState state)
    {
        Make();
        mEditor->SetActive(true);
        if (state == kFresh)
            return;
        Click(E::kPlay);
        for (int frame = 0; frame < 4 && (!Engine().mSetUp || gInitTime); ++frame)
            Game(0.25);
        ASSERT_TRUE(Engine().mSetUp && !gInitTime);
        Engine().mElapsed = 2.0;
        switch (state) {
        case kPaused:
            Click(E::kPause);
            break;
        case kEditing:
            // A new entry at the paused moment, then its edit with Save and TextC shown.
            Click(E::kPause);
            Click(E::kTextA);
            Click(E::kTextE);
            Click(E::kTextE);
            ASSERT_NE(mEditor->mCurrentText, nullptr);
            break;
        case kForward:
            Click(E::kFF);
            break;
        case kBackward:
            Click(E::kRew);
            break;
        case kEnded:
            Engine().mElapsed = 19.9;
            Game(0.25);
            break;
        case kStopped:
            Click(E::kStop);
            break;
        default:
            break;
        }
    }

    // The scene and what it holds: the letterbox, the track's field of view and camera, or the
    // game's own.
    void ExpectScene(const GcCinemaEngine& engine, MeScene scene, const std::string& what) const
    {
        EXPECT_EQ(engine.mTakenOver, scene != kOff) << what;
        EXPECT_EQ(engine.IsPlaying(), scene == kRuns) << what;
        const bool held = scene != kOff;
        EXPECT_EQ(GcGame::GetMainView()->mRect.mMax.mY, held ? mLetterbox : 480.0f) << what;
        EXPECT_EQ(GcGame::GetMainView()->mRect.mMax.mX, 640.0f) << what;
        EXPECT_EQ(GcGame::sCamera->GetCameraAIMode(),
                  held ? GcZorvCamera::kScriptMode : GcZorvCamera::kFollowMode)
            << what;
        EXPECT_NEAR(GcGame::sCamera->mFieldOfView, held ? 30.0f * 0.017453292f : mGameFieldOfView, 1e-6f)
            << what;
    }

    const McOwnProgramFolder mProgram;
    // Where Save writes the scene's subtitle sheet.
    const std::filesystem::path mSaved =
        std::filesystem::path(MrExecutableDirectory()) / "Data/Cinematics/lev1/intr_text.slk";
    double mTime = 0.0;
    const float mGameFieldOfView = GcGame::sCamera->mFieldOfView;
    const float mLetterbox = float(GrLetterboxHeight(640.0f, 480.0f));
};

// The latched buttons as letters: P Play, H Pause, S Stop, R Rew, F FF, E TextE.
std::string Latched(const GcCinemaEditor& editor)
{
    static constexpr struct {
        MtUInt8 position;
        char letter;
    } kLetters[] = {{E::kPlay, 'P'}, {E::kPause, 'H'}, {E::kStop, 'S'},
                    {E::kRew, 'R'},  {E::kFF, 'F'},    {E::kTextE, 'E'}};
    std::string latched;
    for (const auto& [position, letter] : kLetters)
        if (editor.mButtons[position].mState == GcEditorButton::kLatched)
            latched += letter;
    return latched;
}

} // namespace

// Stop stops a paused scene too and gives the game back, Play after a stop or the scene's end
// plays it again from its start, and the editor's key leaves no scene holding the game; a button
// that is not shown, or that has nothing to act on, changes nothing. A stop while paused had left
// the scene holding the game, and Play after a stop had found the scene without its tracks.
TEST_F(CinemaEditorStates, EveryInputInEveryStateOfTheScene)
{
    struct Row {
        MeState from;
        MtUInt8 input;
        MeScene scene;
        int frames; // the editor's single frames the time moved by
        float speed;
        const char* latched;
        MeLater later;
    };
    const Row rows[] = {
        {kFresh, E::kPlay, kRuns, 0, 1, "P", kFromStart},
        {kFresh, E::kPause, kOff, 0, 1, "", kStill},
        {kFresh, E::kStop, kOff, 0, 1, "S", kStill},
        {kFresh, E::kRew, kOff, 0, 1, "", kStill},
        {kFresh, E::kFF, kOff, 0, 1, "", kStill},
        {kFresh, E::kRFrame, kOff, 0, 1, "", kStill},
        {kFresh, E::kFFrame, kOff, 0, 1, "", kStill},
        {kFresh, E::kSave, kOff, 0, 1, "", kStill},
        {kFresh, E::kTextE, kOff, 0, 1, "", kStill},
        {kFresh, E::kTextA, kOff, 0, 1, "", kStill},
        {kFresh, E::kTextD, kOff, 0, 1, "", kStill},
        {kFresh, E::kTextC, kOff, 0, 1, "", kStill},
        {kFresh, kKey, kOff, 0, 1, "", kStill},

        {kPlaying, E::kPlay, kRuns, 0, 1, "P", kOn},
        {kPlaying, E::kPause, kHeld, 0, 1, "H", kStill},
        {kPlaying, E::kStop, kOff, 0, 1, "S", kStill},
        {kPlaying, E::kRew, kRuns, 0, -6, "PR", kBack},
        {kPlaying, E::kFF, kRuns, 0, 6, "PF", kOn},
        {kPlaying, E::kRFrame, kRuns, 0, 1, "P", kOn},
        {kPlaying, E::kFFrame, kRuns, 0, 1, "P", kOn},
        {kPlaying, E::kSave, kRuns, 0, 1, "P", kOn},
        {kPlaying, E::kTextE, kRuns, 0, 1, "P", kOn},
        {kPlaying, E::kTextA, kRuns, 0, 1, "P", kOn},
        {kPlaying, E::kTextD, kRuns, 0, 1, "P", kOn},
        {kPlaying, E::kTextC, kRuns, 0, 1, "P", kOn},
        {kPlaying, kKey, kOff, 0, 1, "", kStill},

        {kPaused, E::kPlay, kRuns, 0, 1, "P", kOn},
        {kPaused, E::kPause, kRuns, 0, 1, "P", kOn},
        {kPaused, E::kStop, kOff, 0, 1, "S", kStill},
        {kPaused, E::kRew, kHeld, 0, 1, "H", kStill},
        {kPaused, E::kFF, kHeld, 0, 1, "H", kStill},
        {kPaused, E::kRFrame, kHeld, -1, 1, "H", kStill},
        {kPaused, E::kFFrame, kHeld, 1, 1, "H", kStill},
        {kPaused, E::kSave, kHeld, 0, 1, "H", kStill},
        {kPaused, E::kTextE, kHeld, 0, 1, "HE", kStill},
        {kPaused, E::kTextA, kHeld, 0, 1, "HE", kStill},
        {kPaused, E::kTextD, kHeld, 0, 1, "H", kStill},
        {kPaused, E::kTextC, kHeld, 0, 1, "H", kStill},
        {kPaused, kKey, kOff, 0, 1, "", kStill},

        {kEditing, E::kPlay, kRuns, 0, 1, "P", kOn},
        {kEditing, E::kPause, kRuns, 0, 1, "P", kOn},
        {kEditing, E::kStop, kOff, 0, 1, "S", kStill},
        {kEditing, E::kRew, kHeld, 0, 1, "HE", kStill},
        {kEditing, E::kFF, kHeld, 0, 1, "HE", kStill},
        {kEditing, E::kRFrame, kHeld, 0, 1, "HE", kStill},
        {kEditing, E::kFFrame, kHeld, 0, 1, "HE", kStill},
        {kEditing, E::kSave, kHeld, 0, 1, "HE", kStill},
        {kEditing, E::kTextE, kHeld, 0, 1, "H", kStill},
        {kEditing, E::kTextA, kHeld, 0, 1, "HE", kStill},
        {kEditing, E::kTextD, kHeld, 0, 1, "HE", kStill},
        {kEditing, E::kTextC, kHeld, 0, 1, "HE", kStill},
        {kEditing, kKey, kOff, 0, 1, "", kStill},

        {kForward, E::kPlay, kRuns, 0, 6, "PF", kOn},
        {kForward, E::kPause, kHeld, 0, 1, "H", kStill},
        {kForward, E::kStop, kOff, 0, 1, "S", kStill},
        {kForward, E::kRew, kRuns, 0, -6, "PR", kBack},
        {kForward, E::kFF, kRuns, 0, 1, "P", kOn},
        {kForward, E::kRFrame, kRuns, 0, 6, "PF", kOn},
        {kForward, E::kFFrame, kRuns, 0, 6, "PF", kOn},
        {kForward, E::kSave, kRuns, 0, 6, "PF", kOn},
        {kForward, E::kTextE, kRuns, 0, 6, "PF", kOn},
        {kForward, E::kTextA, kRuns, 0, 6, "PF", kOn},
        {kForward, E::kTextD, kRuns, 0, 6, "PF", kOn},
        {kForward, E::kTextC, kRuns, 0, 6, "PF", kOn},
        {kForward, kKey, kOff, 0, 6, "", kStill},

        {kBackward, E::kPlay, kRuns, 0, -6, "PR", kBack},
        {kBackward, E::kPause, kHeld, 0, 1, "H", kStill},
        {kBackward, E::kStop, kOff, 0, 1, "S", kStill},
        {kBackward, E::kRew, kRuns, 0, 1, "P", kOn},
        {kBackward, E::kFF, kRuns, 0, 6, "PF", kOn},
        {kBackward, E::kRFrame, kRuns, 0, -6, "PR", kBack},
        {kBackward, E::kFFrame, kRuns, 0, -6, "PR", kBack},
        {kBackward, E::kSave, kRuns, 0, -6, "PR", kBack},
        {kBackward, E::kTextE, kRuns, 0, -6, "PR", kBack},
        {kBackward, E::kTextA, kRuns, 0, -6, "PR", kBack},
        {kBackward, E::kTextD, kRuns, 0, -6, "PR", kBack},
        {kBackward, E::kTextC, kRuns, 0, -6, "PR", kBack},
        {kBackward, kKey, kOff, 0, -6, "", kStill},

        {kEnded, E::kPlay, kRuns, 0, 1, "P", kFromStart},
        {kEnded, E::kPause, kOff, 0, 1, "S", kStill},
        {kEnded, E::kStop, kOff, 0, 1, "", kStill},
        {kEnded, E::kRew, kOff, 0, 1, "S", kStill},
        {kEnded, E::kFF, kOff, 0, 1, "S", kStill},
        {kEnded, E::kRFrame, kOff, 0, 1, "S", kStill},
        {kEnded, E::kFFrame, kOff, 0, 1, "S", kStill},
        {kEnded, E::kSave, kOff, 0, 1, "S", kStill},
        {kEnded, E::kTextE, kOff, 0, 1, "S", kStill},
        {kEnded, E::kTextA, kOff, 0, 1, "S", kStill},
        {kEnded, E::kTextD, kOff, 0, 1, "S", kStill},
        {kEnded, E::kTextC, kOff, 0, 1, "S", kStill},
        {kEnded, kKey, kOff, 0, 1, "", kStill},

        {kStopped, E::kPlay, kRuns, 0, 1, "P", kFromStart},
        {kStopped, E::kPause, kOff, 0, 1, "S", kStill},
        {kStopped, E::kStop, kOff, 0, 1, "", kStill},
        {kStopped, E::kRew, kOff, 0, 1, "S", kStill},
        {kStopped, E::kFF, kOff, 0, 1, "S", kStill},
        {kStopped, E::kRFrame, kOff, 0, 1, "S", kStill},
        {kStopped, E::kFFrame, kOff, 0, 1, "S", kStill},
        {kStopped, E::kSave, kOff, 0, 1, "S", kStill},
        {kStopped, E::kTextE, kOff, 0, 1, "S", kStill},
        {kStopped, E::kTextA, kOff, 0, 1, "S", kStill},
        {kStopped, E::kTextD, kOff, 0, 1, "S", kStill},
        {kStopped, E::kTextC, kOff, 0, 1, "S", kStill},
        {kStopped, kKey, kOff, 0, 1, "", kStill},
    };
    for (const Row& row : rows) {
        const std::string what = std::string(kInputNames[row.input]) + " " + kStateNames[row.from];
        Into(row.from);
        if (HasFatalFailure())
            return;
        const McAutoRefPtr<GcCinemaEngine> engine = mEditor->mCinemaEngine;
        const double before = engine->GetElapsed();
        if (row.input == kKey)
            mEditor->SetActive(false);
        else
            Click(row.input);
        ExpectScene(*engine, row.scene, what);
        EXPECT_NEAR(engine->GetElapsed(), before + row.frames * gSingleFrameTime, 1e-9) << what;
        EXPECT_EQ(engine->mSpeed, row.speed) << what;
        EXPECT_EQ(Latched(*mEditor), row.latched) << what;
        if (row.input == kKey) {
            EXPECT_FALSE(mEditor->mActive) << what;
            EXPECT_FALSE(Engine().mTakenOver) << what << ": the editor's next scene";
        }
        if (row.from == kEditing && row.input == E::kSave) {
            EXPECT_TRUE(std::filesystem::exists(mSaved)) << what;
            std::filesystem::remove(mSaved);
        }
        // An entry is under edit only while the scene is held still.
        if (row.scene != kHeld) {
            EXPECT_EQ(mEditor->mCurrentText, nullptr) << what;
            EXPECT_EQ(mEditor->mEditString, nullptr) << what;
        }

        const double after = engine->GetElapsed();
        Game(0.25);
        Game(0.25);
        ExpectScene(*engine, row.scene, what + ", two frames on");
        const double later = engine->GetElapsed();
        switch (row.later) {
        case kStill:
            EXPECT_EQ(later, after) << what;
            break;
        case kOn:
            EXPECT_GT(later, after) << what;
            break;
        case kBack:
            EXPECT_LT(later, after) << what;
            break;
        case kFromStart:
            EXPECT_LE(later, 0.5) << what << ": from the start";
            break;
        }
        if (mEditor->mActive)
            mEditor->SetActive(false);
        ExpectScene(*engine, kOff, what + ", the editor closed");
    }
}

// The keys that reach the script's "Input" with the editor on, by the state of its scene, each
// pressed once with the hero free: over a scene that holds the game only the editor's key, with
// which the script closes the editor; with the game given back, every key, as without the editor.
// Every key had reached the script over the scene: Escape paused the game over it, Tab put up the
// status screen, the other editors' keys made and worked them, and a digit typed into a subtitle
// reached the script too.
TEST_F(CinemaEditorStates, OverItsSceneTheScriptHearsTheEditorsKeyAlone)
{
    // The bindings of backslash, Escape, equals, minus, zero, Tab, W and the digit 1.
    constexpr MtULong kKeys[] = {
        GcKeyMapper::kEditorKey, GcKeyMapper::kEscape, 0xF9, 0xF8, 0xF7, 0xEC, 0xE3, 0xEE};
    const struct {
        MeState state;
        // For each key, '2' when the script hears its press, '-' when it does not.
        const char* heard;
    } rows[] = {
        {kFresh, "22222222"},   {kPlaying, "2-------"},  {kPaused, "2-------"}, {kEditing, "2-------"},
        {kForward, "2-------"}, {kBackward, "2-------"}, {kEnded, "22222222"},  {kStopped, "22222222"},
    };
    MtUInt8 move[GcMoveListBasicEntry::kSize] = {};
    MrStoreLE32(move, 1);
    const McAutoRefPtr<GcRuk> hero = new GcRuk;
    hero->mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, 0);
    hero->mMotionSystem = new GcMotionSystem;
    hero->mMoveInterpreter->mCurrentEntry = GcMoveListBasicEntry(move, 0);
    GcGame::sRuk = hero;
    // The camera follows the hero, as in the game.
    GcGame::sCamera->mCameraAIMode = GcZorvCamera::kFollowMode;
    GcGame::sVM = MrScriptLogMachine();
    const McAutoRefPtr<GcKeyMapper> mapper = new GcKeyMapper;
    for (const auto& row : rows) {
        SCOPED_TRACE(kStateNames[row.state]);
        Into(row.state);
        if (HasFatalFailure())
            break;
        std::string heard;
        for (const MtULong key : kKeys) {
            McAction press(McIdentifier(key), 2);
            press.mState = kStart;
            MrScriptLog().clear();
            mapper->KeyPressed(&press);
            heard += MrScriptLog() == std::vector<std::string>{MrScriptLogLine(
                                          "Input", {MtLong(kCont1.mIdentifier), MtLong(key), 2})}
                         ? '2'
                         : '-';
        }
        EXPECT_EQ(heard, row.heard);
        mEditor->SetActive(false);
    }
    GcGame::sVM = nullptr;
    GcGame::sRuk = nullptr;
    // The key mapper's triggers go with it, the arrows' beside the first four bindings'.
    McTriggerTree* tree = McTriggerManager::GetTriggerTree(kAllContexts, kDefaultContextProvider, false);
    for (MtULong id = GcKeyMapper::kFirstAction; tree && id <= GcKeyMapper::kLastAction; ++id)
        for (int twice = 0; twice < 2; ++twice)
            tree->RemoveTrigger(McIdentifier(id));
}
