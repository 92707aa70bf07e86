// Throwing a moveable object from a character: the launch point, the velocity toward the
// target or as a drop onto the main character, the spin, and the shared random draws.
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "platform/crt/MfRand.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using MS = GcMotionSystem;
constexpr McIdentifier kThrower{MrFourCC("thrw")};
// The tests compare the whole flag word with this, so a throw must set exactly these four bits on
// an object whose flags were cleared.
constexpr MtULong kThrown = MS::kMayRoll | MS::kRolling | MS::kMayFall | MS::kFalling;

// The generator's values after seeding, worked out on their own.
std::vector<MtLong> Draws(MtULong seed, int count)
{
    std::vector<MtLong> values;
    for (MtULong state = seed; count-- > 0;) {
        // The unsigned state wraps on overflow, and each draw is bits 16 to 30 of it, 0 to 32767.
        // Seed 7 gives 19564 first.
        state = state * 1103515245u + 12345u;
        values.push_back(MtLong((state >> 16) & 0x7FFF));
    }
    return values;
}

// Each test starts with a thrower and the main character, both at the origin and registered by
// identifier, and an object that ThrowProjectile launches by looking the thrower up.
class Throw : public ::testing::Test {
protected:
    void SetUp() override
    {
        mThrower = Character(kThrower, {0, 0, 0});
        mThrower->mTargeteer = new GcTargeteer;
        mMain = Character(kCont1, {0, 0, 0});
        mObject = new GcMotionSystem(MrFourCC("ball"), PHYSICS_OBJECT);
        mObject->SetupMoveable(1.0f, 0.5f, false, false, false, 30.0f);
        // Cleared after the setup, so that any bit found later was set by the throw.
        mObject->mMS_Flags = 0;
    }
    void TearDown() override
    {
        // The tests reuse the same identifiers, so each one takes its characters out of the
        // director again.
        GcModelDirector::Remove(kThrower);
        GcModelDirector::Remove(kCont1);
    }
    static McAutoRefPtr<GcCharacter> Character(McIdentifier id, const McPoint3d& at)
    {
        McAutoRefPtr<GcCharacter> character = new GcCharacter;
        character->mMoveInterpreter = new GcCharacterMoveInterpreter(id, 0);
        character->mMoveInterpreter->mPosition = at;
        character->mID = id;
        GcModelDirector::Insert(character, id);
        return character;
    }

    McAutoRefPtr<GcCharacter> mThrower;
    McAutoRefPtr<GcCharacter> mMain;
    McAutoRefPtr<GcMotionSystem> mObject;
};

TEST_F(Throw, AnAimlessThrowLeavesBesideTheThrowerAlongTheSpreadWithASpin)
{
    MrSrand(7);
    // Eight draws belong to the throw; the ninth shows where it left the shared generator.
    const std::vector<MtLong> draws = Draws(7, 9);
    std::vector<float> u;
    for (MtLong d : draws)
        u.push_back(float(d) * (1.0f / 32767.0f));
    mObject->ThrowProjectile(kThrower, 10.0f, 2.0f, 8.0f);

    // The spread runs from -5 to -9 degrees. With seed 7, u[0] is 19564 / 32767 = 0.597, which
    // gives about -7.39 degrees.
    const float spread = float((0.0f - 5.0f) - u[0] * 4.0);
    const float a = spread * 0.017453292f;
    const float sinA = std::sin(a), cosA = std::cos(a);
    // The launch offset is at right angles to the flight direction (sinA, cosA): 3.4 to the side,
    // about (-3.37, -0.44) in x and z for this seed.
    EXPECT_NEAR(mObject->mNewLoc.mX, -cosA * 3.4f, 1e-5f);
    EXPECT_EQ(mObject->mNewLoc.mY, 1.5f);
    EXPECT_NEAR(mObject->mNewLoc.mZ, sinA * 3.4f, 1e-5f);
    // The second draw varies the horizontal speed between 0.95 and 1.05 of the 10 asked for; the
    // upward 8 is not scaled.
    const float k = float(u[1] * 0.1 + 1.0 - 0.05);
    EXPECT_NEAR(mObject->mNewVelocity.mX, sinA * 10.0f * k, 1e-4f);
    EXPECT_EQ(mObject->mNewVelocity.mY, 8.0f);
    EXPECT_NEAR(mObject->mNewVelocity.mZ, cosA * 10.0f * k, 1e-4f);
    EXPECT_EQ(mObject->mVelocity.mX, mObject->mNewVelocity.mX);
    // These compare exactly, so the arithmetic must stay in double until the final rounding to
    // float.
    EXPECT_EQ(mObject->mRollAngle.mX, float(u[2] * 4.0 - 2.0));
    EXPECT_EQ(mObject->mRollAngle.mY, float(u[3] * 5.0 - 12.0));
    EXPECT_EQ(mObject->mRollAngle.mZ, float(u[4] * 4.0 - 2.0));
    EXPECT_EQ(mObject->mOrientation.mZ, u[7] * 360.0f);
    EXPECT_EQ(mObject->mMS_Flags, kThrown);
    EXPECT_EQ(mObject->mScale, 2.0f);
    EXPECT_EQ(mObject->mRollRadius, 2.0f);
    EXPECT_EQ(MrRand(), draws[8]) << "eight draws taken";

    // The thrower's targeteer was aimed from the launch point, on its behalf.
    const GcTargeteer& targeteer = *mThrower->mTargeteer;
    EXPECT_EQ(targeteer.GetPosition()->mY, 1.5f);
    EXPECT_EQ(targeteer.mObjectID, kThrower);
    EXPECT_EQ(targeteer.mMaxRange, 100.0f);
    EXPECT_EQ(targeteer.mTargetSelectionMode, GcTargeteer::kTargetNearDistance);
    EXPECT_FLOAT_EQ(targeteer.mTargetConeAngle, 17.5f * 0.017453292f);
}

