// The motion system's settings, its wall and ceiling check, surfing and the end of a ledge
// hang, on the small test world.
#include "Area/GfDebugOptions.h"
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "render/MfDrawableModel.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "tests/Character/MoveScriptLog.h"
#include "tests/support/GfMotionWorld.h"
#include "tests/support/GfQuadModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const McIdentifier kCreature{MrFourCC("crea")};

bool Same(const McVector& a, const McVector& b)
{
    return a.mX == b.mX && a.mY == b.mY && a.mZ == b.mZ;
}
bool Same(const McPoint3d& a, const McPoint3d& b)
{
    return a.mX == b.mX && a.mY == b.mY && a.mZ == b.mZ;
}

// A character's motion system facing +z with its own move interpreter.
McAutoRefPtr<GcMotionSystem> Mover(McIdentifier id)
{
    McAutoRefPtr<GcMotionSystem> motion = new GcMotionSystem(id, PHYSICS_CHARACTER);
    motion->mCharMoveInterpreter = new GcCharacterMoveInterpreter(id, 0);
    motion->mCharMoveInterpreter->mForwardVector = {0, 0, 1};
    motion->mRollRadius = 1.0f;
    motion->mRukHeight = 4.0f;
    return motion;
}

// A moveable object's motion system as the game makes it: the object's own move interpreter
// (there is no character one), turned to the yaw, and set up as the script does.
McAutoRefPtr<GcMotionSystem> ObjectMover(float radius = 1.0f, float yawDegrees = 0.0f)
{
    const McAutoRefPtr<GcMoveableObj> object = new GcMoveableObj("crat", MrFourCC("crat"));
    object->SetupMoveable(radius, 0.8f, true, false, false, 30.0f);
    object->mMoveInterpreter->SetOrientation(yawDegrees);
    return object->mMotionSystem;
}

// A hero whose bone stands at (0, boneY, 0), with a move interpreter to play forceable slots.
McAutoRefPtr<GcRuk> HeroWithBoneAt(const char* bone, float boneY)
{
    McAutoRefPtr<GcRuk> hero = new GcRuk;
    McAutoRefPtr<McModelHierarchy> hierarchy = new McModelHierarchy;
    hierarchy->mNumBones = GcCharacter::kNumBoneSlots;
    hierarchy->mIsLoaded = true;
    hero->mpModel = new McDrawableModel;
    hero->mpModel->mIsLoaded = 1;
    hero->mpModel->SetModelHierarchy(hierarchy);
    const McIdentifier id{MrHashString(_McBaseString(bone))};
    hero->mMatrixMapTable.assign(GcCharacter::kNumBoneSlots, 0);
    for (MtULong slot = 0; slot < GcCharacter::kNumBoneSlots; ++slot)
        hero->mMatrixMapTable[slot] = GcCharacter::mBones[slot] == id ? 0 : -1;
    hero->mNumMatrices = 1;
    hero->mMatrixList.resize(1);
    hero->mMatrixList[0] = McFastMatrix::Identity();
    hero->mMatrixList[0]._42 = boneY;
    hero->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("ruk1"), 0);
    return hero;
}

} // namespace

TEST(GcMotionSettings, SlopeLevelsUnderWaterAndLevitation)
{
    struct Slope {
        MtInt16 level;
        float threshold, raise;
    };
    for (const Slope& c :
         {Slope{1, 0.95f, 0.4f}, Slope{2, 0.9f, 0.5f}, Slope{3, 0.85f, 0.75f}, Slope{4, 0.8f, 1.0f},
          Slope{5, 0.75f, 1.2f}, Slope{0, 0.9f, 0.5f}, Slope{6, 0.9f, 0.5f}, Slope{-1, 0.9f, 0.5f}}) {
        GcMotionSystem motion;
        motion.SetSlopeClimbAbility(c.level);
        EXPECT_EQ(motion.mSlopeThreshold, c.threshold) << c.level;
        EXPECT_EQ(motion.mSlopeRaisePos, c.raise) << c.level;
    }

    MoveScriptLog log;
    GcMotionSystem motion(kCreature);
    motion.mMS_Flags = GcMotionSystem::kInWater;
    motion.mMS2_Flags = GcMotionSystem::kAtSurface;
    motion.SetUnderWater(true);
    EXPECT_EQ(motion.mMS2_Flags, GcMotionSystem::kHeadUnderWater);
    EXPECT_EQ(motion.mMS_Flags, GcMotionSystem::kInWater | GcMotionSystem::kBounce);
    EXPECT_EQ(motion.mKForwardVelocity, 0.0f) << "only a swimmer swims forward";
    motion.mMS_Flags |= GcMotionSystem::kSwims;
    motion.SetUnderWater(true);
    EXPECT_EQ(motion.mKForwardVelocity, 10.0f);
    EXPECT_FALSE(motion.mMS_Flags & GcMotionSystem::kConstantForward);
    motion.SetUnderWater(false);
    EXPECT_EQ(motion.mMS_Flags, GcMotionSystem::kSwims);
    EXPECT_EQ(motion.mMS2_Flags, 0u);
    EXPECT_EQ(log.Events(), (std::vector<std::pair<MtLong, MtLong>>{{54, 1}, {54, 1}, {54, 0}}));

    struct Lift {
        McVector before, after;
    };
    for (const Lift& c :
         {Lift{{3, -12, 4}, {0, -5, 0}}, Lift{{3, 2, 4}, {0, 2, 0}}, Lift{{3, 9, 4}, {0, 5, 0}}}) {
        GcMotionSystem lifted;
        lifted.mLevitationMaxVel = 5.0f;
        lifted.mNewVelocity = c.before;
        lifted.ActivateLevitation(true);
        EXPECT_TRUE(Same(lifted.mNewVelocity, c.after));
        EXPECT_TRUE(Same(lifted.mVelocity, McVector()));
        lifted.ActivateLevitation(false);
        EXPECT_TRUE(Same(lifted.mNewVelocity, c.after));
        EXPECT_EQ(lifted.mMS2_Flags, 0u);
    }

    GcMotionSystem pushed;
    pushed.AddVelocity({});
    EXPECT_EQ(pushed.mMS_Flags, GcMotionSystem::kFalling | GcMotionSystem::kRolling);
    pushed.AddVelocity({1, 2, 3});
    EXPECT_TRUE(Same(pushed.mNewVelocity, McVector(1, 2, 3)));
    EXPECT_TRUE(Same(pushed.mVelocity, McVector()));
    pushed.SetFriction(0.6f);
    EXPECT_EQ(pushed.mFriction, 0.0f) << "without a pushing hero";
}

