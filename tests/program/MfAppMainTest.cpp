#include "program/MfAppMain.h"

#include "Area/GfGame.h"
#include "Audio/GfMP3Player.h"
#include "foundation/MfFastMath.h"
#include "foundation/MfMemory.h"
#include "foundation/MfMessageRegistry.h"
#include "foundation/MfNoise.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfTimer.h"
#include "platform/window/MfVideoBackend.h"
#include "program/MfStartOrder.h"
#include "render/MfScreen.h"

#include <gtest/gtest.h>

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
    void TearDown() override { GcGame::sMP3Player = nullptr; }

    void Focus(bool gained) { AppWindowProc(nullptr, WM_ACTIVATEAPP, gained ? 1 : 0, 0); }
};

} // namespace

// The order matters: the window remembers its first activation for the rest of the run.
TEST_F(AppWindow, FocusPausesAndResumesTheGameAndItsMusic)
{
    Focus(false); // before any activation: ignored
    EXPECT_TRUE(GcGame::sWindowHasFocus);
    Focus(true);

    // Before the set-up has made the music player, a loss of focus is only noted...
    Focus(false);
    EXPECT_FALSE(GcGame::sWindowHasFocus);
    EXPECT_FALSE(GcGame::sPauseGame);
    // ...and the gain that follows resumes nothing, even when the set-up finished in between.
    GcMP3Player player;
    player.mPlaying = true;
    GcGame::sMP3Player = &player;
    Focus(true);
    EXPECT_TRUE(GcGame::sWindowHasFocus);
    EXPECT_FALSE(GcGame::sPauseGame);
    EXPECT_TRUE(player.mPlaying);

    Focus(false);
    EXPECT_TRUE(GcGame::sPauseGame);
    EXPECT_FALSE(player.mPlaying);
    EXPECT_EQ(McProcessManager::sFakeDeltaTime, 0.0);
    Focus(false); // no second pause
    EXPECT_TRUE(GcGame::sPauseGame);
    Focus(true);
    EXPECT_FALSE(GcGame::sPauseGame);
    EXPECT_TRUE(player.mPlaying);
    EXPECT_EQ(McProcessManager::sFakeDeltaTime, 0.03333333507180214);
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
        MrInitTimer, MrInitMessageRegistry, MrInitNoise, MrInitScreenManager, MrInitFastMath,
    };
    const auto order = MrStartOrder();
    EXPECT_EQ(std::vector<MtInitFunction>(order.begin(), order.end()), expected);
}
