// The sample ball on are1's ramp, played inside the test on the fixed time step: the script sets
// it rolling, and its path, read frame by frame, starts on the ramp, runs downhill while the ball
// turns by the distance it rolls, and ends at rest against the low wall past the ramp's foot.
// Under an X server a frame of the rolling ball, seen from beside the ramp, must match its
// reference picture.
#include "Area/GfGame.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "tests/e2e/MfSampleRun.h"
#include "tools/sample/MfSampleMoveables.h"
#include "tools/sample/MfSampleSlope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(QUARVINE_FIXTURES) + "/e2e/";
// The area's main model stands here; the ramp and the ball are placed from it.
constexpr float kAreaX = 0.0f, kAreaY = -400.0f, kAreaZ = 3000.0f;
constexpr unsigned long kFrames = 1500;
// Rolling half way down; at rest for good well before the end.
constexpr unsigned long kPictureFrame = 500;
constexpr unsigned long kRestFrames = 150;
// How near the ball's centre comes to one radius from the wall's face while touching it.
constexpr float kTouch = 0.1f * kSampleBallRadius;
// At rest on the floor, held a radius from the wall, the ball neither moves nor turns.
constexpr float kStill = 1e-5f;

struct MtBallState {
    McPoint3d mPosition;
    float mTurn; // about z, in radians, as drawn
};

GcMoveableObj* Ball()
{
    return dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(McIdentifier(MrFourCC("ball"))));
}

// From beside the ramp, level with its top, looking across it.
void LookAtTheRamp()
{
    GcZorvCamera* camera = GcGame::sCamera;
    if (!camera)
        return;
    const float x = kAreaX + 0.5f * (kSampleSlope.mLowX + kSampleSlope.mHighX);
    const float z = kAreaZ + kSampleSlope.mMaxZ;
    camera->SetCameraAIMode(GcZorvCamera::kHoldMode);
    camera->SetCameraPosition({x, kAreaY + 6.0f, z + 8.0f});
    camera->SetTargetPosition({x, kAreaY + 2.0f, z - 10.0f});
}

// Runs the sample to kFrames and gives the ball's state after each frame it was there.
std::vector<MtBallState> Roll(const fs::path& folder, bool picture)
{
    std::vector<MtBallState> path;
    const int result = MrRunSampleHere(picture, [&](unsigned long frames) {
        if (const GcMoveableObj* ball = Ball(); ball && ball->mMoveInterpreter)
            path.push_back({ball->mMoveInterpreter->mPosition, ball->mMoveInterpreter->mEulerAngles.mZ});
        LookAtTheRamp();
        if (picture && frames == kPictureFrame) {
            McTestPicture shot;
            EXPECT_TRUE(MrGrabWindowNamed("Quarvine", shot)) << "no window named Quarvine";
            MrExpectLikeReference(shot, kFixtures + "ball-rolling.png",
                                  (folder / "ball-rolling.actual.png").string());
        }
        if (frames >= kFrames)
            GcGame::QuitGame();
    });
    EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
    return path;
}

// The turn between two frames, folded into -pi to pi.
float TurnBetween(float from, float to)
{
    float d = to - from;
    if (d > std::numbers::pi_v<float>)
        d -= 2.0f * std::numbers::pi_v<float>;
    else if (d < -std::numbers::pi_v<float>)
        d += 2.0f * std::numbers::pi_v<float>;
    return d;
}

void CheckThePath(const std::vector<MtBallState>& path)
{
    ASSERT_GT(path.size(), kRestFrames * 2) << "the ball was not in the area";
    constexpr float r = kSampleBallRadius;
    const McPoint3d start = path.front().mPosition;
    const McPoint3d end = path.back().mPosition;
    const float lowX = kAreaX + kSampleSlope.mLowX, highX = kAreaX + kSampleSlope.mHighX;
    const float wallX = kAreaX + kSampleBallWall.mFaceX;

    // It starts over the ramp, above the floor by more than its radius.
    EXPECT_GT(start.mX, lowX);
    EXPECT_LT(start.mX, highX);
    EXPECT_GT(start.mY, kAreaY + r + 1.0f);

    // Until it reaches the wall it only goes downhill (toward -x), never rising by more than the
    // settling of a step; it keeps to its line across the ramp and never sinks into the wall; its
    // turn about z adds up frame by frame.
    float turned = 0.0f;
    for (std::size_t k = 1; k < path.size(); ++k) {
        const McPoint3d& a = path[k - 1].mPosition;
        const McPoint3d& b = path[k].mPosition;
        if (a.mX - wallX > r + kTouch) {
            ASSERT_LE(b.mX, a.mX + 1e-4f) << "frame " << k;
            ASSERT_LE(b.mY, a.mY + 0.01f) << "frame " << k;
        }
        ASSERT_GE(b.mX - wallX, r - kTouch) << "into the wall at frame " << k;
        ASSERT_NEAR(b.mZ, start.mZ, 1e-3f) << "frame " << k;
        turned += TurnBetween(path[k - 1].mTurn, path[k].mTurn);
    }

    // It ends lower down, its centre just off the ramp's foot over the floor, held a radius from
    // the wall, and lies still there.
    EXPECT_NEAR(end.mX - wallX, r, 0.01f) << "not against the wall";
    EXPECT_LT(end.mX, lowX);
    const float ground = kAreaY + std::max(0.0f, MrSampleSlopeHeight(end.mX - kAreaX));
    EXPECT_NEAR(end.mY, ground + r, 0.05f);
    for (std::size_t k = path.size() - kRestFrames; k < path.size(); ++k) {
        ASSERT_NEAR(path[k].mPosition.mX, end.mX, kStill) << "still rolling at frame " << k;
        ASSERT_NEAR(path[k].mPosition.mY, end.mY, kStill) << "frame " << k;
        ASSERT_NEAR(TurnBetween(path[k].mTurn, path.back().mTurn), 0.0f, kStill)
            << "still turning at frame " << k;
    }

    // Rolling toward -x without slipping: the turn about z, in radians, is the distance rolled
    // over the radius, and positive.
    const float rolled = start.mX - end.mX;
    EXPECT_GT(rolled, 2.0f * r);
    EXPECT_NEAR(turned, rolled / r, 0.1f * rolled / r);
}

void RunBall(const std::string& name, bool picture)
{
    const fs::path folder = fs::current_path() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    MrRunInChild([&] { CheckThePath(Roll(folder, picture)); });
}

} // namespace

TEST(SampleBall, RollsDownTheRampTurningAndComesToRestAgainstTheWallHeadless)
{
    RunBall("ball-headless", false);
}

TEST(SampleBall, RollsDownTheRampOnScreenAndDrawsTheReferenceFrame)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    RunBall("ball-window", true);
}