TEST(GcMotionSettings, HeadUnderWaterAsksTheHero)
{
    McAutoRefPtr<GcRuk> hero = new GcRuk;
    GcGame::sRuk = hero;
    GcMotionSystem motion;
    EXPECT_FALSE(motion.IsHeadUnderWater());
    motion.mMS2_Flags = GcMotionSystem::kHeadUnderWater;
    EXPECT_TRUE(motion.IsHeadUnderWater());
    hero->mCharacterID = McIdentifier(MrFourCC("vyra"));
    EXPECT_FALSE(motion.IsHeadUnderWater()) << "'vyra' answers by its swimming moves alone";
    GcGame::sRuk = nullptr;
    EXPECT_FALSE(motion.IsHeadUnderWater());
}

TEST(GcMotionWallCheck, KeepsActorsOutOfWallsAndClimbsWalkableSlopes)
{
    MotionWorld world;
    MoveScriptLog log;
    struct Case {
        const char* what;
        McIdentifier id;
        _GeActorType type;
        MtULong flags2;
        McPoint3d at;
        McVector velocity;
        McPoint3d expectedAt;
        McVector expectedVelocity;
        McVector facing = {0, 0, 1};
        float radius = 1.0f;
    };
    const Case cases[] = {
        {"free", kCreature, PHYSICS_CHARACTER, 0, {0, 0.15f, 0}, {3, 0, 4}, {0, 0.15f, 0}, {3, 0, 4}},
        // The forward probe reaches 0.8 ahead, 0.3 into the wall.
        {"creature",
         kCreature,
         PHYSICS_CHARACTER,
         0,
         {0, 0.15f, 29.5f},
         {3, 2, 4},
         {0, 0.15f, 29.2f},
         {0, 2, 0}},
        // A wider creature's probe reaches 0.8 of its radius; an object's a whole radius, from
        // 0.75 up down to its base.
        {"wide creature",
         kCreature,
         PHYSICS_CHARACTER,
         0,
         {0, 0.15f, 29.5f},
         {3, 2, 4},
         {0, 0.15f, 29.0f},
         {0, 2, 0},
         {0, 0, 1},
         1.25f},
        {"object", kCreature, PHYSICS_OBJECT, 0, {0, 0.15f, 29.5f}, {0, 0, 4}, {0, 0.15f, 29.0f}, {0, 0, 0}},
        // Surfing bends the velocity along the wall and keeps it.
        {"surfing",
         kCreature,
         PHYSICS_CHARACTER,
         GcMotionSystem::kSurfing,
         {0, 0.15f, 29.5f},
         {3, 0, 4},
         {0, 0.15f, 29.2f},
         {3, 0, 0}},
        // Bull run probes 2 higher, bends, then stops; 2 below a ledge's edge it still meets the face.
        {"bull run",
         kCreature,
         PHYSICS_CHARACTER,
         GcMotionSystem::kBullRun,
         {0, 0.15f, 29.5f},
         {3, 0, 4},
         {0, 0.15f, 29.2f},
         {0, 0, 0}},
        {"bull run under an edge",
         kCreature,
         PHYSICS_CHARACTER,
         GcMotionSystem::kBullRun,
         {0, 2.0f, -9.5f},
         {0, 0, -4},
         {0, 2.0f, -9.2f},
         {0, 0, 0}},
        // The hero's slanted probes reach one and a half radii; turned 30 degrees toward -x, the
        // first meets the wall at x -0.577 and sets the hero back along itself. The diagonals of
        // its frame (one of them would reach the wall) are not cast.
        {"hero", kCont1, PHYSICS_CHARACTER, 0, {0, 0.15f, 29.0f}, {0, 0, 4}, {0, 0.15f, 28.5f}, {0, 0, 0}},
        {"hero turned",
         kCont1,
         PHYSICS_CHARACTER,
         0,
         {0, 0.15f, 29.0f},
         {0, 0, 4},
         {0.17264973f, 0.15f, 28.700962f},
         {0, 0, 0},
         {-0.5f, 0, 0.8660254f}},
        // Below the ledge's edge: an object's probe runs down to its base and meets the face; a
        // character's stays level, 0.75 up, and passes over the edge.
        {"object below an edge",
         kCreature,
         PHYSICS_OBJECT,
         0,
         {0, 4.6f, -9.5f},
         {0, 0, -4},
         {0, 4.6f, -9.0f},
         {0, 0, 0}},
        {"character over an edge",
         kCreature,
         PHYSICS_CHARACTER,
         0,
         {0, 4.6f, -9.5f},
         {0, 0, -4},
         {0, 4.6f, -9.5f},
         {0, 0, -4}},
    };
    for (const Case& c : cases) {
        McAutoRefPtr<GcMotionSystem> motion = c.type == PHYSICS_OBJECT ? ObjectMover() : Mover(c.id);
        ASSERT_TRUE(c.type == PHYSICS_CHARACTER || !motion->mCharMoveInterpreter) << c.what;
        if (c.type == PHYSICS_CHARACTER) {
            motion->mCharMoveInterpreter->mForwardVector = c.facing;
            motion->mRollRadius = c.radius;
        }
        motion->mMS2_Flags = c.flags2;
        motion->mNewLoc = c.at;
        motion->mNewVelocity = c.velocity;
        motion->CheckWallCloseness();
        EXPECT_NEAR(motion->mNewLoc.mZ, c.expectedAt.mZ, 1e-5f) << c.what;
        EXPECT_NEAR(motion->mNewLoc.mX, c.expectedAt.mX, 1e-5f) << c.what;
        EXPECT_EQ(motion->mNewLoc.mY, c.expectedAt.mY) << c.what;
        EXPECT_NEAR(motion->mNewVelocity.mX, c.expectedVelocity.mX, 1e-6f) << c.what;
        EXPECT_NEAR(motion->mNewVelocity.mY, c.expectedVelocity.mY, 1e-6f) << c.what;
        EXPECT_NEAR(motion->mNewVelocity.mZ, c.expectedVelocity.mZ, 1e-6f) << c.what;

        motion->mMS_Flags = GcMotionSystem::kHangingAtCliff;
        motion->mNewLoc = c.at;
        motion->CheckWallCloseness();
        EXPECT_TRUE(Same(motion->mNewLoc, c.at)) << c.what << ": a hanging actor is left alone";
    }
    EXPECT_TRUE(log.Events().empty());

    // The 45-degree ramp raises the ground offset only for an actor that climbs that steep, and
    // only while the offset is below the raise limit.
    struct Raise {
        float threshold, offset;
        bool raised;
    };
    for (const Raise& c : {Raise{0.75f, 0.15f, false}, Raise{0.7f, 0.15f, true}, Raise{0.7f, 1.2f, false}}) {
        McAutoRefPtr<GcMotionSystem> motion = Mover(kCreature);
        motion->mSlopeThreshold = c.threshold;
        motion->mSlopeRaisePos = 1.2f;
        motion->mGroundOffset = c.offset;
        motion->mTime = 2.0f;
        motion->mKeyPressMovedChar = true;
        motion->mNewLoc = {30, 0.15f, 10.2f};
        motion->CheckWallCloseness();
        EXPECT_NEAR(motion->mNewLoc.mZ, 10.1f, 1e-5f);
        EXPECT_EQ(motion->mGroundOffset, c.raised ? c.offset + 0.1f : c.offset)
            << c.threshold << " " << c.offset;
        EXPECT_EQ(motion->mGroundTimer, c.raised ? 2.0 : 0.0) << c.threshold << " " << c.offset;
    }
}

