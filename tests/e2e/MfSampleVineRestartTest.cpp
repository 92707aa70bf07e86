// A hero killed while it hangs on the sample's vine starts again at are1's entry, off the vine:
// the program runs inside the test (in a child process of its own) on the fixed time step,
// headless. The hero walks from its ledge at the gate until the vine catches it and hangs a
// while; then a blow takes its whole life, as the creature's spit does when life is low, and the
// script puts it back at the entry.
#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int kForwardKey = 26; // W
// Where the script restarts the hero.
constexpr McIdentifier kEntry{MrFourCC("st01")};
constexpr MtUInt16 kWholeLife = 10;
// How long the hero hangs before the blow, and how long after it the hero must stand off the vine
// at the entry.
constexpr unsigned long kHang = 100;
constexpr unsigned long kWatch = 300;
// Walking straight at the gate, the vine catches the hero well before this.
constexpr unsigned long kCatchBound = 1500;

} // namespace

TEST(SampleVineRestart, AHeroKilledOnTheVineStandsAtTheEntryOffIt)
{
    MrRunInChild([] {
        unsigned long caughtAt = 0, struckAt = 0;
        bool held = true, vineNamed = true;
        McPoint3d at, entry;
        setenv("QUARVINE_AUDIO", "null", 1);
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            GcRuk* hero = GcGame::sRuk;
            if (!hero || !hero->mMoveInterpreter)
                return;
            if (frames == 1)
                MrFeedKey(kForwardKey, true);
            if (!caughtAt && hero->mVineHolderMatrix) {
                caughtAt = frames;
                MrFeedKey(kForwardKey, false);
            }
            if (!caughtAt && frames > kCatchBound)
                GcGame::QuitGame();
            if (caughtAt && frames == caughtAt + kHang) {
                struckAt = frames;
                hero->React(0, kWholeLife, McIdentifier(0), 1.2f);
            }
            if (struckAt && frames == struckAt + kWatch) {
                held = hero->mVineHolderMatrix != nullptr;
                vineNamed = hero->mVineID != kNoIdentifier;
                at = hero->mMoveInterpreter->mPosition;
                entry = GcCollisionPhysicsGroup::GetStartPosition(kEntry);
                GcGame::QuitGame();
            }
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        ASSERT_NE(caughtAt, 0u) << "walking straight at the gate the hand did not catch the vine";
        EXPECT_FALSE(held) << "the hero still hangs on the vine";
        EXPECT_FALSE(vineNamed) << "the hero still names the vine it hung on";
        EXPECT_NEAR(at.mX, entry.mX, 1.0f) << "not at the entry";
        EXPECT_NEAR(at.mZ, entry.mZ, 1.0f) << "not at the entry";
    });
}
