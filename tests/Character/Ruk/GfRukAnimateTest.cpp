// The sample hero's pose step and clean-up: a move that shoots fires on frames with a step, within the rate
// limit, flashing the shot light; the clean-up takes the reticle, the shots and the weather special back.
#include "Area/Save/GfSaver.h"
#include "Directors/Lighting/GfLight.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "ProjectilesAndTools/Powers/GfElementalPower.h"
#include "ProjectilesAndTools/Powers/GfGlyph.h"
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "platform/clock/MfTimeGetTime.h"
#include "tests/Character/Ruk/RukFixture.h"

#include <array>

namespace {

constexpr double kStep = 1.0 / 150.0;

// Runs the hero on a hand-driven clock: mNow is what the game reads as the time, so a test moves
// the rate limit along without waiting.
class RukAnimate : public RukFixture {
protected:
    void SetUp() override
    {
        RukFixture::SetUp();
        MrSetTimeSource([this] { return mNow; });
    }
    void TearDown() override
    {
        // The time source captured this object, so it has to be taken out before the fixture goes
        // away.
        MrSetTimeSource({});
        RukFixture::TearDown();
    }
    // The hero's current move becomes one that aims and shoots.
    void Shoot()
    {
        mRow.fill(0);
        mRow[8] = GcMoveListBasicEntry::kAimRightUpperArm;
        mHero->mMoveInterpreter->mCurrentEntry = GcMoveListBasicEntry(mRow.data(), 0);
    }
    size_t Shots() const { return mHero->mElemental->GetProjectileArray().size(); }

    std::array<MtUInt8, GcMoveListBasicEntry::kSize> mRow{};
    DWORD mNow = 5000;
};

TEST_F(RukAnimate, AShootingMoveFiresOnFramesWithAStepWithinTheRateLimit)
{
    // Kept so that the test can end the shooting move later by putting this entry back.
    const GcMoveListBasicEntry standing = mHero->mMoveInterpreter->mCurrentEntry;
    mHero->Animate(0.0, kStep);
    ASSERT_EQ(Shots(), 0u) << "standing does not shoot";
    EXPECT_FALSE(mHero->LaunchedElemental());
    GcSaver::sAmmoCount = 3;
    Shoot();
    mHero->Animate(0.0, 0.0);
    EXPECT_EQ(Shots(), 0u) << "a frame without a step";
    mHero->Animate(0.0, kStep);
    ASSERT_EQ(Shots(), 1u);
    EXPECT_TRUE(mHero->LaunchedElemental());
    EXPECT_EQ(GcSaver::sAmmoCount, 2);
    EXPECT_EQ(GcLightDirector::GetLight(GcRuk::sProjLightID)->mFrameCounter, 0);

    // The first shot was at 5000. At 6000 exactly 1000 have passed and the shot is refused; at
    // 6001 it goes, so the gap must be greater than 1000.
    mNow += 1000;
    mHero->Animate(0.0, kStep);
    EXPECT_EQ(Shots(), 1u) << "one second is still too soon";
    mNow += 1;
    mHero->Animate(0.0, kStep);
    EXPECT_EQ(Shots(), 2u);
    mHero->mMoveInterpreter->mCurrentEntry = standing;
    // A long wait rules out the rate limit, leaving the move as the only reason not to fire. Of
    // three rounds two were spent, so one remains.
    mNow += 5000;
    mHero->Animate(0.0, kStep);
    EXPECT_EQ(GcSaver::sAmmoCount, 1) << "the shooting move ended";
}

TEST_F(RukAnimate, TheCleanUpTakesTheReticleShotsAndWeatherSpecialBack)
{
    // The manager is a local, so the global pointer to it is cleared before the test returns,
    // after its processes have been ended.
    McProcessManager manager;
    gProcessManager = &manager;
    mHero->CleanUp();
    EXPECT_TRUE(mHero->mReticle->mDestroyed);
    for (McIdentifier id : {kElementReticleID, kToolReticleID, kSightReticleID})
        EXPECT_EQ(GcNoLightDirector::Get(id, kNoIdentifier), nullptr);
    EXPECT_FALSE(mHero->mGlyph3->mActive);
    mHero->CleanUp();
    EXPECT_TRUE(mHero->mReticle->mDestroyed) << "twice changes nothing";
    manager.EndProcessing(true);
    gProcessManager = nullptr;
}

} // namespace
