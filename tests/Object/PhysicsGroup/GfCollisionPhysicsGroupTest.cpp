// The collision-physics group's registries: the lock-out queue (a pass whose tests and handlers
// change the registrations it walks), pickups, point projectiles, trigger planes with their
// switch requests, start positions and placing, the per-frame pass bringing pickups back, and
// registrations that hold the last reference to what they register.
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "Area/Save/GfSaver.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/Collision/GfBoundingSphere.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Projectiles/GfEnemyProjectile.h"
#include "foundation/MfSharedConstants.h"
#include "platform/d3d/MfD3DMath.h"
#include "script/osi/MfOSIBinding.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/Character/MoveScriptLog.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>

namespace {

using Group = GcCollisionPhysicsGroup;
using P = McPoint3d;

// A projectile that stands still and hits nothing of its own accord.
struct StillProjectile : GcProjectile {
    // Both steps are empty, so mPosition keeps what a test wrote into it, which the position
    // lookup relies on.
    void CalcPosition(double, double) override {}
    void AcceptPosition() override {}
};

// An enemy's projectile that stands still: on the way out it takes itself off the registry.
struct StillEnemyProjectile : GcEnemyProjectile {
    StillEnemyProjectile() : GcEnemyProjectile(kNoProj) {}
    void CalcPosition(double, double) override {}
    void AcceptPosition() override {}
};

McIdentifier Id(const char* text)
{
    // Packs four characters into one word, the first in the highest byte: ph01 becomes 0x70683031.
    // Each goes through MtUInt8 so that a negative char cannot spread its sign over the other
    // bytes, and is widened before the shift so that the top byte fits. The text must be four
    // characters long.
    return McIdentifier(MtULong(MtUInt8(text[0])) << 24 | MtULong(MtUInt8(text[1])) << 16 |
                        MtULong(MtUInt8(text[2])) << 8 | MtUInt8(text[3]));
}

// The registries and the flags around them are static, so each test starts from a reset and leaves
// one behind. Tests raise sLockOut by hand to act as a running collision pass, then lower it and
// call CheckForNewAdditions, which merges the queue.
class Registries : public ::testing::Test {
protected:
    void SetUp() override
    {
        Group::ResetNodes();
        Group::sLockOut = false;
        Group::sNewArea.reset();
        Group::sNextArea = kNoIdentifier;
        sSpinMask = false;
        // The mover that collides in most of these tests: its mObjectID becomes the event object
        // for pickups, and its ignore list decides which entries are passed over.
        mMover = new GcCharacterMoveInterpreter(kCont1, Id("are1"));
        mMover->mObjectID = kCont1;
    }
    void TearDown() override
    {
        // A test stopped by a failed ASSERT can leave the lock-out up, so it is lowered here,
        // before the reset, and not left to the test body.
        Group::sLockOut = false;
        Group::ResetNodes();
        Group::sNewArea.reset();
        sSpinMask = false;
        Group::sFadeTime = 0.7;
    }

    std::vector<McIdentifier> PickUps() const
    {
        std::vector<McIdentifier> ids;
        for (const _GcPickUpPair& pickUp : Group::sPickUpObjects)
            ids.push_back(pickUp.mID);
        return ids;
    }

    McAutoRefPtr<GcMoveInterpreter> mMover;
};

// A volume whose point-with-radius test hits every point and runs a handler first, as event
// handlers and scripts do during a collision pass.
class Probe : public GcCollisionObject {
public:
    bool CollisionWith(const McPoint3d& point, float, _GcCollisionType& type) override
    {
        // The hook runs before the reach is looked at, so it is called for points that miss as
        // well as for those that hit.
        if (mDuringTest)
            mDuringTest(point);
        if (point.mX < mReach)
            return false;
        type = kPointCollision;
        return true;
    }
    using GcCollisionObject::CollisionWith;

