// Fenu on a vine, built from the sample data: the left hand catches a vine within reach, the
// hanging hero follows the vine's hold matrix, the look input turns the vine, the jump key lets go
// with the vine's swing, and a hero put back at a start leaves the vine with none.
#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfForceableSlots.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Moveables/GfVine.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfSharedConstants.h"
#include "render/MfModelHierarchy.h"
#include "tests/foundation/MfFileFixture.h"
#include "tests/support/MfRecordingContext.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <cmath>

namespace {

constexpr double kStep = 1.0 / 150.0;
const McIdentifier kLeftHand = MrHashString(McFixedStringTemplate<31>("Bip01_L_Hand"));

float Degrees(float radians)
{
    return radians * 57.29578f;
}

// An angle in degrees brought into (-180, 180].
float Wrapped(float degrees)
{
    const float r = std::fmod(degrees, 360.0f);
    return r > 180.0f ? r - 360.0f : r <= -180.0f ? r + 360.0f : r;
}

class RukVine : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        std::filesystem::create_directory_symlink(QUARVINE_SAMPLE_DATA, mRoot / "Data");
        mContext.emplace();

        ASSERT_TRUE(GcModelDirector::AddRuk(_McBaseString("fenu"), nullptr));
        mHero = GcGame::sRuk;
        ASSERT_TRUE(mHero && mHero->mMoveInterpreter && mHero->mMotionSystem);
        mHero->mMoveInterpreter->mPosition = {10, 0, 20};
        mHero->Animate(0.0, kStep);
        ASSERT_TRUE(mHero->GetBonePosition(kLeftHand, &mHand)) << "the sample hero has a left hand";

        // A resting vine whose foot stands just below the hand.
        ASSERT_TRUE(GcModelDirector::AddVine(mVineID, false, false, 1.0f));
        GcModelDirector::Show(mVineID, kNoIdentifier);
        mVine = GcModelDirector::GetVine(mVineID);
        mVine->SetPosition({mHand.mX, mHand.mY - 1.0f, mHand.mZ});
    }
    void TearDown() override
    {
        GcModelDirector::Remove(kCont1);
        // With no unlit group, the hero's removal leaves its sprites registered (as the game does).
        GrInitNoLightDirector(true);
        GcModelDirector::Remove(mVineID);
        GrInitModelDirector(true);
        mContext.reset();
        MfFileFixture::TearDown();
    }

    void Catch()
    {
        mHero->mMotionSystem->SetVelocity(3, 4, 5);
        mHero->mMotionSystem->mMS_Flags |= GcMotionSystem::kActive;
        mHero->HandleVine(0.0, kStep);
    }

    std::optional<McRecordingContext> mContext;
    GcRuk* mHero = nullptr;
    McPoint3d mHand;
    McIdentifier mVineID;
    GcVine* mVine = nullptr;
};

TEST_F(RukVine, TheHandCatchesAVineInReachAndTheHeroStopsAndHangs)
{
    EXPECT_EQ(mHero->mVineID, kNoIdentifier) << "a new hero hangs on no vine";
    Catch();
    EXPECT_EQ(mHero->mVineID, mVineID);
    EXPECT_TRUE(mVine->mHeld);
    EXPECT_EQ(mHero->mOrientOffset, GcVine::kCaught);
    ASSERT_NE(mHero->mVineHolderMatrix, nullptr);
    EXPECT_EQ(mHero->mVineHolderMatrix, mVine->GetHoldMatrix());
    const GcMotionSystem& motion = *mHero->mMotionSystem;
    EXPECT_EQ(motion.mVelocity.mX, 0.0f);
    EXPECT_EQ(motion.mVelocity.mY, 0.0f);
    EXPECT_EQ(motion.mVelocity.mZ, 0.0f);
    EXPECT_EQ(motion.mMS_Flags & GcMotionSystem::kActive, 0u);
    EXPECT_EQ(mHero->mMoveInterpreter->mSplitAnimationID, McIdentifier(MrFourCC("hang")))
        << "the sample hero's forceable animation 51";
    EXPECT_EQ(mHero->mMoveInterpreter->mSplitTime, -1.0);
}

