#include "program/MfAppMain.h"

#include "Area/GfGame.h"
#include "Audio/GfMP3Player.h"
#include "Directors/Camera/GfViewPort.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "foundation/MfCacheManager.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfDirector.h"
#include "foundation/MfFastMath.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfIdentifierMapsBaseClass.h"
#include "foundation/MfListBase.h"
#include "foundation/MfMemory.h"
#include "foundation/MfMessageRegistry.h"
#include "foundation/MfNoise.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfSLKManager.h"
#include "foundation/MfTimer.h"
#include "input/MfJoyDriver.h"
#include "input/MfKeyboardDriver.h"
#include "input/MfTriggerManager.h"
#include "platform/d3d/MfDirect3D8.h"
#include "platform/window/MfVideoBackend.h"
#include "program/MfStartOrder.h"
#include "render/MfCameraDirector.h"
#include "render/MfDeviceOptions.h"
#include "render/MfDrawableContext.h"
#include "render/MfDrawableTexture.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "render/MfScreen.h"
#include "script/osi/extensions/MfMLOSIDebug.h"
#include "tests/support/MfOwnProgramFolder.h"

#include "render/MfDrawableSwitches.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Counts update passes; posts a burst of messages in a chosen frame.
class McFrameCounter : public McProcess {
public:
    bool Process(double, double) override
    {
        ++mFrames;
        if (mOnFrame)
            mOnFrame(mFrames);
        return true;
    }
    int mFrames = 0;
    std::function<void(int)> mOnFrame;
};

class AppWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        MrSetVideoBackend(MeVideoBackend::kNull);
        GcGame::sWindowHasFocus = true;
        GcGame::sPauseGame = false;
        GcGame::sMP3Player = nullptr;
        McProcessManager::sFakeDeltaTime = double(1.0f / 150.0f);
        McProcessManager::UseRealDeltaTime(false);
    }
    void TearDown() override
    {
        GcGame::sMP3Player = nullptr;
        GcGame::sPauseGame = false;
        McProcessManager::HoldClock(McProcessManager::kHeldByFocus, false);
        McProcessManager::HoldClock(McProcessManager::kHeldByPause, false);
        McDrawableSwitches::sPauseGame = false;
        McProcessManager::UseRealDeltaTime(false);
    }

    void Focus(bool gained) { AppWindowProc(nullptr, WM_ACTIVATEAPP, gained ? 1 : 0, 0); }
};

} // namespace

// The order matters: the window remembers its first activation for the rest of the run.
// The focus holds the game apart from the pause the player or a script set: each row is a
// state of the pause, the focus's comings and goings and what the script did meanwhile.
TEST_F(AppWindow, TheFocusHoldsTheGameApartFromItsPause)
{
    Focus(false); // before any activation: ignored
    EXPECT_TRUE(GcGame::sWindowHasFocus);
    EXPECT_FALSE(McProcessManager::IsClockHeld());
    Focus(true);

    enum MeStep { kLose, kGain, kToggle };
    const struct {
        const char* name;
        bool pausedBefore;
        std::vector<MeStep> steps;
        bool pausedAfter;
    } rows[] = {
        {"running", false, {kLose, kGain}, false},
        {"paused by the player", true, {kLose, kGain}, true},
        {"lost and given back twice", false, {kLose, kGain, kLose, kGain}, false},
        {"paused, twice", true, {kLose, kGain, kLose, kGain}, true},
        {"a second loss or gain changes nothing", false, {kLose, kLose, kGain, kGain}, false},
        {"running, a script pauses meanwhile", false, {kLose, kToggle, kGain}, true},
        {"paused, a script resumes meanwhile", true, {kLose, kToggle, kGain}, false},
        {"the pause lifted after the return", true, {kLose, kGain, kToggle}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        McAutoRefPtr<GcMP3Player> music = new GcMP3Player;
        music->mPlaying = true;
        GcGame::sMP3Player = music;
        McProcessManager::sFakeDeltaTime = double(1.0f / 150.0f);
        if (row.pausedBefore)
            GcGame::PauseGame(true);
        for (MeStep step : row.steps) {
            if (step == kToggle)
                GcGame::PauseGame(true);
            else
                Focus(step == kGain);
            const bool away = !GcGame::sWindowHasFocus;
            EXPECT_EQ(McProcessManager::IsClockHeldBy(McProcessManager::kHeldByFocus), away);
            EXPECT_EQ(McProcessManager::IsClockHeldBy(McProcessManager::kHeldByPause), GcGame::sPauseGame);
            EXPECT_EQ(music->mWindowPaused, away);
            EXPECT_EQ(GcGame::GameStands(), away || GcGame::sPauseGame);
            EXPECT_EQ(McDrawableSwitches::sPauseGame, GcGame::GameStands());
        }
        EXPECT_TRUE(GcGame::sWindowHasFocus);
        EXPECT_EQ(GcGame::sPauseGame, row.pausedAfter);
        EXPECT_EQ(GcGame::GameStands(), row.pausedAfter);
        // Neither the pause nor the focus touches the settings the clock runs by.
        EXPECT_EQ(McProcessManager::sFakeDeltaTime, double(1.0f / 150.0f));
        EXPECT_FALSE(McProcessManager::IsUsingRealDeltaTime());
        EXPECT_TRUE(music->mPlaying);
        if (GcGame::sPauseGame)
            GcGame::PauseGame(true);
        GcGame::sMP3Player = nullptr;
    }

    // Before the set-up has made the music player the clock is held all the same.
    Focus(false);
    EXPECT_TRUE(McProcessManager::IsClockHeld());
    Focus(true);
    EXPECT_FALSE(McProcessManager::IsClockHeld());
}

TEST_F(AppWindow, TextIsSwallowedAndClosingQuits)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = AppWindowProc;
    windowClass.lpszClassName = "Loop Test Class";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "Loop Test Class", "", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr,
                                  nullptr, nullptr);
    EXPECT_EQ(AppWindowProc(window, WM_CHAR, 'a', 0), 0);
    EXPECT_EQ(AppWindowProc(window, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(IsWindow(window));
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
}

TEST_F(AppWindow, TheLoopRunsOneUpdateAndOneRenderPassPerIdleTurnAndStopsAfterAQuitBurst)
{
    MrInitScreenManager(false);
    McProcessManager manager;
    gProcessManager = &manager;
    auto* counter = new McFrameCounter;
    manager.AddProcess(counter, McProcessManager::kPriority0);
    manager.BeginProcessing();
    manager.Process(); // the counter is due from the third frame on
    counter->mOnFrame = [](int frame) {
        if (frame == 5) {
            PostMessageA(nullptr, WM_ACTIVATEAPP, 1, 0);
            PostQuitMessage(0);
            PostMessageA(nullptr, WM_CHAR, 'q', 0);
        }
    };
    const MtULong before = manager.mFrameCount;
    AppMainLoop();
    EXPECT_EQ(counter->mFrames, 5);
    EXPECT_EQ(manager.mFrameCount - before, 5u);
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)); // the burst was drained

    counter->mOnFrame = [](int frame) { GcGame::sQuitGame = frame == 7; };
    AppMainLoop();
    EXPECT_EQ(counter->mFrames, 7);
    GcGame::sQuitGame = false;
    manager.EndProcessing(true);
    gProcessManager = nullptr;
    MrInitScreenManager(true);
}