    std::function<void(const McPoint3d&)> mDuringTest;
    // The lowest x that counts as a hit. The default lets the points of these tests hit; 100 makes
    // points at x 1 to 3 miss, so a walk goes on to its end.
    float mReach = -1000.0f;
};

TEST_F(Registries, ChangesDuringAPassWaitForTheMerge)
{
    // The digit in the identifier is also the x position, so a point alone tells the hook which
    // pickup is being tested.
    for (const char* id : {"ph01", "ph02", "ph03"})
        Group::AddPickUp(P(float(id[3] - '0'), 0, 0), Id(id), true);
    Group::sLockOut = true;

    // The pass walks the pickups while each test adds, removes and toggles registrations.
    std::vector<McIdentifier> tested;
    McAutoRefPtr<Probe> probe = new Probe;
    probe->mReach = 100.0f;
    probe->mDuringTest = [&tested](const McPoint3d& point) {
        tested.push_back(point.mX == 1 ? Id("ph01") : point.mX == 2 ? Id("ph02") : Id("ph03"));
        Group::AddPickUp(P(9, 0, 0), Id("ph09"), true);
        Group::RemovePickUp(Id("ph02"));
    };
    std::unique_ptr<GcCollisionEvent> slot;
    EXPECT_FALSE(Group::CollisionWithPickUps(*mMover, probe, slot));
    EXPECT_EQ(tested, (std::vector<McIdentifier>{Id("ph01"), Id("ph02"), Id("ph03")})) << "every entry once";
    EXPECT_EQ(PickUps(), (std::vector<McIdentifier>{Id("ph01"), Id("ph02"), Id("ph03")}));
    EXPECT_FALSE(Group::TogglePickUpOnOff(Id("ph09"), false)) << "pending entries are invisible";
    EXPECT_TRUE(Group::TogglePickUpOnOff(Id("ph02"), false)) << "a removed entry stays live until the merge";

    Group::sLockOut = false;
    // Replayed from 1, 2, 3: add 9, drop 2, add 9, nothing to drop, add 9, nothing to drop. That
    // leaves 1, 3, 9, 9, 9, so an identifier may be registered more than once.
    Group::CheckForNewAdditions();
    // Three removals of ph02: the first took it, the others found it gone; ph09 three times.
    EXPECT_EQ(PickUps(),
              (std::vector<McIdentifier>{Id("ph01"), Id("ph03"), Id("ph09"), Id("ph09"), Id("ph09")}));
    EXPECT_TRUE(Group::sLockedOutPickUpObjects.empty());
}

TEST_F(Registries, QueuedProjectilesGoLiveNewestFirstAndPhysicsNeverOutlivesItsRemoval)
{
    McAutoRefPtr<GcProjectile> p1 = new StillProjectile, p2 = new StillProjectile;
    p1->mID = Id("prj1");
    p2->mID = Id("prj2");
    // Queued projectiles end up in reverse: prj1 is queued first with tag 3 and prj2 second, yet
    // after the merge prj2 is at index 0 and tag 3 at index 1.
    Group::sLockOut = true;
    Group::AddPointProjectile(p1, true, 3);
    Group::AddPointProjectile(p2, true, 4);
    McAutoRefPtr<GcCollisionPhysics> physics = new GcCollisionPhysics(mMover);
    McAutoRefPtr<GcCollisionPhysics> gone = new GcCollisionPhysics(mMover);
    Group::AddCollisionPhysics(gone, Id("obj1"));
    Group::RemoveCollisionPhysics(Id("obj1"));
    Group::AddCollisionPhysics(physics, Id("obj2"));
    EXPECT_EQ(Group::GetCollisionPhysics(Id("obj2")), nullptr) << "queued additions are not seen";
    Group::sLockOut = false;
    Group::CheckForNewAdditions();
    ASSERT_EQ(Group::sPointProjectiles.size(), 2u);
    EXPECT_EQ(Group::sPointProjectiles[0].mProjectile->GetID(), Id("prj2"));
    EXPECT_EQ(Group::sPointProjectiles[1].mTag, 3);
    ASSERT_EQ(Group::sCollisionObjects.size(), 1u) << "an addition taken back in the same pass";
    // The one reference is the local pointer itself, so neither the queue nor the registry has
    // kept another.
    EXPECT_EQ(gone->mRefCount, 1) << "and not held";
    EXPECT_EQ(Group::GetCollisionPhysics(Id("obj2")), physics);

    // The same pointer is found before and after this merge, so the lookup alone could not show
    // that anything happened; the size of 1 shows that the old entry was taken out and not
    // doubled.
    Group::sLockOut = true;
    Group::RemoveCollisionPhysics(Id("obj2"));
    Group::AddCollisionPhysics(physics, Id("obj2"));
    EXPECT_EQ(Group::GetCollisionPhysics(Id("obj2")), physics) << "a removal waits for the merge";
    Group::sLockOut = false;
    Group::CheckForNewAdditions();
    EXPECT_EQ(Group::GetCollisionPhysics(Id("obj2")), physics) << "queued in order: removed, then added";
    EXPECT_EQ(Group::sCollisionObjects.size(), 1u);

    Group::RemovePointProjectile(Id("prj2"));
    // old starts at 7, 7, 7 so that a failed lookup can be seen to leave it as it was.
    P position, old(7, 7, 7);
    EXPECT_FALSE(Group::GetPointProjectilePos(Id("prj2"), position, old));
    EXPECT_EQ(old.mX, 7.0f);
    p1->mPosition = P(1, 2, 3);
    EXPECT_TRUE(Group::GetPointProjectilePos(Id("prj1"), position, old));
    EXPECT_EQ(position.mZ, 3.0f);
}

// An enemy's projectile whose last reference is its registration: its clean-up on the way out
// takes it off the very registry that lets it go, on a reset and on a removal alike.
TEST_F(Registries, AProjectileHeldOnlyByItsRegistrationGoesWithAResetOrARemoval)
{
    // shot ends with each round of the loop, which leaves the registration as sole owner. The
    // ASSERT needs a function returning void, and on failure it leaves the lambda, not the test
    // around it.
    const auto registerShots = [] {
        for (const char* id : {"bpj0", "bpj1", "bpj2"}) {
            McAutoRefPtr<GcProjectile> shot = new StillEnemyProjectile;
            shot->mID = Id(id);
            Group::AddPointProjectile(shot, true, 2);
        }
        ASSERT_EQ(Group::sPointProjectiles.size(), 3u);
        EXPECT_EQ(Group::sPointProjectiles[0].mProjectile->mRefCount, 1);
    };
    registerShots();
    // Each projectile let go here calls back into the list that is being emptied, so the reset has
    // to cope with entries that look for themselves meanwhile.
    Group::ResetNodes();
    EXPECT_TRUE(Group::sPointProjectiles.empty());

    registerShots();
    // The middle one goes first, so that both neighbours can be checked: they must stay, in order,
    // although the removed projectile looks for itself in the list on its way out.
    EXPECT_TRUE(Group::RemovePointProjectile(Id("bpj1")));
    ASSERT_EQ(Group::sPointProjectiles.size(), 2u);
    EXPECT_EQ(Group::sPointProjectiles[0].mProjectile->GetID(), Id("bpj0"));
    EXPECT_EQ(Group::sPointProjectiles[1].mProjectile->GetID(), Id("bpj2"));
    EXPECT_TRUE(Group::RemovePointProjectile(Id("bpj0")));
    EXPECT_TRUE(Group::RemovePointProjectile(Id("bpj2")));
    EXPECT_TRUE(Group::sPointProjectiles.empty());
}

TEST_F(Registries, PickUpsAndProjectilesFillTheEventSlot)
{
    Group::AddPickUp(P(0, 0, 0), Id("am01"), false);
    Group::AddPickUp(P(1, 0, 0), Id("ph01"), true);
    Group::AddPickUp(P(2, 0, 0), Id("ph02"), true);
    // am01 is off and 1.5 from this centre, beyond the radius of 1; ph01 and ph02 both lie 0.5
    // away. Both are touched, so the order of registration picks ph01.
    const McAutoRefPtr<GcBoundingSphere> hero = new GcBoundingSphere(1.0f, P(1.5f, 0, 0));
    std::unique_ptr<GcCollisionEvent> slot;
    // The second round finds ph01 again, so a touch neither removes a pickup nor turns it off.
    for (int touch = 0; touch < 2; ++touch) {
        slot.reset();
        ASSERT_TRUE(Group::CollisionWithPickUps(*mMover, hero, slot));
        EXPECT_EQ(slot->mEventObject, kCont1);
        EXPECT_EQ(slot->mObjectCollided, Id("ph01")) << "the first on pickup, on every touch";
        EXPECT_EQ(slot->mObjectCollidedType, kNoObjectType);
        EXPECT_EQ(slot->mCollisionType, kPointCollision);
    }
    // Ignoring belongs to the mover and not to the pickup: ph01 stays on in the registry but is
    // passed over, and the next one in line is reported. The slot still holds the old event, which
    // is replaced.
    mMover->AddIgnoreCollisionsWith(Id("ph01"));
    ASSERT_TRUE(Group::CollisionWithPickUps(*mMover, hero, slot));
    EXPECT_EQ(slot->mObjectCollided, Id("ph02"));
    Group::TogglePickUpOnOff(Id("ph02"), false);
    // Emptied first, so that a null slot afterwards shows that a miss makes no event.
    slot.reset();
    EXPECT_FALSE(Group::CollisionWithPickUps(*mMover, hero, slot));
    EXPECT_EQ(slot, nullptr);

    struct Hitting : StillProjectile {
        // Reports a hit whatever it is given, so the results below hang on the on flag and the
        // mover alone.
        bool CheckCollisions(GcCollisionSystem*) override { return true; }
    };
    McAutoRefPtr<GcProjectile> bolt = new Hitting;
    bolt->mID = Id("bolt");
    Group::AddPointProjectile(bolt, false, 0);
    EXPECT_FALSE(Group::CollisionWithPointProjectiles(Id("crit"), mMover, nullptr, slot)) << "off";
    Group::TogglePointProjectileOnOff(Id("bolt"), true);
    EXPECT_FALSE(Group::CollisionWithPointProjectiles(Id("crit"), nullptr, nullptr, slot)) << "no mover";
    ASSERT_TRUE(Group::CollisionWithPointProjectiles(Id("crit"), mMover, nullptr, slot));
    // The event names the identifier passed in, not the kCont1 of the mover.
    EXPECT_EQ(slot->mEventObject, Id("crit"));
    EXPECT_EQ(slot->mObjectCollided, Id("bolt"));
    EXPECT_EQ(slot->mObjectCollidedType, kPointProjectile);
    EXPECT_EQ(slot->mCollisionType, kPointProjectileCollision);
}

// A unit sphere moved from one point to another.
McAutoRefPtr<GcBoundingSphere> Moving(const P& from, const P& to)
{
    // The sphere's own centre is the origin, so the translation in the matrix is the end point
    // itself and not an offset from the start. ResetPosition has to come before Transform, because
    // it sets the point the move starts from.
    McAutoRefPtr<GcBoundingSphere> sphere = new GcBoundingSphere(1.0f, P());
    sphere->ResetPosition(from);
    McFastMatrix placement;
    D3DUtil_SetIdentityMatrix(placement.mMatrix);
    // The translation sits in the fourth row, as Direct3D's row vectors need it.
    placement._41 = to.mX;
    placement._42 = to.mY;
    placement._43 = to.mZ;
    sphere->Transform(&placement);
    return sphere;
}

TEST_F(Registries, CrossingAPlaneWithANextAreaRequestsTheSwitch)
{
    // Gate 'gate' at z = 0 facing +z into 'are2'; 'wall' beside it leads nowhere.
    Group::AddTriggerPlane({-2, 4, 0}, {2, 4, 0}, {-2, -2, 0}, {2, -2, 0}, {0, 0, 1}, Id("gate"), Id("are2"),
                           Id("st01"), Id("lk01"), true);
    // The gate spans x -2 to 2 and the wall x 8 to 12, so a unit sphere moving along x = 0 meets
    // the first alone, and one moving along x = 10 the second alone.
    Group::AddTriggerPlane({8, 4, 0}, {12, 4, 0}, {8, -2, 0}, {12, -2, 0}, {0, 0, 1}, Id("wall"),
                           kNoIdentifier, kNoIdentifier, kNoIdentifier, true);
    std::unique_ptr<GcCollisionEvent> slot;
    // Going from z = -3 to 3 is going along the normal, which counts as hitting the back; the move
    // from 3 to -3 further down counts as hitting the front.
    EXPECT_TRUE(Group::CollisionWithTriggerPlanes(*mMover, Moving({10, 0, -3}, {10, 0, 3}), {0, 0, 1}, slot));
    EXPECT_EQ(slot->mObjectCollided, Id("wall"));
    EXPECT_EQ(slot->mCollisionType, kHitBackPlaneCollision);
    EXPECT_FALSE(sSpinMask) << "a plane without a next area gives only its event";

    // A value other than 0.7 is put in first, so that the crossing below can be seen to set the
    // fade time back.
    Group::SpinMask(2.0f);
    EXPECT_EQ(Group::sFadeTime, 2.0);
    slot.reset();
    EXPECT_TRUE(Group::CollisionWithTriggerPlanes(*mMover, Moving({0, 0, -3}, {0, 0, 3}), {0, 0, 1}, slot));
    EXPECT_EQ(slot->mObjectCollided, Id("gate"));
    EXPECT_EQ(slot->mCollisionType, kHitBackPlaneCollision);
    // sNewArea keeps the plane's identifier, not the area's. GetNextAreaID looks the plane up when
    // asked, which is why a destination changed after the crossing still counts.
    EXPECT_EQ(Group::sNewArea, Id("gate"));
    EXPECT_TRUE(sSpinMask);
    EXPECT_EQ(Group::sFadeTime, 0.7f);
    EXPECT_EQ(Group::GetNextAreaID(), Id("are2"));
    Group::SetTriggerPlaneDestination(Id("gate"), Id("are3"), Id("st02"), Id("lk02"));
    EXPECT_EQ(Group::GetNextAreaID(), Id("are3")) << "the destination is read when it is used";

    Group::sNewArea.reset();
    sSpinMask = false;
    Group::TurnOffNextArea(Id("gate"));
    EXPECT_TRUE(Group::CollisionWithTriggerPlanes(*mMover, Moving({0, 0, 3}, {0, 0, -3}), {0, 0, -1}, slot));
    EXPECT_EQ(slot->mCollisionType, kHitFrontPlaneCollision);
    EXPECT_FALSE(Group::sNewArea);
    Group::TurnOnNextArea(Id("gate"), Id("are2"));
    EXPECT_EQ(Group::GetIDNextArea(Id("gate")), Id("are2"));

    // Two ways of leaving a plane out: the gate is off altogether, while the wall is on but
    // ignored by this mover.
    Group::ToggleTriggerPlaneOnOff(Id("gate"), false);
    mMover->AddIgnoreCollisionsWith(Id("wall"));
    slot.reset();
    EXPECT_FALSE(Group::CollisionWithTriggerPlanes(*mMover, Moving({0, 0, -3}, {0, 0, 3}), {0, 0, 1}, slot));
    EXPECT_FALSE(
        Group::CollisionWithTriggerPlanes(*mMover, Moving({10, 0, -3}, {10, 0, 3}), {0, 0, 1}, slot));

    EXPECT_EQ(Group::GetIDNextArea(Id("none")), kNoIdentifier);
    EXPECT_EQ(Group::GetTriggerPlane(Id("none")), nullptr);
    Group::sLockOut = true;
    Group::RemoveTriggerPlane(Id("wall"));
    EXPECT_NE(Group::GetTriggerPlane(Id("wall")), nullptr);
    Group::sLockOut = false;
    Group::CheckForNewAdditions();
    EXPECT_EQ(Group::GetTriggerPlane(Id("wall")), nullptr);
    Group::ClearAllTriggerPlanes();
    EXPECT_TRUE(Group::sTriggerPlanes.empty());
}

TEST_F(Registries, PlacesCharactersAtStartPositionsFacingTheLook)
{
    // Headings are degrees from +z, growing toward +x: an offset of 1 in x and -1 in z gives 135,
    // and -3 in x alone gives -90. Height has no part in it, and a target straight above gives 0.
    const struct {
        P to;
        float heading;
    } headings[] = {{{1, 0, -1}, 135}, {{-1, 0, -1}, -135}, {{0, 5, 1}, 0},
                    {{-3, 0, 0}, -90}, {{0, 0, -2}, 180},   {{0, 4, 0}, 0}};
    for (const auto& h : headings)
        EXPECT_FLOAT_EQ(Group::GetOrientation(P(), h.to), h.heading) << h.to.mX << " " << h.to.mZ;

    GcRuk hero;
    hero.mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, Id("are1"));
    Group::SetRukPosition(Id("st01"), Id("lk01"));
    EXPECT_EQ(GcSaver::sLook, kNoIdentifier) << "no hero: nothing";
    GcGame::sRuk = &hero;
    GcSaver::sPos = GcSaver::sLook = kNoIdentifier;
    Group::SetRukPosition(Id("st01"), Id("lk01"));
    EXPECT_EQ(hero.mMoveInterpreter->mPosition.mX, 0.0f) << "an empty list changes nothing";