// Turned 30 degrees toward -x, 0.5 from the wall, a creature's forward probe meets the wall and then
// so does the diagonal probe four places on: a pair. It raises the ground offset while the keys
// moved the creature and the offset is below 1.0. The constant forward movement counts only
// until the first hit clears it.
TEST(GcMotionWallCheck, APairOfProbesOnTheWallRaisesTheGroundOffsetOfAnActorOnTheMove)
{
    MotionWorld world;
    struct Case {
        bool keys, constant;
        float offset, raised;
    };
    const Case cases[] = {{true, false, 0.15f, 0.25f},
                          {false, false, 0.15f, 0.15f},
                          {false, true, 0.15f, 0.15f},
                          {true, false, 0.95f, 1.05f},
                          {true, false, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        McAutoRefPtr<GcMotionSystem> motion = Mover(kCreature);
        motion->mCharMoveInterpreter->mForwardVector = {-0.5f, 0, 0.8660254f};
        motion->mSlopeThreshold = 0.75f;
        motion->mSlopeRaisePos = 1.2f;
        motion->mGroundOffset = c.offset;
        motion->mTime = 2.0f;
        motion->mKeyPressMovedChar = c.keys;
        motion->mConstantVelMovedChar = c.constant;
        motion->mNewLoc = {0, 0.15f, 29.5f};
        motion->mNewVelocity = {3, 2, 4};
        motion->CheckWallCloseness();
        EXPECT_NEAR(motion->mNewLoc.mX, 0.08991f, 1e-5f);
        EXPECT_NEAR(motion->mNewLoc.mZ, 29.22726f, 1e-5f);
        EXPECT_TRUE(Same(motion->mNewVelocity, {0, 2, 0}));
        EXPECT_EQ(motion->mGroundOffset, c.raised) << c.keys << c.constant << " " << c.offset;
        EXPECT_EQ(motion->mGroundTimer, c.raised != c.offset ? 2.0 : 0.0)
            << c.keys << c.constant << " " << c.offset;
        EXPECT_FALSE(motion->mConstantVelMovedChar);
    }
}

// A moveable object takes its facing from its own move interpreter: whichever way it faces, its
// eight probes cover the wall 0.5 ahead, and it goes back to one radius (the sample ball's, 2.5)
// from the wall and stops. Facing 45 degrees, the diagonal probe meets the wall first, at x 0.5,
// and sets it back along itself.
TEST(GcMotionWallCheck, AMoveableObjectFacingAnyWayIsKeptARadiusFromTheWall)
{
    MotionWorld world;
    constexpr float r = 2.5f;
    const float side = 0.5f - r * 0.70710677f;
    struct Case {
        float yaw;
        float x;
    };
    const Case cases[] = {{0, 0}, {90, 0}, {180, 0}, {-90, 0}, {45, side}, {-135, -side}};
    for (const Case& c : cases) {
        McAutoRefPtr<GcMotionSystem> motion = ObjectMover(r, c.yaw);
        motion->mNewLoc = {0, 0.15f, 29.5f};
        motion->mNewVelocity = {3, 2, 4};
        motion->CheckWallCloseness();
        EXPECT_NEAR(motion->mNewLoc.mZ, MotionWorld::kWallZ - r, 1e-5f) << c.yaw;
        EXPECT_NEAR(motion->mNewLoc.mX, c.x, 1e-5f) << c.yaw;
        EXPECT_EQ(motion->mNewLoc.mY, 0.15f) << c.yaw;
        EXPECT_TRUE(Same(motion->mNewVelocity, {0, 2, 0})) << c.yaw;
    }
}

// The step check probes from knee height one radius ahead, or to the target of a longer step: a
// surface met nearer than the target refuses the step, and so does a steep one met at all; a
// walkable surface beyond the target lets it pass.
TEST(GcMotionStepCheck, RefusesSurfacesBeforeTheTargetAndSteepOnesWithinReach)
{
    MotionWorld world;
    struct Case {
        const char* what;
        McPoint3d from, to;
        float radius;
        bool allowed;
    };
    const Case cases[] = {
        {"short step on open floor", {5, 0, 0}, {5, 0, 0.5f}, 1.0f, true},
        {"short step with the wall within the radius", {5, 0, 29.2f}, {5, 0, 29.3f}, 1.0f, false},
        {"long step that stops short of the wall", {5, 0, 26}, {5, 0, 29}, 1.0f, true},
        {"long step through the wall", {5, 0, 26}, {5, 0, 31}, 1.0f, false},
        {"step down whose probe meets the floor before the target", {5, 0.5f, 0}, {5, -1.5f, 2}, 1.0f, false},
        {"step down whose probe meets the floor past the target", {5, 0.5f, 0}, {5, 0.4f, 0.05f}, 2.0f, true},
        {"short step toward the steep ramp", {30, 0, 9.5f}, {30, 0, 9.6f}, 1.0f, false},
    };
    for (const Case& c : cases) {
        McAutoRefPtr<GcMotionSystem> motion = Mover(kCreature);
        motion->mRollRadius = c.radius;
        motion->mNewLoc = c.from;
        EXPECT_EQ(motion->CheckMovement(c.to), c.allowed) << c.what;
        EXPECT_TRUE(Same(motion->mNewLoc, c.from)) << c.what << ": a query moves nothing";
    }
}

TEST(GcMotionWallCheck, AHardImpactWhileSurfingTellsTheScript)
{
    MotionWorld world;
    for (const float speed : {24.99f, 25.0f, 40.0f}) {
        MoveScriptLog log;
        McAutoRefPtr<GcMotionSystem> motion = Mover(kCreature);
        motion->mMS2_Flags = GcMotionSystem::kSurfing;
        motion->mNewLoc = {0, 0.15f, 29.5f};
        motion->mNewVelocity = {0, 0, speed};
        motion->CheckWallCloseness();
        const auto expected = speed >= 25.0f ? std::vector<std::pair<MtLong, MtLong>>{{40, 2}}
                                             : std::vector<std::pair<MtLong, MtLong>>{};
        EXPECT_EQ(log.Events(), expected) << speed;
    }
}

// A moving model the actor at the origin touched: a wall across z 0.7 facing it, or a ceiling
// at y 0.9 facing down, published as the actor's only touched model.
class CrushingModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        GcGame::sRuk = mHero;
        GcOctreeDirector::sCollisionModel = &mSlots;
    }
    void TearDown() override
    {
        GcOctreeDirector::sCollisionModel = nullptr;
        GcGame::sRuk = nullptr;
    }

    MoveScriptLog mLog;
    // Its head stands well above the ceiling: only the hero's own ceiling ray reaches that high.
    McAutoRefPtr<GcRuk> mHero = HeroWithBoneAt("Bip01_Head", 10.0f);
    std::unique_ptr<GcCollisionModel> mWall = QuadModel({-2, 0, 0.7f}, {0, 2, 0}, {4, 0, 0});
    std::unique_ptr<GcCollisionModel> mCeiling = QuadModel({-2, 0.9f, -2}, {4, 0, 0}, {0, 0, 4});
    std::array<GcCollisionModel*, GcOctreeDirector::kModelSlots> mSlots{};
};

