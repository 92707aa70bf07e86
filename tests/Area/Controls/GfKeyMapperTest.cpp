#include <gtest/gtest.h>

#include "Area/Controls/GfKeyMapper.h"
#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "cinema/Cinema/GfCinemaEngine.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSharedConstants.h"
#include "input/GfControllerProcess.h"
#include "input/MfInputManager.h"
#include "input/MfKeyboardDriver.h"
#include "input/MfTriggerManager.h"
#include "overlay/GfRenderNodeGroup.h"
#include "platform/clock/MfTimeGetTime.h"
#include "platform/ini/MfPrivateProfile.h"
#include "script/osi/MfOSIBinding.h"
#include "tests/input/MfScriptLog.h"
#include "tests/input/MfScriptedDirectInput.h"
#include "tests/support/MfScratchRoot.h"
#include "tools/formats/MfMoveListWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// DirectInput key codes of the keys below.
constexpr int kDikW = 0x11, kDikUp = 0xC8, kDikSpace = 0x39, kDikK = 0x25, kDikI = 0x17;
constexpr int kDikPadAdd = 0x4E;
constexpr int kDikEscape = 0x01, kDikQ = 0x10, kDik1 = 0x02;
constexpr int kDikBackslash = 0x2B, kDikTab = 0x0F;
// The keyboard's controller as the script sees it.
constexpr MtLong kCnt1 = MtLong(MrFourCC("cnt1"));

class McTestRuk : public GcRuk {
public:
    bool GlyphDone() override { return glyphDone; }
    bool UseSpecialAttack(MeActionState) override { return specialAttack; }
    bool HandleKeyFlag(MtULong& flag, MeActionState state, float magnitude) override
    {
        seen.push_back(flag);
        return GcRuk::HandleKeyFlag(flag, state, magnitude) || consume;
    }
    bool glyphDone = false;
    bool specialAttack = false;
    bool consume = false;
    std::vector<MtULong> seen;
};

class McCountingConversations : public GcConversationEngine {
public:
    void ActionKeyPressed(const McAction*) override { ++presses; }
    int presses = 0;
};

class KeyMapperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        McInputManager::DeleteDrivers();
        mInput.Add(GUID_SysKeyboard, &mDevice);
        auto* keyboard = new McKeyboardDriver;
        keyboard->InitDirectInput(&mInput, nullptr);
        McInputManager::AddDriver(keyboard);
        MrSetTimeSource([this] { return mNow; });
        mHero = new McTestRuk;
        mHero->mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, 0);
        mHero->mMotionSystem = new GcMotionSystem;
        mHero->mMoveInterpreter->mCurrentEntry = GcMoveListBasicEntry(mMove, 0);
        MrStoreLE32(mMove, 1);
        GcGame::sRuk = mHero;
        mCamera =
            new GcZorvCamera({0.0f, 0.0f, 6000.0f}, {}, {0.0f, 1.0f, 0.0f}, 72.0f, 1.0f, 0.01f, 4700.0f);
        mCamera->mCameraAIMode = GcZorvCamera::kFollowMode;
        GcGame::sCamera = mCamera;
        GcGame::sPauseGame = false;
        gConversationEngine = &mConversations;
        // One file per test process: ctest runs the tests of this fixture side by side.
        const std::string ini = (std::filesystem::temp_directory_path() /
                                 ("quarvine-keymapper-" + std::to_string(getpid()) + ".ini"))
                                    .string();
        std::remove(ini.c_str());
        std::snprintf(GcSaver::sIniString, sizeof GcSaver::sIniString, "%s", ini.c_str());
        mMapper = new GcKeyMapper;
        GcGame::sVM = MrScriptLogMachine();
    }
    void TearDown() override
    {
        // The key mapper remembers the last buttons for the whole run: one frame with them
        // released, so that the next test's first frame ends no press of this one.
        GcMouseDriver::sMouseButtons = 0;
        GcMouseDriver::sMouseMoveZ = 0.0f;
        GcGame::sPauseGame = false;
        GcGame::HoldForFocus(false);
        mMapper->Process(0.0, 0.0);
        GcGame::sVM = nullptr;
        MrSetTimeSource({});
        McTriggerManager::RemoveTriggerMap(kDefaultContextProvider);
        McTriggerManager::RemoveContextProvider(kDefaultContextProvider);
        McInputManager::DeleteDrivers();
        GcGame::sRuk = nullptr;
        GcGame::sCamera = nullptr;
        gConversationEngine = nullptr;
        std::remove(GcSaver::sIniString);
    }

    // One frame: the controller process, then the key mapper's own pass.
    void Frame()
    {
        mNow += 16;
        mProcess.Process(0.0, 0.0);
        mMapper->Process(0.0, 0.0);
    }
    void Key(int dik, bool down) { mDevice.mState[std::size_t(dik)] = down ? 0x80 : 0; }
    MtULong Flags() const { return mHero->mMoveInterpreter->mActiveKeyFlags; }

    McScriptedDirectInput mInput;
    McScriptedDevice mDevice;
    MtULong mNow = 5000;
    McAutoRefPtr<McTestRuk> mHero;
    // The hero's current move record; its first word is the move's animation (1: walking).
    MtUInt8 mMove[GcMoveListBasicEntry::kSize] = {};
    McAutoRefPtr<GcZorvCamera> mCamera;
    McCountingConversations mConversations;
    GcControllerProcess mProcess;
    McAutoRefPtr<GcKeyMapper> mMapper;
};

