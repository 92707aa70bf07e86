// The hero's drag tool on the sample hero in the small motion world: its states step by step,
// the head's flight (range, wall, hook placement), the pull and its ends, the second press, and
// what the tool gives back when it ends; an object that goes away is never followed.
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Collision/GfBoundingSphere.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Powers/GfDragItem.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "base/MfError.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/GfRenderNodeGroup.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Particles/GfEmitter.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"
#include "tests/foundation/MfFileFixture.h"
#include "tests/support/GfMotionWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr McIdentifier kRock{MrFourCC("rock")};
constexpr McIdentifier kCrab{MrFourCC("crab")};
constexpr McIdentifier kFinish{MrFourCC("f000")};
// The matrix list is made just long enough for this index, four entries, so the next index is the
// first one that does not exist.
constexpr MtLong kAnchorBone = 3;
constexpr double kStep = 0.1;
// Fire speed 10 at step 0.1: the head moves one unit a frame.
constexpr float kSpeed = 10.0f;
const McPoint3d kAnchor{0, 1, 0};

// Sets up a hero at the origin with the drag tool anchored one unit above it, so that a flight
// toward +z changes only the head's z. The members are public because the step functions of the
// state test reach them through a RukDragger reference, which a derived test class could not do
// with protected ones.
class RukDragger : public MfFileFixture {
public:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        GrInitEventManager(false);
        // Both directors need their group nodes in place before Init. The hero and the tool come
        // after them, since the tool's head is later looked up in the no-light director.
        GcGame::sMainNoLightNode = new GcRenderNodeGroup;
        GcNoLightDirector::Init();
        GcGame::sMainAreaNode = new GcRenderNodeGroup;
        GcAreaDirector::Init();
        std::filesystem::create_directory_symlink(QUARVINE_SAMPLE_DATA, mRoot / "Data");
        ASSERT_TRUE(GcModelDirector::AddRuk(_McBaseString("fenu"), nullptr));
        mHero = GcGame::sRuk;
        ASSERT_TRUE(mHero && mHero->mDragger && mHero->mMotionSystem && mHero->mMoveInterpreter);
        mDragger = mHero->mDragger;
        // The tool is set up again with values of the test's own, so that speeds, anchor and art
        // do not depend on the sample hero.
        mDragger->Setup("Art/tips", "tip", kNoIdentifier, kCont1, 1.0f, 2, 1);
        mDragger->SetFireSpeed(kSpeed);
        mDragger->SetDragSpeed(kSpeed);
        // Identity matrices give the bones no rotation and no offset; PlaceAnchor then moves just
        // the anchor bone.
        mHero->mMatrixList.assign(kAnchorBone + 1, McFastMatrix::Identity());
        PlaceAnchor(kAnchor);
        mDragger->SetAnchorBoneIndex(kAnchorBone);
        mHero->mMoveInterpreter->mPosition = McPoint3d(0, 0, 0);
        // A recognisable value: the tests look for 0 during a pull and for this number once the
        // tool has given gravity back.
        mHero->mMotionSystem->mLocalGravity = -9.8f;
    }
    void TearDown() override
    {
        // An active tool is ended while the hero and the directors it works with still exist. The
        // null check covers a SetUp that stopped early.
        if (mDragger && mDragger->IsActive())
            mDragger->DeActivate();
        // The fixture's own references go before the hero and the area nodes are removed, so they
        // do not keep the objects alive past that.
        mRock = nullptr;
        mDragger = nullptr;
        GcModelDirector::Remove(kCont1);
        GcCandidateTargetsArray::ClearTargetsArray();
        GcAreaDirector::ResetNodes();
        GrInitAreaDirector(true);
        GcGame::sMainAreaNode = nullptr;
        GrInitNoLightDirector(true);
        GcGame::sMainNoLightNode = nullptr;
        GrInitEventManager(true);
        GcCollisionPhysicsGroup::ResetNodes();
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        MfFileFixture::TearDown();
    }

    // Writes the translation part of the anchor bone's matrix, which is where the tool starts its
    // head from.
    void PlaceAnchor(const McPoint3d& at)
    {
        McFastMatrix& bone = mHero->mMatrixList[kAnchorBone];
        bone._41 = at.mX;
        bone._42 = at.mY;
        bone._43 = at.mZ;
    }

    // A moveable object of radius 1 centred at z, which the targeteer accepts for the tool when
    // asked to.
    void AddRock(float z, bool accepted = true)
    {
        mRock = new GcMoveableObj("rock", kRock);
        mRock->mMoveInterpreter->mPosition = McPoint3d(0, 1, z);
        mRock->mCollisionPhysics = new GcCollisionPhysics(mRock->mMoveInterpreter);
        McAutoRefPtr<GcCollisionSystem> system = new GcCollisionSystem(kRock, kMoveableObj);
        system->mCollisionObject = new GcBoundingSphere(1.0f, McPoint3d(0, 1, z));
        mRock->mCollisionPhysics->mSystemArray[0] = system;
        ASSERT_TRUE(GcAreaDirector::Add(mRock, kRock));
        // To be hooked, the rock must be a candidate target and carry the filter flag set below.
        // The crab of the state test is never added here, which is why a hit on it is refused.
        GcCandidateTargetsArray::AddTarget(kRock, kNoIdentifier, kTargetTypeMoveableObj);
        if (accepted)
            GcCandidateTargetsArray::SetTargetFilterFlags(kRock, 1);
    }

    // One frame of 0.1, in which the head covers one unit at the fire speed of 10.
    void Frame() { mDragger->Process(0.0, kStep); }
    // Looks the head up anew on each call, since the tests remove and register it. The head must
    // be registered: a missing node would be dereferenced.
    GcAnimSprite& Head() const
    {
        McRenderNode* node = GcNoLightDirector::Get(GcDragItem::kDragItemID, kNoIdentifier);
        return *dynamic_cast<GcAnimSprite*>(static_cast<McRenderObject*>(node->mRenderObject));
    }
    // Out toward +z and one frame flown.
    void Fly(float targetZ = 20.0f)
    {
        mDragger->Activate(McPoint3d(0, 1, targetZ));
        Frame();
    }
    // Flying, then hooked on the rock three units ahead.
    void Hook()
    {
        AddRock(4.0f);
        Fly();
        mDragger->SetItemCollided(kRock);
        Frame();
    }

    GcRuk* mHero = nullptr;
    McAutoRefPtr<GcDragItem> mDragger;
    McAutoRefPtr<GcMoveableObj> mRock;
};

