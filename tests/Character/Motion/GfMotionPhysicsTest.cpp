// The motion system's pushes toward a target, rest test, ground query, crush test, roll step and
// ledge test, on the small test world at the fixed step of 1/150 s, against values worked out
// by hand.
#include "Character/Motion/GfFallStep.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/Octree/GfCollisionModel.h"
#include "foundation/MfTunedSteps.h"
#include "platform/crt/MfRand.h"
#include "tests/Character/MoveScriptLog.h"
#include "tests/support/GfMotionWorld.h"
#include "tests/support/GfQuadModel.h"
#include "tools/sample/MfSampleMoveables.h"
#include "tools/sample/MfSampleSlope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr double kStep = 1.0 / 150.0;
// Frame rates to hold a game-second figure at; 15.15 is the real clock's cap on the step, 0.066 s,
// that 10 frames a second play at.
constexpr double kRates[] = {1.0 / 0.066, 25.0, 60.0, 150.0, 300.0, 1000.0, 10000.0};
constexpr McIdentifier kBall{MrFourCC("ball")};
using Events = std::vector<std::pair<MtLong, MtLong>>;
constexpr MtLong kBallEvent16 = 16;

void ExpectNear(const McVector& actual, const McVector& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.mX, expected.mX, tolerance);
    EXPECT_NEAR(actual.mY, expected.mY, tolerance);
    EXPECT_NEAR(actual.mZ, expected.mZ, tolerance);
}
void ExpectNear(const McPoint3d& actual, const McPoint3d& expected, float tolerance = 1e-5f)
{
    ExpectNear(McVector(actual.mX, actual.mY, actual.mZ), McVector(expected.mX, expected.mY, expected.mZ),
               tolerance);
}

// A ball of radius 1 at rest at where, as the moveable set-up leaves it (fall, roll, bounce).
McAutoRefPtr<GcMotionSystem> Ball(const McPoint3d& where, float friction = 0.4f)
{
    McAutoRefPtr<GcMotionSystem> ball = new GcMotionSystem(kBall, PHYSICS_OBJECT);
    ball->SetupMoveable(1.0f, friction, true, true, false, 30.0f);
    ball->mObjLoc = ball->mNewLoc = where;
    return ball;
}

// A moving collision model: a 4 by 4 square facing up, centred on where.
std::unique_ptr<GcCollisionModel> Platform(const McPoint3d& where)
{
    return QuadModel({-2, 0, 2}, {4, 0, 0}, {0, 0, -4}, where);
}

TEST(GcMotionNudge, SteersTheHorizontalVelocityTowardTheTarget)
{
    MoveScriptLog log;
    struct Case {
        McPoint3d at;
        float targetX, targetZ, speed;
        McVector velocity, expected;
        bool changed;
        Events events;
    };
    const MtLong ball = MtLong(kBall.mIdentifier);
    const Case cases[] = {
        // A push of (3, 0, -4): x falls short and is raised, z already runs faster.
        {{0, 0, 0}, 6, -8, 1.0f, {1, 7, -6}, {3, 7, -6}, true, {}},
        // Straight along +z: a push x of 0 lowers a positive x and leaves a negative one.
        {{0, 0, 0}, 0, 5, 1.0f, {2, 0, 9}, {0, 0, 9}, true, {}},
        {{0, 0, 0}, 0, 5, 1.0f, {-2, 0, 9}, {-2, 0, 9}, false, {}},
        // Within 2 units the script hears of it, however far apart vertically; at 2 it does not.
        {{0, 50, 0}, 1.9f, 0, 0.2f, {0, 0, 0}, {1, 0, 0}, true, {{kBallEvent16, ball}}},
        {{0, 0, 0}, 2.0f, 0, 0.2f, {0, 0, 0}, {1, 0, 0}, true, {}},
        // On the target itself the push runs along +z.
        {{3, 0, 4}, 3, 4, 0.4f, {0, 0, 0}, {0, 0, 2}, true, {{kBallEvent16, ball}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << &c - cases);
        McAutoRefPtr<GcMotionSystem> motion = Ball(c.at);
        motion->SetNudgeTarget(c.targetX, c.targetZ, c.speed);
        motion->mNewVelocity = c.velocity;
        log.Events().clear();
        EXPECT_EQ(motion->NudgeTowardTarget(), c.changed) << c.targetX << " " << c.targetZ;
        ExpectNear(motion->mNewVelocity, c.expected);
        EXPECT_EQ(log.Events(), c.events);
    }

    // Without a pending push nothing happens; the main character is also lifted every step.
    McAutoRefPtr<GcMotionSystem> idle = Ball({0, 0, 0});
    idle->mNewVelocity = {1, 1, 1};
    EXPECT_FALSE(idle->NudgeTowardTarget());
    ExpectNear(idle->mNewVelocity, {1, 1, 1});
    GcMotionSystem hero(kCont1, PHYSICS_CHARACTER);
    hero.SetNudgeTarget(0, 5, 0.0f);
    hero.mNewVelocity = {-1, -20, -1};
    EXPECT_FALSE(hero.NudgeTowardTarget());
    EXPECT_EQ(hero.mNewVelocity.mY, 5.0f);

    // A chase with no main character registered waits.
    McAutoRefPtr<GcMotionSystem> chaser = Ball({0, 0, 0});
    chaser->ChaseRuk(3.0f);
    log.Events().clear();
    EXPECT_FALSE(chaser->NudgeTowardTarget());
    EXPECT_TRUE(log.Events().empty());
    EXPECT_EQ(chaser->mMS_Flags & (GcMotionSystem::kNudge | GcMotionSystem::kChaseRuk),
              GcMotionSystem::kNudge | GcMotionSystem::kChaseRuk);
}

TEST(GcMotionNudge, SettersTumbleObjectsAndRecordTargets)
{
    MrSrand(1);
    McAutoRefPtr<GcMotionSystem> ball = Ball({0, 0, 0});
    ball->SetNudgeTarget(4.0f, -2.0f, 3.0f);
    ExpectNear(ball->mNudgeTarget, {4, 15, -2});
    // The run-time's first values after srand(1) are 16838, 5758, 10113, 17515, 31051, 5627,
    // 23010 and 7419.
    ExpectNear(ball->mRollAngle,
               {16838.0f / 32767 * 10 - 5, 5758.0f / 32767 * 10 - 5, 10113.0f / 32767 * 10 - 5});
    ball->SetNudgeTarget(0.0f, 0.000005f, 9.0f);
    EXPECT_FALSE(ball->mMS_Flags & GcMotionSystem::kNudge);
    ExpectNear(ball->mNudgeTarget, {4, 15, -2});
    EXPECT_EQ(MrRand(), 23010) << "the switch-off tumbled as well";

    GcMotionSystem hero(kCont1, PHYSICS_CHARACTER);
    hero.SetNudgeTarget(1.0f, 1.0f, 1.0f);
    EXPECT_EQ(MrRand(), 7419) << "the main character does not tumble";

    ball->ChaseRuk(2.5f);
    EXPECT_EQ(ball->mNudgeTarget.mY, 2.5f);
    ball->ChaseRuk(0.000005f);
    EXPECT_FALSE(ball->mMS_Flags & (GcMotionSystem::kNudge | GcMotionSystem::kChaseRuk));

    const McIdentifier guide{MrFourCC("gide")};
    ball->SetConvergeModel(guide);
    EXPECT_FALSE(ball->HasObjectConverged()) << "nobody registered under that name";
    McAutoRefPtr<GcRuk> character = new GcRuk;
    character->mMoveInterpreter = new GcCharacterMoveInterpreter(guide, 0);
    character->mMoveInterpreter->SetPosition({7, 8, 9}, false);
    ASSERT_TRUE(GcModelDirector::Insert(character, guide));
    ball->SetConvergeModel(guide);
    GcModelDirector::Remove(guide);
    EXPECT_TRUE(ball->HasObjectConverged());
    ExpectNear(ball->mConvergeTarget, {7, 8, 9});
    ball->SetupMoveable(1.0f, 0.4f, true, true, false, 30.0f);
    EXPECT_FALSE(ball->HasObjectConverged());
}

TEST(GcMotionRest, OnlyAPushedActorComesToRest)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        bool pushed;
        McIdentifier id;
        McPoint3d to;
        McVector velocity;
        float threshold;
        bool moving;
    };
    const Case cases[] = {
        {false, kBall, {0, 0, 0}, {0, 0, 0}, 0.2f, true},
        {true, kCont1, {0, 0, 0}, {0, 0, 0}, 0.2f, true},
        {true, kBall, {0.1f, 0, 0}, {0, 0, 0}, 0.2f, true},
        {true, kBall, {0.09f, 0, 0}, {0.1f, -0.15f, 0}, 0.2f, false},
        {true, kBall, {0, 0, 0}, {0, 0.2f, 0}, 0.2f, true},
        {true, kBall, {0, 0, 0}, {0, 0, 0}, 0.0f, true},
        {true, kBall, {nan, 0, 0}, {0, 0, 0}, 0.2f, true},
        {true, kBall, {0, 0, 0}, {0, nan, 0}, 0.2f, true},
    };
    for (const Case& c : cases) {
        GcMotionSystem motion(c.id, PHYSICS_OBJECT);
        if (c.pushed)
            motion.mMS_Flags |= GcMotionSystem::kNudge;
        motion.mNewLoc = c.to;
        motion.mNewVelocity = c.velocity;
        EXPECT_EQ(motion.IsObjMoving(c.threshold), c.moving) << c.to.mX << " " << c.velocity.mY;
    }
}

