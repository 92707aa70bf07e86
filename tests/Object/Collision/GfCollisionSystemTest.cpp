// Collision systems: what a pass records (who meets whom, the five-record cap, the hero's
// registries), and the response chosen and applied for each record, with hand-worked outcomes.
#include "Object/Collision/GfCollisionSystem.h"
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Collision/GfCollisionSphereSystem.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/Octree/GfPolyList.h"
#include "Object/Octree/GfSurfaceOctree.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfSharedConstants.h"
#include "platform/clock/MfTimeGetTime.h"
#include "platform/xfile/MfD3DXMesh.h"
#include "tests/input/MfScriptLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr McIdentifier kGrub{MrFourCC("grb1")}, kMite{MrFourCC("mit1")}, kCrate{MrFourCC("crt1")};

MtLong Int(McIdentifier id)
{
    return MtLong(id.mIdentifier);
}

// Replaces the hero's JumpOn with a note of whom it was called for, so a landing can be checked
// without the jump's own effects.
class RecordingRuk : public GcRuk {
public:
    void JumpOn(GcCharacter* character) override { mJumpedOn.push_back(character->mControllerID); }
    std::vector<McIdentifier> mJumpedOn;
};

class EventLog : public GcEventHandler {
public:
    bool HandleEvent(GcEvent* event) override
    {
        // The cast relies on SetUp registering this handler for kCollisionEventType alone; an
        // event of another type would be read as the wrong class.
        mTypes.push_back(static_cast<GcCollisionEvent*>(event)->mCollisionType);
        return false;
    }
    std::vector<MtULong> mTypes;
};

// The derived fixtures share this world: Body makes colliders, Met runs one pass, and Restart
// gives a fresh world within a test.
class CollisionSystems : public ::testing::Test {
protected:
    // The event manager is set up before the handler registers with it, and the logs are cleared
    // afterwards so that each test starts with empty lists.
    void SetUp() override
    {
        GrInitEventManager(false);
        GcEventManager::RegisterHandler(&mEvents, kCollisionEventType, kAllEventObjects);
        GcGame::sVM = MrScriptLogMachine();
        MrScriptLog().clear();
        mEvents.mTypes.clear();
        MrSetTimeSource([this] { return mNow; });
    }
    // The registries, push counters and octrees are static and would carry over into the next test
    // if they were not emptied here. The event handler and the clock's lambda both refer to this
    // fixture, so they must be unhooked before it is destroyed.
    void TearDown() override
    {
        GcCollisionPhysicsGroup::ResetNodes();
        GcAreaDirector::ResetNodes();
        GcCollisionSystem::sPushStart = 0;
        GcCollisionSystem::sPushRelease = 0;
        for (const McIdentifier id : mCharacters) {
            GcModelDirector::Remove(id);
            McContextManager::RemoveContextProvider(id);
        }
        GcGame::sRuk = nullptr;
        GcGame::sVM = nullptr;
        GcOctreeDirector::DestroyOctrees();
        GcEventManager::RemoveHandler(&mEvents);
        GrInitEventManager(true);
        MrSetTimeSource({});
    }

    // A 2 by 2 by 2 body standing at x on the ground, registered with the group; a character
    // also with the model director, steered by input (the hero by the player).
    GcMoveInterpreter& Body(McIdentifier id, float x, _GcCollisionObjectType type = kCharacter,
                            McIdentifier input = kNoInput)
    {
        // The same interpreter goes to the physics and, for a character, to the character, so a
        // change through the returned reference reaches both. Other kinds of body get physics
        // alone and enter no director.
        auto* mover = new GcCharacterMoveInterpreter(id, 0);
        mover->mPosition = McPoint3d(x, 0, 0);
        McAutoRefPtr<GcCollisionPhysics> physics = new GcCollisionPhysics(mover);
        // The box reaches 1 to each side, so a body at 1.5 covers 0.5 to 2.5 and overlaps one at
        // 0, which covers -1 to 1.
        physics->Init(type, id, McPoint3d(-1, 0, -1), McPoint3d(1, 2, 1), kCreateCylinder, nullptr);
        physics->mFlags |= kCollidePickUps | kCollideTriggerBoxes | kCollideTriggerPlanes;
        GcCollisionPhysicsGroup::AddCollisionPhysics(physics, id);
        mPhysics.push_back(physics);
        if (type == kCharacter) {
            // The id decides the class. The downcasts to RecordingRuk, below and in the tests, are
            // valid because kCont1 is built as one here.
            McAutoRefPtr<GcCharacter> character = id == kCont1 ? new RecordingRuk : new GcCharacter;
            character->mControllerID = id;
            character->mMoveInterpreter = mover;
            character->mMotionSystem = new GcMotionSystem(id);
            McContextManager::GetContextProvider(id, true)->SetCurrent(input);
            GcModelDirector::Insert(character, id);
            mCharacters.push_back(id);
            if (id == kCont1)
                GcGame::sRuk = static_cast<RecordingRuk*>(static_cast<GcCharacter*>(character));
        }
        return *mover;
    }
    // Everything gone, for the next case of a table.
    void Restart()
    {
        // TearDown walks mCharacters, so the lists are emptied after it and before the next SetUp.
        TearDown();
        mPhysics.clear();
        mCharacters.clear();
        SetUp();
    }
    // A character with this id must have been made by Body first, because the looked-up pointer is
    // dereferenced directly.
    GcCharacter& Character(McIdentifier id) { return *dynamic_cast<GcCharacter*>(GcModelDirector::Get(id)); }
    GcCollisionSystem& System(McIdentifier id)
    {
        return *GcCollisionPhysicsGroup::GetCollisionPhysics(id)->mSystemArray[0];
    }