TEST_F(CrushingModel, TheSideThatMeetsItReadsItsOwnBitAndTheHeroDies)
{
    const float s = 0.70710677f;
    struct Case {
        const char* what;
        McIdentifier id;
        McVector facing;
        bool ceiling;
        MtLong crushFlags;
        MtULong flags2;
        float vy;
        int deaths;
        float z, y;
    };
    const Case cases[] = {
        // The probe toward the wall reaches 0.8, 0.1 into it, and is turned to meet it.
        {"forward", kCreature, {0, 0, 1}, false, 0x20, 0, 0, 1, -0.1f, 0},
        {"side 1", kCreature, {-1, 0, 0}, false, 0x8, 0, 0, 1, -0.1f, 0},
        {"back", kCreature, {0, 0, -1}, false, 0x4, 0, 0, 1, -0.1f, 0},
        {"side 3", kCreature, {1, 0, 0}, false, 0x1, 0, 0, 1, -0.1f, 0},
        {"another side's bit", kCreature, {0, 0, 1}, false, 0x1 | 0x2 | 0x4 | 0x8 | 0x10, 0, 0, 0, -0.1f, 0},
        {"a diagonal", kCreature, {-s, 0, s}, false, 0x3F, 0, 0, 0, -0.1f, 0},
        // The hero's slanted probe meets the wall too, from where the level probe left it.
        {"hero", kCont1, {0, 0, 1}, false, 0x20, 0, 0, 2, -0.8f, 0},
        // The ceiling ray reaches the radius up, 0.1 into it; the actor goes down 1.05 times that.
        {"from above", kCreature, {0, 0, 1}, true, 0x10, GcMotionSystem::kCrushFromTop, 0, 1, 0, -0.105f},
        {"not from above", kCreature, {0, 0, 1}, true, 0x10, 0, 3, 0, 0, -0.105f},
        {"slowly up", kCreature, {0, 0, 1}, true, 0x10, 0, 0.25f, 0, 0, -0.105f},
        // Not moving up, and not to be crushed from above: no ceiling ray.
        {"not up", kCreature, {0, 0, 1}, true, 0x10, 0, 0, 0, 0, 0},
        {"above without its bit",
         kCreature,
         {0, 0, 1},
         true,
         0x2F,
         GcMotionSystem::kCrushFromTop,
         0,
         0,
         0,
         -0.105f},
    };
    for (const Case& c : cases) {
        mSlots[0] = c.ceiling ? mCeiling.get() : mWall.get();
        mSlots[0]->mCrushFlags = c.crushFlags;
        McAutoRefPtr<GcMotionSystem> motion = Mover(c.id);
        motion->mCharMoveInterpreter->mForwardVector = c.facing;
        motion->mMS2_Flags = c.flags2;
        motion->mNewVelocity = {0, c.vy, 0};
        mHero->mDied = false;
        mLog.Events().clear();
        motion->CheckWallCloseness();
        const std::vector<std::pair<MtLong, MtLong>> deaths(size_t(c.deaths), {40, 0x461C4000});
        EXPECT_EQ(mLog.Events(), deaths) << c.what;
        EXPECT_EQ(mHero->mDied, c.deaths > 0) << c.what;
        // A death does not end the check: the actor is still moved out of the model.
        EXPECT_NEAR(motion->mNewLoc.mZ, c.z, 1e-5f) << c.what;
        EXPECT_NEAR(motion->mNewLoc.mY, c.y, 1e-5f) << c.what;
        EXPECT_EQ(motion->mNewVelocity.mY, 0.0f) << c.what;
    }
}