    Group::AddStartPosition(Id("st01"), P(5, 0, 5), true);
    // Two records share st01. From this one, at (6, 0, 5), the look at (6, 0, 4) is straight along
    // -z, a heading of 180; from the first it would have been 135.
    Group::AddStartPosition(Id("st01"), P(6, 0, 5), true);
    Group::AddStartPosition(Id("off1"), P(9, 9, 9), false);
    Group::AddStartPosition(Id("lk01"), P(6, 0, 4), true);
    EXPECT_EQ(Group::GetStartPosition(Id("off1")).mY, 9.0f) << "found, though off";
    EXPECT_EQ(Group::GetStartPosition(Id("none")).mY, 0.0f);
    Group::SetRukPosition(Id("off1"), Id("none"));
    EXPECT_EQ(hero.mMoveInterpreter->mPosition.mY, 0.0f) << "never placed at a position that is off";

    Group::SetRukPosition(Id("st01"), Id("lk01"));
    EXPECT_EQ(hero.mMoveInterpreter->mPosition.mX, 6.0f) << "the later start record wins";
    EXPECT_FLOAT_EQ(hero.mMoveInterpreter->mEulerAngles.mY * 57.29578f, 180.0f);
    EXPECT_EQ(GcSaver::sPos, Id("st01"));
    EXPECT_EQ(GcSaver::sLook, Id("lk01"));