// Key held frame by frame and the hero's flags after each frame, in the camera modes, with the
// game running or standing (paused, or held while the window is in the background).
TEST_F(KeyMapperTest, MovementKeysSetAndClearTheirFlagInHeroModes)
{
    enum MeStand { kRuns, kPaused, kHeld };
    struct Case {
        MtUInt8 mode;
        MeStand stand;
        MtULong whileHeld;
    };
    const Case cases[] = {
        {GcZorvCamera::kFollowMode, kRuns, 0x400},
        {GcZorvCamera::kManualMode, kRuns, 0x400},
        {5, kRuns, 0},
        {GcZorvCamera::kSplineMode, kRuns, 0},
        {GcZorvCamera::kFollowMode, kPaused, 0},
        {GcZorvCamera::kFollowMode, kHeld, 0},
        {GcZorvCamera::kManualMode, kHeld, 0},
    };
    for (const auto& c : cases) {
        mCamera->mCameraAIMode = c.mode;
        GcGame::sPauseGame = c.stand == kPaused;
        GcGame::HoldForFocus(c.stand == kHeld);
        mHero->mMoveInterpreter->mActiveKeyFlags = 0;
        Key(kDikW, true);
        Frame();
        EXPECT_EQ(Flags(), c.whileHeld) << int(c.mode) << " " << c.stand;
        Frame();
        EXPECT_EQ(Flags(), c.whileHeld) << int(c.mode) << " " << c.stand;
        // Releases clear in every mode; one while the game stands reaches the hero only as it
        // goes on.
        mHero->mMoveInterpreter->mActiveKeyFlags = 0x400;
        Key(kDikW, false);
        Frame();
        EXPECT_EQ(Flags(), c.stand == kRuns ? 0u : 0x400u) << int(c.mode) << " " << c.stand;
        GcGame::sPauseGame = false;
        GcGame::HoldForFocus(false);
        Frame();
        EXPECT_EQ(Flags(), 0u) << int(c.mode) << " " << c.stand;
    }
}

// A key let go while the game stands and pressed again before it goes on is down at the return.
TEST_F(KeyMapperTest, AKeyLetGoAndPressedAgainWhileTheGameStandsIsDownAtTheReturn)
{
    Key(kDikW, true);
    Frame();
    GcGame::HoldForFocus(true);
    Key(kDikW, false);
    Frame();
    Key(kDikW, true);
    Frame();
    EXPECT_EQ(Flags(), 0x400u);
    GcGame::HoldForFocus(false);
    Frame();
    EXPECT_EQ(Flags(), 0x400u);
}