TEST(StartOrder, FollowsTheSubsystemsFixedOrder)
{
    const std::vector<MtInitFunction> expected = {
        MrInitFileManager,        // files
        MrInitMemory,             // heap
        MrInitTimer,              // clock
        MrInitIdentifierMapsBase, // maps
        MrInitList,               // lists
        MrInitContextManager,     // contexts
        MrInitTriggerManager,     // triggers
        MrInitJoyDriver,          // joysticks
        InitInputManager,         // input
        MrInitDirector,           // directors
        MrInitRendererDirector,   // renderers
        MrInitRenderer,           // light slots
        MrInitCameraDirector,     // camera nodes
        MrInitMessageRegistry,    // message registry
        MrInitDrawableTexture,    // texture cache
        McSLKManagerInit,         // binary tables
        MrInitNoise,              // noise
        MrInitScreenManager,      // screens
        MrInitCacheManager,       // cached files
        MrCompressionInit,        // decompression
        MrInitFastMath,           // square roots
        InitMLOSIDebug,           // script debug library
    };
    const auto order = MrStartOrder();
    EXPECT_EQ(std::vector<MtInitFunction>(order.begin(), order.end()), expected);
}

namespace {

// Runs the whole application headless for a few frames, in a child process, and checks what
// it left behind: the default device states, the frames drawn, the process manager let go of.
void RunAppMainHeadless()
{
    setenv("QUARVINE_QUIT_AFTER_FRAMES", "4", 1);
    MrSetVideoBackend(MeVideoBackend::kNull);
    MrInitScreenManager(false);
    InitMLOSIDebug(false); // the sample script's entry points print
    char commandLine[] = "-nointro";
    // Every hook the engine and the game leave for the program is set by the time a frame runs;
    // a reset device's size reaches the main view through its hook.
    // Each check that fails is named on the standard error, which the death test shows.
    std::vector<std::string> faults;
    const auto check = [&faults](bool holds, const char* what) {
        if (!holds)
            faults.push_back(what);
    };
    bool framed = false;
    MrSetFrameHook([&](unsigned long frames) {
        if (frames != 1)
            return;
        framed = true;
        GcViewPort* view = GcGame::GetMainView();
        check(view != nullptr, "no main view");
        check(McDrawableContext::sSettingsScreenSize != nullptr,
              "McDrawableContext::sSettingsScreenSize unset");
        check(McDrawableContext::sSetMainView != nullptr, "McDrawableContext::sSetMainView unset");
        check(GcZorvCamera::sSelectNearest != nullptr, "GcZorvCamera::sSelectNearest unset");
        check(GcBAGroup::sAreaSwitcher == &GcAreaDirector::SwitchAreas,
              "GcBAGroup::sAreaSwitcher is not GcAreaDirector::SwitchAreas");
        check(McContextManager::sProviderRemoved != nullptr, "McContextManager::sProviderRemoved unset");
        if (!view || !McDrawableContext::sSetMainView)
            return;
        const McBoundingRect before = view->mRect;
        McDrawableContext::sSetMainView(100, 50);
        check(view->mRect.mMin.mX == 0.0f && view->mRect.mMin.mY == 0.0f && view->mRect.mMax.mX == 100.0f &&
                  view->mRect.mMax.mY == 50.0f,
              "the device's new size did not reach the main view");
        McDrawableContext::sSetMainView(MtULong(before.mMax.mX), MtULong(before.mMax.mY));
    });
    const int result = AppMain(nullptr, nullptr, commandLine, 10);
    MrSetFrameHook({});
    check(framed, "no frame ran");
    check(result == 1, "AppMain did not answer 1");
    const IDirect3DDevice8& device = *McGraphicsDriver::mpDevice;
    const MtDeviceState& state = device.State();
    // Lighting is the render modes' to switch: the HUD view, drawn last, turns it off. The ambient
    // colour is the game set-up's: the area's lights are the light director's, which sets no
    // ambient of its own in these first frames. The script's line of text, drawn last, puts
    // both texture filters back to the minification filter it found.
    check(state.mRender[D3DRS_LIGHTING] == 0, "lighting left on");
    check(gLastRenderMode == 0x8C034, "the HUD's render mode is not the last");
    check(state.mRender[D3DRS_SHADEMODE] == D3DSHADE_GOURAUD, "shading is not Gouraud");
    check(state.mRender[D3DRS_AMBIENT] == 0xFF191926u, "the ambient colour is not the game's");
    check(state.mStage[0][D3DTSS_MAGFILTER] == D3DTEXF_ANISOTROPIC &&
              state.mStage[0][D3DTSS_MINFILTER] == D3DTEXF_ANISOTROPIC &&
              state.mStage[0][D3DTSS_MIPFILTER] == D3DTEXF_LINEAR,
          "the texture filters are not the defaults");
    check(McDeviceOptions::sFogTableCaps
              ? state.mRender[D3DRS_FOGTABLEMODE] == D3DFOG_LINEAR
              : !McDeviceOptions::sFogVertexCaps || state.mRender[D3DRS_FOGVERTEXMODE] == D3DFOG_LINEAR,
          "fog is not linear in the mode the device's caps offer");
    // Four frames of the loop after the area load's twenty-three: a plain one, the bar's steps 0,
    // 8, 9, 10 and 12 to 16, two for each of the area's six objects and one for its character.
    check(device.CallCount(MeDeviceCall::kPresent) == 4 + 23, "not 27 frames presented");
    check(McScreenManager::sPrimaryScreen->mDisplayed, "the screen was never displayed");
    check(!gProcessManager, "the process manager was not let go of");
    for (const std::string& fault : faults)
        std::fprintf(stderr, "%s\n", fault.c_str());
    // Leaves without the exit-time checks: the subsystems this run started are still up.
    std::_Exit(faults.empty() ? 0 : 1);
}

} // namespace