TEST(GcMotionSurf, SwitchesOnlyTheHeroAndAlwaysResetsTheTuning)
{
    struct Case {
        McIdentifier id;
        float value;
        bool surfing;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{kCont1, 1.0f, true}, Case{kCont1, -0.5f, true}, Case{kCont1, nan, true},
                          Case{kCont1, 0.00001f, false}, Case{kCreature, 1.0f, false}}) {
        GcMotionSystem motion(c.id);
        motion.mSurfDrag = 1.0f;
        motion.mSurfSpeedLimit = 5.0f;
        motion.mMS_Flags = GcMotionSystem::kConstantForward;
        motion.mKForwardVelocity = 3.0f;
        motion.SetSurfingAbility(c.value, 0.0f);
        EXPECT_EQ(bool(motion.mMS2_Flags & GcMotionSystem::kSurfing), c.surfing) << c.value;
        EXPECT_EQ(motion.mSurfDrag, 0.0001f);
        EXPECT_EQ(motion.mSurfSpeedLimit, 60.0f);
        const bool off = !(std::fabs(c.value) > 0.00001f) && !std::isnan(c.value);
        EXPECT_EQ(motion.mKForwardVelocity, off ? 0.0f : 3.0f) << c.value;
        EXPECT_EQ(motion.mMS_Flags, off ? GcMotionSystem::kMayGrabLedges : GcMotionSystem::kConstantForward);
    }
}

