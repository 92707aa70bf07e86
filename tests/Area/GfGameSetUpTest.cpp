/*
 * Drives GcGame's pause, first directly and then through the GcGame script class, together with
 * the script's access to the player, the resolution and the key mapper. The pause test replaces
 * the system time with a counter, runs the process manager frame by frame and compares its game
 * time before, during and after a pause. PauseGame is a toggle whose answer says whether the game
 * is now paused, so the order of the calls matters throughout. GcGame's members and the clock's
 * switches are static and outlive a test, hence the resets at the end of the tests and in the
 * fixture's destructor.
 */
#include "tests/Directors/DirectorsTestSupport.h"

#include "Area/Controls/GfKeyMapper.h"
#include "Area/GfGame.h"
#include "Area/GfGameScript.h"
#include "Audio/GfMP3Player.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "foundation/MfSharedConstants.h"
#include "input/MfTriggerManager.h"
#include "platform/clock/MfTimeGetTime.h"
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
        // The hold is taken under a reason, and only the pause's own is given up here, for a test
        // that ended while still paused.
        McProcessManager::HoldClock(McProcessManager::kHeldByPause, false);
        McProcessManager::UseRealDeltaTime(mUseReal);
        McProcessManager::sFakeDeltaTime = mStep;
    }

    // Both values are read while the fixture is built, before the test body can change them.
    bool mUseReal = McProcessManager::IsUsingRealDeltaTime();
    double mStep = McProcessManager::sFakeDeltaTime;
};

// The pause holds the game clock and gives back the clock it found: the step and the real-time
// setting as they were, or as a script set them during the pause (its word is the newer), and
// the game time that stood, moved by one step at most. A cut-scene refuses an unforced pause.
TEST_F(GameSetUpTest, APauseGivesBackTheClockItFound)
{
    // What happens between the pause and its end. The last one lifts the pause and takes it again.
    enum MeDuring { kNothing, kScriptStep, kScriptRealOn, kScriptRealOff, kPauseAgain };
    // The first columns are the clock before the pause, the last two the clock expected after it.
    // In the row where a script sets the step, the pause finds 0.02, the script writes 0.05 and
    // 0.05 must remain.
    const struct {
        const char* name;
        bool real;
        double step;
        bool cutScene, force;
        MeDuring during;
        bool realAfter;
        double stepAfter;
    } rows[] = {
        {"the first step", false, double(1.0f / 150.0f), false, false, kNothing, false,
         double(1.0f / 150.0f)},
        {"a script's step", false, 0.02, false, false, kNothing, false, 0.02},
        {"real time", true, double(1.0f / 150.0f), false, false, kNothing, true, double(1.0f / 150.0f)},
        {"forced", false, 0.02, false, true, kNothing, false, 0.02},
        {"a cut-scene, forced", true, 0.02, true, true, kNothing, true, 0.02},
        {"a cut-scene, unforced: refused", false, 0.02, true, false, kNothing, false, 0.02},
        {"paused twice", false, 0.02, false, false, kPauseAgain, false, 0.02},
        {"a script sets the step meanwhile", false, 0.02, false, false, kScriptStep, false, 0.05},
        {"a script switches real time on meanwhile", false, 0.02, false, false, kScriptRealOn, true, 0.02},
        {"a script switches real time off meanwhile", true, 0.02, false, false, kScriptRealOff, false, 0.02},
    };
    DWORD now = 1000;
    // The source reads the local counter by reference, so it must be taken out again before this
    // function returns.
    MrSetTimeSource([&now] { return now; });
    const McAutoRefPtr<GcZorvCamera> camera =
        new GcZorvCamera({0, 0, 6000}, {0, 0, 0}, {0, 1, 0}, 72.0f, 1.0f, 0.01f, 100.0f);
    GcGame::sCamera = camera;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        McProcessManager::UseRealDeltaTime(row.real);
        McProcessManager::sFakeDeltaTime = row.step;
        // The camera's script mode is what makes PauseGame see a cut-scene.
        camera->mCameraAIMode = row.cutScene ? GcZorvCamera::kScriptMode : GcZorvCamera::kFollowMode;
        for (int frame = 0; frame < 20; ++frame) {
            now += 20;
            mManager.Process();
        }
        const double stood = mManager.mTime;
        // Only one row is refused: a cut-scene without force. Its clock is never held and its game
        // time runs on.
        const bool refused = row.cutScene && !row.force;
        EXPECT_EQ(GcGame::PauseGame(row.force), !refused);
        EXPECT_EQ(McProcessManager::IsClockHeld(), !refused);
        if (row.during == kPauseAgain) {
            // The second call resumes and answers false, the third pauses anew and answers true.
            // The row thus goes on paused like the others, and the second pause has to find the
            // step of 0.02 again.
            EXPECT_FALSE(GcGame::PauseGame(row.force));
            EXPECT_TRUE(GcGame::PauseGame(row.force));
        } else if (row.during == kScriptStep) {
            McProcessManager::sFakeDeltaTime = 0.05;
        } else if (row.during != kNothing) {
            McProcessManager::UseRealDeltaTime(row.during == kScriptRealOn);
        }
        // 250 frames of 20 ms let five seconds of source time pass.
        for (int frame = 0; frame < 250; ++frame) {
            now += 20;
            mManager.Process();
        }
        if (!refused) {
            EXPECT_EQ(mManager.mTime, stood) << "the game time stands in the pause";
            // The call that ends the pause is unforced, and in script mode it would be refused, so
            // the forced cut-scene row has to leave that mode first.
            camera->mCameraAIMode = GcZorvCamera::kFollowMode;
            EXPECT_FALSE(GcGame::PauseGame(false));
        }
        EXPECT_FALSE(McProcessManager::IsClockHeld());
        EXPECT_EQ(McProcessManager::IsUsingRealDeltaTime(), row.realAfter);
        EXPECT_EQ(McProcessManager::sFakeDeltaTime, row.stepAfter);
        // In the refused row the time has moved on since it was noted, so the single step is
        // measured from here.
        const double before = mManager.mTime;
        now += 20;
        mManager.Process();
        // In real time the step is the one measured for this frame, so it is read after Process.
        const double step = row.realAfter ? McProcessManager::GetRealDeltaTime() : row.stepAfter;
        EXPECT_NEAR(mManager.mTime - before, step, 1e-9);
        if (!refused) {
            EXPECT_NEAR(mManager.mTime - stood, step, 1e-9) << "the pause is not counted";
        }
    }
    GcGame::sCamera = nullptr;
    MrSetTimeSource({});
    EXPECT_EQ(GcGame::MainCharacterID(), kCont1) << "no hero: the first controller";
}

