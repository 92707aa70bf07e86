// A hero that leaves the world starts again: the program runs inside the test (in a child process
// of its own) on the fixed time step, headless. The hero is put far below the floor of are1; the
// motion step finds it past the bottom of the world, it dies, and the sample script puts it back
// at the area's entry with its life whole, where it stays.
#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "script/osi/MfOSIBinding.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

namespace {

constexpr float kAreaY = -400.0f;
// The hero has landed by then.
constexpr unsigned long kDrop = 300;
constexpr unsigned long kLastFrame = kDrop + 300;

} // namespace

TEST(SampleFallOut, AHeroBelowTheWorldStartsAgainAtTheEntryWithItsLifeWhole)
{
    MrRunInChild([] {
        McPoint3d after;
        bool dead = true;
        int life = 0;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            GcRuk* hero = GcGame::sRuk;
            if (!hero || !hero->mMoveInterpreter)
                return;
            if (frames == kDrop) {
                GcSaver::sSaveHealth = 4;
                McPoint3d below = hero->mMoveInterpreter->mPosition;
                below.mY = -6000.0f;
                hero->SetPosition(below);
            } else if (frames >= kLastFrame) {
                after = hero->mMoveInterpreter->mPosition;
                dead = hero->mDied;
                life = int(GcSaver::sSaveHealth);
                GcGame::QuitGame();
            }
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly";
        EXPECT_NEAR(after.mY, kAreaY, 2.0f) << "the hero is not back on the floor";
        EXPECT_FALSE(dead);
        EXPECT_EQ(life, 10);
    });
}