TEST_F(KeyMapperTest, ReleasingTheArrowClearsTheFlagThatWKeepsSetting)
{
    Key(kDikW, true);
    Key(kDikUp, true);
    Frame();
    EXPECT_EQ(Flags(), 0x400u);
    Key(kDikUp, false);
    Frame();
    EXPECT_EQ(Flags(), 0u);
    Frame();
    EXPECT_EQ(Flags(), 0x400u);
}

TEST_F(KeyMapperTest, ActionKeyUsesTheUseContextAndStartsConversations)
{
    mMapper->SetUseContext(0x4000);
    Key(kDikSpace, true);
    Frame();
    EXPECT_EQ(Flags(), 0x4000u);
    EXPECT_EQ(mConversations.presses, 1);
    Frame();
    EXPECT_EQ(mConversations.presses, 1);
    Key(kDikSpace, false);
    Frame();
    EXPECT_EQ(Flags(), 0u);
    // Outside the hero modes: the conversation still hears it, no flag is set; not in mode 9.
    mCamera->mCameraAIMode = 5;
    Key(kDikSpace, true);
    Frame();
    EXPECT_EQ(mConversations.presses, 2);
    EXPECT_EQ(Flags(), 0u);
    Key(kDikSpace, false);
    Frame();
    mCamera->mCameraAIMode = GcZorvCamera::kScriptMode;
    Key(kDikSpace, true);
    Frame();
    EXPECT_EQ(mConversations.presses, 2);
}

// The space bar that ends a talk is still down when the camera follows the hero again: it does
// not stamp until it is let go and pressed afresh.
TEST_F(KeyMapperTest, ActionKeyPressedInATalkIsNotTheHerosWhileItIsHeldOn)
{
    mCamera->mCameraAIMode = GcZorvCamera::kConversationMode;
    Key(kDikSpace, true);
    Frame();
    EXPECT_EQ(mConversations.presses, 1);
    mCamera->mCameraAIMode = GcZorvCamera::kFollowMode;
    Frame();
    Frame();
    EXPECT_EQ(Flags(), 0u);
    Key(kDikSpace, false);
    Frame();
    Key(kDikSpace, true);
    Frame();
    EXPECT_EQ(Flags(), 4u);
    Key(kDikSpace, false);
    Frame();
}

TEST_F(KeyMapperTest, MouseButtonsGiveStartContinuousAndEndWhateverTheirMask)
{
    GcSaver::sAmmoCount = 3;
    const MtUInt16 frames[] = {1, 1, 0, 2, 2, 0};
    const MtULong flags[] = {0x80, 0x80, 0, 1, 1, 0};
    const MtUInt8 jump[] = {1, 1, 1, 2, 4, 1};
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        GcMouseDriver::sMouseButtons = frames[i];
        Frame();
        EXPECT_EQ(Flags(), flags[i]) << i;
        EXPECT_EQ(mMapper->GetJumpState(), jump[i]) << i;
    }
    // The special attack takes the attack button before the ammunition does.
    mHero->specialAttack = true;
    GcMouseDriver::sMouseButtons = 1;
    Frame();
    EXPECT_EQ(Flags(), 0x100u);
    GcSaver::sAmmoCount = 0;
}

TEST_F(KeyMapperTest, IgnoredHeroInputKeepsOnlyTheAttack)
{
    GcSaver::sAmmoCount = 1;
    mMapper->SetIgnoreRukInput(true);
    Key(kDikW, true);
    GcMouseDriver::sMouseButtons = 1;
    Frame();
    EXPECT_EQ(Flags(), 0x80u);
    mHero->mMoveInterpreter->mActiveKeyFlags = 0x480;
    Key(kDikW, false);
    GcMouseDriver::sMouseButtons = 0;
    Frame();
    EXPECT_EQ(Flags(), 0u);
    GcSaver::sAmmoCount = 0;
}