TEST_F(RukDragger, StatesFollowTheirEvents)
{
    using Step = std::function<void(RukDragger&)>;
    const Step none = [](RukDragger&) {};
    const Step flying = [](RukDragger& t) { t.Fly(); };
    const Step hooked = [](RukDragger& t) { t.Hook(); };
    // The retracting state is set directly, with the head 5 units out, so that one frame is not
    // enough to bring it home.
    const Step back = [](RukDragger& t) {
        t.Fly();
        t.mDragger->mState = kDragItemRetracting;
        t.Head().SetPosition(McPoint3d(0, 1, 5));
    };
    const Step press = [](RukDragger& t) { t.mDragger->Activate(McPoint3d(0, 1, 20)); };
    const Step frame = [](RukDragger& t) { t.Frame(); };
    const Step end = [](RukDragger& t) { t.mDragger->DeActivate(); };
    const Step hitRock = [](RukDragger& t) {
        t.AddRock(4.0f);
        t.mDragger->SetItemCollided(kRock);
        t.Frame();
    };
    const Step hitCrab = [](RukDragger& t) {
        t.mDragger->SetItemCollided(kCrab);
        t.Frame();
    };
    // The head reaches its aimed point this frame.
    const Step reach = [](RukDragger& t) {
        // The aimed point is put half a unit ahead. A frame covers a whole unit, so the head gets
        // there in this one.
        t.mDragger->mTargetPoint = t.mDragger->mPosition + McPoint3d(0, 0, 0.5f);
        t.Frame();
    };
    // Blocked: the last five movements add up to nothing.
    const Step blocked = [](RukDragger& t) {
        t.mDragger->mAverageVectors.fill(McVector());
        t.Frame();
    };
    const Step arrive = [](RukDragger& t) {
        // Puts the hero on the pull's own goal, so no distance is left to cover.
        t.mHero->mMoveInterpreter->mPosition = t.mDragger->mTargetPoint;
        t.Frame();
    };
    const Step bumped = [](RukDragger& t) {
        t.mDragger->mHasCharacterCollided = true;
        t.Frame();
    };
    const Step home = [](RukDragger& t) {
        // Half a unit from the anchor at (0, 1, 0), less than the head travels in one frame.
        t.Head().SetPosition(McPoint3d(0, 1, 0.5f));
        t.Frame();
    };

    // Each case brings the tool into a state with "from", sets the reaction, fires one event and
    // compares the state after it. The reaction decides what a hook or a full extension leads to;
    // a refused hit comes back whatever the reaction is.
    const struct {
        const char* name;
        GtDragItemReactions reaction;
        Step from;
        Step event;
        GtDragItemStates expected;
    } cases[] = {
        {"a press launches", kDI_DragShooter, none, press, kDragItemStartFiring},
        {"a frame without a press does nothing", kDI_DragShooter, none, frame, kDragItemInactive},
        {"the launch flies in the same frame", kDI_DragShooter, press, frame, kDragItemFiring},
        {"the head flies on", kDI_DragShooter, flying, frame, kDragItemFiring},
        {"full extension comes back", kDI_DragShooter, flying, reach, kDragItemRetracting},
        {"full extension vanishes", kDI_Disappear, flying, reach, kDragItemInactive},
        {"an accepted hook pulls", kDI_DragShooter, flying, hitRock, kDragItemDraggingShooter},
        {"a hook with an unknown reaction pulls", GtDragItemReactions(7), flying, hitRock,
         kDragItemDraggingShooter},
        {"a hook that drags the target comes back", kDI_DragTarget, flying, hitRock, kDragItemRetracting},
        {"a hook that retracts comes back", kDI_Retract, flying, hitRock, kDragItemRetracting},
        {"a hook that vanishes ends", kDI_Disappear, flying, hitRock, kDragItemInactive},
        {"a refused hit comes back", kDI_DragShooter, flying, hitCrab, kDragItemRetracting},
        {"a refused hit comes back even when it would vanish", kDI_Disappear, flying, hitCrab,
         kDragItemRetracting},
        {"the pull goes on", kDI_DragShooter, hooked, frame, kDragItemDraggingShooter},
        {"an arrival ends the pull", kDI_DragShooter, hooked, arrive, kDragItemRetracting},
        {"a blocked hero ends the pull", kDI_DragShooter, hooked, blocked, kDragItemRetracting},
        {"a bump ends the pull", kDI_DragShooter, hooked, bumped, kDragItemRetracting},
        {"a hit while pulled is not acted on", kDI_DragShooter, hooked, hitCrab, kDragItemDraggingShooter},
        {"the head comes back", kDI_DragShooter, back, frame, kDragItemRetracting},
        {"the head home ends the tool", kDI_DragShooter, back, home, kDragItemInactive},
        {"a press calls the head back", kDI_DragShooter, flying, press, kDragItemRetracting},
        {"a press ends the pull", kDI_DragShooter, hooked, press, kDragItemRetracting},
        {"a press ends a vanishing tool", kDI_Disappear, flying, press, kDragItemInactive},
        {"an outside end", kDI_DragShooter, hooked, end, kDragItemInactive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh world. The first TearDown undoes the SetUp made by the
        // test framework, and the framework's own TearDown cleans up after the last case.
        TearDown();
        SetUp();
        c.from(*this);
        // Set only after "from", so the way into the state runs under the default reaction. A
        // hooked start is thus already pulling when, say, the vanishing reaction would have ended
        // it.
        mDragger->SetReaction(c.reaction);
        c.event(*this);
        EXPECT_EQ(mDragger->mState, c.expected);
        EXPECT_EQ(mDragger->IsActive(), c.expected != kDragItemInactive);
    }
}

TEST_F(RukDragger, StatesOutsideTheMachineDoNothing)
{
    // One named state with no step of its own and one value outside the enumeration. In both a
    // frame leaves state and head as they were, and the tool stays active until it is ended from
    // outside.
    for (const GtDragItemStates state : {kDragItemDraggingTarget, GtDragItemStates(9)}) {
        Fly();
        mDragger->mState = state;
        // A copy, taken before the frame, to compare the head's position with afterwards.
        const McPoint3d head = Head().mPos;
        Frame();
        EXPECT_EQ(mDragger->mState, state);
        EXPECT_EQ(Head().mPos.mZ, head.mZ);
        EXPECT_TRUE(mDragger->IsActive());
        mDragger->DeActivate();
    }
}

TEST_F(RukDragger, TheAimIsKeptWithinRangeAndShortOfTheWall)
{
    // Supplies the wall that the last check needs. It exists for this test only.
    MotionWorld world;
    mDragger->SetMaxRange(12.0f);
    // The range is measured from the anchor at z = 0, so an aim at 20 is cut to 12 while 12 itself
    // is kept.
    const struct {
        const char* name;
        float targetZ, expectedZ;
    } cases[] = {
        {"beyond the range: pulled in along the line", 20.0f, 12.0f},
        {"at the range: kept", 12.0f, 12.0f},
        {"within the range: kept", 5.0f, 5.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fly(c.targetZ);
        EXPECT_NEAR(mDragger->mTargetPoint.mZ, c.expectedZ, 1e-4f);
        EXPECT_EQ(mDragger->mTargetPoint.mX, 0.0f);
        EXPECT_NEAR(Head().mPos.mZ, 1.0f, 1e-5f) << "one step out";
        // Without this the next Fly would count as a second press and not as a launch.
        mDragger->DeActivate();
    }
    // With the range at 100 an aim at 60 is allowed, so only the wall can shorten it.
    mDragger->SetMaxRange(100.0f);
    Fly(60.0f);
    EXPECT_NEAR(mDragger->mTargetPoint.mZ, MotionWorld::kWallZ, 1e-3f) << "the wall stops the aim";
}

TEST_F(RukDragger, AHookSitsOnTheObjectAndPullsTheHeroToItsNearSide)
{
    Hook();
    ASSERT_EQ(mDragger->mState, kDragItemDraggingShooter);
    // The head came from -z: it sits on the rock's near side, one radius from its centre.
    EXPECT_NEAR(mDragger->mPosition.mZ, 3.0f, 1e-5f);
    EXPECT_NEAR(Head().mPos.mZ, 3.0f, 1e-5f);
    const float heroRadius = mHero->mCollisionPhysics->MainVolume()->mRadius;
    // The goal lies back from the hook point by the rock's radius, the hero's radius and 5 more: 3
    // - (1 + heroRadius + 5), which is -3 - heroRadius.
    EXPECT_NEAR(mDragger->mTargetPoint.mZ, 3.0f - (1.0f + heroRadius + 5.0f), 1e-4f);

    // Each frame pulls the hero one step toward that point, with no gravity.
    const McPoint3d goal = mDragger->mTargetPoint;
    // Cleared so that the movement read below comes from this one frame.
    mHero->mMotionSystem->mExternalMovement = McPoint3d();
    Frame();
    EXPECT_EQ(mHero->mMotionSystem->mLocalGravity, 0.0f);
    const McVector dir = GrProjectileDirection(McPoint3d(), goal);
    // One step of the pull is the direction times 10 times 0.1, so a movement of length 1.
    EXPECT_NEAR(mHero->mMotionSystem->mExternalMovement.mZ, dir.mZ * kSpeed * float(kStep), 1e-5f);

    // Arrival keeps the drag speed; the head then comes back with gravity restored.
    mHero->mMoveInterpreter->mPosition = goal - McPoint3d(dir.mX * 0.5f, dir.mY * 0.5f, dir.mZ * 0.5f);
    Frame();
    EXPECT_EQ(mDragger->mState, kDragItemRetracting);
    EXPECT_NEAR(mHero->mMotionSystem->mVelocity.mZ, dir.mZ * kSpeed, 1e-4f);
    // Gravity is checked one frame after the arrival, when the tool has run a frame in the
    // retracting state.
    Frame();
    EXPECT_EQ(mHero->mMotionSystem->mLocalGravity, -9.8f);
}

TEST_F(RukDragger, AnObjectThatGoesAwayIsNeverFollowed)
{
    // Gone between its hit and the hook: refused, the head comes back.
    AddRock(4.0f);
    Fly();
    mDragger->SetItemCollided(kRock);
    GcAreaDirector::Remove(kRock);
    // The test's own reference has to go too, or the object would live on and the case would prove
    // nothing.
    mRock = nullptr;
    Frame();
    EXPECT_EQ(mDragger->mState, kDragItemRetracting);
    EXPECT_FALSE(mDragger->mHasDragItemCollided);
    mDragger->DeActivate();

    // Gone while the hero is pulled: the pull goes on to the point it hooked and ends there.
    Hook();
    ASSERT_EQ(mDragger->mState, kDragItemDraggingShooter);
    const McPoint3d goal = mDragger->mTargetPoint;
    // Moved far away just before it is removed: a tool that still followed the rock would shift
    // its target, and the comparison of mTargetPoint below would show it.
    mRock->mMoveInterpreter->mPosition = McPoint3d(50, 1, 50);
    GcAreaDirector::Remove(kRock);
    mRock = nullptr;
    Frame();
    EXPECT_EQ(mDragger->mTargetPoint.mZ, goal.mZ);
    // The hero is put at the old goal, and the pull must end there although the object is gone.
    mHero->mMoveInterpreter->mPosition = goal;
    Frame();
    EXPECT_EQ(mDragger->mState, kDragItemRetracting);
}

TEST_F(RukDragger, TheEndGivesBackWhatTheLaunchTook)
{
    Fly();
    ASSERT_TRUE(mDragger->IsActive());
    EXPECT_TRUE(GcCollisionPhysicsGroup::HasPointProjectile(mDragger));
    // Flight alone leaves gravity as it is; it is only switched off during a pull.
    EXPECT_EQ(mHero->mMotionSystem->mLocalGravity, -9.8f);
    ASSERT_EQ(mHero->mBoneAdjustments.size(), 1u);
    EXPECT_EQ(mHero->mBoneAdjustments[0].boneIndex, GcDragItem::kHiddenBone);
    // The bone is hidden by moving it 10000 units down, not by removing it.
    EXPECT_EQ(mHero->mBoneAdjustments[0].matrix._42, -10000.0f);
    // The pointer is fetched while the handle is valid. Ending the tool sets the handle to 0,
    // after which the emitter could not be found through it to check that it went back to its
    // pool.
    GcEmitter* emitter = GcEmitter::FromHandle(mDragger->mpEmitter);
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(mDragger->mFinishReactionAnimationID, kFinish);

    mDragger->DeActivate();
    EXPECT_FALSE(mDragger->IsActive());
    EXPECT_TRUE(mHero->mBoneAdjustments.empty());
    EXPECT_FALSE(GcCollisionPhysicsGroup::HasPointProjectile(mDragger));
    EXPECT_EQ(mDragger->mpEmitter, 0u);
    EXPECT_TRUE(emitter->IsInPool());

    // Launched again at once, it is one entry among the point projectiles.
    Fly();
    EXPECT_TRUE(mDragger->IsActive());
    // Launching, ending and launching again must not leave a second entry behind.
    EXPECT_EQ(GcCollisionPhysicsGroup::sPointProjectiles.size(), 1u);
}

TEST_F(RukDragger, ASecondPressDuringAPullSendsTheHeroOnAtTheDragSpeed)
{
    Hook();
    // With the hero exactly on the goal there is no direction from one to the other. The expected
    // velocity shows the fallback: straight along +z at the drag speed of 10.
    mHero->mMoveInterpreter->mPosition = mDragger->mTargetPoint;
    // The point passed in is of no account here, since a press during a pull ends it and launches
    // nothing.
    mDragger->Activate(McPoint3d());
    EXPECT_EQ(mDragger->mState, kDragItemRetracting);
    const McVector velocity = mHero->mMotionSystem->mVelocity;
    EXPECT_EQ(velocity.mX, 0.0f);
    EXPECT_EQ(velocity.mY, 0.0f);
    EXPECT_EQ(velocity.mZ, kSpeed) << "at the point itself: straight along +z";
}

TEST_F(RukDragger, ALaunchIsRefusedWithoutItsArtOrItsBone)
{
    McAutoRefPtr<GcDragItem> fresh = new GcDragItem;
    EXPECT_EQ(fresh->Activate(McPoint3d(0, 1, 20)), 0u);
    EXPECT_FALSE(fresh->IsActive()) << "not set up";

    // The list holds matrices 0 to 3, so index 4 is the first one past its end.
    mDragger->SetAnchorBoneIndex(kAnchorBone + 1);
    EXPECT_EQ(mDragger->Activate(McPoint3d(0, 1, 20)), 0u);
    EXPECT_FALSE(mDragger->IsActive()) << "no such bone";
    // The refusal must come before the launch hides a bone, or the hero would be left with it
    // hidden.
    EXPECT_TRUE(mHero->mBoneAdjustments.empty());

    mDragger->SetAnchorBoneIndex(kAnchorBone);
    GcNoLightDirector::Remove(GcDragItem::kDragItemID, kNoIdentifier);
    EXPECT_EQ(mDragger->Activate(McPoint3d(0, 1, 20)), 0u);
    EXPECT_FALSE(mDragger->IsActive()) << "no head";
    // A frame after a refused launch must not find a half-started flight to carry on.
    mDragger->Process(0.0, kStep);
    EXPECT_EQ(mDragger->mState, kDragItemInactive);
}

TEST_F(RukDragger, TheHerosShotLeavesTheForearmForTheReticlesPoint)
{
    // The sample hero's right forearm takes the second matrix.
    const McIdentifier forearmName(MrHashString(_McBaseString("Bip01_R_Forearm")));
    const MtULong slot = mHero->GetPreReorderBoneIndex(forearmName);
    ASSERT_NE(slot, GcCharacter::kNoBone);
    // GetBoneIndex goes through this table, so pointing the forearm's slot at 1 makes it the
    // second matrix.
    mHero->mMatrixMapTable[slot] = 1;
    const MtULong forearm = mHero->GetBoneIndex(forearmName);
    ASSERT_EQ(forearm, 1u);
    // The list now has two entries, which makes the anchor index 3 set by the fixture invalid. The
    // shot works only because ShootDragger sets the forearm as the anchor itself.
    mHero->mMatrixList.assign(forearm + 1, McFastMatrix::Identity());
    McFastMatrix& bone = mHero->mMatrixList[forearm];
    bone._41 = 1.0f;
    bone._42 = 2.0f;
    bone._43 = 0.0f;
    GcTargeteer& targeteer = *mHero->mTargeteer;
    // Directions are unit vectors from the forearm at (1, 2, 0) to the aimed point. For (4, 6, 0)
    // the difference is (3, 4, 0) with length 5, giving (0.6, 0.8, 0). In the last case the two
    // points are only 0.000005 apart and the direction must still come out as +z.
    const struct {
        const char* name;
        McPoint3d aimed;
        McVector direction;
    } cases[] = {
        {"ahead", {1, 2, 8}, {0, 0, 1}},
        {"aside and up", {4, 6, 0}, {0.6f, 0.8f, 0}},
        {"at the forearm itself", {1, 2, 0.000005f}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mHero->mReticle->mTargetedPosition = c.aimed;
        EXPECT_EQ(mHero->ShootDragger(), 0u);
        EXPECT_TRUE(mDragger->IsActive());
        EXPECT_EQ(mDragger->mAnchorBoneIndex, MtLong(forearm));
        EXPECT_EQ(mDragger->mPosition.mY, 2.0f) << "out from the forearm";
        EXPECT_EQ(mDragger->mTargetPoint.mZ, c.aimed.mZ);
        EXPECT_EQ(targeteer.GetPosition()->mX, 1.0f);
        EXPECT_EQ(targeteer.GetPosition()->mY, 2.0f);
        EXPECT_NEAR(targeteer.GetDirection()->mX, c.direction.mX, 1e-6f);
        EXPECT_NEAR(targeteer.GetDirection()->mY, c.direction.mY, 1e-6f);
        EXPECT_NEAR(targeteer.GetDirection()->mZ, c.direction.mZ, 1e-6f);
        // An active tool would take the next shot as a second press, so each case ends its own.
        mDragger->DeActivate();
    }

    // Before its set-up the tool fires nothing and the targeteer is left alone.
    targeteer.SetPositionPtr(&mHero->mMoveInterpreter->mPosition, mHero->mMoveInterpreter);
    mDragger->mIsSetUp = false;
    EXPECT_EQ(mHero->ShootDragger(), 0u);
    EXPECT_FALSE(mDragger->IsActive());
    EXPECT_EQ(targeteer.GetPosition(), &mHero->mMoveInterpreter->mPosition);
}

TEST_F(RukDragger, AHeroWithoutItsForearmAimsButFiresNothing)
{
    // The sample hero's forearm is left without a matrix, as a model without the bone.
    const McIdentifier forearm(MrHashString(_McBaseString("Bip01_R_Forearm")));
    const MtULong slot = mHero->GetPreReorderBoneIndex(forearm);
    // A table entry of -1 makes GetBoneIndex answer kNoBone. The check before it covers a model
    // that has no such slot to begin with.
    if (slot != GcCharacter::kNoBone && slot < mHero->mMatrixMapTable.size())
        mHero->mMatrixMapTable[slot] = -1;
    ASSERT_EQ(mHero->GetBoneIndex(forearm), GcCharacter::kNoBone);
    mHero->mReticle->mTargetedPosition = McPoint3d(0, 0, 5);
    // Standing at z = 1 tells the hero's own position apart from the origin, so the targeteer's z
    // shows that the aim fell back to it.
    mHero->mMoveInterpreter->mPosition = McPoint3d(0, 0, 1);
    EXPECT_EQ(mHero->ShootDragger(), 0u);
    EXPECT_FALSE(mDragger->IsActive());
    EXPECT_EQ(mHero->mTargeteer->GetPosition()->mZ, 1.0f) << "from where the hero stands";
}

TEST_F(RukDragger, TheHeadsFramesAreNamedByTheDirectoryAndName)
{
    // A slash is added only where the directory does not already end in one. An empty directory
    // still gets it, and a null name counts as an empty one.
    const struct {
        const char* directory;
        const char* name;
        const char* expected;
    } cases[] = {
        {"Art/tips", "tip", "Art/tips/tip"},
        {"Art/tips/", "tip", "Art/tips/tip"},
        {"", "tip", "/tip"},
        {"Art", nullptr, "Art/"},
    };
    for (const auto& c : cases) {
        McAutoRefPtr<GcDragItem> tool = new GcDragItem;
        tool->Setup(c.directory, c.name, kNoIdentifier, kCont1, 1.0f, 2, 1);
        EXPECT_EQ(std::string(tool->mArtPathName.c_str()), c.expected);
    }

    // A path too long for its string is refused before anything is registered.
    GcNoLightDirector::Remove(GcDragItem::kDragItemID, kNoIdentifier);
    McAutoRefPtr<GcDragItem> tool = new GcDragItem;
    // 120 characters, a slash and 10 more make 131, too long for the path string, and the call
    // must throw.
    EXPECT_THROW(tool->Setup(std::string(120, 'a').c_str(), std::string(10, 'b').c_str(), kNoIdentifier,
                             kCont1, 1.0f, 2, 1),
                 McCatchMessage);
    EXPECT_FALSE(tool->IsSetUp());
    EXPECT_EQ(GcNoLightDirector::Get(GcDragItem::kDragItemID, kNoIdentifier), nullptr);
}

} // namespace