    // The other objects that id's pass records.
    std::vector<McIdentifier> Met(McIdentifier id, MtUInt8 flags = 0xF1)
    {
        for (const auto& physics : mPhysics)
            physics->mSystemArray[0]->mAlreadyTransformed = false;
        GcCollisionSystem& system = System(id);
        GcCollisionPhysicsGroup::GetCollisionPhysics(id)->TransformSystem(0);
        std::vector<McIdentifier> met;
        // A pass that meets nothing gives an empty list here even though the system may still hold
        // records from an earlier one; the tests read mCollisionEventCount directly to see those.
        if (system.Collide(*GcCollisionPhysicsGroup::GetCollisionPhysics(id)->mMoveInterpreter, 0.01, flags))
            for (MtUInt16 i = 0; i < system.mCollisionEventCount; ++i)
                met.push_back(system.mCollisionEvents[i]->mObjectCollided);
        return met;
    }

    EventLog mEvents;
    // Milliseconds. Nothing advances it, so time stands still during a test and a fall starting
    // now is expected at 5000 / 1000 = 5.0 seconds.
    DWORD mNow = 5000;
    std::vector<McAutoRefPtr<GcCollisionPhysics>> mPhysics;
    std::vector<McIdentifier> mCharacters;
};

// The bodies at 0, 1 and 1.5 all overlap one another. The hero records both creatures in the order
// they were registered, while the creature at 1.5 records the hero and passes over the one at 1.
TEST_F(CollisionSystems, CharactersOtherThanTheHeroPassEachOther)
{
    Body(kCont1, 0);
    Body(kGrub, 1.5f);
    Body(kMite, 1.0f);
    EXPECT_EQ(Met(kCont1), (std::vector<McIdentifier>{kGrub, kMite}));
    EXPECT_EQ(Met(kGrub), std::vector<McIdentifier>{kCont1});
    EXPECT_EQ(System(kCont1).mTopPoint[0], 2.0f);

    // A creature at the end of its dying is met by nobody and meets nobody; its records stay.
    Character(kMite).mPainfullySlowDeath = 1.0f;
    EXPECT_EQ(Met(kCont1), std::vector<McIdentifier>{kGrub});
    Character(kGrub).mPainfullySlowDeath = 1.0f;
    EXPECT_TRUE(Met(kGrub).empty());
    EXPECT_EQ(System(kGrub).mCollisionEventCount, 1);

    // So does a disabled system.
    System(kCont1).mEnabled = false;
    EXPECT_TRUE(Met(kCont1).empty());
    EXPECT_EQ(System(kCont1).mCollisionEventCount, 1);
}

// An area's clean-up empties the registry; the hero, registered again, is met by the next area's
// creature as soon as its director shows it.
TEST_F(CollisionSystems, TheNextAreasCreatureMeetsTheHeroAfterTheCleanUp)
{
    Body(kCont1, 0);
    // Body leaves this link unset, and the clean-up needs it to register the hero again.
    Character(kCont1).mCollisionPhysics = GcCollisionPhysicsGroup::GetCollisionPhysics(kCont1);
    Body(kGrub, 1.5f);
    GcCollisionPhysicsGroup::ResetNodes();
    ASSERT_NE(GcCollisionPhysicsGroup::GetCollisionPhysics(kCont1), nullptr);
    EXPECT_EQ(GcCollisionPhysicsGroup::GetCollisionPhysics(kGrub), nullptr);
    // mPhysics holds its own reference, so the creature's physics outlives the clean-up. Index 1
    // is kGrub because Body appends in call order and the hero came first.
    GcCollisionPhysicsGroup::AddCollisionPhysics(mPhysics[1], kGrub);
    EXPECT_EQ(Met(kGrub), std::vector<McIdentifier>{kCont1});
    EXPECT_EQ(Met(kCont1), std::vector<McIdentifier>{kGrub});
}