// The program runs from a folder of the test's own, with links to the entries of the Data beside
// the test program: its settings, its log and a save are the test's.
TEST(AppMain, RunsHeadlessWithTheDefaultDeviceStatesUntilItsWindowCloses)
{
    const std::filesystem::path data = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Data";
    const McOwnProgramFolder program;
    std::filesystem::create_directory(program / "Data");
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(data))
        std::filesystem::create_symlink(entry.path(), program / "Data" / entry.path().filename());
    EXPECT_EXIT(RunAppMainHeadless(), ::testing::ExitedWithCode(0), "");
}

TEST(DrawableContext, NoFrameWhileTheDeviceIsLostAndAResettableDeviceIsReset)
{
    MrSetVideoBackend(MeVideoBackend::kNull);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 64;
    parameters.BackBufferHeight = 64;
    parameters.Windowed = 1;
    IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, 0, &parameters, &device),
              D3D_OK);
    McDrawableContext::mD3DDevice = device;
    McGraphicsDriver::mpDevice = device;
    McDrawableContext::mD3Dpp = parameters;
    EXPECT_TRUE(McDrawableContext::Valid());
    device->LoseDevice();
    EXPECT_FALSE(McDrawableContext::Valid());
    device->MakeResettable();
    EXPECT_TRUE(McDrawableContext::Valid());
    EXPECT_EQ(device->Status(), MeDeviceStatus::kWorking);
    McDrawableContext::mD3DDevice = nullptr;
    McGraphicsDriver::mpDevice = nullptr;
    device->Release();
    d3d->Release();
}
