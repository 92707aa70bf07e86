// The follow camera along every wall of the sample's three areas: the program runs inside the
// test (in a child process of its own) on the fixed time step, headless. In each area the hero is
// set down near each wall with its back to it, walks back into it and then steps sideways along
// it from one corner to the other (the far wall in two halves, either side of the gate); it walks
// back toward each side wall from the middle of the court, and in the lane past the gate walks
// back to the wall at its end and then on down the lane to it. In every follow frame the eye must
// stay out of the walls and off the shown hero (tests/e2e/MfFollowEyeCheck.h), and the hero's body
// must stay in the collision registry, where the creatures meet it.
#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfSharedConstants.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfFollowEyeCheck.h"
#include "tests/e2e/MfSampleRun.h"
#include "tools/sample/MfSampleLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Group = GcCollisionPhysicsGroup;

constexpr int kScancodeW = 26, kScancodeS = 22, kScancodeA = 4, kScancodeD = 7;
// Frames after the hero is set down before the camera is checked: the frame that takes the
// camera's reset and the one that places it.
constexpr unsigned long kSettle = 3;
constexpr unsigned long kWalkBack = 180;
constexpr unsigned long kLongestLeg = 2400;
// A leg ends when the hero has moved less than this in kStillFrames.
constexpr float kStill = 0.05f;
constexpr unsigned long kStillFrames = 30;

// One walk: set down at a point of the plan facing the heading (degrees; a heading h faces
// (sin h, 0, cos h)), walk back for kWalkBack frames, then hold the key until the hero stands
// still or its x passes stopX on its way.
struct MtLeg {
    float mX, mZ, mHeading;
    int mKey;
    float mStopX;
};

struct MtArea {
    const char mName[5];
    std::array<float, 3> mOrigin;
    float mHalfX, mNearZ;
};

const MtArea kAreas[] = {
    {"are1", {0.0f, -400.0f, 3000.0f}, kSampleCourtHalfX, kSampleCourtNearZ},
    {"are2", {0.0f, -400.0f, 3000.0f}, kSampleCourtHalfX, kSampleCourtNearZ},
    {"are3", kSampleArenaOrigin, kSampleArenaHalfX, kSampleArenaNearZ},
};

// Stepping right is toward +x facing -z (heading 180), toward -x facing +z (heading 0).
std::vector<MtLeg> Legs(const MtArea& area)
{
    const float hx = area.mHalfX, in = 12.0f, end = 3.0f, far = kSampleFarWallZ,
                gate = kSampleGateHalf + 2.0f;
    const float middle = 0.5f * (area.mNearZ + far);
    return {
        // Back to the near wall, from the left corner to the right one.
        {-hx + end, area.mNearZ - in, 180.0f, kScancodeD, hx},
        // Back to the right wall, from the near corner to the far one; then the left wall.
        {hx - in, area.mNearZ - end, -90.0f, kScancodeD, -hx},
        {-hx + in, far + end, 90.0f, kScancodeD, hx},
        // Back to the far wall, from each corner to the gate.
        {hx - end, far + in, 0.0f, kScancodeD, gate},
        {-hx + end, far + in, 0.0f, kScancodeA, -gate},
        // Facing the side walls from the middle of the court: the eye behind the hero's back.
        {-hx + in, middle, -90.0f, kScancodeS, -hx},
        {hx - in, middle, 90.0f, kScancodeS, hx},
        // In the lane past the gate: back to the wall at its end, then down it to that wall.
        {0.0f, kSampleLaneEndZ + 12.0f, 0.0f, kScancodeS, -hx},
        {0.0f, kSampleLaneEndZ + 30.0f, 180.0f, kScancodeW, -hx},
    };
}

struct MtWalk {
    std::size_t mArea = 0, mLeg = 0;
    unsigned long mLegStart = 0, mStillSince = 0;
    McPoint3d mLastAt;
    bool mStarted = false;
    unsigned long mChecked = 0;
    std::vector<std::string> mFaults;
};

McPoint3d World(const MtArea& area, float x, float y, float z)
{
    return {area.mOrigin[0] + x, area.mOrigin[1] + y, area.mOrigin[2] + z};
}

