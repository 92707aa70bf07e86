// The player turns the vine the sample hero hangs on: the recorded play-through runs inside the
// test (in a child process of its own) on the fixed time step, headless, until the hero has hung
// on the vine a while. Then a movement of the mouse to the right, under the default mouse preset,
// turns the vine by pi degrees for each count times the default sensitivity (-0.5) times 0.05,
// and the hero hanging on it turns with the vine, not by the mouse on its own.
#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfVine.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfReplayKeys.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
// The replayed hero hangs on the vine from frame 1853 until the jump key lets go at 2150.
constexpr unsigned long kMove = 1950;
// Frames for the mouse's movement to reach the camera.
constexpr unsigned long kSettle = 5;
constexpr int kCounts = 100;
constexpr float kDegreesPerCount = -0.5f * 0.05f * 3.1415927f;

// How far an angle in radians went from one to the other, in degrees, the short way round.
float TurnBetween(float from, float to)
{
    return std::remainder((to - from) * kRadiansToDegrees, 360.0f);
}

} // namespace

TEST(SampleVineTurn, MovingTheMouseSidewaysTurnsTheVineTheHeroHangsOn)
{
    MrRunInChild([] {
        McReplayKeys keys(std::string(QUARVINE_FIXTURES) + "/e2e/replay-keys.txt");
        float vineBefore = 0.0f, heroBefore = 0.0f;
        float vineAfter = 0.0f, heroAfter = 0.0f;
        bool checked = false;
        setenv("QUARVINE_AUDIO", "null", 1);
        const int result = MrRunSampleHere(
            false,
            [&](unsigned long frames) {
                if (frames >= keys.Last() || checked) {
                    GcGame::QuitGame();
                    return;
                }
                if (frames == kMove || frames == kMove + kSettle) {
                    const GcRuk* hero = GcGame::sRuk;
                    ASSERT_TRUE(hero && hero->mMoveInterpreter && hero->mVineHolderMatrix)
                        << "the hero does not hang on a vine at frame " << frames;
                    const GcVine* vine = GcModelDirector::GetVine(hero->mVineID);
                    ASSERT_NE(vine, nullptr);
                    if (frames == kMove) {
                        vineBefore = vine->mEulerAngles.mY;
                        heroBefore = hero->mMoveInterpreter->mEulerAngles.mY;
                        MrFeedMouseMotion(kCounts, 0);
                    } else {
                        vineAfter = vine->mEulerAngles.mY;
                        heroAfter = hero->mMoveInterpreter->mEulerAngles.mY;
                        checked = true;
                    }
                }
                keys.Play(frames);
            },
            true);
        EXPECT_EQ(result, 0) << "the program did not end cleanly";
        ASSERT_TRUE(checked) << "the hero never hung on the vine";
        EXPECT_NEAR(TurnBetween(vineBefore, vineAfter), kCounts * kDegreesPerCount, 0.01f);
        EXPECT_NEAR(TurnBetween(heroBefore, heroAfter), TurnBetween(vineBefore, vineAfter), 0.01f);
    });
}