TEST_F(KeyMapperTest, HeroThatTakesTheFlagGetsNothingSet)
{
    mHero->consume = true;
    Key(kDikW, true);
    Frame();
    EXPECT_EQ(Flags(), 0u);
    ASSERT_FALSE(mHero->seen.empty());
    EXPECT_EQ(mHero->seen.back(), 0x400u);
}

TEST_F(KeyMapperTest, ReMapKeyMovesTriggersAndIgnoresUnknownActions)
{
    // Unchanged key: nothing happens.
    mMapper->ReMapKey(0xE3, 0x57, 2);
    EXPECT_EQ(mMapper->GetKey(0xE3), 0x57);

    // I then K: the first removes W's trigger, the second the Up arrow's; I and K both drive 0xE3.
    mMapper->ReMapKey(0xE3, 0x49, 7);
    mMapper->ReMapKey(0xE3, 0x4B, 7);
    EXPECT_EQ(mMapper->GetKey(0xE3), 0x4B);
    for (int dik : {kDikW, kDikUp, kDikI, kDikK}) {
        mHero->mMoveInterpreter->mActiveKeyFlags = 0;
        Key(dik, true);
        Frame();
        EXPECT_EQ(Flags(), dik == kDikI || dik == kDikK ? 0x400u : 0u) << dik;
        Key(dik, false);
        Frame();
    }

    // The minus key's action onto K as well.
    mMapper->ReMapKey(0xF8, 0x4B, 2);
    EXPECT_EQ(mMapper->GetKey(0xF8), 0x4B);

    // Attack onto the pad's 0: the mouse button no longer reaches it.
    GcSaver::sAmmoCount = 2;
    mMapper->ReMapKey(0xEA, 0x60, 7);
    GcMouseDriver::sMouseButtons = 1;
    mHero->mMoveInterpreter->mActiveKeyFlags = 0;
    Frame();
    EXPECT_EQ(Flags(), 0u);
    GcSaver::sAmmoCount = 0;

    // Outside 0xE3 to 0xFB: ignored, and no key.
    for (MtULong id : {0u, 0xE2u, 0xFCu, 0xFFFFFFFFu}) {
        mMapper->ReMapKey(id, 0x41, 7);
        EXPECT_EQ(mMapper->GetKey(id), GcKeyMapper::kNoKey) << id;
    }
}

TEST_F(KeyMapperTest, PresetsRebindAndAreStored)
{
    mMapper->SetKeyOption(2);
    EXPECT_EQ(mMapper->GetKeyOption(), 2);
    EXPECT_FALSE(GcZorvCamera::sCameraUseMouse);
    EXPECT_EQ(mMapper->GetKey(0xE7), 0x6B);
    EXPECT_EQ(mMapper->GetKey(0xEA), 0x60);
    EXPECT_EQ(mMapper->GetKey(0xE9), 0x6C);
    EXPECT_EQ(mMapper->GetKey(0xE8), 0xBE);
    EXPECT_EQ(mMapper->GetKey(0xEC), 0x67);
    EXPECT_EQ(mMapper->GetKey(0xEB), 0x69);
    EXPECT_EQ(mMapper->GetKey(0xED), 0x61);
    EXPECT_EQ(mMapper->GetKey(0xE3), 0x57);
    EXPECT_EQ(GcSaver::GetKeyOption(), 2);
    // The pad's add key is now the action key; Space is not.
    Key(kDikPadAdd, true);
    Frame();
    EXPECT_EQ(Flags(), 4u);
    Key(kDikPadAdd, false);
    Frame();
    Key(kDikSpace, true);
    Frame();
    EXPECT_EQ(Flags(), 0u);
    Key(kDikSpace, false);

    for (MtUInt8 option : {0, 3, 1}) {
        mMapper->SetKeyOption(option);
        EXPECT_EQ(mMapper->GetKeyOption(), 1);
        EXPECT_TRUE(GcZorvCamera::sCameraUseMouse);
        EXPECT_EQ(GcSaver::GetKeyOption(), 1);
    }
    EXPECT_EQ(mMapper->GetKey(0xE7), 0x20);
    EXPECT_EQ(mMapper->GetKey(0xEA), 0xFC);
    EXPECT_EQ(mMapper->GetKey(0xED), 0x10);
}