void StartLeg(MtWalk& walk, const MtLeg& leg, unsigned long frames)
{
    GcRuk& hero = *GcGame::sRuk;
    for (int key : {kScancodeW, kScancodeS, kScancodeA, kScancodeD})
        MrFeedKey(key, false);
    hero.SetPosition(World(kAreas[walk.mArea], leg.mX, 0.0f, leg.mZ));
    hero.SetOrientation(leg.mHeading);
    GcGame::sCamera->SetCameraAIMode(GcZorvCamera::kFollowMode);
    walk.mLegStart = frames;
    walk.mStillSince = frames;
    walk.mLastAt = hero.mMoveInterpreter->mPosition;
    walk.mStarted = true;
}

// Whether the leg is over.
bool StepLeg(MtWalk& walk, const MtLeg& leg, unsigned long frames)
{
    const unsigned long into = frames - walk.mLegStart;
    const McPoint3d at = GcGame::sRuk->mMoveInterpreter->mPosition;
    if (into == 1)
        MrFeedKey(leg.mKey == kScancodeW ? kScancodeW : kScancodeS, true);
    if (leg.mKey != kScancodeW && leg.mKey != kScancodeS && into == kWalkBack) {
        MrFeedKey(kScancodeS, false);
        MrFeedKey(leg.mKey, true);
    }
    const float moved = std::hypot(at.mX - walk.mLastAt.mX, at.mZ - walk.mLastAt.mZ);
    if (moved > kStill) {
        walk.mLastAt = at;
        walk.mStillSince = frames;
    }
    const float x = at.mX - kAreas[walk.mArea].mOrigin[0];
    const bool passed = leg.mStopX >= 0.0f ? x > leg.mStopX : x < leg.mStopX;
    return into > kWalkBack + kStillFrames &&
           (frames - walk.mStillSince > kStillFrames || passed || into > kLongestLeg);
}

void CheckEye(MtWalk& walk, unsigned long frames)
{
    if (frames - walk.mLegStart < kSettle)
        return;
    ++walk.mChecked;
    const std::string where = std::string(kAreas[walk.mArea].mName) + " leg " + std::to_string(walk.mLeg) +
                              " frame " + std::to_string(frames);
    if (const std::string fault = MrFollowEyeFault(); !fault.empty())
        walk.mFaults.push_back(where + ": " + fault);
    if (Group::GetCollisionPhysics(kCont1) != GcGame::sRuk->mCollisionPhysics)
        walk.mFaults.push_back(where + ": the hero is not in the collision registry");
}

} // namespace

TEST(SampleCameraWalk, TheEyeStaysInTheOpenAlongEveryWallOfTheThreeAreas)
{
    MrRunInChild([] {
        MtWalk walk;
        const McIdentifier gate(MrFourCC("tp01"));
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            GcRuk* hero = GcGame::sRuk;
            if (walk.mArea >= std::size(kAreas) || !hero || !hero->mMoveInterpreter || !GcGame::sCamera) {
                GcGame::QuitGame();
                return;
            }
            if (Group::sFadeState != Group::kNoFade)
                return;
            const MtArea& area = kAreas[walk.mArea];
            if (GcAreaDirector::sCurAreaID != McIdentifier(MrFourCC(area.mName))) {
                // On to the next area through its gate, as the hero's crossing of it asks.
                walk.mStarted = false;
                Group::sNewArea = gate;
                Group::SpinMask(0.7f);
                return;
            }
            const std::vector<MtLeg> legs = Legs(area);
            if (!walk.mStarted) {
                StartLeg(walk, legs[walk.mLeg], frames);
                return;
            }
            CheckEye(walk, frames);
            if (!StepLeg(walk, legs[walk.mLeg], frames))
                return;
            if (++walk.mLeg == legs.size()) {
                walk.mLeg = 0;
                ++walk.mArea;
                walk.mStarted = false;
                return;
            }
            StartLeg(walk, legs[walk.mLeg], frames);
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly";
        EXPECT_EQ(walk.mArea, std::size(kAreas)) << "the walk did not reach every area";
        EXPECT_GT(walk.mChecked, 10000u);
        for (std::size_t i = 0; i < walk.mFaults.size() && i < 40; ++i)
            ADD_FAILURE() << walk.mFaults[i];
        EXPECT_TRUE(walk.mFaults.empty()) << walk.mFaults.size() << " frames with the eye at fault";
    });
}
