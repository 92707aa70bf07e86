/*
 * Checks how a stick reading, seen through the main view's camera, becomes a direction and a
 * magnitude that steer a character. The fake stick feeds the analog trigger, the trigger drives
 * its action, and the action writes key flag, length and orientation to the move interpreter of
 * the character registered as the hero. The managers and the model director are global, so the
 * fixture undoes its set-up after each test.
 */
#include <gtest/gtest.h>

#include "Area/Controls/GfAnalogControlTrigger.h"
#include "Area/Controls/GfAnalogControllerAction.h"
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/Camera/GfViewPort.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfProcessManager.h"
#include "render/MfCameraDirector.h"
#include "render/MfScreen.h"

#include <cmath>

namespace {

// A stick the test pushes.
class McStick : public McInputElement {
public:
    McStick() : McInputElement(McIdentifier(33)) {}
    MtULong GetNumberOfAxis() const override { return 2; }
    // Axes count from 1: 1 is x, 2 is y, and any other number, 0 included, reads as 0.
    float GetAxisValue(MtULong axis) const override { return axis == 1 ? x : axis == 2 ? y : 0.0f; }
    MtULong GetAxesValues(float* values, MtULong) const override
    {
        values[0] = x;
        return 1;
    }
    bool HasInput() override { return input; }
    float x = 0.0f;
    float y = 0.0f;
    bool input = true;
};

// SetUp registers the character under this identifier and gives the same one to the action; the
// two must agree.
constexpr McIdentifier kHero{MrFourCC("hero")};
constexpr MtULong kStickFlag = 0x8000;

class AnalogControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MrInitScreenManager(false);
        gProcessManager = &mManager;
        // The main view, drawn through a camera whose view has not been built: the identity.
        mView = new GcViewPort(0, 0, 640, 480, GcGame::kMainViewID);
        mAction = new GcAnalogControllerAction(kStickFlag, kHero, McIdentifier(MrFourCC("anlg")), 7);
        mTrigger = new GcAnalogControlTrigger(McIdentifier(33), mAction, mStick);
        mCharacter->mMoveInterpreter = new GcCharacterMoveInterpreter(kHero, 0);
        // The current move: a record whose valid key flags (byte 24) hold the stick's flag.
        MrStoreLE32(mMove + 24, kStickFlag);
        mCharacter->mMoveInterpreter->mCurrentEntry = GcMoveListBasicEntry(mMove, 0);
        GcModelDirector::Insert(mCharacter, kHero);
    }
    void TearDown() override
    {
        GcModelDirector::Remove(kHero);
        mView = nullptr;
        MrInitScreenManager(true);
        MrInitCameraDirector(true);
        gProcessManager = nullptr;
    }

    McAutoRefPtr<McStick> mStick = new McStick;
    McAutoRefPtr<GcCharacter> mCharacter = new GcCharacter;
    // The current entry reads these bytes in place, so a test changes the move by rewriting them.
    MtUInt8 mMove[GcMoveListBasicEntry::kSize] = {};
    McProcessManager mManager;
    McAutoRefPtr<GcViewPort> mView;
    McAutoRefPtr<GcAnalogControllerAction> mAction;
    McAutoRefPtr<GcAnalogControlTrigger> mTrigger;
};

TEST_F(AnalogControlTest, DirectionAndMagnitudeRelativeToTheCamera)
{
    struct Case {
        float x, y;
        McVector direction;
        float magnitude;
    };
    // One over the square root of 2: the stick at (1, 1) has length 1.41, yet its expected
    // magnitude stops at 1.
    const float d = 0.70710677f;
    // Under the identity view, stick x runs along +x and stick y along -z. The centred stick still
    // triggers, as its input flag stays true, but gives a zero vector.
    const Case cases[] = {
        {1.0f, 0.0f, {1.0f, 0.0f, 0.0f}, 1.0f},
        {0.0f, 0.5f, {0.0f, 0.0f, -1.0f}, 0.5f},
        {1.0f, 1.0f, {d, 0.0f, -d}, 1.0f},
        {0.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 0.0f},
    };
    for (const auto& c : cases) {
        mStick->x = c.x;
        mStick->y = c.y;
        EXPECT_TRUE(mTrigger->IsTriggered());
        const McVector v = mTrigger->GetVector();
        EXPECT_NEAR(v.mX, c.direction.mX, 1e-6f) << c.x << ", " << c.y;
        EXPECT_NEAR(v.mY, c.direction.mY, 1e-6f);
        EXPECT_NEAR(v.mZ, c.direction.mZ, 1e-6f);
        EXPECT_FLOAT_EQ(mTrigger->mMagnitude, c.magnitude);
    }
}