TEST(GcMotionGround, ProbesByTheGroundOffsetOrTheRollRadius)
{
    MotionWorld world;
    struct Case {
        float groundOffset, rollRadius, height;
        bool onGround;
    };
    const Case cases[] = {
        {0.15f, 5.0f, 0.14f, true},                             // the offset, whatever the radius
        {0.15f, 5.0f, 0.16f, false}, {-1.0f, 1.0f, 0.9f, true}, // an object's radius
        {0.0f, 1.0f, 1.1f, false},                              // an offset of 0 selects the radius
        {0.15f, 1.0f, -0.1f, false}, // sunk into the floor: the probe starts below it
    };
    for (const Case& c : cases) {
        GcMotionSystem motion(kBall, PHYSICS_OBJECT);
        motion.mGroundOffset = c.groundOffset;
        motion.mRollRadius = c.rollRadius;
        motion.mNewLoc = {0, c.height, 0};
        EXPECT_EQ(motion.IsOnGround(), c.onGround) << c.groundOffset << " " << c.height;
    }
}

TEST(GcMotionCrush, SidesReadTheirOwnBitsAndKillTheHero)
{
    MoveScriptLog log;
    std::unique_ptr<GcCollisionModel> platform = Platform({0, 0, 0});
    GcCollisionModel& model = *platform;
    McAutoRefPtr<GcRuk> hero = new GcRuk;
    GcGame::sRuk = hero;
    GcMotionSystem motion;
    EXPECT_FALSE(motion.CheckCrushed1(nullptr, 0)) << "the static world";
    struct Case {
        bool f1, f2, f3, f4, f5, f6;
        MtLong side;
        bool crushed;
    };
    const Case cases[] = {
        {false, false, false, false, false, true, 0, true},
        {false, false, false, true, false, false, 1, true},
        {false, false, true, false, false, false, 2, true},
        {true, false, false, false, false, false, 3, true},
        {false, false, false, false, false, true, 1, false},
        {false, true, false, false, true, false, 0, false},
        {true, true, true, true, true, true, 4, false},
        {true, true, true, true, true, true, -1, false},
    };
    for (const Case& c : cases) {
        model.SetCrushFlags(c.f1, c.f2, c.f3, c.f4, c.f5, c.f6);
        log.Events().clear();
        hero->mDied = false;
        EXPECT_EQ(motion.CheckCrushed1(&model, c.side), c.crushed) << c.side;
        // Event 40 carries the float 10000.0, seen here by its bits.
        const Events expected = c.crushed ? Events{{40, 0x461C4000}} : Events{};
        EXPECT_EQ(log.Events(), expected);
        EXPECT_EQ(hero->mDied, c.crushed) << c.side;
    }
    GcGame::sRuk = nullptr;
}