TEST_F(RukVine, AHangingHeroRereadsTheHoldMatrixAndDropsWhenTheVineIsGone)
{
    Catch();
    McFastMatrix stale;
    mHero->mVineHolderMatrix = &stale;
    mHero->HandleVine(kStep, kStep);
    EXPECT_EQ(mHero->mVineHolderMatrix, mVine->GetHoldMatrix());
    EXPECT_EQ(mHero->mVineID, mVineID) << "a held vine is not caught again";

    GcModelDirector::Remove(mVineID);
    mHero->HandleVine(2 * kStep, kStep);
    EXPECT_EQ(mHero->mVineHolderMatrix, nullptr);
    EXPECT_NE(mHero->mMotionSystem->mMS_Flags & GcMotionSystem::kActive, 0u);
}

TEST_F(RukVine, AHangingHeroStandsAboveItsRightFootAndFacesAsTheVineHoldsIt)
{
    static const McIdentifier kRightFoot = MrHashString(McFixedStringTemplate<31>("Bip01_R_Foot"));
    Catch();
    mVine->SetOrientation(40.0f);
    mHero->Animate(kStep, kStep);
    McPoint3d foot;
    ASSERT_TRUE(mHero->GetBonePosition(kRightFoot, &foot)) << "the sample hero has a right foot";
    const McPoint3d& at = mHero->mMoveInterpreter->mPosition;
    EXPECT_FLOAT_EQ(at.mX, foot.mX);
    EXPECT_FLOAT_EQ(at.mY, foot.mY + 1.5f);
    EXPECT_FLOAT_EQ(at.mZ, foot.mZ);
    EXPECT_NEAR(Wrapped(Degrees(mHero->mMoveInterpreter->mEulerAngles.mY)),
                Wrapped(Degrees(mVine->mEulerAngles.mY + mHero->mOrientOffset)), 0.01f);

    // Let go, the hero is placed by its own moves again.
    MtULong jump = kKeyJump;
    mHero->HandleKeyFlag(jump, kStart, 0.0f);
    mHero->mMoveInterpreter->mPosition = {10, 0, 20};
    mHero->Animate(2 * kStep, kStep);
    EXPECT_EQ(mHero->mMoveInterpreter->mPosition.mY, 0.0f);
}

TEST_F(RukVine, TheJumpKeyLetsGoAndTheNextPassReleasesTheVineWithItsSwing)
{
    Catch();
    mHero->mMoveInterpreter->mSplitAnimationID = kNoIdentifier;
    MtULong jump = kKeyJump;
    mHero->HandleKeyFlag(jump, kStart, 0.0f);
    EXPECT_EQ(mHero->mVineHolderMatrix, nullptr);
    EXPECT_NE(mHero->mMotionSystem->mMS_Flags & GcMotionSystem::kActive, 0u);
    EXPECT_EQ(mHero->mVineID, mVineID) << "the vine is released on the next pass";

    mHero->HandleVine(kStep, kStep);
    // The swing of this pass's pose, which releasing the vine leaves as it was.
    McVector swing;
    mVine->GetSwingMotion(swing);
    EXPECT_FALSE(mVine->mHeld);
    EXPECT_EQ(mHero->mVineID, kNoIdentifier);
    const McVector& velocity = mHero->mMotionSystem->mVelocity;
    EXPECT_FLOAT_EQ(velocity.mX, swing.mX);
    EXPECT_FLOAT_EQ(velocity.mY, swing.mY);
    EXPECT_FLOAT_EQ(velocity.mZ, swing.mZ);
    EXPECT_NEAR(std::sqrt(swing.mX * swing.mX + swing.mY * swing.mY + swing.mZ * swing.mZ), 40.0f, 1e-4f);
    EXPECT_EQ(mHero->mMoveInterpreter->mSplitAnimationID, McIdentifier(MrFourCC("l020")));
    EXPECT_EQ(mHero->mMoveInterpreter->mSplitTime, -1.0);
}

