// Collision physics: the systems its creation flags build (prism and sphere files from the
// character folder or a directory), placement once per pass, the primary pass announcing every
// contact to the script before the response, and the secondary pass turning attack spheres that
// meet into blows with their force.
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Collision/GfBoundingCylinder.h"
#include "Object/Collision/GfBoundingPoly.h"
#include "Object/Collision/GfCollisionAttackSystem.h"
#include "Object/Collision/GfCollisionCylinderSystem.h"
#include "Object/Collision/GfCollisionPolySystem.h"
#include "Object/Collision/GfCollisionSphereSystem.h"
#include "Object/Events/GfCombatHitEvent.h"
#include "Object/Events/GfEventManager.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "base/MfError.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSharedConstants.h"
#include "foundation/MfSystemVolume.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Particles/GfEmitter.h"
#include "platform/d3d/MfD3DMath.h"
#include "tests/input/MfScriptLog.h"
#include "tests/support/MfScratchRoot.h"
#include "tools/collision/MfCollideWriter.h"
#include "tools/collision/MfSpheresWriter.h"
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfCharacterTablesWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each id is also a folder name: the files the physics reads for kAbcd lie under
// Data/characters/abcd, and those of kCreature and kHero under crea and cnt1. A changed code here
// needs the same change in the paths the tests write.
constexpr McIdentifier kAbcd{MrFourCC("abcd")};
constexpr McIdentifier kEfgh{MrFourCC("efgh")};
constexpr McIdentifier kHero{MrFourCC("cnt1")};
constexpr McIdentifier kCreature{MrFourCC("crea")};

// The script log holds ids as plain integers, so expected lines put them through the same MtLong
// conversion.
MtLong Int(McIdentifier id)
{
    return MtLong(id.mIdentifier);
}

// Listens to every event sent while a test runs. mTypes gets one entry per event, mForces one per
// blow only, so the two lists can differ in length and an index into one does not carry over to
// the other.
class EventLog : public GcEventHandler {
public:
    bool HandleEvent(GcEvent* event) override
    {
        mTypes.push_back(event->mEventType.mIdentifier);
        // The type is compared before the cast because only an event of this type may be read as a
        // GcCombatHitEvent.
        if (event->mEventType == kCombatHitEventType)
            mForces.push_back(static_cast<GcCombatHitEvent*>(event)->mForce);
        return false;
    }
    std::vector<MtULong> mTypes;
    std::vector<MtUInt16> mForces;
};

class CollisionPhysics : public ::testing::Test {
protected:
    // The scratch root is mounted first, since the tests write their files through it, and the
    // event manager is set up before a handler is registered with it.
    void SetUp() override
    {
        ASSERT_TRUE(mRoot.Mount("quarvine-physics"));
        GrInitEventManager(false);
        GcEventManager::RegisterHandler(&mEvents, kAllEventTypes, kAllEventObjects);
        GcGame::sVM = MrScriptLogMachine();
        // The registry is static and outlives a fixture. A body left in it by an earlier test
        // could be met as an extra contact here.
        GcCollisionPhysicsGroup::sCollisionObjects.clear();
        // With an identity matrix for the one bone, a sphere hung on it sits at the world origin
        // unless a test moves the bone.
        D3DUtil_SetIdentityMatrix(mBones[0].mMatrix);
        mSkeleton.mMatrixList = mBones;
        mSkeleton.mNumBones = 1;
        // The skeleton finds bones through this callback: the pelvis is index 0, the single entry
        // of mBones, and every other name gets 0xFFFFFFFF. The lambda captures nothing, which
        // works because kPelvis is a static member.
        mSkeleton.mBoneIndex = [](McIdentifier bone) {
            return bone == kPelvis ? MtULong(0) : MtULong(0xFFFFFFFF);
        };
    }
    // mEvents is a member of this fixture, so its handler is taken out before the object goes
    // away, and the static registry and machine are emptied for the next test.
    void TearDown() override
    {
        GcCollisionPhysicsGroup::sCollisionObjects.clear();
        GcGame::sVM = nullptr;
        GcEventManager::RemoveHandler(&mEvents);
        GrInitEventManager(true);
        mRoot.Release();
    }