TEST_F(KeyMapperTest, ActionOnMouseButton3IsHeldAndReleased)
{
    mMapper->ReMapKey(0xE3, 0xFE, 2);
    GcMouseDriver::sMouseButtons = 4;
    Frame();
    EXPECT_EQ(Flags(), 0x400u);
    GcMouseDriver::sMouseButtons = 0;
    Frame();
    EXPECT_EQ(Flags(), 0u);
}

// Each key pressed for a frame, held for one and released, and the states that reach the
// script's "Input" in those three frames ('-' for no call), by camera mode and the hero's state.
// The cinema editor's scene holds the camera as the game's scenes do, and the script hears the
// editor's key alone over it (the editor's states, another test's).
TEST_F(KeyMapperTest, ScriptHearsTheBindingsWithTheirOriginalCodes)
{
    constexpr MtUInt8 kFollow = GcZorvCamera::kFollowMode, kManual = GcZorvCamera::kManualMode;
    enum MeHero { kFree, kHanging, kLifting, kPaused, kHeld, kNoHero, kGameScene, kEditorScene };
    struct Case {
        MtUInt8 mode;
        MeHero hero;
        int dik;
        MtULong action;
        const char* states;
    };
    const Case cases[] = {
        {kFollow, kFree, kDikW, 0xE3, "241"},
        {kFollow, kFree, kDikUp, 0xE3, "241"},
        {kFollow, kFree, kDikSpace, 0xE7, "241"},
        {kFollow, kFree, kDikQ, 0xEB, "2--"},
        {kFollow, kFree, kDik1, 0xEE, "2--"},
        {kFollow, kFree, kDikEscape, 0xFB, "2--"},
        {kManual, kFree, kDikW, 0xE3, "---"},
        {kManual, kFree, kDikEscape, 0xFB, "2--"},
        {5, kFree, kDikEscape, 0xFB, "2--"},
        {GcZorvCamera::kScriptMode, kFree, kDikEscape, 0xFB, "2--"},
        {GcZorvCamera::kSplineMode, kFree, kDikEscape, 0xFB, "---"},
        {GcZorvCamera::kSplineLookMode, kFree, kDikEscape, 0xFB, "---"},
        {GcZorvCamera::kInterpolateMode, kFree, kDikEscape, 0xFB, "---"},
        {GcZorvCamera::kConversationMode, kFree, kDikEscape, 0xFB, "---"},
        {kFollow, kHanging, kDikW, 0xE3, "---"},
        {kFollow, kHanging, kDikEscape, 0xFB, "2--"},
        {kFollow, kLifting, kDikW, 0xE3, "---"},
        {kFollow, kPaused, kDikW, 0xE3, "---"},
        {kFollow, kPaused, kDikEscape, 0xFB, "2--"},
        {GcZorvCamera::kSplineMode, kPaused, kDikEscape, 0xFB, "2--"},
        {kFollow, kHeld, kDikW, 0xE3, "---"},
        {kFollow, kHeld, kDikEscape, 0xFB, "2--"},
        {kFollow, kNoHero, kDikW, 0xE3, "---"},
        {kFollow, kNoHero, kDikEscape, 0xFB, "2--"},
        {GcZorvCamera::kScriptMode, kGameScene, kDikBackslash, 0xFA, "---"},
        {GcZorvCamera::kScriptMode, kGameScene, kDikEscape, 0xFB, "2--"},
        {GcZorvCamera::kScriptMode, kEditorScene, kDikBackslash, 0xFA, "2--"},
        {GcZorvCamera::kScriptMode, kEditorScene, kDikTab, 0xEC, "---"},
        {GcZorvCamera::kScriptMode, kEditorScene, kDikW, 0xE3, "---"},
        {GcZorvCamera::kScriptMode, kEditorScene, kDikEscape, 0xFB, "---"},
    };
    GcGame::sMainNode = new GcRenderNodeGroup;
    for (const auto& c : cases) {
        // A scene holding the game, the editor's or not.
        const McAutoRefPtr<GcCinemaEngine> scene = new GcCinemaEngine;
        scene->mTakenOver = c.hero == kGameScene || c.hero == kEditorScene;
        scene->mEditorActive = c.hero == kEditorScene;
        GcGame::sMainNode->push_back(McAutoRefPtr<McRenderNode>(scene));
        mCamera->mCameraAIMode = c.mode;
        mHero->mMotionSystem->mMS_Flags = c.hero == kHanging ? GcMotionSystem::kHangingAtCliff : 0;
        mHero->mMoveInterpreter->mForceableAnims[33] = 7;
        MrStoreLE32(mMove, c.hero == kLifting ? 7 : 1);
        GcGame::sPauseGame = c.hero == kPaused;
        GcGame::HoldForFocus(c.hero == kHeld);
        GcGame::sRuk = c.hero == kNoHero ? nullptr : static_cast<McTestRuk*>(mHero);
        std::string seen;
        for (bool down : {true, true, false}) {
            Key(c.dik, down);
            MrScriptLog().clear();
            Frame();
            char state = '-';
            for (const std::string& line : MrScriptLog()) {
                state = '?';
                for (MtLong s : {1, 2, 4})
                    if (line == MrScriptLogLine("Input", {kCnt1, MtLong(c.action), s}))
                        state = char('0' + s);
                EXPECT_NE(state, '?') << line;
            }
            EXPECT_LE(MrScriptLog().size(), 1u);
            seen += state;
        }
        EXPECT_EQ(seen, c.states) << "mode " << int(c.mode) << ", hero " << int(c.hero) << ", key " << c.dik;
        GcGame::sMainNode->clear();
        scene->mTakenOver = false;
    }
    GcGame::sMainNode = nullptr;
    GcGame::sRuk = static_cast<McTestRuk*>(mHero);
}

