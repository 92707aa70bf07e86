// The telekinetic power: it lifts only 'tblk' while the reticle names it, holds it on the line to
// the aimed point (pushed, pulled, capped), drops it, and lets go when the object is gone.
#include "ProjectilesAndTools/Powers/GfTelekineticPower.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "tests/ProjectilesAndTools/ProjectileTestSupport.h"

namespace {

// Hangs one movable object in the area director and lets the power lift, push and drop it.
// InitPower receives the addresses of the aimed point, the hero's position, the named target and
// the ignored target, so tests steer the power by changing members and read its answer from the
// last one. Process does the lifting and holding; PushObject only changes the held distance, which
// shows in the position after the next Process.
class TelekineticPower : public ProjectileWorld {
protected:
    void SetUp() override
    {
        ProjectileWorld::SetUp();
        GcGame::sMainAreaNode = new GcRenderNodeGroup;
        GcAreaDirector::Init();
        mObject = new GcMoveableObj("tblk", kTelekineticObjectID);
        mObject->mMoveInterpreter->mPosition = McPoint3d(0, 1, 5);
        // The power finds the object by identifier through this director, so it has to be added
        // before the first Process.
        ASSERT_TRUE(GcAreaDirector::Add(mObject, kTelekineticObjectID));
        mPower = new GcTelekineticPower;
        mPower->InitPower(&mAimed, &mHero, &mElementTarget, &mIgnoreTarget);
        mPower->mActive = true;
    }
    void TearDown() override
    {
        GcAreaDirector::ResetNodes();
        GrInitAreaDirector(true);
        GcGame::sMainAreaNode = nullptr;
        ProjectileWorld::TearDown();
    }
    float HeldZ() const { return mObject->mMoveInterpreter->mPosition.mZ; }

    McAutoRefPtr<GcMoveableObj> mObject;
    McAutoRefPtr<GcTelekineticPower> mPower;
    McPoint3d mAimed{0, 1, 20};
    McPoint3d mHero{0, 1, 0};
    McIdentifier mElementTarget{kNoIdentifier};
    McIdentifier mIgnoreTarget{kNoIdentifier};
};

TEST_F(TelekineticPower, LiftsOnlyTheObjectTheReticleNamesAndHoldsItOnTheLine)
{
    mElementTarget = MrFourCC("othr");
    mPower->Process(0.0, kStep);
    EXPECT_FALSE(mPower->IsHolding());
    mElementTarget = kTelekineticObjectID;
    mPower->Process(0.0, kStep);
    ASSERT_TRUE(mPower->IsHolding());
    // The distance from the hero at z 0 to the object at z 5.
    EXPECT_EQ(mPower->mHeldDistance, 5.0f);
    EXPECT_EQ(mIgnoreTarget, kTelekineticObjectID) << "the reticle looks past what is held";

    struct Case {
        const char* name;
        float push;
        float z;
    };
    // The pushes add up from row to row: 5, then 9, then 39 cut to the aimed point at 20. The cap
    // is stored, so pulling 25 gives -5, not 14.
    const Case cases[] = {
        {"held where it was taken", 0.0f, 5.0f},
        {"pushed out", 4.0f, 9.0f},
        {"capped at the aimed point", 30.0f, 20.0f},
        {"pulled past the hero", -25.0f, -5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mPower->PushObject(c.push);
        mPower->Process(0.0, kStep);
        EXPECT_NEAR(HeldZ(), c.z, 1e-4f);
    }
    mPower->ReleaseObject();
    EXPECT_FALSE(mPower->IsHolding());
    EXPECT_EQ(mIgnoreTarget, kNoIdentifier);
    EXPECT_EQ(mPower->mHeldDistance, 0.0f);
    mPower->PushObject(3.0f);
    // A push that stuck here would offset the next object lifted.
    EXPECT_EQ(mPower->mHeldDistance, 0.0f) << "an empty hand pushes nothing";
}

TEST_F(TelekineticPower, AHoldEndsWhenTheObjectGoesAway)
{
    mElementTarget = kTelekineticObjectID;
    mPower->Process(0.0, kStep);
    ASSERT_TRUE(mPower->IsHolding());
    // The director is emptied and rebuilt while the fixture still owns the object. The object
    // therefore exists but can no longer be found, and that alone has to end the hold, even though
    // the target still names it.
    GcAreaDirector::ResetNodes();
    GrInitAreaDirector(true);
    GcAreaDirector::Init();
    mPower->Process(0.0, kStep);
    EXPECT_FALSE(mPower->IsHolding());
    EXPECT_EQ(mIgnoreTarget, kNoIdentifier);
}

} // namespace