// One tuned step's friction is mFriction x (0.625 + 0.0125 / step): 2.5 x mFriction. A step of
// any length brakes as that many tuned steps would, so the speed left after a game second is the
// same at every frame rate; mFriction 0.4 does not brake at all.
TEST(GcObjectRoll, FrictionActsOnTheHorizontalVelocityOnlyAndPerGameSecond)
{
    MotionWorld world;
    {
        McAutoRefPtr<GcMotionSystem> ball = Ball({0, 1, 0}, 1.0f);
        ball->mNewVelocity = {1, 3, -2};
        EXPECT_FALSE(ball->DoObjectRoll(kTunedStep))
            << "level ground pushes nothing, and the ball did not move";
        ExpectNear(ball->mNewVelocity, {2.5f, 3, -5});
        ExpectNear(ball->mLastRollVector, {0, 0, 0});
        EXPECT_FALSE(ball->mMS2_Flags & GcMotionSystem::kRollEndedOnObstacle);
    }
    const auto leftAfter = [](float friction, double step, double seconds) {
        McAutoRefPtr<GcMotionSystem> ball = Ball({0, 1, 0}, friction);
        ball->mNewVelocity = {1, 3, -2};
        for (int i = 0; i < int(std::lround(seconds / step)); ++i)
            ball->DoObjectRoll(step);
        EXPECT_EQ(ball->mNewVelocity.mY, 3.0f) << "never braked";
        EXPECT_NEAR(ball->mNewVelocity.mZ, -2.0f * ball->mNewVelocity.mX, 1e-5f);
        return ball->mNewVelocity.mX;
    };
    // 0.975 a tuned step: 0.468 after 0.2 s.
    const float tuned = leftAfter(0.39f, kTunedStep, 0.2);
    EXPECT_NEAR(tuned, std::pow(0.975f, 30.0f), 1e-3f);
    for (const double fps : kRates) {
        SCOPED_TRACE(testing::Message() << fps << " frames a second");
        EXPECT_NEAR(leftAfter(0.39f, 1.0 / fps, 0.2), tuned, 0.1f * tuned);
        EXPECT_NEAR(leftAfter(0.4f, 1.0 / fps, 0.2), 1.0f, 1e-5f);
    }
}

TEST(GcObjectRoll, AStepOfNoTimeWhileThePauseHoldsLeavesTheMotionFinite)
{
    MotionWorld world;
    for (const McPoint3d at : {McPoint3d{0, 1, 0}, McPoint3d{30, 6, 15}}) {
        McAutoRefPtr<GcMotionSystem> ball = Ball(at);
        ball->mNewVelocity = {1, 3, -2};
        ball->DoObjectRoll(0.0);
        for (const float v : {ball->mNewVelocity.mX, ball->mNewVelocity.mY, ball->mNewVelocity.mZ,
                              ball->mLastRollVector.mY, ball->mNewLoc.mX, ball->mOrientation.mZ})
            EXPECT_TRUE(std::isfinite(v)) << at.mX;
        EXPECT_EQ(ball->mNewVelocity.mX, 1.0f) << "nothing brakes in no time";
    }
}

TEST(GcObjectRoll, SlopesPushDownhillAndAStuckBallIsPushedUpward)
{
    MotionWorld world;
    // On the 45 degree ramp, one unit above its surface: the push runs down along it.
    const McPoint3d onRamp{30, 6, 15};
    McAutoRefPtr<GcMotionSystem> ball = Ball(onRamp);
    EXPECT_TRUE(ball->DoObjectRoll(kStep));
    const float s = std::sqrt(0.5f);
    ExpectNear(ball->mNewVelocity, {0, -0.6f * s, -s});
    ExpectNear(ball->mLastRollVector, {0, -0.6f * s, -s});
    EXPECT_TRUE(ball->mMS2_Flags & GcMotionSystem::kRollEndedOnObstacle);
    EXPECT_EQ(ball->mRollStuckValue, -1.8f);

    // Lying still, the floor under the push rises by 0.2 a step up to 0.6.
    for (int step = 1; step <= 14; ++step) {
        ball->DoObjectRoll(kStep);
        EXPECT_NEAR(ball->mRollStuckValue, -1.8f + 0.2f * float(std::min(step, 12)), 1e-5f) << step;
    }
    EXPECT_GT(ball->mLastRollVector.mY, 0.5f) << "pushed upward to get it unstuck";
    const McPoint3d nudged{30, 6.01f, 15.01f};
    ball->mObjLoc = ball->mNewLoc = nudged;
    ball->DoObjectRoll(kStep);
    EXPECT_EQ(ball->mRollStuckValue, -1.8f);
}

// Held on the 45 degree ramp with nothing to stop it, the ball gathers each tuned step's push,
// braked by the friction of the steps after it: as much in a game second at every frame rate.
TEST(GcObjectRoll, APushThatGoesOnGathersAsMuchInAGameSecondAtAnyFrameRate)
{
    MotionWorld world;
    const auto gathered = [](double step) {
        McAutoRefPtr<GcMotionSystem> ball = Ball({30, 6, 15}, 0.39f);
        for (int i = 0; i < int(std::lround(1.0 / step)); ++i)
            ball->DoObjectRoll(step);
        return ball->mNewVelocity.mZ;
    };
    // Toward its terminal speed of 2 x sqrt(0.5) / 0.025 = 56.6 down the ramp.
    const float tuned = gathered(kTunedStep);
    EXPECT_LT(tuned, -0.9f * 2.0f * std::sqrt(0.5f) / 0.025f);
    for (const double fps : kRates) {
        SCOPED_TRACE(testing::Message() << fps << " frames a second");
        EXPECT_NEAR(gathered(1.0 / fps), tuned, -0.1f * tuned);
    }
}