TEST(GcMotionSurf, SwitchingOffTakesTheCameraOutOfItsRubberFollowForAnyCharacter)
{
    const McAutoRefPtr<GcZorvCamera> camera =
        new GcZorvCamera({0, 0, 0}, {0, 0, -5}, {0, 1, 0}, 72.0f, 1.0f, 0.01f, 1000.0f);
    GcGame::sCamera = camera;
    for (const McIdentifier id : {kCont1, kCreature}) {
        GcMotionSystem hero(kCont1);
        hero.SetSurfingAbility(1.0f, 0.0f);
        ASSERT_TRUE(camera->mLimitTurnRate);
        GcMotionSystem motion(id);
        motion.SetSurfingAbility(0.0f, 0.0f);
        EXPECT_FALSE(camera->mLimitTurnRate);
        EXPECT_EQ(camera->mMaxTurnRate, 0.0f);
    }
    GcGame::sCamera = nullptr;
}

TEST(GcMotionSurf, GlidesAlongTheFacingOverTheGround)
{
    MotionWorld world;
    McAutoRefPtr<GcMotionSystem> motion = Mover(kCont1);
    motion->mGroundOffset = 0.15f;
    motion->mNewLoc = {0, 0.5f, 0};
    motion->mNewVelocity = {0, -3, 0};
    // From rest the steering speed is raised to the minimum; a tenth of it goes along the facing.
    motion->SurfMode(0.0, 0.01);
    EXPECT_TRUE(motion->mSurfOnGround);
    EXPECT_EQ(motion->mNewLoc.mY, 1.15f) << "lifted to the ground offset plus 1";
    EXPECT_TRUE(Same(motion->mNewVelocity, McVector(0, 0, 1)));
    motion->SurfMode(0.0, 0.01);
    EXPECT_NEAR(motion->mNewVelocity.mZ, 0.9f * (1.0f - 0.0001f) + 1.0f, 1e-6f);

    // The limit bounds each axis on its own.
    motion->mNewVelocity = {70, 0, 70};
    motion->SurfMode(0.0, 0.01);
    EXPECT_EQ(motion->mNewVelocity.mX, 60.0f);
    EXPECT_EQ(motion->mNewVelocity.mZ, 60.0f);

    // On the 45 degree ramp the climb is capped at the horizontal speed.
    motion->mNewLoc = {30, 6.0f, 15};
    motion->mNewVelocity = {0, 25, 5};
    motion->SurfMode(0.0, 0.01);
    ASSERT_TRUE(motion->mSurfOnGround);
    const McVector& v = motion->mNewVelocity;
    EXPECT_NEAR(v.mY, std::sqrt(v.mX * v.mX + v.mZ * v.mZ), 1e-4f);
    EXPECT_LT(v.mY, 20.0f);

    // Nothing below: the fall time grows.
    motion->mNewLoc = {100, 0, 100};
    motion->mFallTimer = 0.0f;
    motion->SurfMode(0.0, 0.05);
    EXPECT_FALSE(motion->mSurfOnGround);
    EXPECT_EQ(motion->mFallTimer, 0.05f);
}