// The mouse bindings reach the script as the keys do.
TEST_F(KeyMapperTest, ScriptHearsTheMouseBindings)
{
    const MtUInt16 buttons[] = {2, 2, 0};
    for (MtUInt16 b : buttons) {
        GcMouseDriver::sMouseButtons = b;
        Frame();
    }
    GcMouseDriver::sMouseMoveZ = 120.0f;
    Frame();
    const std::vector<std::string> expected = {
        MrScriptLogLine("Input", {kCnt1, 0xE9, 2}),
        MrScriptLogLine("Input", {kCnt1, 0xE9, 4}),
        MrScriptLogLine("Input", {kCnt1, 0xE9, 1}),
        MrScriptLogLine("Input", {kCnt1, 0xEC, 2}),
    };
    EXPECT_EQ(MrScriptLog(), expected);
}

// The script class "GcKeyMapper" on the key mapper it is handed.
TEST_F(KeyMapperTest, ScriptRebindsThroughItsClass)
{
    GcGame::sVM = MrAssembledMachine(R"(
.function ReMap 4
    GetVariableValue 0
    GetVariableValue 1
    GetVariableValue 2
    GetVariableValue 3
    CallGameFunction "GcKeyMapper" "ReMapKey" 4
    Return
.function UseContext 2
    GetVariableValue 0
    GetVariableValue 1
    CallGameFunction "GcKeyMapper" "SetUseContext" 2
    Return
.function Key 2
    GetVariableValue 0
    GetVariableValue 1
    CallGameFunction "GcKeyMapper" "GetKey" 2
    Return
.function SetOption 2
    GetVariableValue 0
    GetVariableValue 1
    CallGameFunction "GcKeyMapper" "SetKeyOption" 2
    Return
.function Option 1
    GetVariableValue 0
    CallGameFunction "GcKeyMapper" "GetKeyOption" 1
    Return
)");
    auto* vm = static_cast<McOSIVirtualMachine*>(GcGame::sVM);
    auto call = [&](const char* function, std::initializer_list<MtLong> values) {
        McOSIVariant args[3];
        std::size_t i = 0;
        for (MtLong value : values)
            args[i++] = McOSIVariant::Integer(value);
        McOSIVariant result = vm->CallWithReturn(function, CreateVariant(static_cast<GcKeyMapper*>(mMapper)),
                                                 args[0], args[1], args[2]);
        return result;
    };

    // Only the low 16 bits of the key and the low 8 bits of the mask count.
    call("ReMap", {0xF8, 0x1004B, 0x102});
    McOSIVariant key = call("Key", {0xF8});
    EXPECT_EQ(key.type, kOSIInteger);
    EXPECT_EQ(key.AsInteger(), 0x4B);
    // An action outside the table is ignored and has no key.
    call("ReMap", {0x100, 0x41, 7});
    EXPECT_EQ(call("Key", {0x100}).AsInteger(), 0xFF);
    EXPECT_EQ(call("Key", {-1}).AsInteger(), 0xFF);

    call("SetOption", {0x102});
    EXPECT_EQ(call("Option", {}).AsInteger(), 2);
    EXPECT_EQ(mMapper->GetKey(0xE7), 0x6B);

    call("UseContext", {0x4000});
    Key(kDikPadAdd, true);
    Frame();
    EXPECT_EQ(Flags(), 0x4000u);
    EXPECT_EQ(mMapper->mRefCount, 1) << "the script let go of the key mapper";
}

