// The sample hero lets go of the vine, each run inside the test (in a child process of its own) on
// the fixed time step, headless. The recorded play-through runs until the hero has hung on the
// vine a while with no key held; then the jump key, pressed for a moment or held, lets go at once,
// and the hero falls clear of the vine rather than being caught by it again. And a hero that walks
// from its ledge straight at the gate, is caught, lets go and walks on to the gate crosses it with
// no second catch, however long it hung.
#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfReplayKeys.h"
#include "tests/e2e/MfSampleRun.h"
#include "tools/sample/MfSampleLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int kForwardKey = 26; // W
constexpr int kSpaceKey = 44;
constexpr int kRightButton = 3; // the jump
// How long the hero hangs before the press, how soon the press must let go, and how long after it
// the hero must stay off the vine.
constexpr unsigned long kHang = 100;
constexpr unsigned long kLetGoWithin = 5;
constexpr unsigned long kWatch = 450;

struct MtPress {
    const char* mName;
    unsigned long mFrames;
};

class SampleVineLetGo : public testing::TestWithParam<MtPress> {};

} // namespace

TEST_P(SampleVineLetGo, TheJumpKeyLetsGoAndTheVineDoesNotCatchTheHeroAgain)
{
    const unsigned long press = GetParam().mFrames;
    MrRunInChild([press] {
        McReplayKeys keys(std::string(QUARVINE_FIXTURES) + "/e2e/replay-keys.txt");
        unsigned long hungAt = 0, pressedAt = 0, letGoAt = 0, caughtAgainAt = 0;
        setenv("QUARVINE_AUDIO", "null", 1);
        const int result = MrRunSampleHere(
            false,
            [&](unsigned long frames) {
                const GcRuk* hero = GcGame::sRuk;
                const bool hanging = hero && hero->mVineHolderMatrix;
                if (!hungAt) {
                    if (hanging) {
                        hungAt = frames;
                        MrFeedKey(kForwardKey, false);
                    } else if (frames >= keys.Last()) {
                        GcGame::QuitGame();
                    } else {
                        keys.Play(frames);
                    }
                    return;
                }
                if (frames == hungAt + kHang) {
                    pressedAt = frames;
                    MrFeedMouseButton(kRightButton, true);
                }
                if (pressedAt && frames == pressedAt + press)
                    MrFeedMouseButton(kRightButton, false);
                if (pressedAt && !letGoAt && !hanging)
                    letGoAt = frames;
                if (letGoAt && !caughtAgainAt && hanging)
                    caughtAgainAt = frames;
                if (pressedAt && frames >= pressedAt + kWatch)
                    GcGame::QuitGame();
            },
            true);
        EXPECT_EQ(result, 0) << "the program did not end cleanly";
        ASSERT_NE(hungAt, 0u) << "the hero never hung on the vine";
        ASSERT_NE(letGoAt, 0u) << "the jump key did not let go";
        EXPECT_LE(letGoAt, pressedAt + kLetGoWithin) << "letting go waited";
        EXPECT_EQ(caughtAgainAt, 0u) << "the vine caught the hero again " << caughtAgainAt - letGoAt
                                     << " frames after it let go";
    });
}

INSTANTIATE_TEST_SUITE_P(Presses, SampleVineLetGo, testing::Values(MtPress{"Quick", 3}, MtPress{"Held", 300}),
                         [](const testing::TestParamInfo<MtPress>& info) {
                             return std::string(info.param.mName);
                         });

namespace {

constexpr float kAreaZ = 3000.0f;
constexpr float kDegreesPerRadian = 57.29578f;
// The hero has stood up from its landing by then.
constexpr unsigned long kLanded = 60;
// Frames a line of the talk is shown before the space bar.
constexpr unsigned long kLine = 150;
// The walk from the ledge through the gate, hang and talk included, ends well before this.
constexpr unsigned long kWalkBound = 4500;

struct MtHang {
    const char* mName;
    unsigned long mFrames;
};

class SampleVineWalkOn : public testing::TestWithParam<MtHang> {};

// Turns the hero to the middle of the gate and walks it on, as a player steers for it.
void WalkAtTheGate(GcRuk& hero)
{
    const McPoint3d at = hero.mMoveInterpreter->mPosition;
    hero.SetOrientation(float(std::atan2(-at.mX, kAreaZ + kSampleGateZ - at.mZ)) * kDegreesPerRadian);
    MrFeedKey(kForwardKey, true);
}

} // namespace

// Let go while the hand still slides up the vine the hero is flung up and aside; after the slide,
// back toward the ledge, so that the way on to the gate passes the vine again.
TEST_P(SampleVineWalkOn, AfterTheLetGoTheHeroWalksOnThroughTheGateWithNoSecondCatch)
{
    const unsigned long hang = GetParam().mFrames;
    MrRunInChild([hang] {
        unsigned long caughtAt = 0, letGoAt = 0, talkFrom = 0, gateAt = 0;
        int catches = 0;
        bool wasHanging = false;
        setenv("QUARVINE_AUDIO", "null", 1);
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            GcRuk* hero = GcGame::sRuk;
            if (GcCollisionPhysicsGroup::sNewArea ||
                GcAreaDirector::sCurAreaID != McIdentifier(MrFourCC("are1")))
                gateAt = frames;
            if (gateAt || frames > kWalkBound) {
                MrFeedKey(kForwardKey, false);
                GcGame::QuitGame();
                return;
            }
            if (!hero || !hero->mMoveInterpreter)
                return;
            if (frames == 1)
                MrFeedKey(kForwardKey, true);
            const bool hanging = hero->mVineHolderMatrix;
            if (hanging && !wasHanging) {
                ++catches;
                caughtAt = frames;
                MrFeedKey(kForwardKey, false);
            }
            if (!hanging && wasHanging && !letGoAt)
                letGoAt = frames;
            wasHanging = hanging;
            if (catches == 1 && (frames == caughtAt + hang || frames == caughtAt + hang + 3))
                MrFeedMouseButton(kRightButton, frames == caughtAt + hang);
            if (letGoAt && frames == letGoAt + kLanded)
                WalkAtTheGate(*hero);
            // The creature's talk in the box before the gate: the space bar shows its second
            // line and ends it, and the hero walks on.
            if (!talkFrom && gConversationEngine && gConversationEngine->mInConversation) {
                talkFrom = frames;
                MrFeedKey(kForwardKey, false);
            }
            for (const unsigned long press : {talkFrom + kLine, talkFrom + 2 * kLine})
                if (talkFrom && (frames == press || frames == press + 4))
                    MrFeedKey(kSpaceKey, frames == press);
            if (talkFrom && frames == talkFrom + 2 * kLine + kLine / 2)
                WalkAtTheGate(*hero);
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        ASSERT_NE(caughtAt, 0u) << "walking straight at the gate the hand did not catch the vine";
        ASSERT_NE(letGoAt, 0u) << "the jump key did not let go";
        EXPECT_EQ(catches, 1) << "the vine caught the hero again on its way on";
        EXPECT_NE(gateAt, 0u) << "the hero did not reach the gate";
    });
}

INSTANTIATE_TEST_SUITE_P(Hangs, SampleVineWalkOn,
                         testing::Values(MtHang{"WhileSliding", 80}, MtHang{"Long", 300}),
                         [](const testing::TestParamInfo<MtHang>& info) {
                             return std::string(info.param.mName);
                         });