TEST(GcMotionSurf, PicksTheSurfMoveBySpeedAndTurn)
{
    // In the air with gravity off the velocity reaches the choice unchanged; the facing is +z,
    // so the turn value is the x of the velocity's direction.
    constexpr MtULong kIdle = 0, kStraight = 52, kTurnOne = 53, kTurnOther = 54, kOther = 7, kNextToIdle = 1;
    struct Case {
        McVector velocity;
        MtULong playing, chosen;
    };
    for (const Case& c : {
             Case{{-2, 1, 5.1f}, kStraight, kTurnOne},    // turn -0.36
             Case{{-1, 2, 5.01f}, kStraight, kStraight},  // turn -0.18 is not below -0.2
             Case{{1, 2, 5.01f}, kStraight, kTurnOther},  // turn 0.18, squared speed 30.1
             Case{{1, 2, 5}, kTurnOther, kStraight},      // squared speed exactly 30
             Case{{0.3f, 2, 5.1f}, kStraight, kStraight}, // turn 0.055
             Case{{-2, 1, 5.1f}, kIdle, kTurnOne},
             Case{{-1.25f, 0, 5.4f}, kStraight, kTurnOne}, // turn -0.23
             Case{{-1, 2, 5.01f}, kTurnOne, kStraight},
             Case{{-2, 1, 5.1f}, kNextToIdle, kNextToIdle},
             Case{{-2, 1, 5.1f}, kTurnOne, kTurnOne},
             Case{{-2, 1, 5.1f}, kOther, kOther},
         }) {
        McAutoRefPtr<GcMotionSystem> motion = Mover(kCont1);
        GcCharacterMoveInterpreter& mover = *motion->mCharMoveInterpreter;
        for (const MtULong slot : {kIdle, kNextToIdle, kStraight, kTurnOne, kTurnOther, kOther})
            mover.mForceableAnims[slot] = McIdentifier(MrFourCC("mv00") + MtULong(slot));
        MtUInt8 move[64] = {};
        MrStoreLE32(move, MrFourCC("mv00") + MtULong(c.playing));
        mover.mCurrentEntry = GcMoveListBasicEntry(move, 0);
        motion->mMS_Flags = GcMotionSystem::kJumping;
        motion->mNewLoc = {100, 0, 100};
        motion->mNewVelocity = c.velocity;
        motion->SurfMode(0.0, 0.01);
        EXPECT_EQ(mover.mSplitAnimationID,
                  c.chosen == c.playing ? kNoAnimation : mover.mForceableAnims[c.chosen])
            << c.velocity.mX << " " << c.velocity.mZ << " playing " << c.playing;
        EXPECT_EQ(bool(motion->mMS_Flags & GcMotionSystem::kJumping),
                  c.playing == kOther || c.playing == kNextToIdle);
    }
}

TEST(GcMotionHang, AHangEndsWhenTheHeroLeavesTheHangMoves)
{
    McAutoRefPtr<GcRuk> hero = new GcRuk;
    GcGame::sRuk = hero;
    for (const bool pullingUp : {false, true}) {
        McAutoRefPtr<GcMotionSystem> motion = Mover(kCont1);
        motion->mMS_Flags = GcMotionSystem::kHangingAtCliff | (pullingUp ? GcMotionSystem::kPullingUp : 0);
        motion->SetVelocity(1, 2, 3);
        motion->RefineHanging();
        EXPECT_EQ(bool(motion->mMS_Flags & GcMotionSystem::kHangingAtCliff), pullingUp);
        EXPECT_TRUE(Same(motion->mNewVelocity, pullingUp ? McVector(1, 2, 3) : McVector()));
        EXPECT_TRUE(Same(motion->mVelocity, motion->mNewVelocity));
    }
    GcGame::sRuk = nullptr;
}