TEST(GcObjectRoll, TurnsByTheDistanceRolled)
{
    MotionWorld world;
    McAutoRefPtr<GcMotionSystem> ball = Ball({0, 8, 0});
    ball->mNewLoc = {1, 8, 0};
    EXPECT_TRUE(ball->DoObjectRoll(kStep));
    ExpectNear(ball->mRollAngle, {0, 0, -45}, 1e-4f);
    ExpectNear(ball->mOrientation, {0, 0, -45}, 1e-4f);

    ball->mObjLoc = {0, 8, 0};
    ball->mNewLoc = {0, 8, -0.5f};
    ball->DoObjectRoll(kStep);
    ExpectNear(ball->mRollAngle, {-26.565052f, 0, -45}, 1e-4f);
    ExpectNear(ball->mOrientation, {-26.565052f, 0, -90}, 1e-4f);

    // Rates of axes that did not move are kept; angles fold back once into -180 to 180.
    ball->mObjLoc = {0, 8, 0};
    ball->mNewLoc = {0.5f, 8, 0};
    ball->mOrientation = {175, 170, 0};
    ball->mRollAngle = {10, 10, 0};
    ball->DoObjectRoll(kStep);
    ExpectNear(ball->mOrientation, {-175, 180, -26.565052f}, 1e-4f);

    // A ball that does not spin keeps its orientation, and without ground nothing keeps it rolling.
    ball->mMS_Flags |= GcMotionSystem::kKeepOrientation;
    ball->mNewLoc = {0.7f, 8, 0};
    EXPECT_FALSE(ball->DoObjectRoll(kStep));
    ExpectNear(ball->mOrientation, {-175, 180, -26.565052f}, 1e-4f);
}

TEST(GcObjectRoll, BouncesOffOrStopsAgainstObstacles)
{
    MotionWorld world;
    MoveScriptLog log;
    const MtLong ball = MtLong(kBall.mIdentifier);
    struct Case {
        McPoint3d from, to;
        McVector velocity;
        MtULong extraFlags;
        McIdentifier id;
        McVector velocityAfter;
        McPoint3d placed;
        bool rolling;
        Events events;
    };
    const Case cases[] = {
        // A glancing hit on the far wall (normal -z) bounces with a third of the speed, one
        // radius back from the wall.
        {{0, 5, 29.5f}, {1, 5, 30.5f}, {10, 0, 1}, 0, kBall, {3.3f, 0, -0.33f}, {0.5f, 5, 29}, true, {}},
        // Head on it stops half a radius back; the script hears of hard stops only.
        {{0, 5, 29.5f}, {1, 5, 30.5f}, {0, 0, 1}, 0, kBall, {0, 0, 0}, {0.5f, 5, 29.5f}, false, {}},
        {{0, 5, 29.5f}, {1, 5, 30.5f}, {0, 0, 2}, 0, kBall, {0, 0, 0}, {0.5f, 5, 29.5f}, false, {{15, ball}}},
        {{0, 5, 29.5f}, {1, 5, 30.5f}, {4, 0, 1}, 0, kBall, {0, 0, 0}, {0.5f, 5, 29.5f}, false, {}},
        // A chaser and the main character keep rolling after a stop.
        {{0, 5, 29.5f},
         {1, 5, 30.5f},
         {0, 0, 1},
         GcMotionSystem::kChaseRuk,
         kBall,
         {0, 0, 0},
         {0.5f, 5, 29.5f},
         true,
         {}},
        {{0, 5, 29.5f}, {1, 5, 30.5f}, {0, 0, 1}, 0, kCont1, {0, 0, 0}, {0.5f, 5, 29.5f}, true, {}},
        // With the bounce bit even a head-on hit bounces; an upward bounce keeps a third of it.
        {{0, 0.5f, 0},
         {0, -0.5f, 0},
         {0, -10, 0},
         GcMotionSystem::kBounce,
         kBall,
         {0, 1.089f, 0},
         {0, 1, 0},
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << &c - cases);
        McAutoRefPtr<GcMotionSystem> motion = new GcMotionSystem(c.id, PHYSICS_OBJECT);
        motion->SetupMoveable(1.0f, 0.4f, true, true, false, 30.0f);
        motion->mMS_Flags = (motion->mMS_Flags & ~GcMotionSystem::kBounce) | c.extraFlags;
        motion->mObjLoc = c.from;
        motion->mNewLoc = c.to;
        motion->SetVelocity(c.velocity.mX, c.velocity.mY, c.velocity.mZ);
        log.Events().clear();
        EXPECT_EQ(motion->DoObjectRoll(kStep), c.rolling) << c.velocity.mX << " " << c.velocity.mZ;
        ExpectNear(motion->mNewVelocity, c.velocityAfter);
        ExpectNear(motion->mNewLoc, c.placed);
        EXPECT_EQ(log.Events(), c.events);
        const bool stopped = c.velocityAfter.mY == 0.0f && c.velocityAfter.mX == 0.0f;
        EXPECT_EQ((motion->mMS_Flags & (GcMotionSystem::kRolling | GcMotionSystem::kFalling)) == 0, stopped);
        if (stopped) {
            ExpectNear(motion->mVelocity, {0, 0, 0});
            ExpectNear(motion->mRollAngle, {0, 0, 0});
        }
    }
}

// The sample's ramp, 20 long and 5 high with its foot a ball's radius from the wall, on a floor:
// the sample's ball (radius 2.5, friction 0.39) let go just above it rolls down, each landing
// on the ramp stopping it and the slope's push setting it going again, and comes to rest at
// the foot. It does so as fast at every frame rate: the tuned step's roll of 300 x 1/150 s
// times the slope's run, 20 / sqrt(425), is 1.94 a second.
class SampleRampRoll : public ::testing::Test {
protected:
    SampleRampRoll()
    {
        constexpr MtSampleSlope r = kSampleSlope;
        const float z0 = r.mMinZ - 20.0f, z1 = r.mMaxZ + 20.0f;
        std::vector<GcPolyNC> mesh;
        MotionWorld::Face(mesh, {-60, 0, z0}, {0, 0, z1 - z0}, {80, 0, 0}, MotionWorld::kFloorMaterial);
        const McPoint3d lowMin(r.mLowX, 0, r.mMinZ), lowMax(r.mLowX, 0, r.mMaxZ);
        const McPoint3d topMin(r.mHighX, r.mHeight, r.mMinZ), topMax(r.mHighX, r.mHeight, r.mMaxZ);
        mesh.emplace_back(lowMin, lowMax, topMax, MotionWorld::kRampMaterial);
        mesh.emplace_back(lowMin, topMax, topMin, MotionWorld::kRampMaterial);
        MotionWorld::Face(mesh, {kSampleBallWall.mFaceX, 0, z0}, {0, kSampleBallWall.mHeight, 0},
                          {0, 0, z1 - z0}, MotionWorld::kWallMaterial);
        GcOctreeDirector::sMain = MotionWorld::Octree(mesh, {-60, -5, z0 - 5}, {20, 20, z1 + 5});
    }
    ~SampleRampRoll() override { GcOctreeDirector::DestroyOctrees(); }