TEST_F(GameSetUpTest, TheScriptClassQuitsPausesAndAnswersTheMainCharacter)
{
    GrLinkGameScript();
    const auto [status, id] = RunScript("GcGame", "MainCharacterID", {});
    ASSERT_EQ(status.mError, _kNoException);
    // The script's integer is cast to the unsigned type of the identifier before the two are
    // compared.
    EXPECT_EQ(MtULong(id.AsInteger()), kCont1.mIdentifier);

    const McAutoRefPtr<GcZorvCamera> camera =
        new GcZorvCamera({0, 0, 6000}, {0, 0, 0}, {0, 1, 0}, 72.0f, 1.0f, 0.01f, 100.0f);
    camera->mCameraAIMode = GcZorvCamera::kScriptMode;
    GcGame::sCamera = camera;
    // PauseGame toggles, so the answers below hold only from an unpaused start.
    GcGame::sPauseGame = false;
    // 256 is 0x100, whose low byte is 0: the call counts as unforced and the script-mode camera
    // refuses it. The 1 after it forces the pause, and the next 1 lifts it.
    EXPECT_EQ(RunScript("GcGame", "PauseGame", {"PushConstanti32 256"}).second.AsInteger(), 0)
        << "only the low byte forces";
    EXPECT_EQ(RunScript("GcGame", "PauseGame", {"PushConstanti32 1"}).second.AsInteger(), 1);
    EXPECT_EQ(RunScript("GcGame", "PauseGame", {"PushConstanti32 1"}).second.AsInteger(), 0);
    GcGame::sCamera = nullptr;
    EXPECT_EQ(RunScript("GcGame", "PauseGame", {}).second.AsInteger(), 1) << "no camera: no cut-scene";
    // Lifts the pause that the script call just above has taken.
    GcGame::PauseGame(true);

    // Cleared first, so that the true below comes from the script, and cleared again afterwards
    // because the flag is static.
    GcGame::sQuitGame = false;
    EXPECT_EQ(RunScript("GcGame", "QuitGame", {}).first.mError, _kNoException);
    EXPECT_TRUE(GcGame::sQuitGame);
    GcGame::sQuitGame = false;

    GcGame::sMP3Player = nullptr;
    EXPECT_EQ(RunScript("GcGame", "GetMP3Player", {}).second.type, kOSINothing);
    GcGame::sMP3Player = new GcMP3Player;
    McOSIVariantHolder player(RunScript("GcGame", "GetMP3Player", {}).second);
    EXPECT_EQ(player.Get().type, theOSIType<GcMP3Player>());
    // The value's word is looked up among the native objects under its type and must lead back to
    // this very player, not to a copy.
    EXPECT_EQ(GetGlobalOSISystem().NativeObjects().Find(player.Get().Word(), player.Get().type),
              static_cast<GcMP3Player*>(GcGame::sMP3Player));
    GcGame::sMP3Player = nullptr;
}

TEST_F(GameSetUpTest, TheScriptReadsTheScreensResolutionAndTheKeyMapper)
{
    GrLinkGameScript();
    // The resolution is written straight into the primary screen, and the script must read this
    // value back.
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
    // One reference is GcGame's static pointer, the other the holder's.
    EXPECT_EQ(GcGame::sKeyMapper->mRefCount, 2) << "the value holds its own reference";
    GcGame::sKeyMapper = nullptr;
    // The key mapper's keyboard triggers outlive it.
    McTriggerManager::RemoveTriggerMap(kDefaultContextProvider);
    McTriggerManager::RemoveContextProvider(kDefaultContextProvider);
}

} // namespace
