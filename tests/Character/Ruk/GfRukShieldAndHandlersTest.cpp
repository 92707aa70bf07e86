// The hero's shield and collision handlers, on the sample hero: the shield's two states and its
// volume, the combat handler's decision on recorded blows and projectile hits, and the drag tool's
// handler reporting what the tool met.
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Character/Ruk/GfShield.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Events/GfCombatHitEvent.h"
#include "Object/Events/GfEventManager.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Powers/GfDragItem.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Particles/GfEmitter.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"
#include "tests/Character/MoveScriptLog.h"
#include "tests/foundation/MfFileFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The tests drive a hero loaded from the sample data and read the outcome from the shield's and
// drag tool's fields, the collision group's register and the log of script events. Blows and hits
// are not handed to a handler directly: they travel through the event manager, so the tests that
// send them first switch handling on and keep a MoveScriptLog alive. Much of this state is static
// and would outlast a test, which is why the fixture sets it up and clears it around each one.
constexpr McIdentifier kShieldID{MrFourCC("cntb")};
constexpr McIdentifier kGrub{MrFourCC("grub")};
constexpr McIdentifier kShot{MrFourCC("shot")};
// The two reaction moves the test gives the hero's forceable slots 6 and 7.
constexpr McIdentifier kDryReaction{MrFourCC("rea0")}, kWetReaction{MrFourCC("rea1")};
// First halves of the logged pairs. The second half is the force of the blow for 40, and the
// identifier of the object met for 18.
constexpr MtLong kHitEvent = 40, kDraggerHit = 18;

class RukHandlers : public MfFileFixture {
protected:
    // The base fixture runs first because the link to the sample data is made under its root, and
    // the link has to stand before the hero is added. The hero is then taken from the game's
    // static pointer.
    void SetUp() override
    {
        MfFileFixture::SetUp();
        GrInitEventManager(false);
        std::filesystem::create_directory_symlink(QUARVINE_SAMPLE_DATA, mRoot / "Data");
        ASSERT_TRUE(GcModelDirector::AddRuk(_McBaseString("fenu"), nullptr));
        mHero = GcGame::sRuk;
        // A failed check here skips the test body, so the tests use these pointers without
        // checking them again. The motion system is not among them and is checked where it is
        // needed.
        ASSERT_TRUE(mHero && mHero->mMoveInterpreter && mHero->mShield && mHero->mDragger);
        mHero->mMoveInterpreter->mForceableAnims[6] = kDryReaction;
        mHero->mMoveInterpreter->mForceableAnims[7] = kWetReaction;
    }
    // This runs even when SetUp stopped at a failed check, so the hero or its shield may still be
    // null. The shield is lowered first, while it can still be reached through the hero; the hero
    // pointer is not used after the removal.
    void TearDown() override
    {
        if (mHero && mHero->mShield)
            mHero->mShield->DeActivateShield();
        GcModelDirector::Remove(kCont1);
        // With no unlit group, the hero's removal leaves its sprites registered (as the game does).
        GrInitNoLightDirector(true);
        GcCandidateTargetsArray::ClearTargetsArray();
        GrInitEventManager(true);
        GcCollisionPhysicsGroup::ResetNodes();
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        MfFileFixture::TearDown();
    }

    // Ready for the next blow: not flashing, not reacting.
    void Calm()
    {
        // Only the flash, the split move and the log are reset. A test that raises the shield,
        // swaps a reaction slot or sets the water flag has to undo that itself before the next
        // blow.
        mHero->mFlashing = false;
        mHero->mMoveInterpreter->mSplitAnimationID = kNoIdentifier;
        MoveScriptLog::Events().clear();
    }

    // Borrowed from the game and taken away through the model director, so the fixture never
    // deletes it.
    GcRuk* mHero = nullptr;
};