    struct MtRoll {
        float mStartX, mXAt1, mXAt4, mEndX;
        double mRestAt; // the game time of its last move
    };
    static MtRoll Roll(double step)
    {
        McFixedStringTemplate<64> table("Root/ball.slb");
        McFixedStringTemplate<32> name("ball");
        McAutoRefPtr<GcObjectMoveInterpreter> mover =
            new GcObjectMoveInterpreter("Root/", table, name, kNoIdentifier, kBall);
        McAutoRefPtr<GcMotionSystem> ball = new GcMotionSystem(kBall, PHYSICS_OBJECT);
        ball->mObjMoveInterpreter = mover;
        const float x = kSampleSlope.mHighX - 2.0f * kSampleBallRadius;
        const McPoint3d at{x, MrSampleSlopeHeight(x) + kSampleBallRadius + 0.5f,
                           0.5f * (kSampleSlope.mMinZ + kSampleSlope.mMaxZ)};
        mover->SetPosition(at, false);
        ball->SetObjLoc(at);
        ball->SetupMoveable(kSampleBallRadius, 0.39f, true, true, false, 30.0f);
        MtRoll roll{at.mX, 0, 0, 0, 0};
        const int passes = int(std::lround(12.0 / step));
        for (int i = 1; i <= passes; ++i) {
            const McPoint3d before = mover->mPosition;
            ball->Process(i * step, step);
            ball->PostProcess(i * step, step);
            ball->UpdateLocation();
            const McPoint3d& now = mover->mPosition;
            if (std::fabs(now.mX - before.mX) + std::fabs(now.mY - before.mY) > 1e-6f)
                roll.mRestAt = i * step;
            if (i == int(std::lround(1.0 / step)))
                roll.mXAt1 = now.mX;
            if (i == int(std::lround(4.0 / step)))
                roll.mXAt4 = now.mX;
        }
        roll.mEndX = mover->mPosition.mX;
        return roll;
    }
};

TEST_F(SampleRampRoll, TheBallRollsDownAsFastAndComesToRestAsSoonAtAnyFrameRate)
{
    const MtRoll tuned = Roll(kTunedStep);
    const float run = 20.0f / std::sqrt(425.0f);
    EXPECT_NEAR((tuned.mXAt1 - tuned.mXAt4) / 3.0f, 300.0f * float(kTunedStep) * run, 0.01f);
    EXPECT_GT(tuned.mRestAt, 7.0) << "rolls for eight seconds";
    EXPECT_LT(tuned.mRestAt, 9.0);
    for (const double fps : kRates) {
        SCOPED_TRACE(testing::Message() << fps << " frames a second");
        const MtRoll roll = Roll(1.0 / fps);
        EXPECT_NEAR(roll.mStartX - roll.mXAt4, tuned.mStartX - tuned.mXAt4,
                    0.1f * (tuned.mStartX - tuned.mXAt4));
        EXPECT_NEAR(roll.mRestAt, tuned.mRestAt, 0.1 * tuned.mRestAt);
        EXPECT_NEAR(roll.mEndX, kSampleSlope.mLowX, 0.01f) << "at rest at the ramp's foot";
    }
}

// The player's character with a height of 1 falling past the ledge, its back to the wall.
class LedgeHang : public ::testing::Test {
protected:
    void SetUp() override
    {
        mMover = new GcCharacterMoveInterpreter(kCont1, 0);
        mMover->mForceableAnims[46] = kHang;
        mMover->SetOrientation(McPoint3d(0, 0, 0));
        mMotion = new GcMotionSystem(kCont1, PHYSICS_CHARACTER);
        mMotion->SetupMoveable(1.0f, 0.8f, true, false, false, 30.0f);
        mMotion->mCharMoveInterpreter = mMover;
        mMotion->mRukHeight = 1.0f;
    }
    void Fall(const McPoint3d& from, const McPoint3d& to)
    {
        mMotion->mObjLoc = from;
        mMotion->mNewLoc = to;
    }
    bool Hanging() const { return (mMotion->mMS_Flags & GcMotionSystem::kHangingAtCliff) != 0; }

    static constexpr McIdentifier kHang{MrFourCC("hang")};
    MotionWorld mWorld;
    McAutoRefPtr<GcCharacterMoveInterpreter> mMover;
    McAutoRefPtr<GcMotionSystem> mMotion;
};

TEST_F(LedgeHang, TheFallingHeroCatchesTheLedgeBehindItAndTurnsToIt)
{
    Fall({0, 3.6f, -9.5f}, {0, 3.5f, -9.5f});
    mMotion->mMS_Flags |= GcMotionSystem::kJumping;
    mMotion->mNewVelocity = {0, -15, 0};
    EXPECT_TRUE(GcFallStep(*mMotion).Run(kStep));
    ASSERT_TRUE(Hanging());
    // 1.1 below the ledge's top less the height, a hair out of the wall.
    ExpectNear(mMotion->mNewLoc, {0, 2.9f, -9.99f});
    ExpectNear(mMotion->mHangingWallNormal, {0, 0, 1});
    EXPECT_EQ(mMover->mSplitAnimationID, kHang);
    ExpectNear(mMover->GetForwardVector(), {0, 0, -1});
    // Hanging, the fall step leaves the actor alone.
    const McPoint3d hung = mMotion->mNewLoc;
    mMotion->mNewLoc.mY -= 0.1f;
    EXPECT_TRUE(GcFallStep(*mMotion).Run(kStep));
    EXPECT_EQ(mMotion->mNewLoc.mY, hung.mY - 0.1f);
}

TEST_F(LedgeHang, NoLedgeInReachLeavesEverythingAlone)
{
    // Nothing within 3 units, or the wall goes on above the reach.
    for (const McPoint3d at : {McPoint3d{0, 3.5f, 5}, McPoint3d{0, 2.5f, -9.5f}}) {
        Fall(at, at);
        mMotion->CheckForCliffHang();
        EXPECT_FALSE(Hanging());
        ExpectNear(mMotion->mNewLoc, at);
        EXPECT_EQ(mMover->mSplitAnimationID, kNoAnimation);
    }
}