    // Creates the missing parent folders, then writes the bytes. Opening the stream truncates an
    // existing file, which is how a test swaps a good file for a damaged one under the same path.
    void Write(const std::string& path, const std::vector<MtUInt8>& bytes)
    {
        std::filesystem::create_directories((mRoot / path).parent_path());
        std::ofstream(mRoot / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Physics for id standing at x, a 2 by 2 by 2 body on the ground, registered.
    McAutoRefPtr<GcCollisionPhysics> Body(McIdentifier id, float x,
                                          _GcCollisionObjectType type = kMoveableObj,
                                          MtULong flags = kCreateCylinder,
                                          const GtAttackSkeleton* skeleton = nullptr)
    {
        auto* mover = new GcCharacterMoveInterpreter(id, 0);
        mover->mPosition = McPoint3d(x, 0, 0);
        McAutoRefPtr<GcCollisionPhysics> physics = new GcCollisionPhysics(mover);
        // The corners (-1, 0, -1) and (1, 2, 1) give a cylinder of radius 1 around (0, 1, 0),
        // relative to the mover. Two such bodies therefore overlap when their x positions are less
        // than 2 apart. The null directory sends file lookups to the character folder.
        physics->Init(type, id, McPoint3d(-1, 0, -1), McPoint3d(1, 2, 1), flags, nullptr, skeleton);
        // Registration is what lets another body's CheckCollisions find this one; a physics object
        // built without it can be inspected but not met.
        GcCollisionPhysicsGroup::AddCollisionPhysics(physics, id);
        return physics;
    }

    // Starts a new pass by hand. Without it every system placed earlier keeps its old position,
    // whatever its mover has done since. A slot may be empty, as bodies without attack spheres
    // have nothing in slot 1.
    static void ClearPlacements()
    {
        for (const _GcCollisionPhysicsPair& pair : GcCollisionPhysicsGroup::sCollisionObjects) {
            for (auto& system : pair.mPhysics->mSystemArray) {
                if (system)
                    system->mAlreadyTransformed = false;
            }
        }
    }

    static inline const McIdentifier kPelvis{MrHashString(_McBaseString("Bip01_Pelvis"))};
    McScratchRoot mRoot;
    EventLog mEvents;
    McFastMatrix mBones[1];
    GtAttackSkeleton mSkeleton;
};

// Runs Init on a fresh object for each row, so no system or flag of one row can carry over into
// the next, and then compares the flag word with what the two slots hold.
TEST_F(CollisionPhysics, CreationFlagsChooseTheSystems)
{
    Write("Data/characters/abcd/spheres.cdx", MrWriteSpheres({{1.0f, kPelvis, {0, 1, 0}}}));
    // The low bits of the flags name the systems built: 0x01 cylinder, 0x02 polygon, 0x04 sphere,
    // 0x08 attack spheres. A character also carries 0xF0, so a cylinder with attack spheres is
    // 0xF0 + 0x08 + 0x01 = 0xF9. A volume can be missing while its system and flag are there, as
    // with the combined polygon kinds; a missing prism file leaves neither.
    struct Case {
        const char* name;
        _GcCollisionObjectType type;
        MtULong creation;
        MtULong flags;
        bool volume, attack;
    } cases[] = {
        {"character cylinder, sphere ignored", kCharacter, kCreateCylinder | kCreateSphere, 0xF9, true, true},
        {"character sphere", kCharacter, kCreateSphere, 0xFC, true, true},
        {"box", kMoveableObj, kCreatePolyBox, 0x02, true, false},
        {"polygon kinds combined: no volume", kMoveableObj, kCreatePolyBox | kCreatePolyFile, 0x02, false,
         false},
        {"prism file missing: no body", kMoveableObj, kCreatePolyFile, 0x00, false, false},
        {"shield", kShield, kCreateSphere, 0x04, true, false},
        {"nothing asked", kMoveableObj, 0, 0x00, false, false},
    };
    for (const Case& c : cases) {
        McAutoRefPtr<GcCollisionPhysics> physics =
            new GcCollisionPhysics(new GcCharacterMoveInterpreter(kAbcd, 0));
        physics->Init(c.type, kAbcd, McPoint3d(-1, 0, -1), McPoint3d(1, 2, 1), c.creation, nullptr,
                      &mSkeleton);
        EXPECT_EQ(physics->mFlags, c.flags) << c.name;
        // Slot 0 holds the body and slot 1 the attack system. The slot is tested before its object
        // is read because a row may build no body at all.
        EXPECT_EQ(physics->mSystemArray[0] && physics->mSystemArray[0]->mCollisionObject, c.volume) << c.name;
        EXPECT_EQ(bool(physics->mSystemArray[1]), c.attack) << c.name;
    }
    // Without its skeleton a character hangs no spheres.
    McAutoRefPtr<GcCollisionPhysics> bare = new GcCollisionPhysics(new GcCharacterMoveInterpreter(kAbcd, 0));
    // The same request as the first row's cylinder, less the skeleton: 0xF9 loses its 0x08 and
    // becomes 0xF1. The sphere file is still in place, so the skeleton alone makes the difference.
    bare->Init(kCharacter, kAbcd, McPoint3d(-1, 0, -1), McPoint3d(1, 2, 1), kCreateCylinder, nullptr);
    EXPECT_EQ(bare->mFlags, 0xF1u);
    // A directory too long for the sphere path is the caller's error.
    const std::string longDirectory(70, 'd');
    EXPECT_THROW(bare->Init(kCharacter, kAbcd, McPoint3d(), McPoint3d(1, 1, 1), kCreateCylinder,
                            longDirectory.c_str(), &mSkeleton),
                 McCatchMessage);
}

TEST_F(CollisionPhysics, FilesFromTheCharacterFolderOrTheDirectory)
{
    // The first argument comes back as the body's mTop, so the heights 3 and 7 tell which of the
    // two prism files was read. Under a given directory the prism is looked up in the id's own
    // folder, while spheres.cdx lies directly in the directory.
    Write("Data/characters/abcd/collide.cdx",
          MrWriteCollide(3, 0, {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {-1, 2}}));
    Write("Data/Obj/abcd/collide.cdx", MrWriteCollide(7, 0, {{0, 0}, {4, 0}, {2, 4}}));
    Write("Data/Obj/spheres.cdx", MrWriteSpheres({{1.0f, kPelvis, {0, 1, 0}}}));
    McAutoRefPtr<GcCollisionPhysics> own = new GcCollisionPhysics(new GcCharacterMoveInterpreter(kAbcd, 0));
    own->Init(kMoveableObj, kAbcd, McPoint3d(), McPoint3d(), kCreatePolyFile, nullptr);
    ASSERT_TRUE(own->GetCollisionSystem(kPolySystem));
    EXPECT_EQ(own->mSystemArray[0]->mCollisionObject->mTop, 3.0f);
    EXPECT_FALSE(own->mSystemArray[1]);

    McAutoRefPtr<GcCollisionPhysics> placed =
        new GcCollisionPhysics(new GcCharacterMoveInterpreter(kAbcd, 0));
    placed->Init(kMoveableObj, kAbcd, McPoint3d(), McPoint3d(), kCreatePolyFile | kCreateAttackSpheres,
                 "Root/Data/Obj", &mSkeleton);
    ASSERT_TRUE(placed->mSystemArray[0] && placed->mSystemArray[1]);
    EXPECT_FALSE(placed->mSystemArray[0]->mCollisionObject) << "a combined polygon kind reads no file";
    // A second Init on the same object replaces its body. With the file kind asked for alone, the
    // directory's prism is read and the top becomes 7 rather than the character folder's 3.
    placed->Init(kMoveableObj, kAbcd, McPoint3d(), McPoint3d(), kCreatePolyFile, "Root/Data/Obj", &mSkeleton);
    EXPECT_EQ(placed->mSystemArray[0]->mCollisionObject->mTop, 7.0f);

    McAutoRefPtr<GcCollisionPhysics> fighter =
        new GcCollisionPhysics(new GcCharacterMoveInterpreter(kAbcd, 0));
    // A moveable object has to ask for attack spheres by flag, whereas a character with a skeleton
    // gets them whatever body it asked for.
    fighter->Init(kMoveableObj, kAbcd, McPoint3d(), McPoint3d(1, 1, 1), kCreateSphere | kCreateAttackSpheres,
                  "Root/Data/Obj", &mSkeleton);
    ASSERT_TRUE(fighter->GetCollisionSystem(kAttackSystem));
    EXPECT_EQ(static_cast<GcCollisionAttackSystem*>(fighter->GetCollisionSystem(kAttackSystem))
                  ->Spheres()
                  ->mNumSpheres,
              1u);

    // A damaged prism file leaves no body; a damaged sphere file no attack system.
    Write("Data/characters/abcd/collide.cdx", {0, 0, 0, 1});
    Write("Data/Obj/spheres.cdx", {0, 0, 0, 9});
    McAutoRefPtr<GcCollisionPhysics> damaged =
        new GcCollisionPhysics(new GcCharacterMoveInterpreter(kAbcd, 0));
    damaged->Init(kMoveableObj, kAbcd, McPoint3d(), McPoint3d(), kCreatePolyFile, nullptr);
    EXPECT_FALSE(damaged->mSystemArray[0]);
    EXPECT_EQ(damaged->mFlags, 0u);
    // Init is run again on the object whose prism failed, this time with a sphere body that needs
    // no file, so the empty slot 1 comes from the damaged sphere file.
    damaged->Init(kMoveableObj, kAbcd, McPoint3d(), McPoint3d(1, 1, 1), kCreateSphere | kCreateAttackSpheres,
                  "Root/Data/Obj", &mSkeleton);
    EXPECT_FALSE(damaged->mSystemArray[1]);
}

// A system is found by its exact kind, and a kind the object lacks gives null. The combined value
// 0x03 also finds nothing, although its cylinder bit matches the body in slot 0.
TEST_F(CollisionPhysics, SystemsByKindAndChangingTheBody)
{
    McAutoRefPtr<GcCollisionPhysics> physics = Body(kAbcd, 0, kMoveableObj, kCreateCylinder);
    EXPECT_TRUE(physics->GetCollisionSystem(kCylinderSystem));
    EXPECT_FALSE(physics->GetCollisionSystem(kPolySystem));
    EXPECT_FALSE(physics->GetCollisionSystem(kCollideTriggerBoxes));
    EXPECT_FALSE(physics->GetCollisionSystem(_GcCollisionFlags(0x03)));

    GcCollisionSystem* cylinder = physics->mSystemArray[0];
    physics->ChangeMainSystem(kCreateCylinder, nullptr, nullptr);
    EXPECT_EQ(physics->mSystemArray[0], cylinder) << "already a cylinder";
    // A cylinder of radius 1 around (0, 1, 0) becomes the sphere of the cube around it.
    physics->ChangeMainSystem(kCreateSphere, nullptr, nullptr);
    EXPECT_EQ(physics->mFlags, MtULong(kSphereSystem));
    const GcCollisionObject& sphere = *physics->mSystemArray[0]->mCollisionObject;
    EXPECT_EQ(sphere.mRadius, 1.0f);
    EXPECT_EQ(sphere.mTop, 2.0f);
    const McPoint3d lo(-2, 0, -3), hi(2, 4, 3);
    physics->ChangeMainSystem(kCreatePolyBox, &lo, &hi);
    EXPECT_EQ(physics->mFlags, MtULong(kPolySystem));
    EXPECT_TRUE(MrNearEqual(static_cast<GcBoundingPoly*>(
                                static_cast<GcCollisionObject*>(physics->mSystemArray[0]->mCollisionObject))
                                ->mMax,
                            hi, 0));
}

// Follows one body through several placements: the argument of TransformSystem picks the slot, and
// mAlreadyTransformed on that slot's system decides whether the mover is read at all.
TEST_F(CollisionPhysics, PlacedOncePerPassFromTheMover)
{
    McAutoRefPtr<GcCollisionPhysics> physics = Body(kAbcd, 0);
    GcMoveInterpreter& mover = *physics->mMoveInterpreter;
    mover.mPosition = McPoint3d(5, 1, 0);
    mover.mScale = 2.0f;
    physics->TransformSystem(0);
    const GcCollisionObject& body = *physics->mSystemArray[0]->mCollisionObject;
    // Scale 2 acts on the size but not on the centre's offset: the centre is at 1 + 1 = 2, the top
    // at 1 + 2 * 2 = 5, and the radius is 1 * 2 = 2.
    EXPECT_TRUE(MrNearEqual(body.mTransCenter, McPoint3d(5, 2, 0), 1e-5f)) << body.mTransCenter.mY;
    EXPECT_EQ(body.mTransTop, 5.0f);
    EXPECT_EQ(body.mRadius, 2.0f);
    mover.mPosition = McPoint3d(9, 1, 0);
    physics->TransformSystem(0);
    EXPECT_EQ(body.mTransCenter.mX, 5.0f) << "placed already in this pass";
    physics->mSystemArray[0]->mAlreadyTransformed = false;
    physics->TransformSystem(0);
    EXPECT_EQ(body.mTransCenter.mX, 9.0f);
    // The old centre is the previous placement, 5. The skipped call in between did not touch it;
    // otherwise it would already read 9.
    EXPECT_EQ(body.mOldCenter.mX, 5.0f);

    // Moves the old centre along with the new one, so a jump to 20 does not look like a movement
    // from 9 to 20.
    physics->ResetPosition(McPoint3d(20, 0, 0));
    EXPECT_EQ(body.mTransCenter.mX, 20.0f);
    EXPECT_EQ(body.mOldCenter.mX, 20.0f);
}

TEST_F(CollisionPhysics, ThePrimaryPassAnnouncesEachContactBeforeTheResponse)
{
    McAutoRefPtr<GcCollisionPhysics> self = Body(kAbcd, 0);
    McAutoRefPtr<GcCollisionPhysics> other = Body(kEfgh, 1.5f);
    McAutoRefPtr<GcCollisionPhysics> distant = Body(MrFourCC("far1"), 10);
    // The bodies at 0 and 1.5 are less than 1 + 1 apart and meet, while the one at 10 is out of
    // reach. self is in the registry too but is not reported as its own contact. Only self is
    // checked, so the pair is announced once, from its side.
    self->CheckCollisions(0.01);
    // The arguments are the kind of announcement, 1 for a body contact, then the two ids, 0, and
    // the way they touched. This side contact ends in 1; a contact on top ends in 2.
    EXPECT_EQ(MrScriptLog(),
              std::vector<std::string>{MrScriptLogLine("OnEvent", {1, Int(kAbcd), Int(kEfgh), 0, 1})});
    EXPECT_EQ(mEvents.mTypes, std::vector<MtULong>{1});
    ASSERT_EQ(self->mNumCollisions, 1);
    EXPECT_EQ(self->mCollisionEvents[0]->mObjectCollided, kEfgh);
    EXPECT_TRUE(other->mSystemArray[0]->mAlreadyTransformed) << "placed by whoever tested it first";

    // Nothing met: no announcement, no response, nothing kept.
    ClearPlacements();
    MrScriptLog().clear();
    mEvents.mTypes.clear();
    distant->CheckCollisions(0.01);
    EXPECT_TRUE(MrScriptLog().empty());
    EXPECT_TRUE(mEvents.mTypes.empty());
    EXPECT_EQ(distant->mNumCollisions, 0);
}

// Fills the contact records by hand, with no search, so that Respond alone decides what is
// announced.
TEST_F(CollisionPhysics, AnnouncementsByContactKind)
{
    McAutoRefPtr<GcCollisionPolySystem> system = new GcCollisionPolySystem(kAbcd, kMoveableObj);
    const struct {
        _GcCollisionType type;
        McIdentifier other;
    } contacts[] = {{kTopCollision, kEfgh},
                    {kEnterTriggerBoxCollision, MrFourCC("box1")},
                    {kExitTriggerBoxCollision, MrFourCC("box1")},
                    {kPointCollision, MrFourCC("et01")},
                    {kWallCollision, kEfgh}};
    for (const auto& contact : contacts) {
        auto& event = system->mCollisionEvents[system->mCollisionEventCount++];
        event = std::make_unique<GcCollisionEvent>(kAbcd);
        event->mCollisionType = contact.type;
        event->mObjectCollided = contact.other;
    }
    GcCharacterMoveInterpreter mover(kAbcd, 0);
    // Respond goes by the collided argument and not by the record count: with false, five waiting
    // records give no announcement and a result of 0.
    EXPECT_EQ(system->Respond(mover, 0.01, false), 0);
    EXPECT_TRUE(MrScriptLog().empty());
    EXPECT_EQ(system->Respond(mover, 0.01, true), 1);
    // Four lines for five records: the wall contact is missing from the script but is still sent
    // as an event, hence the five types counted below. For a trigger box the last number is 1 on
    // entering and 0 on leaving; a pickup passes only its id.
    const std::vector<std::string> expected{
        MrScriptLogLine("OnEvent", {1, Int(kAbcd), Int(kEfgh), 0, 2}),
        MrScriptLogLine("OnEvent", {3, Int(MrFourCC("box1")), 1}),
        MrScriptLogLine("OnEvent", {3, Int(MrFourCC("box1")), 0}),
        MrScriptLogLine("OnEvent", {2, Int(MrFourCC("et01"))}),
    };
    EXPECT_EQ(MrScriptLog(), expected);
    EXPECT_EQ(mEvents.mTypes.size(), 5u);

    // With no flag set nothing is searched and the records stay.
    EXPECT_FALSE(system->Collide(mover, 0.01, 0));
    EXPECT_EQ(system->mCollisionEventCount, 5);
    // A path that names no mounted volume leaves no prism.
    McAutoRefPtr<GcCollisionPolySystem> lost = new GcCollisionPolySystem(kAbcd, kMoveableObj);
    // The exception is caught by hand because its error code is checked as well as its type.
    try {
        lost->Init(McPoint3d(), McPoint3d(), kCreatePolyFile, "/Nowhere/collide.cdx");
        ADD_FAILURE() << "opened";
    } catch (const McCatchMessage& error) {
        EXPECT_EQ(error.mError, kFileNotFound);
    }
    EXPECT_FALSE(lost->mCollisionObject);
}

// A body whose search finds a fixed set of contacts.
template <class System> class ScriptedBody : public System {
public:
    using System::mCollisionEventCount;
    using System::mCollisionEvents;
    using System::mObjectID;
    using System::System;
    // Stands in for the geometric search and ignores its arguments. Records are made once per slot
    // and then reused, as the slots outlive a pass. The list in mContacts has to fit into the
    // system's slots.
    bool Collide(GcMoveInterpreter&, double, MtUInt8) override
    {
        // Without this reset, a second pass would add its contacts after those of the first.
        mCollisionEventCount = 0;
        for (const auto& [type, other] : mContacts) {
            auto& event = mCollisionEvents[mCollisionEventCount++];
            if (!event)
                event = std::make_unique<GcCollisionEvent>(mObjectID);
            event->mCollisionType = type;
            event->mObjectCollided = other;
        }
        return mCollisionEventCount > 0;
    }
    std::vector<std::pair<_GcCollisionType, McIdentifier>> mContacts;
};

// "OnEvent" logged with the number of bursts started by then: "... after 2".
McOSIVariant LogWithBursts(McOSIVirtualMachine* vm, MtOSIWord a0, MtOSIWord a1, MtOSIWord a2, MtOSIWord a3,
                           MtOSIWord a4, MtOSIWord a5, MtOSIWord a6, MtOSIWord a7, MtOSIWord a8, MtOSIWord a9)
{
    // The call is logged first, because the count is appended to the line it has just added.
    // sMainEmitterNode must be set by then, since its size is read without a check.
    const McOSIVariant result = MrLogScriptCall<kOnEventName>(vm, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9);
    MrScriptLog().back() += " after " + std::to_string(GcGame::sMainEmitterNode->size());
    return result;
}

McAutoRefPtr<McOSIVirtualMachine> BurstLogMachine()
{
    // The function goes into a global table that outlives a single test. The static initializer
    // registers it once, however often a machine is built.
    static const bool registered = [] {
        MtUInt16 types[kOSIMaxArguments];
        for (auto& type : types)
            type = kOSIByReference;
        GetGlobalOSISystem().RegisterFunction("BurstLog", "OnEvent", LogWithBursts, 10, 10, types);
        return true;
    }();
    (void)registered;
    // Assembles a script whose OnEvent pushes its arguments in order and passes them on to the
    // function registered above. The loop pushes kOSIMaxArguments values, so the 10 in the
    // function header, the call and the registration has to agree with that constant.
    std::string text = ".function OnEvent 10\n";
    for (int i = 0; i < kOSIMaxArguments; ++i)
        text += "    GetVariableValue " + std::to_string(i) + "\n";
    text += "    CallGameFunction \"BurstLog\" \"OnEvent\" 10\n    Return\n";
    MrScriptLog().clear();
    return MrAssembledMachine(text);
}

// The cylinder's sparkle tells tokens from the rest; the sphere's is the same for every pickup.
// Each comes right before the script hears of its pickup, and a pickup without a sprite shows
// none. The pickups are a token, fruit, another kind and one that is none of these by its
// capital, each with a sprite, and ammunition without one; n tells them from those of another
// call.
template <class System> void TakePickups(char n, const std::vector<MtULong>& classes)
{
    GcGame::sVM = BurstLogMachine();
    const McAutoRefPtr<McRenderNodeGroup> emitters = new McRenderNodeGroup(nullptr, nullptr, kNoIdentifier);
    // A group of its own makes its size the number of bursts so far. It has to be in place before
    // Respond, as both the bursts and the logging function use it.
    GcGame::sMainEmitterNode = emitters;
    // Joins the two letters, a '0' and n: "et" with '1' becomes et01.
    const auto id = [n](const char* kind) {
        const char text[5] = {kind[0], kind[1], '0', n, 0};
        return McIdentifier(MrFourCC(text));
    };
    const McIdentifier token = id("et"), fruit = id("ph"), other = id("fr"), upper = id("Et"),
                       bare = id("am");
    std::vector<McAutoRefPtr<GcAnimSprite>> sprites;
    for (const McIdentifier id : {token, fruit, other, upper}) {
        // The sprite's index sets its place: sprite 2 stands at (2, 5, -2). Every position
        // differs, so a burst shown at the wrong sprite would be noticed.
        const float x = float(sprites.size());
        sprites.push_back(
            new GcAnimSprite("spark", 1, 1, 1, 1, x, 5, -x, "Root/none", false, false, 0, false));
        ASSERT_TRUE(GcNoLightDirector::AddAnimSprite(*sprites.back(), id, kNoIdentifier));
    }
    McAutoRefPtr<ScriptedBody<System>> body = new ScriptedBody<System>(kAbcd, kCharacter);
    body->mContacts = {{kPointCollision, token},
                       {kPointCollision, fruit},
                       {kPointCollision, other},
                       {kPointCollision, upper},
                       {kPointCollision, bare}};
    GcCharacterMoveInterpreter mover(kAbcd, 0);
    // Respond reads the records that Collide writes, so the search comes first. The log is cleared
    // after it, to leave just the lines of the response.
    ASSERT_TRUE(body->Collide(mover, 0.01, 1));
    MrScriptLog().clear();
    body->Respond(mover, 0.01, true);

    const auto told = [](McIdentifier pickup, int bursts) {
        return MrScriptLogLine("OnEvent", {2, Int(pickup)}) + " after " + std::to_string(bursts);
    };
    // The count in each line includes the burst of that same pickup, so it rises from 1 to 4. The
    // last pickup has no sprite, adds no burst and stays at 4.
    EXPECT_EQ(MrScriptLog(), (std::vector<std::string>{told(token, 1), told(fruit, 2), told(other, 3),
                                                       told(upper, 4), told(bare, 4)}))
        << "every pickup is told, with a sprite or without, right after its own burst";
    ASSERT_EQ(emitters->size(), 4u) << "one per pickup with a sprite";
    std::size_t i = 0;
    // The group lists the bursts in the order they were started, so i matches both classes and the
    // sprite positions. A sprite at height 5 gives a burst at 5 + 2 = 7.
    for (McRenderNode* node : *emitters) {
        const auto* emitter = dynamic_cast<GcEmitter*>(static_cast<McRenderObject*>(node->mRenderObject));
        ASSERT_NE(emitter, nullptr);
        EXPECT_EQ(emitter->mID, classes[i]) << i;
        EXPECT_TRUE(emitter->mFlags & GcEmitter::kEmitterRunning) << i << ": started at once";
        EXPECT_EQ(emitter->GetDataFloat(0), float(i));
        EXPECT_EQ(emitter->GetDataFloat(1), 7.0f);
        EXPECT_EQ(emitter->GetDataFloat(2), -float(i));
        ++i;
    }
    // The sprites, the emitter group and the machine are reached through statics, so they are
    // taken back here for the next call and the next test.
    for (const McIdentifier id : {token, fruit, other, upper})
        GcNoLightDirector::Remove(id, kNoIdentifier);
    GcEmitter::Exit();
    GcGame::sMainEmitterNode = nullptr;
    GcGame::sVM = MrScriptLogMachine();
}

TEST_F(CollisionPhysics, ATakenPickupSparklesTwoUnitsAboveItsSprite)
{
    // For the cylinder, ids starting with "et" or "ph" get class 27 and those with "fr" or "Et"
    // get 26, so the match minds capitals. The sphere gives 26 to all four. The digits '1' and '2'
    // keep the ids of the two calls apart.
    TakePickups<GcCollisionCylinderSystem>('1', {27, 27, 26, 26});
    TakePickups<GcCollisionSphereSystem>('2', {26, 26, 26, 26});
}

TEST_F(CollisionPhysics, OnlyBodyContactsReachTheSecondaryPass)
{
    Write("Data/characters/abcd/spheres.cdx", MrWriteSpheres({{1.0f, kPelvis, {0, 1, 0}}}));
    McAutoRefPtr<GcCollisionPhysics> physics = Body(kAbcd, 0, kCharacter, kCreateCylinder, &mSkeleton);
    McAutoRefPtr<ScriptedBody<GcCollisionCylinderSystem>> body =
        new ScriptedBody<GcCollisionCylinderSystem>(kAbcd, kCharacter);
    body->Init(McPoint3d(-1, 0, -1), McPoint3d(1, 2, 1));
    // Puts the scripted cylinder in the place of the real one. The attack system that Init built
    // stays, and the second half of the test depends on it.
    physics->AddCollisionSystem(body, kCylinderSystem);
    const McIdentifier arrow{MrFourCC("arw1")};
    body->mContacts = {{kTopCollision, kEfgh}, {kPointProjectileCollision, arrow}};
    physics->CheckCollisions(0.01);
    // The projectile, gone by now, is reported at the origin; the response then announces the
    // top contact and hands every other contact on.
    const std::string floats = " ?18 ?18 ?18";
    const std::vector<std::string> expected{"OnEvent 19 " + std::to_string(Int(kAbcd)) + " " +
                                                std::to_string(Int(arrow)) + floats + " - - - -",
                                            MrScriptLogLine("OnEvent", {1, Int(kAbcd), Int(kEfgh), 0, 2})};
    EXPECT_EQ(MrScriptLog(), expected);
    // Both contacts are sent as events of type 1, yet only the top contact is kept for the
    // secondary pass. The projectile's record is dropped.
    EXPECT_EQ(mEvents.mTypes, (std::vector<MtULong>{1, 1}));
    ASSERT_EQ(physics->mNumCollisions, 1);
    EXPECT_EQ(physics->mCollisionEvents[0]->mObjectCollided, kEfgh);

    // The kept contact becomes the attack system's one candidate, emptied by its response.
    auto& attack = *static_cast<GcCollisionAttackSystem*>(physics->GetCollisionSystem(kAttackSystem));
    // Spheres start out inactive and strike nothing, so they are switched on to make the attack
    // system try its candidate. No physics is registered for kEfgh, so it cannot be struck.
    attack.Spheres()->ActivateAll();
    physics->CheckSecondaryCollisions(0.01);
    EXPECT_EQ(attack.mNumCandidates, 0);
    EXPECT_EQ(attack.mCandidates[0], kEfgh) << "not struck, so not handed back";

    // Pickups and triggers alone keep nothing.
    body->mContacts = {{kPointCollision, MrFourCC("et01")}, {kEnterTriggerBoxCollision, MrFourCC("box1")}};
    physics->CheckCollisions(0.01);
    EXPECT_EQ(physics->mNumCollisions, 0);
}

// An attacking creature and a hero close enough for bodies and attack spheres to meet. The primary
// pass has to find the body contact first, because its kept contacts are the candidates that the
// spheres are tested against.
class Blows : public CollisionPhysics {
protected:
    void SetUp() override
    {
        CollisionPhysics::SetUp();
        Write("Data/characters/crea/spheres.cdx", MrWriteSpheres({{1.0f, kPelvis, {0, 1, 0}}}));
        Write("Data/characters/cnt1/spheres.cdx", MrWriteSpheres({{1.0f, kPelvis, {0, 1, 0}}}));
        McBlockArchiveWriter archive;
        archive.Add("AIInfo.slb", MrAIInfoImage({}));
        // The archive is written before the creature is switched to AI input, which has to leave
        // it with a controller.
        Write("Data/Characters/crea.blk", archive.Bytes());
        mCreature = new GcCharacter("crea", kCreature, kNoIdentifier, kNoInput, kCreature, nullptr);
        mCreature->mMoveInterpreter = new GcCharacterMoveInterpreter(kCreature, 0);
        mCreature->SetInputState(kAIInput);
        ASSERT_TRUE(mCreature->mAIController);
        // This is the force its blows are expected to carry. The attacker's physics is not given
        // the creature, only the same id, which is why the creature is entered in the model
        // director under kCreature.
        mCreature->mAIController->mDamageForce = 7;
        ASSERT_TRUE(GcModelDirector::Insert(mCreature, kCreature));
        D3DUtil_SetIdentityMatrix(mHeroBones[0].mMatrix);
        // Moves the hero's bone to x = 1. Its sphere then lies around (1, 0, 0) and the attacker's
        // around the origin, both with radius 1, so they are 1 apart and meet. The hero's own
        // position of 1.5 counts for its body, not for its sphere.
        mHeroBones[0]._41 = 1.0f;
        // The copy keeps the bone count and the lookup; only the matrices are swapped, so both
        // skeletons find the pelvis at index 0.
        mHeroSkeleton = mSkeleton;
        mHeroSkeleton.mMatrixList = mHeroBones;
        mAttacker = Body(kCreature, 0, kCharacter, kCreateCylinder, &mSkeleton);
        mVictim = Body(kHero, 1.5f, kCharacter, kCreateCylinder, &mHeroSkeleton);
        ASSERT_TRUE(mAttacker->mSystemArray[1] && mVictim->mSystemArray[1]);
    }
    // The physics and the creature are let go before the base class clears the registry and
    // releases the scratch root. The director and the context manager are global and keyed by
    // kCreature, so an entry left behind would clash with the next test's creature.
    void TearDown() override
    {
        mAttacker = mVictim = nullptr;
        GcModelDirector::Remove(kCreature);
        mCreature = nullptr;
        McContextManager::RemoveContextProvider(kCreature);
        CollisionPhysics::TearDown();
    }
    // The inner cast takes the raw pointer out of the slot before the downcast. It holds as long
    // as slot 1 has an attack system, which SetUp asserts.
    GcCollisionAttackSystem& Attack() const
    {
        return *static_cast<GcCollisionAttackSystem*>(
            static_cast<GcCollisionSystem*>(mAttacker->mSystemArray[1]));
    }
    // One frame of the attacker alone, so every blow heard is its own. The primary pass must run
    // first to supply the candidates. The placements are cleared last, so that the next frame
    // places both bodies afresh.
    void Frame()
    {
        MrScriptLog().clear();
        mEvents.mTypes.clear();
        mEvents.mForces.clear();
        mAttacker->CheckCollisions(0.01);
        mAttacker->CheckSecondaryCollisions(0.01);
        ClearPlacements();
    }

    McAutoRefPtr<GcCharacter> mCreature;
    McFastMatrix mHeroBones[1];
    GtAttackSkeleton mHeroSkeleton;
    McAutoRefPtr<GcCollisionPhysics> mAttacker, mVictim;
};

TEST_F(Blows, ActiveSpheresStrikeWhatTheBodyTouched)
{
    // Inactive spheres strike nothing: only the body contact is heard.
    Frame();
    EXPECT_EQ(MrScriptLog(),
              std::vector<std::string>{MrScriptLogLine("OnEvent", {1, Int(kCreature), Int(kHero), 0, 1})});
    EXPECT_EQ(Attack().mNumCandidates, 0);

    Attack().Spheres()->ActivateAll();
    Frame();
    // The contact comes from the primary pass and the blow, kind 0 with the force 7 at its end,
    // from the secondary one, so their order is fixed.
    const std::vector<std::string> expected{MrScriptLogLine("OnEvent", {1, Int(kCreature), Int(kHero), 0, 1}),
                                            MrScriptLogLine("OnEvent", {0, Int(kCreature), Int(kHero), 7})};
    EXPECT_EQ(MrScriptLog(), expected);
    EXPECT_EQ(mEvents.mTypes, (std::vector<MtULong>{1, 0}));
    EXPECT_EQ(mEvents.mForces, std::vector<MtUInt16>{7});
    EXPECT_EQ(Attack().mNumCandidates, 0);
    // A struck candidate is wiped along with its hit record, while one that was missed keeps its
    // id in the slot. The record object itself stays for reuse.
    EXPECT_EQ(Attack().mCandidates[0], kNoIdentifier);
    EXPECT_EQ(Attack().mHitEvents[0]->mObjectCollided, kNoIdentifier);
    EXPECT_EQ(Attack().mHitEvents[0]->mCollisionType, kNoCollision);

    // Outside its AI the creature strikes with 1.
    mCreature->SetInputState(kNoInput);
    // The spheres are still active from the earlier ActivateAll, so this frame differs from the
    // last one only in the input state.
    Frame();
    EXPECT_EQ(mEvents.mForces, std::vector<MtUInt16>{1});

    // A victim whose attack system is off cannot be struck; an ignored one neither.
    mVictim->mSystemArray[1]->mEnabled = false;
    Frame();
    EXPECT_TRUE(mEvents.mForces.empty());
    // The hero can be struck again from here, which leaves the ignore list as the only reason for
    // the next miss. That list belongs to the mover of the attacker's physics, not to the one
    // given to the creature.
    mVictim->mSystemArray[1]->mEnabled = true;
    mAttacker->mMoveInterpreter->AddIgnoreCollisionsWith(kHero);
    Frame();
    EXPECT_TRUE(mEvents.mForces.empty());
}

TEST_F(Blows, AStaleRecordIsAnnouncedWithNoVictim)
{
    // Two candidates of which only the second is struck: slot 0 still holds a record.
    Attack().Spheres()->ActivateAll();
    // No primary pass runs in this test, so the attack system in slot 1 is placed directly and its
    // candidates are set by hand.
    mAttacker->TransformSystem(1);
    Attack().mCandidates[0] = MrFourCC("gone");
    Attack().mCandidates[1] = kHero;
    Attack().mNumCandidates = 2;
    GcMoveInterpreter& mover = *mAttacker->mMoveInterpreter;
    // 0xF9 is the flag word of a character with a cylinder and attack spheres. It must not be 0,
    // since a search with no flag set looks for nothing.
    const bool collided = Attack().Collide(mover, 0.01, 0xF9);
    EXPECT_TRUE(collided);
    EXPECT_EQ(Attack().Respond(mover, 0.01, collided), 1);
    // Hit records share the index of their candidate. The blow on candidate 1 makes the response
    // run through slot 0 too, whose record names no one, so that line carries kNoIdentifier but
    // the same force.
    const std::vector<std::string> expected{
        MrScriptLogLine("OnEvent", {0, Int(kCreature), Int(kNoIdentifier), 7}),
        MrScriptLogLine("OnEvent", {0, Int(kCreature), Int(kHero), 7})};
    EXPECT_EQ(MrScriptLog(), expected);

    // The hero's ray cast finds its sphere.
    McPoint3d hit;
    // The ray runs along the x axis from 10 towards -10 and first meets the sphere around (1, 0,
    // 0) at 1 + 1 = 2.
    EXPECT_TRUE(mVictim->mSystemArray[1]->CastRay(McPoint3d(10, 0, 0), McPoint3d(-10, 0, 0), hit));
    EXPECT_TRUE(MrNearEqual(hit, McPoint3d(2, 0, 0), 1e-5f)) << hit.mX;
}

} // namespace