TEST_F(RukHandlers, TheShieldRaisesItsVolumeOnceAndDropsItKeepingTheIgnoreEntries)
{
    GcShield& shield = *mHero->mShield;
    EXPECT_FALSE(GcShield::IsShieldActive());
    shield.ActivateShield(mHero->mMoveInterpreter->mPosition, false);
    EXPECT_TRUE(GcShield::IsShieldActive());
    EXPECT_EQ(shield.mShieldID, kShieldID);
    ASSERT_TRUE(shield.mShieldSphere);
    // The register hands back the very object the shield holds, not another one under the same
    // identifier.
    EXPECT_EQ(GcCollisionPhysicsGroup::GetCollisionPhysics(kShieldID), shield.mShieldSphere);
    EXPECT_NE(shield.mShieldSphere->GetCollisionSystem(kSphereSystem), nullptr);
    EXPECT_EQ(shield.Emitter1(), 0u) << "no particles asked for";

    // A second activation, with particles this time, changes nothing.
    GcCollisionPhysics* first = shield.mShieldSphere;
    // The particle request differs from the first call on purpose: the flag staying false shows
    // that the whole call is ignored while the shield is up, not just the making of the volume.
    shield.ActivateShield(mHero->mMoveInterpreter->mPosition, true);
    EXPECT_EQ(shield.mShieldSphere, first);
    EXPECT_FALSE(shield.mUseParticles);
    shield.ProcessShield();
    EXPECT_EQ(shield.Emitter1(), 0u);

    shield.DeActivateShield();
    EXPECT_FALSE(GcShield::IsShieldActive());
    EXPECT_EQ(GcCollisionPhysicsGroup::GetCollisionPhysics(kShieldID), nullptr);
    // A volume pointer that is not null therefore does not mean the shield is up; ask
    // IsShieldActive or the register.
    EXPECT_EQ(shield.mShieldSphere, first) << "the volume is kept";
    const auto& ignored = mHero->mMoveInterpreter->mIgnoreCollisionsWith;
    for (McIdentifier id : {kCont1, kShieldID})
        EXPECT_NE(std::find(ignored.begin(), ignored.end(), id), ignored.end()) << id.mIdentifier;
    // Lowering a shield that is already down must leave it down.
    shield.DeActivateShield();
    EXPECT_FALSE(GcShield::IsShieldActive());
}

TEST_F(RukHandlers, TheShieldsParticlesStartWithItAndComeBackWhileItIsUp)
{
    GcShield& shield = *mHero->mShield;
    mHero->mMoveInterpreter->mPosition = {1, 2, 3};
    shield.ActivateShield(mHero->mMoveInterpreter->mPosition, true);
    // The shield keeps handles, not pointers, and 0 stands for no emitter. Each handle has to be
    // resolved before the emitter can be read.
    GcEmitter* first = GcEmitter::FromHandle(shield.Emitter1());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(GcEmitter::FromHandle(shield.Emitter2()), nullptr);
    EXPECT_EQ(first->GetPosition().mZ, 3.0f);

    // The first set is released; a new pair comes at the hero's place of the moment.
    shield.DeActivateShield();
    EXPECT_EQ(shield.Emitter1(), 0u);
    // The old pointer can still be asked after the release because the emitter went back to its
    // pool.
    EXPECT_TRUE(first->IsInPool());
    shield.ActivateShield(mHero->mMoveInterpreter->mPosition, true);
    shield.ProcessShield();
    mHero->mMoveInterpreter->mPosition = {4, 5, 6};
    // The hero moved from z 3 to z 6 after activation, yet the emitter still reads 3, so it does
    // not share the hero's position. ProcessShield ran before the move, so nothing is said here
    // about a later call.
    EXPECT_EQ(GcEmitter::FromHandle(shield.Emitter1())->GetPosition().mZ, 3.0f) << "placed at a copy";
}

