// The sample hero lets go of the vine: the recorded play-through runs inside the test (in a child
// process of its own) on the fixed time step, headless, until the hero has hung on the vine a
// while with no key held. Then the jump key, pressed for a moment or held, lets go at once, and
// the hero falls clear of the vine rather than being caught by it again.
#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfReplayKeys.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kForwardKey = 26; // W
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
