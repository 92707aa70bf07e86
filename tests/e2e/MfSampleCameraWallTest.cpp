// The follow camera comes in front of a wall rather than behind it: the program runs inside the
// test (in a child process of its own) on the fixed time step, headless. The player turns the
// sample hero round on its ledge, walks it back to the court's near wall and turns it to face the
// gate again, so that the eye's place at its follow distance lies beyond the wall; all the while
// the eye stays off the shown hero (tests/e2e/MfFollowEyeCheck.h). And the hero
// sent into the arena arrives with its back to the arena's near wall: the camera's restart places
// the eye at its follow distance inside the arena, where it sees the hero's head.
#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfFollowEyeCheck.h"
#include "tests/e2e/MfSampleRun.h"
#include "tools/sample/MfSampleLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kAreaZ = 3000.0f;
// The hero has landed and the follow camera has settled by then.
constexpr unsigned long kFirstMove = 300;
// Half a turn of the hero under the default mouse sensitivity (a tenth of a degree a count).
constexpr int kHalfTurn = 1800;
// Turning back to the gate, a player's hand moves this much a frame.
constexpr int kTurnStep = 60;
constexpr int kScancodeW = 26;
// The hero stands this close to the near wall's face when it stops walking.
constexpr float kAtWall = 3.0f;
// Frames for the eye to settle after the last turn.
constexpr unsigned long kSettle = 300;
constexpr unsigned long kLastFrame = 3000;
// Frames watched after the hero arrives in the arena, and the slack of the eye's distance.
constexpr unsigned long kArrivalFrames = 300;
constexpr float kDistanceSlack = 0.5f;

float Across(const McPoint3d& a, const McPoint3d& b)
{
    return std::hypot(a.mX - b.mX, a.mZ - b.mZ);
}

} // namespace

TEST(SampleCameraWall, TheEyeComesInFrontOfTheWallBehindTheHero)
{
    MrRunInChild([] {
        float openDistance = 0.0f;
        float wallDistance = 0.0f;
        float eyeZ = 0.0f;
        unsigned long turnedBack = 0;
        bool walking = false;
        int turnLeft = 0;
        std::vector<std::string> faults;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            const GcRuk* hero = GcGame::sRuk;
            if (frames >= kLastFrame || !hero || !hero->mMoveInterpreter || !GcGame::sCamera) {
                if (frames >= kLastFrame)
                    GcGame::QuitGame();
                return;
            }
            const McPoint3d at = hero->mMoveInterpreter->mPosition;
            const McPoint3d eye = GcGame::sCamera->mCameraPosition;
            if (const std::string fault = MrFollowEyeFault(); !fault.empty())
                faults.push_back("frame " + std::to_string(frames) + ": " + fault);
            if (frames == kFirstMove) {
                openDistance = Across(eye, at);
                MrFeedMouseMotion(kHalfTurn, 0);
            } else if (frames == kFirstMove + 5) {
                MrFeedKey(kScancodeW, true);
                walking = true;
            } else if (walking && at.mZ - kAreaZ > kSampleCourtNearZ - kAtWall) {
                MrFeedKey(kScancodeW, false);
                walking = false;
                turnLeft = kHalfTurn;
            } else if (turnLeft > 0) {
                const int step = std::min(kTurnStep, turnLeft);
                MrFeedMouseMotion(-step, 0);
                turnLeft -= step;
                if (turnLeft == 0)
                    turnedBack = frames;
            } else if (turnedBack != 0 && frames == turnedBack + kSettle) {
                wallDistance = Across(eye, at);
                eyeZ = eye.mZ - kAreaZ;
                GcGame::QuitGame();
            }
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly";
        ASSERT_NE(turnedBack, 0u) << "the hero never reached the near wall";
        ASSERT_GT(openDistance, kAtWall + kSampleWallThickness)
            << "the eye's follow distance reaches past the wall";
        EXPECT_LT(eyeZ, kSampleCourtNearZ) << "the eye stands in or behind the wall";
        EXPECT_LT(wallDistance, openDistance - 1.0f) << "the eye did not come in";
        EXPECT_EQ(faults, std::vector<std::string>{});
    });
}

TEST(SampleCameraWall, TheEyeRestartsInsideTheArenaBeforeTheNearWallBehindTheArrivingHero)
{
    MrRunInChild([] {
        const McIdentifier are3(MrFourCC("are3")), gate(MrFourCC("tp01"));
        unsigned long arrived = 0;
        float eyeHeight = 0.0f, followDistance = 0.0f, nearestEyeZ = -1.0e9f, eyeDistance = 0.0f;
        std::vector<std::string> faults;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            const GcRuk* hero = GcGame::sRuk;
            const GcZorvCamera* camera = GcGame::sCamera;
            if (frames >= kLastFrame || !hero || !hero->mMoveInterpreter || !camera) {
                if (frames >= kLastFrame)
                    GcGame::QuitGame();
                return;
            }
            if (MrOnTheWayTo(are3, gate))
                return;
            if (!arrived) {
                arrived = frames;
                eyeHeight = 1.0f + camera->mFollowHeight;
                followDistance = camera->mFollowDistance;
            }
            if (const std::string fault = MrFollowEyeFault(); !fault.empty())
                faults.push_back("frame " + std::to_string(frames - arrived) + ": " + fault);
            // The frame that takes the camera's reset still glides from the last area's eye.
            const McPoint3d eye = camera->mCameraPosition;
            if (!camera->mResetFollow && !camera->mRestartPending)
                nearestEyeZ = std::max(nearestEyeZ, eye.mZ - kSampleArenaOrigin[2]);
            if (frames == arrived + kArrivalFrames) {
                eyeDistance = Across(eye, hero->mMoveInterpreter->mPosition);
                GcGame::QuitGame();
            }
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly";
        ASSERT_NE(arrived, 0u) << "the hero never reached the arena";
        EXPECT_GT(eyeHeight, kSampleWallHeight) << "the follow eye rides below the walls' top";
        EXPECT_LT(followDistance, kSampleArrivalDepth) << "the eye's place lies in or past the near wall";
        EXPECT_LT(nearestEyeZ, kSampleArenaNearZ) << "the eye stood in or behind the arena's near wall";
        EXPECT_NEAR(eyeDistance, followDistance, kDistanceSlack) << "the eye is not at its follow distance";
        EXPECT_EQ(faults, std::vector<std::string>{});
    });
}