TEST_F(Throw, ADropOntoTheMainCharacterIsTimedByTheFall)
{
    struct Case {
        const char* name;
        float throwerX, launchHeight, gravity;
        McVector velocity;
        bool spin;
    };
    // The aim is at y 3. From 23 the fall is 20, so at gravity 10 it lasts sqrt(2 * 20 / 10) = 2
    // seconds: 40 across needs speed 20, while 30 across needs only 15 and is doubled to 30. From
    // -2 the difference of 5 counts by its size, giving 1 second and speed 30.
    const Case cases[] = {
        {"fast enough as it is", -40, 23, 10, {20, 0, 0}, true},
        {"too slow: doubled and pushed down", -30, 23, 10, {30, -10, 0}, true},
        {"launched below the aim: no spin", -30, -2, 10, {30, 0, 0}, false},
        {"no height to fall: straight down", -30, 3, 10, {0, -10, 0}, true},
        {"a negative gravity counts by its size", -40, 23, -10, {20, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mThrower->mMoveInterpreter->mPosition = {c.throwerX, 0, 0};
        mObject->mTargetRuk = true;
        mObject->SetProjectileOffset(0, c.launchHeight, 0);
        mObject->mLocalGravity = c.gravity;
        // Without this reset the case with no spin would still see the spin of the case before it.
        // A drawn y spin lies between -12 and -7, so zero means none was given.
        mObject->mRollAngle = kZeroPoint3d;
        mObject->ThrowProjectile(kThrower, 10.0f, 1.0f, 8.0f);
        EXPECT_EQ(mObject->mNewVelocity.mX, c.velocity.mX);
        EXPECT_EQ(mObject->mNewVelocity.mY, c.velocity.mY);
        EXPECT_EQ(mObject->mNewVelocity.mZ, c.velocity.mZ);
        EXPECT_EQ(mObject->mRollAngle.mY != 0.0f, c.spin);
    }

    // A gravity too small to time the drop becomes 0.1 and stays.
    mObject->mLocalGravity = 0.0f;
    mObject->ThrowProjectile(kThrower, 10.0f, 1.0f, 8.0f);
    EXPECT_EQ(mObject->mLocalGravity, 0.1f);
}

TEST_F(Throw, AnUnknownThrowerThrowsNothingAndAMissingBoneLaunchesFromTheOffset)
{
    // A height other than the launch height of 1.5 shows that the failed throw left the position
    // alone.
    mObject->mNewLoc = {1, 2, 3};
    mObject->ThrowProjectile(McIdentifier(MrFourCC("gone")), 10.0f, 1.0f, 8.0f);
    EXPECT_EQ(mObject->mNewLoc.mY, 2.0f);
    EXPECT_EQ(mObject->mMS_Flags, 0u);

    mObject->SetProjBoneOffset("Bip01 R Hand");
    EXPECT_EQ(mObject->mProjBoneOffset, McIdentifier(MrHashString("Bip01 R Hand")));
    // The thrower was given no model, so the named bone cannot be found and the default offset's
    // height of 1.5 is used.
    mObject->ThrowProjectile(kThrower, 10.0f, 1.0f, 8.0f);
    EXPECT_EQ(mObject->mNewLoc.mY, 1.5f);
    EXPECT_EQ(mObject->mMS_Flags, kThrown);

    // Setting the object up again forgets the bone, and the sideways offset is the default 3.4.
    mObject->SetupMoveable(1.0f, 0.5f, false, false, false, 30.0f);
    EXPECT_EQ(mObject->mProjBoneOffset, kNoIdentifier);
    EXPECT_EQ(mObject->mProjectileOffset.mX, 3.4f);
}

} // namespace
