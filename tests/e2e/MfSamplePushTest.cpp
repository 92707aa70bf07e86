// The sample hero pushes the crate of the first area: the program runs inside the test (in a
// child process of its own) on the fixed time step, headless, driven by keys. The hero walks off
// its ledge, then sidesteps along the gate; the crate, which the sample script makes a pushable
// box, is moved onto the floor in the way of the sidestep, and the hero steps into it. A pushed
// object takes the pusher's facing as its step, so the crate must slide the way the hero faces,
// and stay on the floor.
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfSampleRun.h"
#include "tools/sample/MfSampleMoveables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kForwardKey = 26; // W
constexpr int kRightKey = 7;    // D: a step to the side
// The hero stands on its ledge 1.5 units above the floor at -400.
constexpr float kOnFloor = -399.0f;
// How far the hero sidesteps before the crate is set up: clear of the ledge.
constexpr float kClearOfLedge = 12.0f;
// How far the crate must slide: the sidestep passes a crate of its size in a moment.
constexpr float kPushed = kSampleCrateHalf;
// The run ends here whatever happened.
constexpr unsigned long kLastFrame = 2000;

// setUpAgain: once in place the crate is set up a second time as a script may, its fall now off,
// and must still be pushed.
void PushTheCrate(bool setUpAgain)
{
    MrRunInChild([setUpAgain] {
        McPoint3d landed;
        unsigned long landedAt = 0;
        bool placed = false;
        bool pushed = false;
        McPoint3d start;
        McVector facing;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            if (frames == 20)
                MrFeedKey(kForwardKey, true);
            if (frames >= kLastFrame)
                GcGame::QuitGame();
            const GcRuk* hero = GcGame::sRuk;
            auto* crate = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(McIdentifier(MrFourCC("crat"))));
            if (pushed || !hero || !hero->mMoveInterpreter || !crate || !crate->mMoveInterpreter)
                return;
            const GcCharacterMoveInterpreter& walker = *hero->mMoveInterpreter;
            if (!landedAt) {
                if (walker.mPosition.mY >= kOnFloor)
                    return;
                landedAt = frames;
                landed = walker.mPosition;
                MrFeedKey(kForwardKey, false);
                MrFeedKey(kRightKey, true);
                return;
            }
            if (!placed) {
                const McPoint3d side = walker.mPosition - landed;
                if (std::sqrt(side.mX * side.mX + side.mZ * side.mZ) < kClearOfLedge)
                    return;
                // Beside the hero the way it steps, mostly behind its facing so that the floor
                // carries the crate while it slides.
                facing = walker.GetForwardVector();
                facing.mY = 0.0f;
                facing.Normalize(0.00001f);
                McVector way(side.mX, 0.0f, side.mZ);
                way.Normalize(0.00001f);
                const float h = kSampleCrateHalf;
                start = walker.mPosition + McPoint3d((h + 4.0f) * way.mX - 0.75f * h * facing.mX, h,
                                                     (h + 4.0f) * way.mZ - 0.75f * h * facing.mZ);
                // The script has made it a pushable box on the first frame; it is only moved.
                crate->mMoveInterpreter->SetPosition(start, false);
                crate->mMotionSystem->SetObjLoc(start);
                if (setUpAgain) {
                    crate->SetupMoveable(h, 0.8f, false, false, false, 30.0f);
                    crate->ChangeMainSystem(2);
                }
                placed = true;
                return;
            }
            const McPoint3d moved = crate->mMoveInterpreter->mPosition - start;
            const float along = moved.mX * facing.mX + moved.mZ * facing.mZ;
            if (along < kPushed)
                return;
            const float across = moved.mX * facing.mZ - moved.mZ * facing.mX;
            EXPECT_NEAR(across, 0.0f, 0.01f) << "the crate left the hero's facing";
            EXPECT_NEAR(moved.mY, 0.0f, 0.5f) << "the crate left the floor";
            pushed = true;
            GcGame::QuitGame();
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly";
        EXPECT_NE(landedAt, 0u) << "the hero never reached the floor";
        EXPECT_TRUE(placed) << "the hero never stepped clear of its ledge";
        EXPECT_TRUE(pushed) << "the crate was not pushed";
    });
}

} // namespace

TEST(SamplePush, TheHeroSteppingIntoTheCratePushesItTheWayTheHeroFaces)
{
    PushTheCrate(false);
}

TEST(SamplePush, ACrateSetUpAgainWithItsFallOffIsStillPushed)
{
    PushTheCrate(true);
}