TEST(GcMotionHang, TheHandIsPushedOutOfTheWallAndTheHangEndsWithoutALedge)
{
    // The wall faces +z and spans y 5..10.5, so only a hand probe raised by less than half a
    // unit reaches it; the ledge top is a floor at the given height over the probe's column.
    constexpr float kNone = -100.0f;
    constexpr MtLong kGrab = 46, kHang = 47, kPull = 48, kOther = 5;
    struct Case {
        const char* what;
        float wallZ, ledgeY;
        MtULong hero;
        MtLong playing;
        bool pullingUp;
        float dz;
        bool hangs;
        bool stopped;
    };
    const MtULong plain = MrFourCC("ruk1");
    for (const Case& c : {
             Case{"hand 0.3 inside the wall", 0.3f, 11.0f, plain, kHang, false, 0.3f, true, false},
             Case{"hand 0.2 in front of the wall", -0.2f, 11.0f, plain, kHang, false, 0.0f, true, false},
             Case{"hand 0.1 in front of the wall", -0.1f, 11.0f, plain, kHang, false, 0.0f, true, false},
             Case{"no wall", kNone, 11.0f, plain, kHang, false, 0.0f, true, false},
             Case{"'drav' probes 0.2 higher", 0.3f, 11.0f, MrFourCC("drav"), kHang, false, 0.3f, true, false},
             Case{"'uvno' probes above the wall", 0.3f, 11.0f, MrFourCC("uvno"), kHang, false, 0.0f, true,
                  false},
             Case{"'vyra' probes above the wall", 0.3f, 11.0f, MrFourCC("vyra"), kHang, false, 0.0f, true,
                  false},
             Case{"ledge top out of reach", 0.3f, 11.6f, plain, kHang, false, 0.3f, false, false},
             Case{"no ledge", kNone, kNone, plain, kHang, false, 0.0f, false, false},
             Case{"grabbing", 0.3f, kNone, plain, kGrab, false, 0.0f, true, false},
             Case{"pulling up", 0.3f, kNone, plain, kPull, false, 0.0f, true, false},
             Case{"another move", 0.3f, kNone, plain, kOther, false, 0.0f, false, true},
             Case{"another move during a pull-up", 0.3f, kNone, plain, kOther, true, 0.0f, true, false},
         }) {
        SCOPED_TRACE(c.what);
        std::vector<GcPolyNC> faces;
        if (c.wallZ != kNone)
            MotionWorld::Face(faces, {-5, 5, c.wallZ}, {10, 0, 0}, {0, 5.5f, 0}, MotionWorld::kWallMaterial);
        if (c.ledgeY != kNone)
            MotionWorld::Face(faces, {-5, c.ledgeY, -5}, {0, 0, 10}, {10, 0, 0}, MotionWorld::kFloorMaterial);
        GcOctreeDirector::sMain = MotionWorld::Octree(faces, {-20, -1, -20}, {40, 20, 40});

        McAutoRefPtr<GcRuk> hero = HeroWithBoneAt("Bip01_L_Hand", 10.0f);
        hero->mCharacterID = McIdentifier(c.hero);
        MtUInt8 move[64] = {};
        MrStoreLE32(move, MrFourCC("move"));
        hero->mMoveInterpreter->mForceableAnims[c.playing] = McIdentifier(MrFourCC("move"));
        hero->mMoveInterpreter->mCurrentEntry = GcMoveListBasicEntry(move, 0);
        GcGame::sRuk = hero;

        McAutoRefPtr<GcMotionSystem> motion = Mover(kCont1);
        motion->mCharMoveInterpreter->mForceableAnims[2] = McIdentifier(MrFourCC("fall"));
        motion->mHangingWallNormal = {0, 0, 1};
        motion->mMS_Flags = GcMotionSystem::kHangingAtCliff | (c.pullingUp ? GcMotionSystem::kPullingUp : 0);
        motion->mNewLoc = {1, 2, 3};
        motion->SetVelocity(1, 2, 3);
        motion->RefineHanging();

        EXPECT_EQ(motion->mNewLoc.mX, 1.0f);
        EXPECT_EQ(motion->mNewLoc.mY, 2.0f);
        EXPECT_NEAR(motion->mNewLoc.mZ, 3.0f + c.dz, 1e-5f);
        EXPECT_EQ(bool(motion->mMS_Flags & GcMotionSystem::kHangingAtCliff), c.hangs);
        EXPECT_EQ(motion->mCharMoveInterpreter->mSplitAnimationID,
                  c.hangs ? kNoAnimation : McIdentifier(MrFourCC("fall")));
        EXPECT_TRUE(Same(motion->mNewVelocity, c.stopped ? McVector() : McVector(1, 2, 3)));
        GcGame::sRuk = nullptr;
        GcOctreeDirector::DestroyOctrees();
    }
}

TEST(GcMotionDebug, TheLedgeProbesAreDrawnWithTheCollisionBoxesOn)
{
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 16;
    parameters.BackBufferHeight = 16;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    McRecordingDevice* device = new McRecordingDevice(parameters);
    McGraphicsDriver::mpDevice = device;
    McRendererDirector::sCurrentRenderer = new McRenderer();

    McAutoRefPtr<GcRuk> hero = HeroWithBoneAt("Bip01_L_Hand", 10.0f);
    hero->mMotionSystem = Mover(kCont1);
    hero->mMotionSystem->mHangingWallNormal = {0, 0, 1};
    GcGame::sRuk = hero;

    McPoint3d wallStart, wallEnd, ledgeTop, ledgeBottom;
    ASSERT_TRUE(hero->mMotionSystem->LedgeProbes(wallStart, wallEnd, ledgeTop, ledgeBottom));
    EXPECT_TRUE(Same(wallStart, McPoint3d(0, 10, 1)));
    EXPECT_TRUE(Same(wallEnd, McPoint3d(0, 10, -0.5f)));
    EXPECT_TRUE(Same(ledgeTop, McPoint3d(0, 11.5f, -0.5f)));
    EXPECT_TRUE(Same(ledgeBottom, McPoint3d(0, 10, -0.5f)));
    hero->mCharacterID = McIdentifier(MrFourCC("vyra"));
    hero->mMotionSystem->LedgeProbes(wallStart, wallEnd, ledgeTop, ledgeBottom);
    EXPECT_EQ(wallStart.mY, 11.0f) << "'vyra' probes the wall a unit higher";
    EXPECT_EQ(ledgeBottom.mY, 10.0f);

    for (const bool on : {false, true}) {
        GcDebugOptions::sCollisionBoxes = on;
        device->ResetCounts();
        hero->Render();
        EXPECT_EQ(device->CallCount(MeDeviceCall::kDrawPrimitive), on ? 2u : 0u);
    }
    GcDebugOptions::sCollisionBoxes = false;
    GcGame::sRuk = nullptr;
    McRendererDirector::sCurrentRenderer = nullptr;
    McGraphicsDriver::mpDevice = nullptr;
    device->Release();
}