TEST_F(LedgeHang, APlacementThroughTheFloorIsUndoneButTheTurnStays)
{
    mMotion->mRukHeight = 4.5f;
    Fall({0, 0.3f, -9.5f}, {0, 0.2f, -9.5f});
    mMotion->CheckForCliffHang();
    EXPECT_FALSE(Hanging());
    ExpectNear(mMotion->mNewLoc, {0, 0.2f, -9.5f}, 0.0f);
    EXPECT_EQ(mMover->mSplitAnimationID, kHang);
    ExpectNear(mMover->GetForwardVector(), {0, 0, -1});
}

TEST(GcFallStepContact, GlancingContactsBounceAndTheRestSettle)
{
    // A ball in the air with a bounce factor of a half reaches a wall through (0, 5, 0); facing -z
    // a bounce mirrors the velocity, so (x, y, z) comes back as (x, y, -z) times the bounce
    // factors. (Level ground would stop the ball before the contact is judged.)
    using MS = GcMotionSystem;
    constexpr MtULong kNone = 0;
    struct Case {
        const char* what;
        McVector wall, velocity;
        MtULong flags, flags2;
        MtULong hero;
        McVector after;
        Events events;
    };
    const MtULong plain = MrFourCC("ruk1"), vyra = MrFourCC("vyra");
    const MtLong ball = MtLong(kBall.mIdentifier);
    const McVector kFacingZ{0, 0, -1}, kSlanted{-0.6f, 0, -0.8f};
    for (const Case& c : {
             Case{"glancing", kFacingZ, {4, 0, 1}, kNone, kNone, plain, {2, 0, -0.5f}, {}},
             Case{"reported",
                  kFacingZ,
                  {4, 0, 1},
                  MS::kBounceReport,
                  kNone,
                  plain,
                  {2, 0, -0.5f},
                  {{17, ball}}},
             Case{"dot of 0.6 settles", kFacingZ, {4, 0, 3}, kNone, kNone, plain, {}, {}},
             Case{"just above grazing",
                  kFacingZ,
                  {1, 0, 0.011f},
                  kNone,
                  kNone,
                  plain,
                  {0.5f, 0, -0.0055f},
                  {}},
             Case{"slanted wall", kSlanted, {4, 1, -2}, kNone, kNone, plain, {1.52f, 0.5f, -1.64f}, {}},
             Case{"hard settle at dot 0.8", kFacingZ, {3, 0, 4}, kNone, kNone, plain, {}, {{15, ball}}},
             Case{"forced at dot 0.8, damped",
                  kFacingZ,
                  {3, 0, 4},
                  MS::kBounce,
                  kNone,
                  plain,
                  {1.2f, 0, -1.6f},
                  {}},
             Case{"along the wall settles", kFacingZ, {1, 0, 0.005f}, kNone, kNone, plain, {}, {}},
             Case{"hard head-on settle", kFacingZ, {0, 0, 4}, kNone, kNone, plain, {}, {{15, ball}}},
             Case{"soft head-on settle", kFacingZ, {0, 0, 1}, kNone, kNone, plain, {}, {}},
             Case{"forced, dot 0.66 undamped",
                  kFacingZ,
                  {3, 0, 2.6f},
                  MS::kBounce,
                  kNone,
                  plain,
                  {1.5f, 0, -1.3f},
                  {}},
             Case{"forced head-on, damped to 0.6",
                  kFacingZ,
                  {0, 0, 4},
                  MS::kBounce,
                  kNone,
                  plain,
                  {0, 0, -1.2f},
                  {}},
             Case{"after a roll keeps 0.9",
                  kFacingZ,
                  {4, 0, 1},
                  kNone,
                  MS::kRollEndedOnObstacle,
                  plain,
                  {3.6f, 0, -0.9f},
                  {}},
             Case{"head under water halves",
                  kFacingZ,
                  {4, 0, 1},
                  kNone,
                  MS::kHeadUnderWater,
                  plain,
                  {1, 0, -0.25f},
                  {}},
             Case{"not for 'vyra'", kFacingZ, {4, 0, 1}, kNone, MS::kHeadUnderWater, vyra, {2, 0, -0.5f}, {}},
             Case{"0.9 is not halved",
                  kFacingZ,
                  {4, 0, 1},
                  kNone,
                  MS::kRollEndedOnObstacle | MS::kHeadUnderWater,
                  plain,
                  {3.6f, 0, -0.9f},
                  {}},
         }) {
        SCOPED_TRACE(c.what);
        // One wall through (0, 5, 0) facing c.wall; the ball moves a unit toward it this step.
        const McPoint3d n(c.wall.mX, c.wall.mY, c.wall.mZ), along(-c.wall.mZ, 0, c.wall.mX);
        std::vector<GcPolyNC> faces;
        MotionWorld::Face(faces, along * -10.0f, {0, 10, 0}, along * 20.0f, MotionWorld::kWallMaterial);
        GcOctreeDirector::sMain = MotionWorld::Octree(faces);
        MoveScriptLog log;
        McAutoRefPtr<GcRuk> hero = new GcRuk;
        hero->mCharacterID = McIdentifier(c.hero);
        GcGame::sRuk = hero;
        McAutoRefPtr<GcMotionSystem> motion = Ball(McPoint3d(0, 5, 0) + n * 1.5f);
        motion->mNewLoc = McPoint3d(0, 5, 0) + n * 0.5f;
        motion->mBounceFactor = 0.5f;
        motion->mMS_Flags = (motion->mMS_Flags & ~MS::kBounce) | c.flags;
        motion->mMS2_Flags = c.flags2;
        motion->mNewVelocity = c.velocity;
        const bool bounced = GcFallStep(*motion).Run(kStep);
        const bool bounces = c.after.mX != 0 || c.after.mY != 0 || c.after.mZ != 0;
        EXPECT_EQ(bounced, bounces);
        EXPECT_EQ(bool(motion->mMS_Flags & MS::kBounced), bounces);
        ExpectNear(motion->mNewVelocity, c.after);
        EXPECT_FALSE(motion->mMS2_Flags & MS::kRollEndedOnObstacle);
        EXPECT_EQ(log.Events(), c.events);
        GcGame::sRuk = nullptr;
        GcOctreeDirector::DestroyOctrees();
    }
}

