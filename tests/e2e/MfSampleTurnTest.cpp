// The player turns the sample hero: the program runs inside the test (in a child process of its
// own) on the fixed time step, headless. Under the default mouse preset a movement of the mouse
// to the right turns the hero's facing from +z towards -x by a tenth of a degree per count (the
// default sensitivity), and one to the left turns it back. Under the keyboard preset keypad 6
// turns it right by 4 degrees a frame while held.
#include "Area/Controls/GfKeyMapper.h"
#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
// The hero has landed and the follow camera has settled by then.
constexpr unsigned long kFirstMove = 300;
// Frames for the mouse's movement to reach the camera.
constexpr unsigned long kSettle = 5;
constexpr int kCounts = 100;
constexpr float kDegreesPerCount = -0.1f;
constexpr int kKeypad6 = 94; // SDL's scancode
constexpr float kDegreesPerKeyFrame = -4.0f;
constexpr unsigned long kLastFrame = 600;

float Heading(const GcRuk& hero)
{
    return hero.mMoveInterpreter->mEulerAngles.mY * kRadiansToDegrees;
}

// The yaw that a forward vector points along, in degrees.
float HeadingOf(const McVector& forward)
{
    return std::atan2(forward.mX, forward.mZ) * kRadiansToDegrees;
}

// How far the heading went from one to the other, the short way round.
float TurnBetween(float from, float to)
{
    return std::remainder(to - from, 360.0f);
}

} // namespace

TEST(SampleTurn, MovingTheMouseSidewaysTurnsTheHero)
{
    MrRunInChild([] {
        float before = 0.0f;
        float right = 0.0f;
        float left = 0.0f;
        float keyed = 0.0f;
        bool checked = false;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            const GcRuk* hero = GcGame::sRuk;
            if (frames >= kLastFrame || !hero || !hero->mMoveInterpreter) {
                if (frames >= kLastFrame)
                    GcGame::QuitGame();
                return;
            }
            if (frames == kFirstMove) {
                EXPECT_TRUE(GcZorvCamera::sCameraUseMouse) << "the sample starts under the mouse preset";
                ASSERT_NE(GcGame::sCamera, nullptr);
                EXPECT_EQ(GcGame::sCamera->GetCameraAIMode(), GcZorvCamera::kFollowMode);
                before = Heading(*hero);
                MrFeedMouseMotion(kCounts, 0);
            } else if (frames == kFirstMove + kSettle) {
                right = Heading(*hero);
                EXPECT_NEAR(TurnBetween(HeadingOf(hero->mMoveInterpreter->GetForwardVector()), right), 0.0f,
                            0.01f);
                MrFeedMouseMotion(-2 * kCounts, 0);
            } else if (frames == kFirstMove + 2 * kSettle) {
                left = Heading(*hero);
                ASSERT_NE(GcGame::GetKeyMapper(), nullptr);
                GcGame::GetKeyMapper()->SetKeyOption(2);
                MrFeedKey(kKeypad6, true);
            } else if (frames == kFirstMove + 3 * kSettle) {
                keyed = Heading(*hero);
                MrFeedKey(kKeypad6, false);
                checked = true;
                GcGame::QuitGame();
            }
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly";
        ASSERT_TRUE(checked) << "the hero never appeared";
        EXPECT_NEAR(TurnBetween(before, right), kCounts * kDegreesPerCount, 0.01f)
            << before << " to " << right;
        EXPECT_NEAR(TurnBetween(right, left), -2 * kCounts * kDegreesPerCount, 0.01f)
            << right << " to " << left;
        // One step for each frame that saw the key held, however the key's event and the
        // frame's update meet.
        const float steps = TurnBetween(left, keyed) / kDegreesPerKeyFrame;
        EXPECT_GE(steps, 1.0f) << left << " to " << keyed;
        EXPECT_NEAR(steps, std::round(steps), 0.01f) << left << " to " << keyed;
    });
}