    GcSaver::sPos = GcSaver::sLook = kNoIdentifier;
    // The hero is still moved, to z = 4, the position of lk01. The saver's two values were cleared
    // above so that a write to the look would show.
    Group::SetRukPosition(Id("lk01"), Id("lk01"));
    EXPECT_EQ(hero.mMoveInterpreter->mPosition.mZ, 4.0f);
    EXPECT_EQ(GcSaver::sLook, kNoIdentifier) << "the start is never the look: the saver is not told";
    Group::ToggleStartPositionsOnOff(false);
    Group::SetRukPosition(Id("st01"), Id("lk01"));
    EXPECT_EQ(hero.mMoveInterpreter->mPosition.mZ, 4.0f);
    // hero lives on the stack, and the static pointer must not outlive it.
    GcGame::sRuk = nullptr;
}

// A character whose body is a sphere of radius 1 about its feet, registered with the model
// director under id.
McAutoRefPtr<GcCharacter> SphereCharacter(GcCharacter* character, McIdentifier id, const P& at)
{
    character->mControllerID = id;
    character->mMoveInterpreter = new GcCharacterMoveInterpreter(id, Id("are1"));
    // The position is set before TransformSystem runs, since that carries the body to where the
    // interpreter stands.
    character->mMoveInterpreter->mPosition = at;
    character->mCollisionPhysics = new GcCollisionPhysics(character->mMoveInterpreter);
    character->mCollisionPhysics->Init(kMoveableObj, id, P(-1, -1, -1), P(1, 1, 1), kCreateSphere, nullptr);
    character->mCollisionPhysics->TransformSystem(0);
    // An earlier test may have left a character under the identifier.
    GcModelDirector::Remove(id);
    EXPECT_TRUE(GcModelDirector::Insert(character, id));
    return character;
}

