#include "tests/Directors/DirectorsTestSupport.h"

#include "Area/Controls/GfKeyMapper.h"
#include "Area/GfGame.h"
#include "Area/GfGameScript.h"
#include "Audio/GfMP3Player.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "foundation/MfSharedConstants.h"
#include "input/MfTriggerManager.h"
#include "script/osi/MfOSIBinding.h"
#include "tests/Area/MfScriptCall.h"

namespace {

// Leaves the clock's switches and the pause as it found them.
class GameSetUpTest : public McViewTestBase {
protected:
    ~GameSetUpTest() override
    {
        GcGame::sCamera = nullptr;
        GcGame::sPauseGame = false;
        McProcessManager::UseRealDeltaTime(mUseReal);
        McProcessManager::sFakeDeltaTime = mStep;
    }

    bool mUseReal = McProcessManager::IsUsingRealDeltaTime();
    double mStep = McProcessManager::sFakeDeltaTime;
};

TEST_F(GameSetUpTest, PauseIsHeldDuringACutSceneUnlessForcedAndResumesAtAThirtiethOfASecond)
{
    const McAutoRefPtr<GcZorvCamera> camera =
        new GcZorvCamera({0, 0, 6000}, {0, 0, 0}, {0, 1, 0}, 72.0f, 1.0f, 0.01f, 100.0f);
    GcGame::sCamera = camera;
    GcGame::sPauseGame = false;
    McProcessManager::UseRealDeltaTime(true);
    McProcessManager::sFakeDeltaTime = 1.0 / 150.0;

    camera->mCameraAIMode = GcZorvCamera::kScriptMode;
    EXPECT_FALSE(GcGame::PauseGame(false)) << "a cut-scene holds the state";
    EXPECT_DOUBLE_EQ(McProcessManager::sFakeDeltaTime, 1.0 / 150.0);
    EXPECT_TRUE(GcGame::PauseGame(true));
    EXPECT_FALSE(McProcessManager::IsUsingRealDeltaTime());
    EXPECT_EQ(McProcessManager::sFakeDeltaTime, 0.0);

    camera->mCameraAIMode = GcZorvCamera::kFollowMode;
    EXPECT_FALSE(GcGame::PauseGame(false));
    EXPECT_TRUE(McProcessManager::IsUsingRealDeltaTime());
    EXPECT_EQ(McProcessManager::sFakeDeltaTime, 0.03333333507180214);

    GcGame::sCamera = nullptr;
    EXPECT_EQ(GcGame::MainCharacterID(), kCont1) << "no hero: the first controller";
}

TEST_F(GameSetUpTest, TheScriptClassQuitsPausesAndAnswersTheMainCharacter)
{
    GrLinkGameScript();
    const auto [status, id] = RunScript("GcGame", "MainCharacterID", {});
    ASSERT_EQ(status.mError, _kNoException);
    EXPECT_EQ(MtULong(id.AsInteger()), kCont1.mIdentifier);

    const McAutoRefPtr<GcZorvCamera> camera =
        new GcZorvCamera({0, 0, 6000}, {0, 0, 0}, {0, 1, 0}, 72.0f, 1.0f, 0.01f, 100.0f);
    camera->mCameraAIMode = GcZorvCamera::kScriptMode;
    GcGame::sCamera = camera;
    GcGame::sPauseGame = false;
    EXPECT_EQ(RunScript("GcGame", "PauseGame", {"PushConstanti32 256"}).second.AsInteger(), 0)
        << "only the low byte forces";
    EXPECT_EQ(RunScript("GcGame", "PauseGame", {"PushConstanti32 1"}).second.AsInteger(), 1);
    EXPECT_EQ(RunScript("GcGame", "PauseGame", {"PushConstanti32 1"}).second.AsInteger(), 0);
    GcGame::sCamera = nullptr;
    EXPECT_EQ(RunScript("GcGame", "PauseGame", {}).second.AsInteger(), 1) << "no camera: no cut-scene";
    GcGame::PauseGame(true);

    GcGame::sQuitGame = false;
    EXPECT_EQ(RunScript("GcGame", "QuitGame", {}).first.mError, _kNoException);
    EXPECT_TRUE(GcGame::sQuitGame);
    GcGame::sQuitGame = false;

    GcGame::sMP3Player = nullptr;
    EXPECT_EQ(RunScript("GcGame", "GetMP3Player", {}).second.type, kOSINothing);
    GcGame::sMP3Player = new GcMP3Player;
    McOSIVariantHolder player(RunScript("GcGame", "GetMP3Player", {}).second);
    EXPECT_EQ(player.Get().type, theOSIType<GcMP3Player>());
    EXPECT_EQ(GetGlobalOSISystem().NativeObjects().Find(player.Get().Word(), player.Get().type),
              static_cast<GcMP3Player*>(GcGame::sMP3Player));
    GcGame::sMP3Player = nullptr;
}

TEST_F(GameSetUpTest, TheScriptReadsTheScreensResolutionAndTheKeyMapper)
{
    GrLinkGameScript();
    McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(800.0f, 600.0f);
    const McOSIVariant width = RunScript("GcGame", "GetResolutionWidth", {}).second;
    EXPECT_EQ(width.type, kOSIFloat);
    EXPECT_EQ(width.AsFloat(), 800.0f);
    EXPECT_EQ(RunScript("GcGame", "GetResolutionHeight", {}).second.AsFloat(), 600.0f);

    GcGame::sKeyMapper = nullptr;
    EXPECT_EQ(RunScript("GcGame", "GetKeyMapper", {}).second.type, kOSINothing) << "before the set-up";
    GcGame::sKeyMapper = new GcKeyMapper;
    McOSIVariantHolder mapper(RunScript("GcGame", "GetKeyMapper", {}).second);
    EXPECT_EQ(MrOSIObjectOf<GcKeyMapper>(mapper.Get()), static_cast<GcKeyMapper*>(GcGame::sKeyMapper));
    EXPECT_EQ(GcGame::sKeyMapper->mRefCount, 2) << "the value holds its own reference";
    GcGame::sKeyMapper = nullptr;
    // The key mapper's keyboard triggers outlive it.
    McTriggerManager::RemoveTriggerMap(kDefaultContextProvider);
    McTriggerManager::RemoveContextProvider(kDefaultContextProvider);
}

} // namespace