TEST_F(RukVine, OrientOnVineTurnsTheHeldVineByPiDegreesPerUnitWithinHalfATurn)
{
    Catch();
    const struct {
        float yaw; // degrees
        float turn;
        float turned; // degrees
    } rows[] = {
        {0.0f, 1.0f, 3.1415927f},    {0.0f, -1.0f, -3.1415927f},  {10.0f, 0.0f, 10.0f},
        {-45.0f, 0.5f, -43.429204f}, {179.0f, 1.0f, -177.85841f}, {-179.0f, -1.0f, 177.85841f},
        {0.0f, 200.0f, -91.681469f}, // more than a whole turn
    };
    for (const auto& row : rows) {
        mVine->SetOrientation(row.yaw);
        mHero->OrientOnVine(row.turn);
        EXPECT_NEAR(Degrees(mVine->mEulerAngles.mY), row.turned, 1e-3f) << row.yaw << " " << row.turn;
    }

    // Hanging on no vine, or on one that is gone, turns nothing.
    mVine->SetOrientation(20.0f);
    mHero->mVineID = kNoIdentifier;
    mHero->OrientOnVine(1.0f);
    mHero->mVineID = McIdentifier(MrFourCC("vi99"));
    mHero->OrientOnVine(1.0f);
    EXPECT_NEAR(Degrees(mVine->mEulerAngles.mY), 20.0f, 1e-3f);
}

TEST_F(RukVine, TheFollowCameraTurnsTheHeldVineAndNotTheHero)
{
    Catch();
    McAutoRefPtr<GcZorvCamera> camera =
        new GcZorvCamera({0, 0, 0}, {0, 0, -5}, {0, 1, 0}, 72.0f, 1.0f, 0.01f, 1000.0f);
    camera->SetCameraAIMode(GcZorvCamera::kFollowMode);
    GcGame::sCamera = camera;
    mHero->SetOrientation(30.0f);

    // The turn handed on is input x sensitivity (stored negated) x 0.05.
    constexpr MtULong kLeft = GcZorvCamera::kKeyLeft, kRight = GcZorvCamera::kKeyRight;
    const struct {
        bool mouse;
        float mouseX;
        MtULong keys;
        float sensitivity;
        float turn;
    } rows[] = {
        {true, 40.0f, 0, -0.5f, -1.0f},      {true, -10.0f, 0, -1.0f, 0.5f},
        {true, 0.0f, kRight, -0.5f, 0.0f}, // no keys under the mouse preset
        {false, 0.0f, kRight, -0.5f, -1.0f}, {false, 0.0f, kLeft, -0.25f, 0.5f},
        {false, 25.0f, 0, -0.5f, 0.0f},
    };
    int frame = 0;
    for (const auto& row : rows) {
        GcZorvCamera::sCameraUseMouse = row.mouse;
        GcMouseDriver::sMouseMoveX = row.mouseX;
        camera->mKeyFlags = row.keys;
        camera->mMouseSensitivity = row.sensitivity;
        const float before = Degrees(mVine->mEulerAngles.mY);
        camera->Process(0.0, kStep, nullptr);
        // The camera's first frame takes its reset; the frame after it places the camera
        // afresh and turns nothing.
        const float turn = frame++ == 1 ? 0.0f : row.turn;
        EXPECT_NEAR(Degrees(mVine->mEulerAngles.mY), Wrapped(before + 3.1415927f * turn), 1e-3f)
            << row.mouseX << " " << row.keys;
        EXPECT_NEAR(Degrees(mHero->mMoveInterpreter->mEulerAngles.mY), 30.0f, 1e-3f);
    }

    // Once the hero has let go, the same input turns the hero again.
    mHero->mVineHolderMatrix = nullptr;
    GcZorvCamera::sCameraUseMouse = true;
    GcMouseDriver::sMouseMoveX = 40.0f;
    camera->mMouseSensitivity = -0.5f;
    const float vine = mVine->mEulerAngles.mY;
    camera->Process(0.0, kStep, nullptr);
    EXPECT_EQ(mVine->mEulerAngles.mY, vine);
    EXPECT_NEAR(Degrees(mHero->mMoveInterpreter->mEulerAngles.mY), 26.0f, 1e-3f);

    GcMouseDriver::sMouseMoveX = 0.0f;
    GcZorvCamera::sCameraUseMouse = false;
    GcGame::sCamera = nullptr;
}