TEST(GcFallStepNudge, APushedObjectInTheAirRestsOnceItNoLongerMoves)
{
    MotionWorld world;
    MoveScriptLog log;
    McAutoRefPtr<GcMotionSystem> ball = Ball({0, 5, 0});
    EXPECT_TRUE(GcFallStep(*ball).Run(kStep)) << "unpushed, it keeps falling";
    ball->SetNudgeTarget(0.5f, 0.0f, 0.0f);
    log.Events().clear();
    EXPECT_FALSE(GcFallStep(*ball).Run(kStep));
    EXPECT_EQ(log.Events(), (Events{{kBallEvent16, MtLong(kBall.mIdentifier)}}));
    ball->SetNudgeTarget(0.5f, 0.0f, 1.0f);
    EXPECT_TRUE(GcFallStep(*ball).Run(kStep));
    EXPECT_EQ(ball->mNewVelocity.mX, 5.0f);
}

// An actor over a moving platform at height 2 that moved by (0.5, -0.25, 0) this frame.
class MovingGround : public ::testing::Test {
protected:
    void SetUp() override
    {
        mSlots[0] = mPlatform.get();
        GcOctreeDirector::sCollisionModel = &mSlots;
        mPlatform->m_deltaPos = {0.5f, -0.25f, 0};
    }
    void TearDown() override
    {
        GcOctreeDirector::sCollisionModel = nullptr;
        GcOctreeDirector::sIgnoreModel = nullptr;
    }

    MotionWorld mWorld;
    MoveScriptLog mLog;
    std::unique_ptr<GcCollisionModel> mPlatform = Platform({-8, 2, 20});
    std::array<GcCollisionModel*, GcOctreeDirector::kModelSlots> mSlots{};
};

TEST_F(MovingGround, AnObjectSettlingOnItIsCarriedAndADeadlyOneKillsTheHero)
{
    McAutoRefPtr<GcRuk> hero = new GcRuk;
    GcGame::sRuk = hero;
    struct Case {
        MtULong crushFlags;
        bool ignored;
        Events events;
        bool onGround;
        McPoint3d placed;
    };
    const Case cases[] = {
        // Set on the ground point by its radius, moved with the platform across (not down),
        // then the half probe step along +z that a settling object takes.
        {0x2, false, {{40, 0x461C4000}}, true, {-7.5f, 3, 20.5f}},
        {0x1 | 0x4 | 0x8 | 0x10 | 0x20, false, {}, true, {-7.5f, 3, 20.5f}},
        // The actor's own model is not seen.
        {0x2, true, {}, false, {-8, 2.9f, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << &c - cases);
        mPlatform->mCrushFlags = MtLong(c.crushFlags);
        GcOctreeDirector::sIgnoreModel = c.ignored ? mPlatform.get() : nullptr;
        McAutoRefPtr<GcMotionSystem> ball = Ball({-8, 2.9f, 20});
        ball->mMS_Flags &= ~GcMotionSystem::kBounce;
        mLog.Events().clear();
        hero->mDied = false;
        EXPECT_EQ(GcFallStep(*ball).Run(kStep), c.ignored) << c.crushFlags;
        EXPECT_EQ(mLog.Events(), c.events);
        EXPECT_EQ(hero->mDied, !c.events.empty()) << "whoever stands on it, the hero dies";
        EXPECT_EQ(ball->mOnGround, c.onGround);
        ExpectNear(ball->mGroundMovement, c.onGround ? McVector(0.5f, -0.25f, 0) : McVector(0, 0, 0));
        ExpectNear(ball->mNewLoc, c.placed);
    }
    GcGame::sRuk = nullptr;
}

TEST_F(MovingGround, TheHerosGroundRayReachesAsFarAsAModelDropped)
{
    for (const float drop : {0.0f, -0.5f}) {
        mPlatform->m_deltaPos = {0, drop, 0};
        GcMotionSystem hero(kCont1, PHYSICS_CHARACTER);
        hero.SetupMoveable(1.0f, 0.8f, true, false, false, 30.0f);
        hero.mObjLoc = hero.mNewLoc = {-8, 2.5f, 20};
        GcFallStep(hero).Run(kStep);
        EXPECT_EQ(hero.mOnGround, drop != 0.0f) << drop;
    }
}

TEST(GcMotionLifetime, AHitObjectHopsFromTheCharacterWithHalfTheHittersVelocity)
{
    McAutoRefPtr<GcRuk> character = new GcRuk;
    character->mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, 0);
    character->mMoveInterpreter->SetPosition({1, 2, 3}, false);
    const McIdentifier thrower{MrFourCC("thro")};
    ASSERT_TRUE(GcModelDirector::Insert(character, thrower));
    GcMotionSystem hitter(MrFourCC("rock"), PHYSICS_OBJECT);
    hitter.SetVelocity(2, 4, -6);

    McAutoRefPtr<GcMotionSystem> ball = Ball({9, 9, 9});
    ball->SetVelocity(7, 7, 7);
    const MtULong flags = ball->mMS_Flags;
    // Draws 16838, 5758, 10113: x 0.0222 and z -0.3062 are small and doubled, y is 0.6757;
    // then 17515, 31051, 5627 for the tumble.
    MrSrand(1);
    ball->SetHitVelocity(&hitter, thrower);
    ExpectNear(ball->mNewVelocity, {1.0443861f, 2.6757256f, -3.6123722f});
    ExpectNear(ball->mRollAngle, {1.7265846f, 22.381512f, -16.413617f}, 1e-4f);
    ExpectNear(ball->mNewLoc, {1, 2, 3});
    ExpectNear(ball->mObjLoc, {1, 2, 3});
    ExpectNear(ball->mVelocity, {7, 7, 7});
    EXPECT_EQ(ball->mMS_Flags, flags);

    // Without a hitter the hop is all; a character nobody knows leaves the place alone.
    MrSrand(1);
    ball->SetHitVelocity(nullptr, McIdentifier(MrFourCC("nobo")));
    ExpectNear(ball->mNewVelocity, {0.0443861f, 0.6757256f, -0.6123722f});
    ExpectNear(ball->mNewLoc, {1, 2, 3});
    GcModelDirector::Remove(thrower);
}