// The road of a key press that moves the hero: the up arrow raises the forward flag, the
// move interpreter's check takes the idle move's split to the walk, and the walk's speed moves
// the hero along +z while the key is held.
TEST_F(KeyMapperTest, HeldForwardKeyWalksTheHeroThroughItsMoveList)
{
    McScratchRoot folder;
    ASSERT_TRUE(folder.Mount("quarvine-walk"));
    MtMoveListEntry idle, walk;
    idle.mAnimID = MrFourCC("idle");
    idle.mSplits = {{0x400, MrFourCC("walk"), 0.0f, 0.0f, -1.0f, 0}};
    walk.mAnimID = MrFourCC("walk");
    walk.mAnimFlags = GcMoveListBasicEntry::kSteerByHeading;
    walk.mHorzVelocity = 4.0f;
    const std::vector<MtUInt8> list = MrMoveListImage(0, {idle, walk}, {});
    std::filesystem::create_directories(folder / "Anims");
    std::ofstream(folder / "Anims" / "movelist.slb", std::ios::binary)
        .write(reinterpret_cast<const char*>(list.data()), std::streamsize(list.size()));

    mHero->mControllerID = kCont1;
    mHero->SetInputState(kNormalInput);
    GcCharacterMoveInterpreter& mover = *mHero->mMoveInterpreter;
    mover.GetMoveData("Root/");
    mover.CreateZirivuv("Root/Anims/", kCont1);
    mover.LoadAnimation(MrFourCC("idle"));
    mover.LoadAnimation(MrFourCC("walk"));
    mover.SetFirstEntry();
    McPoint3d walked;
    const auto step = [&] {
        Frame();
        mover.ProcessAnimationFlags(0.5);
        mover.CheckForNewAnim();
        walked = walked + mover.GetMotionSystemPosition();
    };
    step();
    EXPECT_EQ(mover.mCurrentEntry.AnimID(), McIdentifier(MrFourCC("idle")));
    Key(kDikUp, true);
    step();
    EXPECT_EQ(mover.mCurrentEntry.AnimID(), McIdentifier(MrFourCC("walk")));
    EXPECT_EQ(walked.mZ, 0.0f);
    step();
    step();
    EXPECT_FLOAT_EQ(walked.mZ, 4.0f);
    Key(kDikUp, false);
    step();
    EXPECT_FLOAT_EQ(walked.mZ, 4.0f);

    mover.mMoveList = nullptr;
    McContextManager::RemoveContextProvider(kCont1);
    MrInitFileManager(true);
}

} // namespace