TEST_F(CollisionSystems, FiveRecordsAtMostAndTheHerosRegistriesBelowFour)
{
    Body(kCont1, 0);
    GcCollisionPhysicsGroup::AddPickUp(McPoint3d(0, 1, 0), MrFourCC("ph01"), true);
    GcCollisionPhysicsGroup::AddTriggerBox(McPoint3d(5, 5, 5), McPoint3d(-5, -1, -5), MrFourCC("box1"), true,
                                           false);
    const McIdentifier crates[] = {MrFourCC("crt1"), MrFourCC("crt2"), MrFourCC("crt3"), MrFourCC("crt4"),
                                   MrFourCC("crt5")};

    // Three objects: then the pickup and the box fill records four and five.
    for (int i = 0; i < 3; ++i)
        Body(crates[i], 0.5f, kMoveableObj);
    std::vector<McIdentifier> met = Met(kCont1);
    ASSERT_EQ(met.size(), 5u);
    EXPECT_EQ(met[3], MrFourCC("ph01"));
    EXPECT_EQ(met[4], MrFourCC("box1"));
    const GcCollisionSystem& hero = System(kCont1);
    EXPECT_EQ(hero.mCollisionEvents[3]->mCollisionType, kPointCollision);
    EXPECT_EQ(hero.mCollisionEvents[4]->mCollisionType, kEnterTriggerBoxCollision);
    EXPECT_EQ(hero.mTopPoint[3], 0.0f);

    // Four objects leave the registries untested; five end the pass.
    GcCollisionPhysicsGroup::ToggleTriggerBoxEntered(MrFourCC("box1"), false);
    Body(crates[3], 0.5f, kMoveableObj);
    EXPECT_EQ(Met(kCont1).size(), 4u);
    Body(crates[4], 0.5f, kMoveableObj);
    EXPECT_EQ(Met(kCont1), std::vector<McIdentifier>(std::begin(crates), std::end(crates)));

    // Only the hero has registries.
    EXPECT_EQ(Met(crates[0]).size(), 5u);
    EXPECT_EQ(System(crates[0]).mCollisionEvents[4]->mObjectCollided, crates[4]);
}

TEST_F(CollisionSystems, RaysMeetTheVolumeAndDrawingIsRecorded)
{
    Body(kCrate, 0, kMoveableObj);
    GcCollisionSystem& system = System(kCrate);
    McPoint3d hit;
    EXPECT_TRUE(system.CastRay(McPoint3d(-5, 1, 0), McPoint3d(5, 1, 0), hit));
    EXPECT_FALSE(system.CastRay(McPoint3d(-5, 9, 0), McPoint3d(5, 9, 0), hit));
    system.Render();
    EXPECT_TRUE(system.mRenderObject);
}

// A response chosen for the record of one pass of the hero, applied.
class Responses : public CollisionSystems {
protected:
    // The hero stepped from x 1 to x 0; the other stands at x 1.5.
    GcMoveInterpreter& Hero()
    {
        // Position 0, old position -1 and motion (1, 0, 0) describe one step. A hero put back
        // lands at x -1 and one left alone stays at 0, so mX tells the responses apart.
        GcMoveInterpreter& hero = Body(kCont1, 0);
        hero.mOldPosition = McPoint3d(-1, 0, 0);
        hero.mMotion = McVector(1, 0, 0);
        return hero;
    }
    MtLong Respond(_GcCollisionType type, McIdentifier other, _GcCollisionObjectType kind)
    {
        // The record is written by hand instead of by Collide, so a test can pair a type with an
        // object wherever the two stand. The count of 1 keeps the system to record 0, and the
        // final true says that the pass collided.
        GcCollisionSystem& system = System(kCont1);
        system.mCollisionEventCount = 1;
        system.mCollisionEvents[0]->mCollisionType = type;
        system.mCollisionEvents[0]->mObjectCollided = other;
        system.mCollisionEvents[0]->mObjectCollidedType = kind;
        return system.Respond(*GcCollisionPhysicsGroup::GetCollisionPhysics(kCont1)->mMoveInterpreter, 0.01,
                              true);
    }
};