bool Same(const P& a, const P& b)
{
    return a.mX == b.mX && a.mY == b.mY && a.mZ == b.mZ;
}

GcCollisionObject& BodyOf(const GcCharacter& character)
{
    return *character.mCollisionPhysics->mSystemArray[0]->mCollisionObject;
}

TEST_F(Registries, PlacingCarriesTheHerosBodyWithoutAWayThroughWhatLiesBetween)
{
    const McAutoRefPtr<GcCharacter> hero = SphereCharacter(new GcRuk, kCont1, P(0, 0, -10));
    const McAutoRefPtr<GcCharacter> grub = SphereCharacter(new GcCharacter, Id("grub"), P(5, 0, -10));
    GcGame::sRuk = static_cast<GcRuk*>(static_cast<GcCharacter*>(hero));
    // A gate across z = 0, between where they stand and the start positions beyond it.
    Group::AddTriggerPlane({-20, 4, 0}, {20, 4, 0}, {-20, -4, 0}, {20, -4, 0}, {0, 0, 1}, Id("gate"),
                           kNoIdentifier, kNoIdentifier, kNoIdentifier, true);
    Group::AddStartPosition(Id("st01"), P(0, 0, 10), true);
    Group::AddStartPosition(Id("st02"), P(5, 0, 12), true);
    const auto placed = [](const GcCharacter& character, const P& start) {
        // The old and the present centre together describe a move; with both at one point there is
        // no path left that a plane could cut.
        const GcCollisionObject& body = BodyOf(character);
        return Same(body.mOldCenter, start) && Same(body.mTransCenter, start);
    };
    const auto crosses = [](const GcCharacter& character) {
        std::unique_ptr<GcCollisionEvent> slot;
        return Group::CollisionWithTriggerPlanes(*character.mMoveInterpreter, &BodyOf(character), {0, 0, 1},
                                                 slot);
    };

    Group::SetRukPosition(Id("st01"), Id("none"));
    EXPECT_TRUE(Same(hero->mMoveInterpreter->mPosition, P(0, 0, 10)));
    EXPECT_TRUE(placed(*hero, P(0, 0, 10)));
    // Had the old centre stayed at z = -10, the path to z = 10 would cut the gate at z = 0.
    EXPECT_FALSE(crosses(*hero)) << "the jump to the start is no move through the gate";

    // For the grub the interpreter alone moves: it stands at (5, 0, 12) while both centres of its
    // body are still at (5, 0, -10).
    Group::SetCharacterPosition(Id("grub"), Id("st02"), Id("none"));
    EXPECT_TRUE(Same(grub->mMoveInterpreter->mPosition, P(5, 0, 12)));
    EXPECT_TRUE(placed(*grub, P(5, 0, -10))) << "another character's body stays for its own pass";

    // Set back behind the gate, body included, so that the second placing function has the gate in
    // between again. mAlreadyTransformed is lowered so that TransformSystem moves the body once
    // more.
    hero->mMoveInterpreter->mPosition = P(0, 0, -10);
    hero->mCollisionPhysics->mSystemArray[0]->mAlreadyTransformed = false;
    hero->mCollisionPhysics->TransformSystem(0);
    Group::SetCharacterPosition(kCont1, Id("st02"), Id("none"));
    EXPECT_TRUE(placed(*hero, P(5, 0, 12))) << "the hero's body goes with it by either way";
    EXPECT_FALSE(crosses(*hero));

    GcModelDirector::Remove(Id("grub"));
    // The director would otherwise keep the character for later tests. Taking the hero out also
    // clears GcGame::sRuk, as the next test checks.
    GcModelDirector::Remove(kCont1);
}

TEST_F(Registries, AResetLeavesTheHeroAloneRegisteredUnderItsController)
{
    Group::AddCollisionPhysics(new GcCollisionPhysics(mMover), Id("grub"));
    Group::ResetNodes();
    EXPECT_TRUE(Group::sCollisionObjects.empty()) << "no hero";

    const McAutoRefPtr<GcCharacter> hero = SphereCharacter(new GcRuk, kCont1, P());
    GcGame::sRuk = static_cast<GcRuk*>(static_cast<GcCharacter*>(hero));
    const McAutoRefPtr<GcCollisionPhysics> grub = new GcCollisionPhysics(mMover);
    Group::AddCollisionPhysics(grub, Id("grub"));
    Group::AddCollisionPhysics(hero->mCollisionPhysics, kCont1);
    Group::AddStartPosition(Id("st01"), P(), true);
    // grb2 goes into the queue and not the registry. The merge called after the reset would bring
    // it in if the reset had emptied the registry alone.
    Group::sLockOut = true;
    Group::AddCollisionPhysics(grub, Id("grb2"));
    Group::sLockOut = false;
    Group::ResetNodes();
    ASSERT_EQ(Group::sCollisionObjects.size(), 1u);
    EXPECT_EQ(Group::GetCollisionPhysics(kCont1), hero->mCollisionPhysics);
    EXPECT_TRUE(Group::sLockedOutCollisionObjects.empty());
    EXPECT_TRUE(Group::sStartPositions.empty());
    Group::CheckForNewAdditions();
    EXPECT_EQ(Group::GetCollisionPhysics(Id("grb2")), nullptr) << "the queue went too";
    GcModelDirector::Remove(kCont1);
    EXPECT_EQ(GcGame::sRuk, nullptr);
}