// Whether the jump key has let go just before the placing.
class RukVinePlaced : public RukVine, public testing::WithParamInterface<bool> {};

// Put back at a start (the script's restart, an area's entry), the hero leaves the vine it hangs
// on or has just let go of: the vine is free at once, no swing or hold carries the hero off the
// start on the next pass, and the hero stands idle.
TEST_P(RukVinePlaced, AtAStartTheHeroLeavesTheVineAtOnceWithNoSwing)
{
    const McIdentifier entry(MrFourCC("st01"));
    const McPoint3d start(40, 2, -30);
    Catch();
    if (GetParam()) {
        MtULong jump = kKeyJump;
        mHero->HandleKeyFlag(jump, kStart, 0.0f);
    }
    GcCollisionPhysicsGroup::AddStartPosition(entry, start, true);
    GcCollisionPhysicsGroup::SetRukPosition(entry, kNoIdentifier);
    GcCollisionPhysicsGroup::RemoveStartPositions();
    EXPECT_EQ(mHero->mVineID, kNoIdentifier);
    EXPECT_EQ(mHero->mVineHolderMatrix, nullptr);
    EXPECT_FALSE(mVine->mHeld);
    EXPECT_NE(mHero->mMotionSystem->mMS_Flags & GcMotionSystem::kActive, 0u);
    EXPECT_EQ(mHero->mMoveInterpreter->mSplitAnimationID,
              mHero->mMoveInterpreter->mForceableAnims[kIdleSlot]);

    // The hand still stands at the vine, which pauses and could be caught again on this pass.
    mHero->HandleVine(kStep, kStep);
    mHero->Animate(kStep, kStep);
    EXPECT_EQ(mHero->mVineID, kNoIdentifier);
    EXPECT_NE(mHero->mMotionSystem->mMS_Flags & GcMotionSystem::kActive, 0u);
    const McVector& velocity = mHero->mMotionSystem->mVelocity;
    EXPECT_EQ(velocity.mX, 0.0f);
    EXPECT_EQ(velocity.mY, 0.0f);
    EXPECT_EQ(velocity.mZ, 0.0f);
    const McPoint3d& at = mHero->mMoveInterpreter->mPosition;
    EXPECT_EQ(at.mX, start.mX);
    EXPECT_EQ(at.mY, start.mY);
    EXPECT_EQ(at.mZ, start.mZ);

    // Posed at the start, the hand catches a vine within reach again.
    ASSERT_TRUE(mHero->GetBonePosition(kLeftHand, &mHand));
    mVine->SetPosition({mHand.mX, mHand.mY - 1.0f, mHand.mZ});
    mHero->HandleVine(2 * kStep, kStep);
    EXPECT_EQ(mHero->mVineID, mVineID);
}

INSTANTIATE_TEST_SUITE_P(Hold, RukVinePlaced, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "JustLetGo" : "Hanging");
                         });

// Off the vines, being put at a start leaves the hero's move to it.
TEST_F(RukVine, AHeroOnNoVinePutAtAStartKeepsItsMove)
{
    const McIdentifier entry(MrFourCC("st01"));
    mHero->mMoveInterpreter->mSplitAnimationID = kNoIdentifier;
    GcCollisionPhysicsGroup::AddStartPosition(entry, {40, 2, -30}, true);
    GcCollisionPhysicsGroup::SetRukPosition(entry, kNoIdentifier);
    GcCollisionPhysicsGroup::RemoveStartPositions();
    EXPECT_EQ(mHero->mMoveInterpreter->mSplitAnimationID, kNoIdentifier);
    EXPECT_EQ(mHero->mMoveInterpreter->mPosition.mX, 40.0f);
}

TEST_F(RukVine, OnlyFenuCatchesVines)
{
    mHero->mCharacterID = McIdentifier(MrFourCC("vask"));
    Catch();
    EXPECT_EQ(mHero->mVineID, kNoIdentifier);
    EXPECT_EQ(mHero->mVineHolderMatrix, nullptr);
    EXPECT_FALSE(mVine->mHeld);
    EXPECT_NE(mHero->mMotionSystem->mMS_Flags & GcMotionSystem::kActive, 0u);
}

} // namespace
