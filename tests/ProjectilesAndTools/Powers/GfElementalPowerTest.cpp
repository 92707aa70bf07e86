// The hero's elemental power: its shots' numbering and limit, the bone they start from, their
// steps and departures from the list, the mask handler, and the power's end mid-flight.
#include "ProjectilesAndTools/Powers/GfElementalPower.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/Events/GfCollisionEvent.h"
#include "Object/Events/GfEventManager.h"
#include "tests/ProjectilesAndTools/ProjectileTestSupport.h"

#include <cmath>

namespace {

// Fires the hero's elemental power from a hand-built skeleton and follows its shots through the
// power's own list, the collision group and the event manager. The power is set up with a hand
// bone and the address of the aim point, then launched, and Process steps the shots on the
// fixture's clock. Tests change the aim point after setup and the power sees the change. The event
// manager has to be running before the power is made and until it is gone, because the power's hit
// handler is registered there.
class ElementalPower : public ProjectileWorld {
protected:
    void SetUp() override
    {
        ProjectileWorld::SetUp();
        GrInitEventManager(false);
        mHero = new GcRuk;
        mHero->mCharacterID = MrFourCC("uvno");
        // Thirty identity matrices make bones 0 to 29 the valid range; the test for a missing hand
        // relies on this size.
        mHero->mMatrixList.assign(30, McFastMatrix::Identity());
        // The hands: bone 18 at x 1, bone 25 at x -1, both at height 1.
        mHero->mMatrixList[18]._41 = 1.0f;
        mHero->mMatrixList[25]._41 = -1.0f;
        mHero->mMatrixList[18]._42 = mHero->mMatrixList[25]._42 = 1.0f;
        GcGame::sRuk = mHero;
        mPower = new GcElementalPower;
    }
    void TearDown() override
    {
        // The power goes first, while the hero and the event manager it works with still exist.
        mPower = nullptr;
        GcGame::sRuk = nullptr;
        mHero = nullptr;
        GrInitEventManager(true);
        ProjectileWorld::TearDown();
    }
    void SetUpPower(double lifespan = 2.0, MtLong hand = 25)
    {
        // Speed 10 and a step of 0.1 s move a shot one unit a step.
        mPower->Setup(hand, &mAim, 10.0f, 1.0f, lifespan, 0.0f, 0);
    }