TEST_F(Registries, AnAmmoPickUpTouchedGivesTheHeroTenShots)
{
    GcRuk hero;
    const McAutoRefPtr<GcBoundingSphere> body = new GcBoundingSphere(1.0f, P(0, 0, 0));
    // Identifiers that begin with a lower-case am give ten shots, whatever the digits here; Am, ma
    // and ph give none. The count stops at 250, where 245 + 10 would be 255. With no hero nothing
    // is given, though the touch is still reported.
    const struct {
        const char* pickUp;
        MtUInt16 before;
        bool heroThere;
        MtUInt16 after;
    } cases[] = {
        {"am01", 100, true, 110},  {"am99", 245, true, 250}, {"am02", 250, true, 250},
        {"Am01", 100, true, 100},  {"ma01", 100, true, 100}, {"ph01", 100, true, 100},
        {"am01", 100, false, 100},
    };
    for (const auto& c : cases) {
        // Each case needs a registry of its own: all these pickups lie at the origin, and the
        // first one touched is the one reported.
        Group::ResetNodes();
        Group::AddPickUp(P(0, 0, 0), Id(c.pickUp), true);
        GcGame::sRuk = c.heroThere ? &hero : nullptr;
        GcSaver::sAmmoCount = c.before;
        std::unique_ptr<GcCollisionEvent> slot;
        EXPECT_TRUE(Group::CollisionWithPickUps(*mMover, body, slot)) << c.pickUp;
        EXPECT_EQ(GcSaver::sAmmoCount, c.after) << c.pickUp << " at " << c.before;
    }
    Group::ResetNodes();
    Group::AddPickUp(P(9, 0, 0), Id("am03"), true);
    GcGame::sRuk = &hero;
    GcSaver::sAmmoCount = 100;
    std::unique_ptr<GcCollisionEvent> slot;
    EXPECT_FALSE(Group::CollisionWithPickUps(*mMover, body, slot));
    EXPECT_EQ(GcSaver::sAmmoCount, 100) << "out of reach: nothing given";
    GcGame::sRuk = nullptr;
}

TEST_F(Registries, TheFramePassBringsPickUpsBackAfterFifteenSeconds)
{
    MoveScriptLog log;
    const struct {
        const char* id;
        // ph52 stays off although ph01 returns, so the two letters alone do not decide it.
        bool comesBack;
    } pickUps[] = {{"ph01", true},  {"pe07", true},  {"et01", false},
                   {"ar01", false}, {"ph52", false}, {"at01", false}};
    for (const auto& p : pickUps)
        Group::AddPickUp(P(), Id(p.id), false);
    McAutoRefPtr<McProcess> pass = new Group;
    // Fifteen frames of 0.9999 s add up to 14.9985, just short of the limit; the extra 0.1 makes
    // 15.0985. The pickups are added off, so their off time counts from the first frame.
    for (int frame = 0; frame < 15; ++frame)
        pass->Process(0.0, 0.9999);
    EXPECT_FALSE(Group::sPickUpObjects[0].mOn);
    pass->Process(0.0, 0.1);
    for (size_t i = 0; i < std::size(pickUps); ++i)
        EXPECT_EQ(Group::sPickUpObjects[i].mOn, pickUps[i].comesBack) << pickUps[i].id;
    EXPECT_GE(Group::sPickUpObjects[0].mOffTime, 15.0) << "kept when the pickup comes back";
    // Turning the pickup off starts the count again from 0; with the old 15 seconds kept, it would
    // be due back at the next frame.
    Group::TogglePickUpOnOff(Id("ph01"), false);
    EXPECT_EQ(Group::sPickUpObjects[0].mOffTime, 0.0);
    EXPECT_EQ(MoveScriptLog::Events().size(), 16u);
    for (const auto& event : MoveScriptLog::Events())
        EXPECT_EQ(event.first, 44) << "the script hears every frame";
}

TEST_F(Registries, TriggerBoxesFireWhenTheVolumeIsWhollyInsideAndWhollyOutside)
{
    // The steps share this one box and its entered flag, so their order matters: being outside
    // gives an exit event after an enter, but nothing at the start.
    Group::AddTriggerBox(P(10, 10, 10), P(0, 0, 0), Id("box1"), true, false);
    // The sphere has radius 1. At x = 10.5 it covers 9.5 to 11.5 and straddles the face at 10; at
    // 11 it covers 10 to 12, and merely touching the face counts as outside.
    const struct {
        const char* name;
        P at;
        bool fires;
        _GcCollisionType type;
    } steps[] = {
        {"outside", {20, 5, 5}, false, kNoCollision},
        {"wholly inside", {5, 5, 5}, true, kEnterTriggerBoxCollision},
        {"still inside", {5, 5, 5}, false, kNoCollision},
        {"straddling on the way out", {10.5f, 5, 5}, false, kNoCollision},
        {"wholly outside", {11.0f, 5, 5}, true, kExitTriggerBoxCollision},
        {"still outside", {20, 5, 5}, false, kNoCollision},
    };
    for (const auto& step : steps) {
        std::unique_ptr<GcCollisionEvent> slot;
        // Start and end are the same point, so the result depends on where the volume is and not
        // on a path.
        const auto hero = Moving(step.at, step.at);
        ASSERT_EQ(Group::CollisionWithTriggerBoxes(*mMover, hero, slot), step.fires) << step.name;
        if (step.fires) {
            EXPECT_EQ(slot->mObjectCollided, Id("box1")) << step.name;
            EXPECT_EQ(slot->mCollisionType, step.type) << step.name;
        }
    }
    // Marked as entered with the volume outside, the box would be due an exit event; being off is
    // what holds it back.
    Group::ToggleTriggerBoxEntered(Id("box1"), true);
    EXPECT_TRUE(Group::sTriggerBoxes[0].mEntered);
    Group::ToggleTriggerBoxOnOff(Id("box1"), false);
    std::unique_ptr<GcCollisionEvent> slot;
    EXPECT_FALSE(Group::CollisionWithTriggerBoxes(*mMover, Moving({20, 5, 5}, {20, 5, 5}), slot)) << "off";
}