TEST_F(Responses, TheHeroMeetingCreatures)
{
    // kBottomCollision throws the hero back and calls JumpOn for harmless and hostile creatures
    // alike. In the front rows an input or a boss mark leaves the position alone, and a harmless
    // creature moves the hero: to the old place, -1, on the ground, and to -1 - 0.5 = -1.5 in the
    // air.
    const struct {
        const char* name;
        McIdentifier input;
        bool boss;
        bool onGround;
        _GcCollisionType type;
        McPoint3d position;
        bool jumped;
    } cases[] = {
        // Put back to where it stepped from.
        {"harmless, on the ground", kNoInput, false, true, kFrontCollision, {-1, 0, 0}, false},
        // Thrown back: half a unit from its old place, away from the creature at 1.5.
        {"harmless, in the air", kNoInput, false, false, kFrontCollision, {-1.5f, 0, 0}, false},
        {"harmless, from above", kNoInput, false, true, kTopCollision, {0, 0, 0}, false},
        {"landing on it", kNoInput, false, true, kBottomCollision, {-1.5f, 0, 0}, true},
        {"landing on a hostile one", MrFourCC("ctrl"), false, true, kBottomCollision, {-1.5f, 0, 0}, true},
        {"hostile", MrFourCC("ctrl"), false, true, kFrontCollision, {0, 0, 0}, false},
        {"AI without a controller", kAIInput, false, true, kFrontCollision, {0, 0, 0}, false},
        {"a boss", kNoInput, true, false, kFrontCollision, {0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        GcMoveInterpreter& hero = Hero();
        Body(kGrub, 1.5f, kCharacter, c.input);
        Character(kGrub).mIsBoss = c.boss;
        // Set after Body, which creates the motion system, and before Respond, which chooses
        // between putting back and throwing by it.
        Character(kCont1).mMotionSystem->mOnGround = c.onGround;
        EXPECT_EQ(Respond(c.type, kGrub, kCharacter), 1) << c.name;
        EXPECT_FLOAT_EQ(hero.mPosition.mX, c.position.mX) << c.name;
        EXPECT_EQ(static_cast<RecordingRuk*>(GcGame::sRuk)->mJumpedOn.size(), c.jumped ? 1u : 0u) << c.name;
        // These checks hold for each row, even where the position is left alone: the motion is
        // cleared, the fall start is set to the current time and one event is sent.
        EXPECT_EQ(hero.mMotion.mX, 0.0f) << c.name;
        EXPECT_DOUBLE_EQ(hero.mFallStart, 5.0) << c.name;
        EXPECT_EQ(mEvents.mTypes, std::vector<MtULong>{c.type}) << c.name;
        Restart();
    }
}

TEST_F(Responses, RecordsWithoutActionAreStillDispatched)
{
    GcMoveInterpreter& hero = Hero();
    GcCollisionPhysicsGroup::AddTriggerPlane({-2, 4, 0}, {2, 4, 0}, {-2, -2, 0}, {2, -2, 0}, {0, 0, 1},
                                             MrFourCC("gate"), kNoIdentifier, kNoIdentifier, kNoIdentifier,
                                             true);
    // Five types go in and four events come out: the expected list has no
    // kPointProjectileCollision, so that response sends none. The hero stays at 0 through all
    // five.
    for (const _GcCollisionType type : {kPointCollision, kEnterTriggerBoxCollision, kExitTriggerBoxCollision,
                                        kHitFrontPlaneCollision, kPointProjectileCollision})
        Respond(type, MrFourCC("gate"), kNoObjectType);
    EXPECT_EQ(mEvents.mTypes, (std::vector<MtULong>{kPointCollision, kEnterTriggerBoxCollision,
                                                    kExitTriggerBoxCollision, kHitFrontPlaneCollision}));
    EXPECT_EQ(hero.mPosition.mX, 0.0f);

    // A plane's own response is applied; a plane gone gives none.
    GcCollisionPhysicsGroup::GetTriggerPlane(MrFourCC("gate"))->mBackResponse = kNoResponse;
    Respond(kHitBackPlaneCollision, MrFourCC("none"), kNoObjectType);
    EXPECT_EQ(hero.mPosition.mX, 0.0f);
    Respond(kHitBackPlaneCollision, MrFourCC("gate"), kNoObjectType);
    EXPECT_EQ(hero.mPosition.mX, -1.0f);

    // Nothing collided: nothing applied.
    hero.mMotion = McVector(1, 0, 0);
    EXPECT_EQ(System(kCont1).Respond(hero, 0.01, false), 0);
    EXPECT_EQ(hero.mMotion.mX, 1.0f);
}

// A world with a wall across x at x -1.5 (facing +x, from z -0.5 on) and one across z at z -1.5
// (facing +z), for the probes of the deflection.
std::unique_ptr<GcSurfaceOctree> Walls(bool xWall, bool zWall)
{
    // Corner order sets the facing, through the cross product of the edges from the first corner.
    // For the x wall, (0, 10, 0) and (0, 10, 5.5) give (55, 0, 0), which points along +x.
    auto* list = new GcPolyList;
    if (xWall) {
        // The wall ends at z -0.5. A line from the origin straight along -x meets it, but a
        // diagonal towards (-2, 0, -2) is already at z -1.5 when it reaches x -1.5 and passes the
        // edge. The second shield case depends on that gap.
        list->Insert(GcPoly(GcPolyNC({-1.5f, -5, -0.5f}, {-1.5f, 5, -0.5f}, {-1.5f, 5, 5}, 1)));
        list->Insert(GcPoly(GcPolyNC({-1.5f, -5, -0.5f}, {-1.5f, 5, 5}, {-1.5f, -5, 5}, 1)));
    }
    if (zWall) {
        list->Insert(GcPoly(GcPolyNC({-5, -5, -1.5f}, {5, 5, -1.5f}, {-5, 5, -1.5f}, 1)));
        list->Insert(GcPoly(GcPolyNC({-5, -5, -1.5f}, {5, -5, -1.5f}, {5, 5, -1.5f}, 1)));
    }
    list->Insert(GcPoly(GcPolyNC({-9, -9, 9}, {-9, -9, 9.5f}, {-8.5f, -9, 9}, 1)));
    return std::make_unique<GcSurfaceOctree>(list, McPoint3d(-10, -10, -10), McPoint3d(10, 10, 10));
}

TEST_F(Responses, AShieldPushesTheColliderBackAndDeflectsIt)
{
    // The motion is 1 on x and z, and the deflection is -2 on each axis used. With just the z
    // wall, x alone is enough; with just the x wall, the diagonal is taken. With both, neither way
    // is open, so the external movement stays 0 and the hero is put back to -1.
    const struct {
        const char* name;
        bool xWall, zWall;
        McPoint3d external;
        float position;
    } cases[] = {
        {"free along x", false, true, {-2, 0, 0}, 0.0f},
        {"free along x and z only", true, false, {-2, 0, -2}, 0.0f},
        {"walled in", true, true, {0, 0, 0}, -1.0f},
    };
    for (const auto& c : cases) {
        GcMoveInterpreter& hero = Hero();
        hero.mMotion = McVector(1, 0, 1);
        GcOctreeDirector::sMain = Walls(c.xWall, c.zWall);
        Respond(kFrontCollision, MrFourCC("shld"), kShield);
        const GcMotionSystem& motion = *Character(kCont1).mMotionSystem;
        EXPECT_EQ(motion.mExternalMovement.mX, c.external.mX) << c.name;
        EXPECT_EQ(motion.mExternalMovement.mZ, c.external.mZ) << c.name;
        EXPECT_EQ(hero.mPosition.mX, c.position) << c.name;
        EXPECT_EQ(motion.GetVelocity().mZ, -1.0f) << c.name << ": the negated forward vector";
        Restart();
    }
}

TEST_F(CollisionSystems, TheSphereAnnouncesEveryContactBeforeItsResponse)
{
    McAutoRefPtr<GcCollisionSphereSystem> sphere = new GcCollisionSphereSystem(kCont1, kCharacter);
    sphere->Init(1.0f, McPoint3d(0, 1, 0));
    Body(kCont1, 0);
    Body(kGrub, 1.5f);
    GcCollisionPhysicsGroup::AddTriggerBox(McPoint3d(5, 5, 5), McPoint3d(-5, -1, -5), MrFourCC("box1"), true,
                                           false);
    GcMoveInterpreter& mover = *GcCollisionPhysicsGroup::GetCollisionPhysics(kCont1)->mMoveInterpreter;
    McFastMatrix identity = McFastMatrix::Identity();
    // The identity matrix leaves the centre at (0, 1, 0), so the sphere of radius 1 reaches x 1
    // and overlaps the creature's box, which starts at 0.5.
    sphere->Transform(&identity);
    // With no flags even the overlapping creature goes unrecorded. With kCollideTriggerBoxes both
    // the creature and the trigger box are recorded, and the sphere's own kCont1 is not.
    EXPECT_FALSE(sphere->Collide(mover, 0.01, 0));
    ASSERT_TRUE(sphere->Collide(mover, 0.01, kCollideTriggerBoxes));
    ASSERT_EQ(sphere->mCollisionEventCount, 2);
    EXPECT_EQ(sphere->Respond(mover, 0.01, true), 1);
    EXPECT_EQ(MrScriptLog(),
              (std::vector<std::string>{MrScriptLogLine("OnEvent", {1, Int(kCont1), Int(kGrub), 0, 1}),
                                        MrScriptLogLine("OnEvent", {3, Int(MrFourCC("box1")), 1})}));
    EXPECT_EQ(mEvents.mTypes, (std::vector<MtULong>{kFrontCollision, kEnterTriggerBoxCollision}));
}

} // namespace

namespace {

// A flat square of side 2 round the origin, already y up: the crate's mesh.
GcCollisionModel* Square()
{
    const float corners[4][3] = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    std::vector<BYTE> bytes(4 * 12);
    std::memcpy(bytes.data(), corners, sizeof corners);
    // Both faces wind upwards: from corner 0 the edges (2, 0, 2) and (2, 0, 0) give (0, 4, 0). A
    // ray from below therefore meets their backs.
    const std::vector<DWORD> indices = {0, 2, 1, 0, 3, 2};
    ID3DXMesh* mesh = new ID3DXMesh(nullptr, 0, D3DFVF_XYZ, 12, std::move(bytes), indices, {0, 0});
    auto* model = new GcCollisionModel(*mesh, true, nullptr);
    mesh->Release();
    return model;
}

// The hero (stepping from x -1 to 0, facing +x) meets a crate at x 1.5 whose responses are set.
class ObjectResponses : public Responses {
protected:
    GcMoveInterpreter& FacingHero()
    {
        GcMoveInterpreter& hero = Hero();
        // A quarter turn about y makes the hero face +x. The forward vector is derived from the
        // angle, so UpdateForwardVector has to follow the change.
        hero.mEulerAngles.mY = 1.5707964f;
        hero.UpdateForwardVector();
        Character(kCont1).mMotionSystem->mGroundOffset = 1.0f;
        // The push test expects this id as the split animation, so the slot has to be filled
        // before the fourth push.
        Character(kCont1).GetMoveInterpreter()->mForceableAnims[11] = McIdentifier(MrFourCC("push"));
        return hero;
    }
    GcMoveableObj& Crate(_GeObjectResponse response, bool mesh = false)
    {
        McAutoRefPtr<GcMoveableObj> crate = new GcMoveableObj("crat", kCrate);
        crate->mMoveInterpreter->SetPosition({1.5f, 0, 0}, false);
        // All three sides get the same response, so the collision type passed to Respond does not
        // change which one is chosen.
        crate->mMoveInterpreter->mFrontResponse = crate->mMoveInterpreter->mTopResponse =
            crate->mMoveInterpreter->mBottomResponse = response;
        crate->mCollisionPhysics = new GcCollisionPhysics(crate->mMoveInterpreter);
        crate->mCollisionPhysics->Init(kMoveableObj, kCrate, {-1, 0, -1}, {1, 2, 1}, kCreateCylinder,
                                       nullptr);
        if (mesh)
            crate->mCollisionPhysics->mSystemArray[0]->SetCollisionModel(Square());
        // The local pointer ends with this function; the area director's entry keeps the crate
        // alive for the returned reference until TearDown resets the nodes.
        GcAreaDirector::Add(crate, kCrate);
        return *crate;
    }
    // A floor under the hero, for the push animation's ground test.
    void Floor()
    {
        auto* list = new GcPolyList;
        // Both faces wind upwards at y -0.5, half a unit beneath the hero and within the ground
        // offset of 1 that FacingHero sets.
        list->Insert(GcPoly(GcPolyNC({-5, -0.5f, -5}, {-5, -0.5f, 5}, {5, -0.5f, 5}, 1)));
        list->Insert(GcPoly(GcPolyNC({-5, -0.5f, -5}, {5, -0.5f, 5}, {5, -0.5f, -5}, 1)));
        GcOctreeDirector::sMain =
            std::make_unique<GcSurfaceOctree>(list, McPoint3d(-10, -10, -10), McPoint3d(10, 10, 10));
    }
};

} // namespace

TEST_F(ObjectResponses, TheCratesOwnResponsesActOnTheHeroOrOnTheCrate)
{
    // In the three kMoveObject rows the hero goes back to -1. At speed 0 or 1 the crate takes the
    // hero's step of 1; at 2 it keeps its velocity and the hero receives velocity and movement
    // instead. kThrowObject and kNoResponse also put the hero back, while kPushBack,
    // kIgnoreCollision and kMoveOnTop leave it at 0.
    const struct {
        const char* name;
        _GeObjectResponse response;
        _GcCollisionType type;
        McVector crateVelocity;
        float heroX;
        McPoint3d pushStep;    // handed to the crate's interpreter
        McVector crateAfter;   // the crate's next velocity
        McVector heroVelocity; // the hero's next velocity
        McPoint3d heroCarried; // handed to the hero's interpreter
    } cases[] = {
        {"a resting crate takes the hero's step",
         kMoveObject,
         kFrontCollision,
         {},
         -1,
         {1, 0, 0},
         {},
         {},
         {}},
        {"a moving crate carries the hero",
         kMoveObject,
         kTopCollision,
         {2, 0, 0},
         -1,
         {},
         {2, 0, 0},
         {6, 0.9f, 0},
         {5, 0.5f, 0}},
        {"a slow crate still takes the step",
         kMoveObject,
         kFrontCollision,
         {1, 0, 0},
         -1,
         {1, 0, 0},
         {1, 0, 0},
         {},
         {}},
        // Away from the hero along x, rising.
        {"thrown", kThrowObject, kBottomCollision, {}, -1, {}, {10, 5, 0}, {}, {}},
        // Three times the crate's facing, (0, 0, 1) unturned; the hero is not put back.
        {"pushed back", kPushBack, kFrontCollision, {}, 0, {}, {}, {0, 0, 3}, {}},
        {"put back", kNoResponse, kFrontCollision, {}, -1, {}, {}, {}, {}},
        {"passed", kIgnoreCollision, kFrontCollision, {}, 0, {}, {}, {}, {}},
        {"stood on", kMoveOnTop, kTopCollision, {}, 0, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        GcMoveInterpreter& hero = FacingHero();
        GcMoveableObj& crate = Crate(c.response);
        crate.mMoveInterpreter->UpdateForwardVector();
        crate.mMotionSystem->SetVelocity(c.crateVelocity.mX, c.crateVelocity.mY, c.crateVelocity.mZ);
        EXPECT_EQ(Respond(c.type, kCrate, kMoveableObj), 1) << c.name;
        EXPECT_FLOAT_EQ(hero.mPosition.mX, c.heroX) << c.name;
        const McPoint3d step = crate.mMoveInterpreter->GetMotionSystemPosition();
        EXPECT_NEAR(step.mX, c.pushStep.mX, 1e-6f) << c.name;
        EXPECT_NEAR(step.mZ, c.pushStep.mZ, 1e-6f) << c.name;
        const McVector v = crate.mMotionSystem->mNewVelocity;
        EXPECT_NEAR(v.mX, c.crateAfter.mX, 1e-5f) << c.name;
        EXPECT_NEAR(v.mY, c.crateAfter.mY, 1e-5f) << c.name;
        const McVector w = Character(kCont1).mMotionSystem->mNewVelocity;
        EXPECT_NEAR(w.mX, c.heroVelocity.mX, 1e-5f) << c.name;
        EXPECT_NEAR(w.mY, c.heroVelocity.mY, 1e-5f) << c.name;
        EXPECT_NEAR(w.mZ, c.heroVelocity.mZ, 1e-5f) << c.name;
        const McPoint3d carried = Character(kCont1).GetMoveInterpreter()->GetMotionSystemPosition();
        EXPECT_NEAR(carried.mX, c.heroCarried.mX, 1e-5f) << c.name;
        EXPECT_NEAR(carried.mY, c.heroCarried.mY, 1e-5f) << c.name;
        EXPECT_EQ(mEvents.mTypes, std::vector<MtULong>{c.type}) << c.name;
        // Pushes are counted in a static, so without the restart the count from one pushing row
        // would carry over into the next.
        Restart();
    }
}

TEST_F(ObjectResponses, ThrownFromTheSamePlaceTheCrateFliesAlongZAndSpins)
{
    GcMoveInterpreter& hero = FacingHero();
    // Hero and crate now share x 1.5 and z 0, which leaves no direction from one to the other. The
    // throw falls back to +z, with the same 10 along and 5 up as in the table.
    hero.SetPosition({1.5f, 0, 0}, false);
    GcMoveableObj& crate = Crate(kThrowObject);
    Respond(kFrontCollision, kCrate, kMoveableObj);
    const McVector v = crate.mMotionSystem->mNewVelocity;
    EXPECT_EQ(v.mX, 0.0f);
    EXPECT_EQ(v.mY, 5.0f);
    EXPECT_EQ(v.mZ, 10.0f);
    for (const float angle : {crate.mMotionSystem->mRollAngle.mX, crate.mMotionSystem->mRollAngle.mY,
                              crate.mMotionSystem->mRollAngle.mZ}) {
        EXPECT_GE(angle, -2.0f);
        EXPECT_LE(angle, 2.0f);
    }
}

TEST_F(ObjectResponses, TheFourthPushOfARestingCrateStartsThePushOnTheGroundOrStopsTheHeroInTheAir)
{
    for (const bool ground : {true, false}) {
        FacingHero();
        Crate(kMoveObject);
        if (ground)
            Floor();
        GcMotionSystem& motion = *Character(kCont1).mMotionSystem;
        GcCharacterMoveInterpreter& walker = *Character(kCont1).GetMoveInterpreter();
        for (int push = 1; push <= 4; ++push) {
            // The velocity is set again before each push, so the values read after the loop show
            // the fourth push alone: in the air x drops from 1 to 0 while y stays 2.
            motion.SetVelocity(1, 2, 3);
            Respond(kFrontCollision, kCrate, kMoveableObj);
            // The counter runs 1, 2, 3 and is back at 0 on the fourth push (4 % 4 = 0), with or
            // without a floor.
            EXPECT_EQ(GcCollisionSystem::sPushStart, push % 4) << ground << " push " << push;
            EXPECT_EQ(walker.mSplitAnimationID == McIdentifier(MrFourCC("push")), ground && push == 4)
                << ground << " push " << push;
        }
        // In the air the fourth push keeps only the fall.
        EXPECT_EQ(motion.mNewVelocity.mX, ground ? 1.0f : 0.0f);
        EXPECT_EQ(motion.mNewVelocity.mY, 2.0f);
        Restart();
    }
}

TEST_F(ObjectResponses, ACrateWithAMeshCarriesTheHeroInsteadOfPuttingItBack)
{
    GcMoveInterpreter& hero = FacingHero();
    // In the table test a crate with kNoResponse and no mesh put the hero back to -1. Here the
    // hero stays at 0, and the crate's model is entered in the hero's collision array.
    GcMoveableObj& crate = Crate(kNoResponse, true);
    Respond(kTopCollision, kCrate, kMoveableObj);
    EXPECT_EQ(hero.mPosition.mX, 0.0f) << "not put back";
    EXPECT_EQ(Character(kCont1).mCollisionArray[0], crate.CollisionModel());

    // The crate's own pass ignores the characters it meets.
    GcCollisionSystem& own = *crate.mCollisionPhysics->mSystemArray[0];
    own.mCollisionEventCount = 1;
    own.mCollisionEvents[0]->mCollisionType = kFrontCollision;
    own.mCollisionEvents[0]->mObjectCollided = kCont1;
    own.mCollisionEvents[0]->mObjectCollidedType = kCharacter;
    // An old position of 3 makes a put-back visible: the crate would jump from 1.5 to 3.
    crate.mMoveInterpreter->mOldPosition = {3, 0, 0};
    EXPECT_EQ(own.Respond(*crate.mMoveInterpreter, 0.01, true), 1);
    EXPECT_EQ(crate.mMoveInterpreter->mPosition.mX, 1.5f);
}

// With a mesh the mesh decides, met from either side; the next cast tests front faces again.
TEST_F(CollisionSystems, ARayAtABodyWithAMeshMeetsTheMeshFromEitherSide)
{
    Body(kCrate, 0, kMoveableObj);
    GcCollisionSystem& system = System(kCrate);
    system.SetCollisionModel(Square());
    McPoint3d hit;
    // The ray crosses the box at y 1, but the mesh is flat at y 0, so the miss shows that the box
    // no longer decides.
    EXPECT_FALSE(system.CastRay(McPoint3d(-5, 1, 0), McPoint3d(5, 1, 0), hit)) << "the body, not the mesh";
    // The square faces up, so a ray starting at y -1 meets its back, which a test of front faces
    // alone would pass over.
    ASSERT_TRUE(system.CastRay(McPoint3d(0.25f, -1, 0.25f), McPoint3d(0.25f, 3, 0.25f), hit)) << "from below";
    EXPECT_NEAR(hit.mY, 0.0f, 1e-6f);
    // The back-face switch is static and shared with later casts, so it has to be off again once
    // this one is done.
    EXPECT_FALSE(GcOctreeDirector::sCheckBackFace);
}