    McAutoRefPtr<GcRuk> mHero;
    McAutoRefPtr<GcElementalPower> mPower;
    McPoint3d mAim{0, 1, 20};
};

TEST_F(ElementalPower, ShotsAreNumberedFromTheHandAndLimitedToAHundred)
{
    // Launching before Setup is allowed and simply fires nothing.
    mPower->Launch("none", 0);
    EXPECT_FALSE(mPower->AnyLaunched()) << "not set up";
    SetUpPower();
    EXPECT_EQ(mPower->mNumFrames, 1);
    mPower->Launch("none", 0);
    ASSERT_EQ(mPower->GetProjectileArray().size(), 1u);
    EXPECT_EQ(mPower->GetProjectileArray()[0]->GetID(), McIdentifier(MrFourCC("LM00")));
    EXPECT_EQ(mPower->GetProjectileArray()[0]->GetPosition().mX, -1.0f) << "from the bone set up";
    SetUpPower(2.0, 18);
    // Shot 0 is already in flight, so these 99 fill the numbers 01 to 99. They leave from bone 18,
    // at x 1, since a new Setup moves the start of later shots only.
    for (int i = 1; i < 100; ++i)
        mPower->Launch("none", 0);
    EXPECT_EQ(mPower->mAnchorBoneIndex, 18u);
    EXPECT_EQ(mPower->GetProjectileArray()[99]->GetID(), McIdentifier(MrFourCC("LM99")));
    EXPECT_EQ(mPower->GetProjectileArray()[99]->GetPosition().mX, 1.0f);
    mPower->Launch("none", 0);
    EXPECT_EQ(mPower->GetProjectileArray().size(), 100u) << "a hundred in flight: no more";
    // The number went back to 0 after shot 99, and the refused launch did not advance it.
    EXPECT_EQ(mPower->mProjectileNumber, 0);
    EXPECT_EQ(GcCollisionPhysicsGroup::sPointProjectiles.size(), 100u);
}

TEST_F(ElementalPower, AHandTheHeroLacksFiresNothing)
{
    // One past the last of the 30 bones, and one below the first: both ends of the range are
    // checked before a matrix is read.
    for (const MtLong hand : {MtLong(30), MtLong(-1)}) {
        SetUpPower(2.0, hand);
        mPower->Launch("none", 0);
        EXPECT_FALSE(mPower->AnyLaunched()) << hand;
        EXPECT_EQ(mPower->mProjectileNumber, 0) << "no identifier used";
    }
}

TEST_F(ElementalPower, AMarkedShotLeavesTheListAfterItsCleanUpStep)
{
    SetUpPower();
    for (int i = 0; i < 3; ++i)
        mPower->Launch("none", 0);
    // The extra reference keeps the shot alive after the power drops it, so its registration can
    // still be asked about.
    McAutoRefPtr<GcSpriteProjectile> first = mPower->GetProjectileArray()[0];
    // Kill only marks the shot; the next Process cleans it up and takes it off the list.
    first->Kill();
    mPower->Process(Tick(), kStep);
    ASSERT_EQ(mPower->GetProjectileArray().size(), 2u);
    EXPECT_EQ(mPower->GetProjectileArray()[0]->GetID(), McIdentifier(MrFourCC("LM01")));
    EXPECT_FALSE(Registered(first));
    // One unit from (-1, 1, 0) toward (0, 1, 20) gives z 20 / sqrt(401), about 0.9988, hence the
    // loose tolerance.
    EXPECT_NEAR(mPower->GetProjectileArray()[1]->GetPosition().mZ, 1.0f, 2e-3f) << "the others stepped once";
}

TEST_F(ElementalPower, ShotsRunOutOnTheClockTheyAreSteppedWith)
{
    SetUpPower(0.5);
    mPower->Process(Tick(), kStep);
    // Straight up, so that no wall ends the flight before the lifespan does.
    mAim = McPoint3d(0, 100, 0);
    mPower->Launch("none", 0);
    int steps = 0;
    // The bound keeps a shot that never expires from hanging the test.
    while (mPower->AnyLaunched() && steps < 100) {
        ++steps;
        mPower->Process(Tick(), kStep);
    }
    EXPECT_EQ(steps, 6) << "killed at 0.5 s, gone the step after";
    EXPECT_TRUE(GcCollisionPhysicsGroup::sPointProjectiles.empty());
}

TEST_F(ElementalPower, TheMaskHandlerDetonatesOnlyAShotWhoseTargetItNames)
{
    SetUpPower();
    mPower->Launch("none", 0);
    GcSpriteProjectile* shot = mPower->GetProjectileArray()[0];
    // A plain GcEvent of the same type has no collision fields, so the handler has to tell the two
    // apart before it reads them.
    GcEvent plain(kProjectileHitEventType, MrFourCC("trig"));
    GcEventManager::HandleEvents(&plain);
    EXPECT_FALSE(shot->HasDetonated()) << "a trigger's plain record aims at no shot";
    GcCollisionEvent mask(MrFourCC("mask"));
    // The constructor takes the identifier of the striking object; the type is set afterwards so
    // that the event reaches the projectile hit handler.
    mask.mEventType = kProjectileHitEventType;
    mask.mObjectCollided = shot->GetID();
    GcEventManager::HandleEvents(&mask);
    EXPECT_FALSE(shot->HasDetonated()) << "the shot's target is none, not the mask";
    // No identifier here equals the target of a shot launched at "none", so this event matches
    // where the mask's did not.
    GcCollisionEvent untargeted(kNoIdentifier);
    untargeted.mEventType = kProjectileHitEventType;
    untargeted.mObjectCollided = shot->GetID();
    GcEventManager::HandleEvents(&untargeted);
    EXPECT_TRUE(shot->HasDetonated());
    EXPECT_TRUE(shot->RemoveMe());
}

TEST_F(ElementalPower, APowerGoneMidFlightTakesItsShotsOutOfTheGroupAndItsHandlerOff)
{
    SetUpPower();
    mPower->Launch("none", 0);
    mPower->Launch("none", 0);
    mPower->Process(Tick(), kStep);
    McAutoRefPtr<GcSpriteProjectile> shot = mPower->GetProjectileArray()[0];
    mPower = nullptr;
    EXPECT_TRUE(GcCollisionPhysicsGroup::sPointProjectiles.empty());
    EXPECT_EQ(GcNoLightDirector::Get(shot->GetID(), kNoIdentifier), nullptr);
    // Only the test's own reference is left, so the power, the group and the director have all let
    // go.
    EXPECT_EQ(shot->mRefCount, 1);
    // The same kind of event detonated a shot in the mask test, so only the missing handler can
    // explain that nothing happens here.
    GcCollisionEvent mask(kNoIdentifier);
    mask.mEventType = kProjectileHitEventType;
    mask.mObjectCollided = shot->GetID();
    GcEventManager::HandleEvents(&mask);
    EXPECT_FALSE(shot->HasDetonated()) << "no handler left behind";
}

TEST_F(ElementalPower, AimingBendsTheUpperArmByTheDotProduct)
{
    SetUpPower();
    mHero->mMatrixList[26]._43 = 1.0f;
    mAim = McPoint3d(0, 0, 5);
    mPower->Aim();
    ASSERT_FALSE(mHero->mBoneAdjustments.empty());
    // About -2.047 radians. The adjustment's first row has to hold its cosine and sine, about
    // -0.459 and -0.889.
    const float angle = -1.0f - 1.0471975430846214f;
    EXPECT_NEAR(mHero->mBoneAdjustments.back().matrix._11, std::cos(angle), 1e-6f);
    EXPECT_NEAR(mHero->mBoneAdjustments.back().matrix._12, std::sin(angle), 1e-6f);
}

} // namespace