McOSIVariant CallGroup(const char* name, std::initializer_list<MtOSIWord> arguments = {})
{
    const McOSISystem::RegisteredFunction* function = GetGlobalOSISystem().FindFunction(
        McOSISystem::GetToken(name), McOSISystem::GetToken("GcCollisionPhysicsGroup"));
    EXPECT_NE(function, nullptr) << name;
    // Words not given are zero, since the call below passes ten words however few the caller
    // named.
    MtOSIWord w[kOSIMaxArguments] = {};
    std::copy(arguments.begin(), arguments.end(), w);
    return function->mFunction(nullptr, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9]);
}

TEST_F(Registries, ScriptsReachTheGroupThroughItsClassFunctions)
{
    // Has to come before the lookups, because it registers the group's functions with the script
    // system.
    GrLinkCollisionPhysicsGroupScript();
    const struct {
        const char* name;
        std::vector<MtUInt16> types;
    } golden[] = {
        {"TogglePickUpOnOff", {16, 16}},
        {"RemovePickUp", {16}},
        {"ClearAllPickUps", {}},
        {"RemoveTriggerBox", {16}},
        {"ToggleTriggerBoxOnOff", {16, 16}},
        {"ToggleTriggerBoxEntered", {16, 16}},
        {"ClearAllTriggerBoxes", {}},
        {"GetTriggerPlane", {16}},
        {"TurnOffNextArea", {16}},
        {"TurnOnNextArea", {16, 16}},
        {"GetIDNextArea", {16}},
        {"RemoveTriggerPlane", {16}},
        {"ClearAllTriggerPlanes", {}},
        {"ToggleTriggerPlaneOnOff", {16, 16}},
        {"SetTriggerPlaneDestination", {16, 16, 16, 16}},
        {"SetRukPosition", {16, 16}},
        {"SetCharacterPosition", {16, 16, 16}},
        {"SpinMask", {18}},
        {"SwitchAreaWithTransition", {16}},
        {"GetNextAreaID", {}},
        {"SetPortal", {16, kOSIString, 16}},
    };
    for (const auto& g : golden) {
        const McOSISystem::RegisteredFunction* function = GetGlobalOSISystem().FindFunction(
            McOSISystem::GetToken(g.name), McOSISystem::GetToken("GcCollisionPhysicsGroup"));
        ASSERT_NE(function, nullptr) << g.name;
        // Minimum and maximum are both compared with the length of the list, so no argument is
        // optional; slots past the list must hold 15.
        EXPECT_EQ(function->mMaxArgs, g.types.size()) << g.name;
        EXPECT_EQ(function->mMinArgs, g.types.size()) << g.name;
        for (size_t i = 0; i < kOSIMaxArguments; ++i)
            EXPECT_EQ(function->mArgTypes[i], i < g.types.size() ? g.types[i] : 15) << g.name << " " << i;
    }

    EXPECT_EQ(CallGroup("TogglePickUpOnOff", {Id("ph01").mIdentifier, 1}).Word(), 0u);
    Group::AddPickUp(P(), Id("ph01"), false);
    // 257 is 0x101: its low byte is 1, so the pickup goes on. In the script rows further down 256,
    // whose low byte is 0, likewise counts as false.
    EXPECT_EQ(CallGroup("TogglePickUpOnOff", {Id("ph01").mIdentifier, 257}).Word(), 1u);
    EXPECT_TRUE(Group::sPickUpObjects[0].mOn);
    EXPECT_EQ(CallGroup("GetTriggerPlane", {Id("gate").mIdentifier}).type, kOSINothing);
    Group::AddTriggerPlane({-2, 4, 0}, {2, 4, 0}, {-2, -2, 0}, {2, -2, 0}, {0, 0, 1}, Id("gate"), Id("are2"),
                           Id("st01"), Id("lk01"), true);
    const McOSIVariant plane = CallGroup("GetTriggerPlane", {Id("gate").mIdentifier});
    EXPECT_EQ(plane.type, theOSIType<GcTriggerPlane>());
    EXPECT_EQ(MrOSIObjectOf<GcTriggerPlane>(plane), Group::GetTriggerPlane(Id("gate")));
    CallGroup("SwitchAreaWithTransition", {Id("are3").mIdentifier});
    EXPECT_EQ(CallGroup("GetNextAreaID").Word(), Id("are3").mIdentifier);
    // The float travels as its bit pattern in a word, so 1.5 arrives unrounded.
    CallGroup("SpinMask", {std::bit_cast<MtULong>(1.5f)});
    EXPECT_EQ(Group::sFadeTime, 1.5);
    CallGroup("ClearAllTriggerPlanes");
    EXPECT_TRUE(Group::sTriggerPlanes.empty());
    EXPECT_NE(MrOSIObjectOf<GcTriggerPlane>(plane), nullptr) << "the script value holds its own reference";
    // Clearing the planes dropped the group's reference, not the script value's. Releasing by the
    // variant's word ends that one, and the same word then resolves to null.
    GetGlobalOSISystem().NativeObjects().Release(plane.Word());
    EXPECT_EQ(MrOSIObjectOf<GcTriggerPlane>(plane), nullptr);
}

std::string Word(McIdentifier id)
{
    // The number is written as a signed decimal, hence the cast: ph01 is 0x70683031 and gives
    // PushConstanti32 1885876273. A first byte of 0x80 or more would come out negative.
    return "PushConstanti32 " + std::to_string(MtLong(id.mIdentifier));
}