TEST(GcMotionLifetime, AnObjectEndsItsLifeAfterItsTime)
{
    MotionWorld world;
    struct Case {
        bool setBeforeFirstPass;
        double lastAlive, firstDead;
    };
    // Set before the first pass at time 10 the life runs from then; set at time 12, from then.
    for (const Case c : {Case{true, 15.0, 15.01}, Case{false, 17.0, 17.01}}) {
        McAutoRefPtr<GcMotionSystem> ball = Ball({0, 5, 0});
        if (c.setBeforeFirstPass)
            ball->SetProjDur(5.0f);
        ball->Process(10.0, kStep);
        if (!c.setBeforeFirstPass) {
            ball->Process(12.0, kStep);
            ball->SetProjDur(5.0f);
        }
        ball->SetVelocity(1, 2, 3);
        ball->Process(c.lastAlive, kStep);
        EXPECT_TRUE(ball->mMS_Flags & GcMotionSystem::kFalling) << c.lastAlive;
        ball->Process(c.firstDead, kStep);
        EXPECT_FALSE(ball->mMS_Flags & (GcMotionSystem::kFalling | GcMotionSystem::kRolling)) << c.firstDead;
        ExpectNear(ball->mNewVelocity, {0, 0, 0});
        ExpectNear(ball->mVelocity, {0, 0, 0});
        ExpectNear(ball->mRollAngle, {0, 0, 0});
    }
    // Without a life time nothing ends.
    McAutoRefPtr<GcMotionSystem> ball = Ball({0, 5, 0});
    ball->Process(1000.0, kStep);
    EXPECT_TRUE(ball->mMS_Flags & GcMotionSystem::kFalling);
}

TEST_F(MovingGround, AHeroHangingFromALedgeOnAModelMovesWithIt)
{
    // The platform lies half a unit above the world's ledge, behind the hero's back.
    mPlatform->Transform(1.0f, {0, 0, 0}, {0, 5.5f, -12.5f});
    McAutoRefPtr<GcCharacterMoveInterpreter> mover = new GcCharacterMoveInterpreter(kCont1, 0);
    mover->SetOrientation(McPoint3d(0, 0, 0));
    GcMotionSystem hero(kCont1, PHYSICS_CHARACTER);
    hero.SetupMoveable(1.0f, 0.8f, true, false, false, 30.0f);
    hero.mCharMoveInterpreter = mover;
    hero.mRukHeight = 1.0f;
    hero.mObjLoc = hero.mNewLoc = {0, 3.8f, -9.5f};
    hero.CheckForCliffHang();
    ASSERT_TRUE(hero.mMS_Flags & GcMotionSystem::kHangingAtCliff);
    EXPECT_EQ(hero.mHangingModelSlot, 0);
    ExpectNear(hero.mNewLoc, {0, 3.4f, -9.5f});
    hero.PostProcess(0.0, kStep);
    ExpectNear(hero.mNewLoc, {0.5f, 3.15f, -9.5f});
}

TEST(GcMotionPullUp, TheEndOfThePullUpStandsTheHeroOnTheLedge)
{
    MotionWorld world;
    MoveScriptLog log;
    McAutoRefPtr<GcRuk> hero = new GcRuk;
    hero->mCharacterID = McIdentifier(MrFourCC("vask"));
    GcGame::sRuk = hero;
    GcMotionSystem motion(kCont1, PHYSICS_CHARACTER);
    motion.SetupMoveable(1.0f, 0.8f, true, false, false, 30.0f);
    motion.mMS_Flags |=
        GcMotionSystem::kHangingAtCliff | GcMotionSystem::kPullingUp | GcMotionSystem::kBounce;
    motion.mMS2_Flags |= GcMotionSystem::kAtSurface | GcMotionSystem::kHeadUnderWater;
    motion.mObjLoc = motion.mNewLoc = {0, 0.2f, -9.9f};
    log.Events().clear();
    motion.PostProcess(0.0, kStep);
    GcGame::sRuk = nullptr;
    EXPECT_FALSE(motion.mMS_Flags &
                 (GcMotionSystem::kHangingAtCliff | GcMotionSystem::kPullingUp | GcMotionSystem::kBounce));
    EXPECT_FALSE(motion.mMS2_Flags & (GcMotionSystem::kAtSurface | GcMotionSystem::kHeadUnderWater));
    // The lift of 'vask'; without a skeleton x and z stay.
    ExpectNear(motion.mNewLoc, {0, 5.06f, -9.9f});
    ExpectNear(motion.mObjLoc, {0, 5.06f, -9.9f});
    EXPECT_EQ(log.Events(), (Events{{54, 0}}));
}

TEST(GcMotionPullUp, TheHeroLeavesTheWallOfItsHangBeforeStandingUp)
{
    MotionWorld world;
    MoveScriptLog log;
    McAutoRefPtr<GcRuk> hero = new GcRuk;
    hero->mCharacterID = McIdentifier(MrFourCC("vask"));
    GcGame::sRuk = hero;
    struct Case {
        float z, expectedZ;
    };
    // Facing the ledge's wall at z -10: the level probe and then the hero's slanted probe, which
    // reaches 1.5 radii (the set-up's radius of 0.8), push the hero out before the lift; after
    // the lift the wall check of the pass finds nothing above the ledge. Out of reach, nothing
    // moves.
    for (const Case& c : {Case{-9.9f, -8.8f}, Case{-7.0f, -7.0f}}) {
        GcMotionSystem motion(kCont1, PHYSICS_CHARACTER);
        motion.SetupMoveable(1.0f, 0.8f, true, false, false, 30.0f);
        motion.mCharMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, 0);
        motion.mCharMoveInterpreter->mForwardVector = {0, 0, -1};
        motion.mMS_Flags |= GcMotionSystem::kHangingAtCliff | GcMotionSystem::kPullingUp;
        motion.mObjLoc = motion.mNewLoc = {0, 0.2f, c.z};
        motion.PostProcess(0.0, kStep);
        ExpectNear(motion.mNewLoc, {0, 5.06f, c.expectedZ});
    }
    GcGame::sRuk = nullptr;
}

} // namespace