TEST_F(RukHandlers, BlowsAndProjectileHitsMakeTheHeroReactUnlessItReactsOrIsShielded)
{
    MoveScriptLog log;
    GcEventManager::DoHandleEvents(true);
    // The attacker is the event's own object and the victim goes into mObjectCollided.
    const auto blow = [](McIdentifier attacker, McIdentifier victim, MtUInt16 force) {
        GcCombatHitEvent hit(attacker);
        hit.mObjectCollided = victim;
        hit.mForce = force;
        GcEventManager::HandleEvents(&hit);
    };
    // The roles are the other way round from a blow: the hero that was struck is the event's own
    // object, and the projectile is the one collided with.
    const auto shot = [](McIdentifier projectile) {
        GcCollisionEvent hit(kCont1);
        hit.mEventType = kProjectileHitEventType;
        hit.mObjectCollided = projectile;
        GcEventManager::HandleEvents(&hit);
    };
    using Events = std::vector<std::pair<MtLong, MtLong>>;

    Calm();
    blow(kGrub, kGrub, 3);
    EXPECT_EQ(MoveScriptLog::Events(), Events{}) << "a blow on another object";
    blow(kGrub, kCont1, 3);
    EXPECT_EQ(MoveScriptLog::Events(), (Events{{kHitEvent, 3}})) << "the blow's force";
    EXPECT_EQ(mHero->mMoveInterpreter->mSplitAnimationID, kDryReaction);

    Calm();
    shot(kShot);
    EXPECT_EQ(MoveScriptLog::Events(), (Events{{kHitEvent, 1}})) << "a projectile strikes with 1";

    // Already reacting: the blow is dropped, not kept for later.
    Calm();
    // Putting the move the hero is playing now into slot 6 makes IsReacting true without playing a
    // reaction. The slot is put back before the later blows, which rely on it.
    mHero->mMoveInterpreter->mForceableAnims[6] = mHero->mMoveInterpreter->mCurrentEntry.AnimID();
    ASSERT_TRUE(mHero->IsReacting());
    blow(kGrub, kCont1, 3);
    mHero->mMoveInterpreter->mForceableAnims[6] = kDryReaction;
    EXPECT_EQ(MoveScriptLog::Events(), Events{});

    Calm();
    mHero->mShield->ActivateShield(mHero->mMoveInterpreter->mPosition, false);
    blow(kGrub, kCont1, 3);
    shot(kShot);
    EXPECT_EQ(MoveScriptLog::Events(), Events{}) << "shielded";
    mHero->mShield->DeActivateShield();

    // Head under water: the second reaction.
    Calm();
    ASSERT_TRUE(mHero->mMotionSystem);
    // With this flag set the reaction comes from slot 7 instead of slot 6. The shield had to be
    // lowered before this, or the blow would be refused.
    mHero->mMotionSystem->mMS2_Flags |= GcMotionSystem::kHeadUnderWater;
    blow(kGrub, kCont1, 2);
    EXPECT_EQ(mHero->mMoveInterpreter->mSplitAnimationID, kWetReaction);
    mHero->mMotionSystem->mMS2_Flags &= ~GcMotionSystem::kHeadUnderWater;
}

TEST_F(RukHandlers, TheDragToolsHandlerReportsWhatTheOutToolMetButNeverTheHero)
{
    MoveScriptLog log;
    GcEventManager::DoHandleEvents(true);
    GcDragItem& dragger = *mHero->mDragger;
    // Only the event's own object is filled in, and that is the object the tool reports.
    const auto collide = [](McIdentifier type, McIdentifier object) {
        GcCollisionEvent event(object);
        event.mEventType = type;
        GcEventManager::HandleEvents(&event);
    };
    using Events = std::vector<std::pair<MtLong, MtLong>>;

    // The tool's reports alone; a projectile hit on the hero also makes the hero react.
    const auto reports = [] {
        Events found;
        for (const auto& event : MoveScriptLog::Events())
            if (event.first == kDraggerHit)
                found.push_back(event);
        return found;
    };
    collide(kProjectileHitEventType, kGrub);
    EXPECT_EQ(reports(), Events{}) << "the tool is in";
    EXPECT_FALSE(dragger.mHasDragItemCollided);

    // Set by hand, so the tool counts as out without being launched.
    dragger.mIsActive = true;
    collide(kProjectileHitEventType, kCont1);
    EXPECT_EQ(reports(), Events{}) << "the hero itself";
    collide(kProjectileHitEventType, kGrub);
    EXPECT_EQ(reports(), (Events{{kDraggerHit, MtLong(kGrub.mIdentifier)}}));
    EXPECT_TRUE(dragger.mHasDragItemCollided);
    EXPECT_EQ(dragger.mItemDraggerCollidedWithID, kGrub);

    // Set up for a dragged character, its collisions reach the handler too, whatever their type.
    MoveScriptLog::Events().clear();
    // The dragged character is registered under kShot, and from here a plain collision of that
    // object is reported as well as projectile hits.
    EXPECT_EQ(dragger.Setup("Art/tips", "tip", kNoIdentifier, kShot, 1.0f, 4, 15), 0u);
    collide(kCollisionEventType, kShot);
    EXPECT_EQ(reports(), (Events{{kDraggerHit, MtLong(kShot.mIdentifier)}}));
    dragger.CleanUp(kShot);
    MoveScriptLog::Events().clear();
    collide(kCollisionEventType, kShot);
    // The tool still counts as out here, so the silence comes from CleanUp having withdrawn the
    // handler, for projectile hits too.
    collide(kProjectileHitEventType, kGrub);
    EXPECT_EQ(reports(), Events{}) << "withdrawn";
    dragger.mIsActive = false;
}

} // namespace