TEST_F(Registries, ScriptRowsRemoveToggleAndClearPickUpsBoxesAndPlanesAndPlaceCharacters)
{
    GrLinkCollisionPhysicsGroupScript();
    Group::AddPickUp(P(), Id("ph01"), true);
    Group::AddPickUp(P(), Id("ph02"), true);
    Group::AddTriggerBox(P(-1, 0, -1), P(1, 2, 1), Id("tb01"), false, false);
    Group::AddTriggerBox(P(-1, 0, -1), P(1, 2, 1), Id("tb02"), true, false);
    Group::AddTriggerPlane({-2, 4, 0}, {2, 4, 0}, {-2, -2, 0}, {2, -2, 0}, {0, 0, 1}, Id("gate"), Id("are2"),
                           Id("st01"), Id("lk01"), true);
    // Looked up by identifier at each check, because removing a box can shift the entries and
    // leave a kept pointer wrong.
    const auto box = [](const char* id) {
        for (const _GcTriggerBox& entry : Group::sTriggerBoxes)
            if (entry.mID == Id(id))
                return &entry;
        return static_cast<const _GcTriggerBox*>(nullptr);
    };
    const auto plane = [] { return Group::sTriggerPlanes.empty() ? nullptr : &Group::sTriggerPlanes[0]; };
    // A creature to place, at the origin.
    const McIdentifier grub = Id("grb1");
    // The creature gets an interpreter and no collision physics here, so placing it has to work
    // without a body to carry along.
    McAutoRefPtr<GcCharacter> creature = new GcCharacter;
    creature->mControllerID = grub;
    creature->mMoveInterpreter = new GcCharacterMoveInterpreter(grub, Id("are1"));
    GcModelDirector::Insert(creature, grub);
    Group::AddStartPosition(Id("st01"), P(5, 0, 5), true);
    Group::AddStartPosition(Id("lk01"), P(5, 0, 9), true);

    // The rows run from top to bottom on the same registries and depend on each other: the second
    // RemovePickUp gives 0 because the first took ph01, and are4 is read back after TurnOnNextArea
    // has set it.
    const struct {
        const char* method;
        std::vector<std::string> args;
        std::function<void(const McOSIVariant&)> check;
    } rows[] = {
        {"RemovePickUp",
         {Word(Id("ph01"))},
         [&](const McOSIVariant& r) {
             EXPECT_EQ(r.AsInteger(), 1);
             EXPECT_EQ(PickUps(), std::vector<McIdentifier>{Id("ph02")});
         }},
        {"RemovePickUp", {Word(Id("ph01"))}, [](const McOSIVariant& r) { EXPECT_EQ(r.AsInteger(), 0); }},
        {"ClearAllPickUps", {}, [](const McOSIVariant&) { EXPECT_TRUE(Group::sPickUpObjects.empty()); }},
        {"ToggleTriggerBoxOnOff",
         {Word(Id("tb01")), "PushConstanti32 1"},
         [&](const McOSIVariant&) { EXPECT_TRUE(box("tb01")->mOn); }},
        {"ToggleTriggerBoxEntered",
         {Word(Id("tb01")), "PushConstanti32 1"},
         [&](const McOSIVariant&) { EXPECT_TRUE(box("tb01")->mEntered); }},
        {"ToggleTriggerBoxEntered",
         {Word(Id("tb01")), "PushConstanti32 256"},
         [&](const McOSIVariant&) { EXPECT_FALSE(box("tb01")->mEntered); }},
        {"RemoveTriggerBox",
         {Word(Id("tb01"))},
         [&](const McOSIVariant&) {
             EXPECT_EQ(box("tb01"), nullptr);
             EXPECT_NE(box("tb02"), nullptr);
         }},
        {"ClearAllTriggerBoxes", {}, [](const McOSIVariant&) { EXPECT_TRUE(Group::sTriggerBoxes.empty()); }},
        {"GetIDNextArea",
         {Word(Id("gate"))},
         [](const McOSIVariant& r) { EXPECT_EQ(MtULong(r.AsInteger()), Id("are2").mIdentifier); }},
        {"TurnOffNextArea",
         {Word(Id("gate"))},
         [&](const McOSIVariant&) { EXPECT_EQ(plane()->mNextArea, kNoIdentifier); }},
        {"TurnOnNextArea",
         {Word(Id("gate")), Word(Id("are4"))},
         [&](const McOSIVariant&) { EXPECT_EQ(plane()->mNextArea, Id("are4")); }},
        {"GetIDNextArea",
         {Word(Id("gate"))},
         [](const McOSIVariant& r) { EXPECT_EQ(MtULong(r.AsInteger()), Id("are4").mIdentifier); }},
        {"GetIDNextArea",
         {Word(Id("none"))},
         [](const McOSIVariant& r) { EXPECT_EQ(MtULong(r.AsInteger()), kNoIdentifier.mIdentifier); }},
        {"ToggleTriggerPlaneOnOff",
         {Word(Id("gate")), "PushConstanti32 0"},
         [&](const McOSIVariant&) { EXPECT_FALSE(plane()->mOn); }},
        {"SetTriggerPlaneDestination",
         {Word(Id("gate")), Word(Id("are5")), Word(Id("st02")), Word(Id("lk02"))},
         [&](const McOSIVariant&) {
             EXPECT_EQ(plane()->mNextArea, Id("are5"));
             EXPECT_EQ(plane()->mStartPosition, Id("st02"));
             EXPECT_EQ(plane()->mLookPosition, Id("lk02"));
         }},
        {"RemoveTriggerPlane",
         {Word(Id("gate"))},
         [](const McOSIVariant&) { EXPECT_TRUE(Group::sTriggerPlanes.empty()); }},
        // At the start, facing the look 4 ahead along +z.
        {"SetCharacterPosition",
         {Word(grub), Word(Id("st01")), Word(Id("lk01"))},
         [&](const McOSIVariant&) {
             EXPECT_EQ(creature->mMoveInterpreter->mPosition.mX, 5.0f);
             EXPECT_EQ(creature->mMoveInterpreter->mPosition.mZ, 5.0f);
             EXPECT_FLOAT_EQ(creature->mMoveInterpreter->mEulerAngles.mY, 0.0f);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.method);
        const auto [status, result] = RunScript("GcCollisionPhysicsGroup", row.method, row.args);
        EXPECT_EQ(status.mError, _kNoException);
        row.check(result);
    }
    // The director's entry would otherwise outlive the test.
    GcModelDirector::Remove(grub);
}

} // namespace