TEST_F(AnalogControlTest, TiltedCameraStillGivesAHorizontalUnitDirection)
{
    // Looking down at 60 degrees about the x axis.
    const float c = 0.5f, s = 0.8660254f;
    // The tilt would leave a pushed direction with a vertical part and a horizontal length below
    // 1. The test expects that part removed and the rest scaled back to 1, while the magnitude
    // stays the stick's own 0.8.
    mView->GetCamera()->mViewMatrix = McMatrix(1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1);
    mStick->y = 0.8f;
    ASSERT_TRUE(mTrigger->IsTriggered());
    const McVector v = mTrigger->GetVector();
    EXPECT_EQ(v.mY, 0.0f);
    EXPECT_NEAR(std::sqrt(v.mX * v.mX + v.mZ * v.mZ), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(mTrigger->mMagnitude, 0.8f);
}

TEST_F(AnalogControlTest, StickSteersTheCharacterAndTheEndRepeatsTheLastReading)
{
    auto& interpreter = *mCharacter->mMoveInterpreter;
    mStick->x = 0.5f;
    mTrigger->Process();
    EXPECT_EQ(interpreter.mActiveKeyFlags, kStickFlag);
    EXPECT_FLOAT_EQ(interpreter.mLength, 0.5f);
    EXPECT_FLOAT_EQ(interpreter.mOrientation.mX, 1.0f);
    // With the flag cleared and x back at 0, the flag and the length 0.5 seen below can come only
    // from the stored reading.
    interpreter.mActiveKeyFlags = 0;
    mStick->input = false;
    mStick->x = 0.0f;
    EXPECT_FALSE(mTrigger->Process());
    EXPECT_EQ(mAction->mState, kEnd);
    EXPECT_EQ(interpreter.mActiveKeyFlags, kStickFlag);
    EXPECT_FLOAT_EQ(interpreter.mLength, 0.5f);

    // A move that does not accept stick motion changes nothing.
    interpreter.mActiveKeyFlags = 0;
    // 0x400 shares no bit with the stick's 0x8000, so the move now refuses it.
    MrStoreLE32(mMove + 24, 0x400);
    mStick->input = true;
    mTrigger->Process();
    EXPECT_EQ(interpreter.mActiveKeyFlags, 0u);
}

// No registered character, no camera, or a plain trigger: nothing happens and nothing breaks.
TEST_F(AnalogControlTest, MissingCharacterOrCameraDoesNothing)
{
    GcModelDirector::Remove(kHero);
    mStick->x = 1.0f;
    EXPECT_TRUE(mTrigger->Process());
    EXPECT_EQ(mCharacter->mMoveInterpreter->mActiveKeyFlags, 0u);

    GcModelDirector::Insert(mCharacter, kHero);
    // Without the main view the stick still steers: the flag is raised all the same.
    McScreenManager::sPrimaryScreen->RemoveViewPort(GcGame::kMainViewID);
    EXPECT_TRUE(mTrigger->Process());
    EXPECT_EQ(mCharacter->mMoveInterpreter->mActiveKeyFlags, kStickFlag);

    mCharacter->mMoveInterpreter->mActiveKeyFlags = 0;
    // The same action behind a plain McTrigger, with its state already kEnd, must leave the
    // cleared flags at 0.
    McAutoRefPtr<McTrigger> plain(new McTrigger(McIdentifier(1), mAction));
    mAction->mState = kEnd;
    plain->Process();
    EXPECT_EQ(mCharacter->mMoveInterpreter->mActiveKeyFlags, 0u);
}

} // namespace
