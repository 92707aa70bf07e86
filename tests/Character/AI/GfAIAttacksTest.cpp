// The attack behaviours of state 2 as tables of (behaviour, phase, distance, flags) -> (state,
// phase, speed, keys, timer), the numbers taken from the behaviours' own thresholds. The
// creature stands at the origin facing +z with a collision radius of 0.5 (the hero has none
// unless the row gives one, so the reach is 0.5) and a patrol radius of 10 (its targeteer sees
// 40 far); it enters state 2 with the hero 5 ahead, then the hero stands at the row's distance
// straight ahead and one step runs from the row's phase with the row's flags.
#include "tests/Character/AI/AIWorld.h"

#include "Character/Motion/GfMotionSystem.h"
#include "Object/Collision/GfBoundingSphere.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/Events/GfCombatHitEvent.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Powers/GfElementalPower.h"
#include "ProjectilesAndTools/Projectiles/GfSpriteProjectile.h"
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "foundation/MfRandom.h"

#include <cmath>
#include <functional>

namespace {

using Ai = GcCharacterAIController;

constexpr MtULong kRunKeys = 0x1400000;
constexpr float kAny = -1.0f;
constexpr MtUInt8 kEitherCircle = 0xFF; // the side is the run-time generator's

struct Row {
    const char* name;
    MtUInt16 type;
    float distance;
    MtUInt8 phase;
    MtUInt16 flags;
    // After the step.
    MtULong state;
    MtUInt8 nextPhase;
    float speed;  // kAny: not looked at
    MtULong keys; // checked only with a speed
    double timer; // the time the step started the timer for; 0: none started; kAny: not looked at
    float heroY = 0.0f;
    std::function<void(GcCharacter&)> check = nullptr;
    float heroRadius = 0.0f; // the hero's collision radius, added to the reach
    int shots = 0;           // projectile attack moves besides the one melee attack
};

class AIAttacks : public AIWorld {
protected:
    // A fresh creature (patrol radius 10) for the next row of a table.
    void MakeForRow(MtAIInfo info = {}, int shots = 0)
    {
        if (mCreature) {
            TearDown();
            SetUp();
        }
        info.mPatrolRadius = 10.0f;
        Make(info, {}, 1 + shots, shots);
    }
    // The hero's collision sphere, whose radius adds to a creature's reach.
    void GiveHeroRadius(float radius)
    {
        mHero.mCollisionPhysics = new GcCollisionPhysics(mHero.mMoveInterpreter);
        McAutoRefPtr<GcCollisionSystem> body = new GcCollisionSystem(kCont1, kCharacter);
        body->mCollisionObject = new GcBoundingSphere(radius, McPoint3d());
        mHero.mCollisionPhysics->AddCollisionSystem(body, kCylinderSystem);
    }
    // A melee creature in its recoil with the hero 3 own radii away: the next step ends it.
    void StartRecoil()
    {
        MakeForRow();
        PlaceHero({0, 0, 5});
        Step();
        AI().SetState(Ai::kSwitchMoveToAttack, Info());
        PlaceHero({0, 0, 1.5f});
        AI().mMeleePhase = Ai::Melee_recoil;
    }

    void Run(const std::vector<Row>& rows)
    {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            MtAIInfo info;
            info.mAttackType = row.type;
            MakeForRow(info, row.shots);
            Moves().SetOrientation(McPoint3d());
            mHero.mCollisionPhysics = nullptr;
            if (row.heroRadius > 0.0f)
                GiveHeroRadius(row.heroRadius);
            PlaceHero({0, 0, -200});
            Step();
            PlaceHero({0, row.heroY, 5});
            AI().SetState(Ai::kSwitchMoveToAttack, Info());
            PlaceHero({0, row.heroY, row.distance});
            AI().mSLKInfo->SetAttackType(row.type);
            AI().mMeleePhase = Ai::Melee_Phase(row.phase);
            AI().mFlags |= row.flags;
            AI().mTimer->Reset(false);
            AI().mTimer->mTargetTime = 0.0;
            Step();
            EXPECT_EQ(AI().mState, row.state);
            if (row.state == Ai::kSwitchMoveToAttack && row.nextPhase != kEitherCircle) {
                EXPECT_EQ(AI().mMeleePhase, row.nextPhase);
            }
            if (row.speed != kAny) {
                EXPECT_FLOAT_EQ(Info().speed, row.speed);
                EXPECT_EQ(Info().keyFlag, row.keys);
            }
            if (row.timer == double(kAny)) {
            } else if (row.timer != 0.0) {
                EXPECT_TRUE(AI().mTimer->mInCycle);
                EXPECT_EQ(AI().mTimer->mTargetTime, row.timer);
                EXPECT_FALSE(AI().mFlags & Ai::kTimerFired) << "a started phase clears the timer's bit";
            } else {
                EXPECT_EQ(AI().mTimer->mTargetTime, 0.0) << "no timer started";
            }
            if (row.check)
                row.check(*mCreature);
        }
    }
};

// A started circling runs 1, 2 or 3 s, from the game time's whole seconds.
void Circles(GcCharacter& creature)
{
    const auto& ai = *creature.mAIController;
    EXPECT_TRUE(ai.mMeleePhase == Ai::Melee_circle_left || ai.mMeleePhase == Ai::Melee_circle_right);
    EXPECT_TRUE(ai.mTimer->mInCycle);
    EXPECT_GE(ai.mTimer->mTargetTime, 1.0);
    EXPECT_LE(ai.mTimer->mTargetTime, 3.0);
}

} // namespace

TEST_F(AIAttacks, Melee)
{
    // Reach 0.5: the attack starts below 1.75, the far reset above 3.5, the recoil below 0.45
    // (0.9 of the own radius) and the circling from 1.5 (3 own radii); speeds 1.5, 2.5, 1, 0.7.
    using A = Ai;
    Run({
        {"approach at 1.7: attack for 1.5 s", A::kAttack_Melee, 1.7f, A::Melee_approach, 0,
         A::kSwitchMoveToAttack, A::Melee_attack, 1.5f, kRunKeys, 1.5},
        {"approach at exactly 1.75 goes on", A::kAttack_Melee, 1.75f, A::Melee_approach, 0,
         A::kSwitchMoveToAttack, A::Melee_approach, 1.5f, kRunKeys, 0.0},
        {"attack at 1.0 rushes on", A::kAttack_Melee, 1.0f, A::Melee_attack, 0, A::kSwitchMoveToAttack,
         A::Melee_attack, 2.5f, kRunKeys, 0.0},
        {"attack at 0.4 recoils", A::kAttack_Melee, 0.4f, A::Melee_attack, 0, A::kSwitchMoveToAttack,
         A::Melee_recoil, 2.5f, kRunKeys, 0.0},
        {"attack at exactly 0.45 rushes on", A::kAttack_Melee, 0.45f, A::Melee_attack, 0,
         A::kSwitchMoveToAttack, A::Melee_attack, 2.5f, kRunKeys, 0.0},
        {"attack whose time is over recoils, the bit kept", A::kAttack_Melee, 1.0f, A::Melee_attack,
         A::kTimerFired, A::kSwitchMoveToAttack, A::Melee_recoil, 2.5f, kRunKeys, 0.0, 0.0f,
         [](GcCharacter& c) { EXPECT_TRUE(c.mAIController->mFlags & A::kTimerFired); }},
        {"recoil at 1.4 backs away at k", A::kAttack_Melee, 1.4f, A::Melee_recoil, 0, A::kSwitchMoveToAttack,
         A::Melee_recoil, 1.0f, kRunKeys, 0.0, 0.0f,
         [](GcCharacter& c) {
             EXPECT_FALSE(c.mAIInfo.setTargetVec);
             EXPECT_NEAR(c.mMoveInterpreter->mTargetVector.mZ, -1.0f, 1e-5f) << "straight away from the hero";
         }},
        {"recoil at 1.5 circles", A::kAttack_Melee, 1.5f, A::Melee_recoil, 0, A::kSwitchMoveToAttack,
         kEitherCircle, kAny, 0, kAny, 0.0f, Circles},
        {"circling at 1.6 goes on at 0.7", A::kAttack_Melee, 1.6f, A::Melee_circle_right, 0,
         A::kSwitchMoveToAttack, A::Melee_circle_right, 0.7f, kRunKeys, 0.0},
        {"circling whose time is over attacks", A::kAttack_Melee, 1.6f, A::Melee_circle_left, A::kTimerFired,
         A::kSwitchMoveToAttack, A::Melee_attack, 0.7f, kRunKeys, 1.5},
        {"any phase beyond 3.5 approaches again", A::kAttack_Melee, 3.6f, A::Melee_circle_left, 0,
         A::kSwitchMoveToAttack, A::Melee_approach, 1.5f, kRunKeys, 0.0, 0.0f,
         [](GcCharacter& c) { EXPECT_EQ(c.mAIController->mOrbitVariation, 0.0f); }},
        {"a blow reacts", A::kAttack_Melee, 1.0f, A::Melee_attack, A::kStruck, A::kReact, 0, kAny, 0, kAny},
        {"a blow while flashing is kept for later", A::kAttack_Melee, 1.0f, A::Melee_attack,
         A::kStruck | A::kFlashing, A::kSwitchMoveToAttack, A::Melee_attack, 2.5f, kRunKeys, 0.0, 0.0f,
         [](GcCharacter& c) { EXPECT_TRUE(c.mAIController->mFlags & A::kStruck); }},
        // A hero of radius 1 makes the reach 1.5: the attack below 5.25, the far reset above 10.5.
        {"hero radius 1: approach at 5.2 attacks", A::kAttack_Melee, 5.2f, A::Melee_approach, 0,
         A::kSwitchMoveToAttack, A::Melee_attack, 1.5f, kRunKeys, 1.5, 0.0f, nullptr, 1.0f},
        {"hero radius 1: circling at 10.4 goes on", A::kAttack_Melee, 10.4f, A::Melee_circle_right, 0,
         A::kSwitchMoveToAttack, A::Melee_circle_right, 0.7f, kRunKeys, 0.0, 0.0f, nullptr, 1.0f},
        {"the hero lost beyond 60 and out of sight: rest", A::kAttack_Melee, 61.0f, A::Melee_approach, 0,
         A::kIdle, 0, kAny, 0, kAny},
        {"at exactly 60 it stays", A::kAttack_Melee, 60.0f, A::Melee_approach, 0, A::kSwitchMoveToAttack,
         A::Melee_approach, 1.5f, kRunKeys, 0.0},
    });
}

// The melee recoil picks its side and its circling time from the game time's whole seconds:
// the shared generator seeded with them, an even draw circling left; 1, 2 or 3 s.
TEST_F(AIAttacks, TheRecoilCirclesBySideAndTimeFromTheGameTimesWholeSeconds)
{
    const struct {
        double time;
        MtUInt8 phase;
        double circling;
    } rows[] = {
        {0.5, Ai::Melee_circle_left, 1.0},  {1.5, Ai::Melee_circle_left, 2.0},
        {2.5, Ai::Melee_circle_left, 3.0},  {3.5, Ai::Melee_circle_right, 1.0},
        {4.5, Ai::Melee_circle_right, 2.0}, {5.3, Ai::Melee_circle_right, 3.0},
        {6.0, Ai::Melee_circle_left, 1.0},  {7.5, Ai::Melee_circle_left, 2.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.time);
        StartRecoil();
        mTime = row.time - 1.0 / 150;
        Step();
        EXPECT_EQ(AI().mMeleePhase, row.phase);
        EXPECT_EQ(AI().mTimer->mTargetTime, row.circling);
        EXPECT_TRUE(Info().setTargetVec);
    }
}

// A melee creature that starts circling turns jumper when the default channel's next value
// modulo 101 is at most 33: seed 53 draws 33, seed 24 draws 34.
TEST_F(AIAttacks, AMeleeCreatureTurnsJumperOnAThirdOfItsDrawsWhenItStartsCircling)
{
    const struct {
        MtLong seed;
        MtUInt16 type;
    } rows[] = {{53, Ai::kAttack_Jump}, {24, Ai::kAttack_Melee}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.seed);
        StartRecoil();
        MrRandChannelSeed(0, row.seed);
        Step();
        ASSERT_NE(AI().mMeleePhase, Ai::Melee_recoil);
        EXPECT_EQ(AI().mSLKInfo->AttackType(), row.type);
    }
}

// Circling: the heading is the tangent to the hero's side, drawn in by 0.04 of the way to the
// hero outside 1% of the radius and out by as much inside it, and the creature faces the hero.
// A new offset of the radius is drawn only on the circle, from the default channel: seeded 1 it
// draws 48271, 31 modulo 201, so the offset is 31 x 0.01 x 2.5 - 2.5. With a hero of radius 1
// the melee circle's radius is 5.25 (3.5 times the reach of 1.5).
TEST_F(AIAttacks, TheCircleKeepsItsRadiusAndFacesTheHero)
{
    const struct {
        const char* name;
        MtUInt8 phase;
        McPoint3d hero;
        float offset;
        McVector heading;
        bool drawn;
    } rows[] = {
        // The offset -0.2501 puts the hero at 5 on the circle; no drawn offset is that one.
        {"left on the circle", Ai::Melee_circle_left, {3, 0, 4}, -0.2501f, {-0.8f, 0, 0.6f}, true},
        {"right on the circle", Ai::Melee_circle_right, {3, 0, 4}, -0.2501f, {0.8f, 0, -0.6f}, true},
        {"outside: drawn in", Ai::Melee_circle_left, {6, 0, 8}, 0.0f, {-0.51995f, 0, 0.85420f}, false},
        {"just outside the band (6 > 5.30): drawn in",
         Ai::Melee_circle_left,
         {3.6f, 0, 4.8f},
         0.0f,
         {-0.63789f, 0, 0.77013f},
         false},
        {"inside: pushed out", Ai::Melee_circle_left, {1.5f, 0, 2}, 0.0f, {-0.85573f, 0, 0.51742f}, false},
        {"the offset counts: 5.25 is inside 6.25",
         Ai::Melee_circle_left,
         {3.15f, 0, 4.2f},
         1.0f,
         {-0.90623f, 0, 0.42278f},
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MakeForRow();
        GiveHeroRadius(1.0f);
        PlaceHero({0, 0, -200});
        Step();
        PlaceHero(row.hero);
        AI().SetState(Ai::kSwitchMoveToAttack, Info());
        AI().mMeleePhase = Ai::Melee_Phase(row.phase);
        AI().mOrbitVariation = row.offset;
        AI().mTimer->Reset(false);
        Info().setTargetVec = false; // as the circling step before left it: no turn of its own
        MrRandChannelSeed(0, 1);
        Step();
        ASSERT_EQ(AI().mMeleePhase, row.phase);
        EXPECT_NEAR(AI().mTargetVector.mX, row.heading.mX, 1e-4f);
        EXPECT_NEAR(AI().mTargetVector.mY, 0.0f, 1e-4f);
        EXPECT_NEAR(AI().mTargetVector.mZ, row.heading.mZ, 1e-4f);
        EXPECT_NEAR(AI().mOrientation.mY, 57.29578f * std::atan2(row.hero.mX, row.hero.mZ), 1e-3f);
        EXPECT_FALSE(Info().setTargetVec);
        if (row.drawn) {
            EXPECT_FLOAT_EQ(AI().mOrbitVariation, 31 * 0.01f * 2.5f - 2.5f);
        } else {
            EXPECT_EQ(AI().mOrbitVariation, row.offset);
        }
    }
    mHero.mCollisionPhysics = nullptr;
}

TEST_F(AIAttacks, KamikazeAndThePlainApproach)
{
    using A = Ai;
    Run({
        {"kamikaze charges at 2", A::kAttack_Kamikaze, 5.0f, 0, 0, A::kSwitchMoveToAttack, 0, 2.0f, kRunKeys,
         0.0},
        {"kamikaze within 1 stops turning", A::kAttack_Kamikaze, 1.0f, 0, 0, A::kSwitchMoveToAttack, 0, 2.0f,
         kRunKeys, 0.0, 0.0f,
         [](GcCharacter& c) {
             EXPECT_EQ(c.mAIController->mInterpolationRate, 0.0f);
             EXPECT_EQ(c.mAIController->mAmountToTurn.mY, 0.0f);
         }},
        {"kamikaze hit: react", A::kAttack_Kamikaze, 5.0f, 0, A::kShot, A::kReact, 0, kAny, 0, kAny},
        {"kamikaze gives up out of sight beyond its radius", A::kAttack_Kamikaze, 41.0f, 0, 0, A::kIdle, 0,
         kAny, 0, kAny},
        {"plain approach runs at 2", 6, 5.0f, 0, 0, A::kSwitchMoveToAttack, 0, 2.0f, 0x01400000, 0.0},
        {"plain approach: a touch bites, a melee attack at random", 6, 5.0f, 0, A::kTouchedRuk, A::kAttack, 0,
         kAny, 0, kAny, 0.0f, [](GcCharacter& c) { EXPECT_EQ(c.mAIInfo.genericFloat1, 0.0f); }},
        // Half the patrol radius is 5; within the radius the hero counts as noticed.
        {"plain approach with a shot beyond half the radius throws", 6, 5.5f, 0, 0, A::kAttack, 0, kAny, 0,
         kAny, 0.0f, [](GcCharacter& c) { EXPECT_EQ(c.mAIInfo.genericFloat1, -1.0f); }, 0.0f, 1},
        {"plain approach with a shot at exactly half the radius runs on", 6, 5.0f, 0, 0,
         A::kSwitchMoveToAttack, 0, 2.0f, 0x01400000, 0.0, 0.0f, nullptr, 0.0f, 1},
        {"plain approach: the hero behind at exactly the radius, unseen: noticed, runs on", 6, -10.0f, 0, 0,
         A::kSwitchMoveToAttack, 0, 2.0f, 0x01400000, 0.0},
        {"plain approach: a hit wins over a touch", 6, 5.0f, 0, A::kTouchedRuk | A::kStruck, A::kReact, 0,
         kAny, 0, kAny, 0.0f, [](GcCharacter& c) { EXPECT_TRUE(c.mAIController->mFlags & A::kTouchedRuk); }},
        {"plain approach: beyond half the radius, unseen and unalerted: rest", 6, 41.0f, 0, 0, A::kIdle, 0,
         kAny, 0, kAny},
        {"plain approach: alerted it goes on", 6, 41.0f, 0, A::kAlerted, A::kSwitchMoveToAttack, 0, 2.0f,
         0x01400000, 0.0},
    });
}

TEST_F(AIAttacks, Jump)
{
    // Reach 0.5: attack below 1.75, the far reset above 3.5; the leap within 12 and less than 12
    // below the hero; k at least 0.5.
    using A = Ai;
    Run({
        {"approach at 1.7: attack", A::kAttack_Jump, 1.7f, A::Melee_approach, 0, A::kSwitchMoveToAttack,
         A::Melee_attack, 1.5f, kRunKeys, 1.5, 1.0f},
        {"the leap at 3 to a hero 10 up", A::kAttack_Jump, 3.0f, A::Melee_attack, 0, A::kSwitchMoveToAttack,
         A::Melee_recoil, 0.0f, kRunKeys, 0.0, 10.0f,
         [](GcCharacter& c) {
             // Lift 13 cut to 12, s = 3 + 12 along the flattened aim (0, 0, 1).
             const McVector v = c.mMotionSystem->GetVelocity();
             EXPECT_NEAR(v.mX, 0.0f, 1e-4f);
             EXPECT_NEAR(v.mY, 1.7f * 15.0f, 1e-3f);
             EXPECT_NEAR(v.mZ, 15.0f, 1e-3f);
         }},
        {"a hero exactly 12 up: no leap, backs away in the same step", A::kAttack_Jump, 1.4f, A::Melee_attack,
         0, A::kSwitchMoveToAttack, A::Melee_recoil, 1.0f, kRunKeys, 0.0, 12.0f,
         [](GcCharacter& c) {
             EXPECT_FALSE(c.mAIInfo.setTargetVec);
             const McVector& away = c.mAIController->mTargetVector;
             EXPECT_NEAR(std::sqrt(MrDotProduct(away, away)), 1.0f, 1e-5f) << "the unit aim, reversed";
             EXPECT_LT(away.mZ, 0.0f);
         }},
        {"recoil at 1.5 circles", A::kAttack_Jump, 1.5f, A::Melee_recoil, 0, A::kSwitchMoveToAttack,
         kEitherCircle, kAny, 0, kAny, 1.0f, Circles},
        {"circling whose time is over attacks", A::kAttack_Jump, 1.6f, A::Melee_circle_right, A::kTimerFired,
         A::kSwitchMoveToAttack, A::Melee_attack, 0.7f, kRunKeys, 1.5, 1.0f},
        {"beyond 3.5 approaches again", A::kAttack_Jump, 3.6f, A::Melee_recoil, 0, A::kSwitchMoveToAttack,
         A::Melee_approach, 1.5f, kRunKeys, 0.0, 1.0f},
        {"hero radius 1: approach at 5.2 attacks", A::kAttack_Jump, 5.2f, A::Melee_approach, 0,
         A::kSwitchMoveToAttack, A::Melee_attack, 1.5f, kRunKeys, 1.5, 1.0f, nullptr, 1.0f},
        {"hero radius 1: circling at 10.4 goes on", A::kAttack_Jump, 10.4f, A::Melee_circle_right, 0,
         A::kSwitchMoveToAttack, A::Melee_circle_right, 0.7f, kRunKeys, 0.0, 1.0f, nullptr, 1.0f},
        {"a touch makes no melee attack", A::kAttack_Jump, 5.0f, A::Melee_approach, A::kTouchedRuk,
         A::kSwitchMoveToAttack, A::Melee_approach, 1.5f, kRunKeys, 0.0, 1.0f},
        {"a hit reacts", A::kAttack_Jump, 5.0f, A::Melee_approach, A::kStruck, A::kReact, 0, kAny, 0, kAny,
         1.0f},
    });
}

TEST_F(AIAttacks, Ranged)
{
    // The band's middle is 42.5 (25 + (60 - 25) / 2); k at least 0.5.
    using A = Ai;
    Run({
        {"approach at 42.4: aim for 1.5 s", A::kAttack_Ranged, 42.4f, A::Melee_approach, 0,
         A::kSwitchMoveToAttack, A::Melee_attack, 1.5f, kRunKeys, 1.5},
        {"approach at exactly 42.5 neither resets nor aims", A::kAttack_Ranged, 42.5f, A::Melee_approach, 0,
         A::kSwitchMoveToAttack, A::Melee_approach, 1.5f, kRunKeys, 0.0},
        {"aiming at 42.6 approaches again", A::kAttack_Ranged, 42.6f, A::Melee_attack, 0,
         A::kSwitchMoveToAttack, A::Melee_approach, 1.5f, kRunKeys, 0.0},
        {"aiming goes on until its time is over", A::kAttack_Ranged, 30.0f, A::Melee_attack, 0,
         A::kSwitchMoveToAttack, A::Melee_attack, kAny, 0, 0.0},
        {"aim over: stands, backs off for 1.5 s", A::kAttack_Ranged, 30.0f, A::Melee_attack, A::kTimerFired,
         A::kSwitchMoveToAttack, A::Melee_recoil, 0.0f, kRunKeys, 1.5},
        {"recoil backs away at k", A::kAttack_Ranged, 30.0f, A::Melee_recoil, 0, A::kSwitchMoveToAttack,
         A::Melee_recoil, 1.0f, kRunKeys, 0.0},
        {"recoil over: circles", A::kAttack_Ranged, 30.0f, A::Melee_recoil, A::kTimerFired,
         A::kSwitchMoveToAttack, kEitherCircle, kAny, 0, kAny, 0.0f, Circles},
        {"circling over: aims", A::kAttack_Ranged, 30.0f, A::Melee_circle_right, A::kTimerFired,
         A::kSwitchMoveToAttack, A::Melee_attack, 0.7f, kRunKeys, 1.5},
        {"a touch bites, a melee attack at random", A::kAttack_Ranged, 30.0f, A::Melee_approach,
         A::kTouchedRuk, A::kAttack, 0, kAny, 0, kAny, 0.0f,
         [](GcCharacter& c) { EXPECT_EQ(c.mAIInfo.genericFloat1, 0.0f); }},
        {"a hit wins over a touch", A::kAttack_Ranged, 30.0f, A::Melee_approach, A::kTouchedRuk | A::kShot,
         A::kReact, 0, kAny, 0, kAny},
        {"the hero lost beyond 60: rest", A::kAttack_Ranged, 61.0f, A::Melee_approach, 0, A::kIdle, 0, kAny,
         0, kAny},
    });
}

TEST_F(AIAttacks, MiniBoss)
{
    // Close range 17.5 ((60 - 25) / 2); the hero faces the creature when it stands at +z facing
    // -z. Chase and sidestep start a 1 s timer; its end sends the creature to a projectile attack.
    using A = Ai;
    Run({
        {"the hero facing away: chase at 2", A::kAttack_MiniBoss, 10.0f, 0, 0, A::kSwitchMoveToAttack, 0,
         2.0f, kRunKeys, 1.0, 0.0f, [](GcCharacter& c) { EXPECT_EQ(c.mAnimationRate, 2.0f); }},
        {"time over: a projectile attack", A::kAttack_MiniBoss, 10.0f, 0, A::kTimerFired, A::kAttack, 0, kAny,
         0, kAny, 0.0f, [](GcCharacter& c) { EXPECT_EQ(c.mAIInfo.genericFloat1, -1.0f); }},
        {"time over and a hit: react", A::kAttack_MiniBoss, 10.0f, 0, A::kTimerFired | A::kStruck, A::kReact,
         0, kAny, 0, kAny},
        {"a touch bites", A::kAttack_MiniBoss, 10.0f, 0, A::kTouchedRuk, A::kAttack, 0, kAny, 0, kAny, 0.0f,
         [](GcCharacter& c) { EXPECT_EQ(c.mAIInfo.genericFloat1, 0.0f); }},
        {"beyond 60 and out of sight: rest", A::kAttack_MiniBoss, 61.0f, 0, 0, A::kIdle, 0, kAny, 0, kAny},
    });
}

TEST_F(AIAttacks, TheMiniBossSidestepsAFacingHeroCloseByAndDodgesTheHerosShotAtIt)
{
    const struct {
        const char* name;
        float distance;
        bool shot;
        McIdentifier reticleOn;
        float speed;
        MtLong seed = 1; // of the creature's channel: seed 1 draws 25 modulo 51, 49 draws 1, 41 draws 5
        MtUInt16 sides = Ai::kSideLeft; // the side memory after the step; the entry sets side false
    } rows[] = {
        {"facing at exactly 17.5: sidestep", 17.5f, false, kNoIdentifier, 3.0f},
        {"facing at 17.5, a draw below 5: the side forgotten", 17.5f, false, kNoIdentifier, 3.0f, 49, 0},
        {"facing at 17.5, a draw of 5: the side kept", 17.5f, false, kNoIdentifier, 3.0f, 41},
        {"facing at 17.6: chase", 17.6f, false, kNoIdentifier, 2.0f},
        {"the shot and the reticle on it: dodge", 17.6f, true, McIdentifier(kKind), 4.0f, 1, Ai::kSideRight},
        {"the shot at another creature: no dodge", 17.6f, true, McIdentifier(MrFourCC("othr")), 2.0f},
        {"the reticle on it but no shot: no dodge", 17.6f, false, McIdentifier(kKind), 2.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (mCreature) {
            TearDown();
            SetUp();
        }
        MtAIInfo info;
        info.mAttackType = Ai::kAttack_MiniBoss;
        Make(info);
        Moves().SetOrientation(McPoint3d());
        PlaceHero({0, 0, -200});
        Step();
        PlaceHero({0, 0, row.distance});
        mHero.mMoveInterpreter->SetOrientation(McPoint3d(0, 180.0f, 0)); // facing -z, at the creature
        AI().SetState(Ai::kSwitchMoveToAttack, Info());
        mHero.mElemental = new GcElementalPower;
        if (row.shot)
            mHero.mElemental->mProjectilePtrs.push_back(
                new GcSpriteProjectile(McIdentifier(MrFourCC("LM00")), "", 50.0f, 1.0f, 4.0, 3.0f, 1));
        mHero.mReticle = new GcTargetingReticle;
        mHero.mReticle->mElementTarget = row.reticleOn;
        AI().mTimer->Reset(false);
        MrRandChannelSeed(AI().mChannelNum, row.seed);
        Step();
        EXPECT_FLOAT_EQ(Moves().mVelocityMul, row.speed);
        EXPECT_EQ(AI().mFlags & (Ai::kSideLeft | Ai::kSideRight), row.sides);
        const bool dodged = row.speed == 4.0f;
        EXPECT_EQ((AI().mFlags & Ai::kHandlesReactions) == 0, dodged) << "hits pass a dodging creature by";
        EXPECT_EQ(AI().mTimer->mInCycle, !dodged) << "a dodge starts no timer";
        if (row.speed == 3.0f) {
            EXPECT_NEAR(Moves().mTargetVector.mX, 1.0f, 1e-5f) << "to side false of +z: +x, kept";
        }
        if (dodged) {
            GcCombatHitEvent blow(kCont1);
            blow.mObjectCollided = McIdentifier(kKind);
            AI().HandleEvent(&blow);
            EXPECT_FALSE(AI().mFlags & Ai::kStruck);
        }
        mHero.mReticle = nullptr;
        mHero.mElemental = nullptr;
    }
}

TEST_F(AIAttacks, ApproachSpeedsShrinkWithTheCreaturesSizeDownToTheirFloor)
{
    // k = 1 / scale, at least 0.3 for the melee and 0.5 for the jump and ranged attacks.
    const struct {
        MtUInt16 type;
        float scale, distance, speed;
    } rows[] = {
        {Ai::kAttack_Melee, 2.0f, 3.0f, 0.75f},   {Ai::kAttack_Melee, 4.0f, 3.0f, 0.45f},
        {Ai::kAttack_Jump, 2.0f, 3.0f, 0.75f},    {Ai::kAttack_Jump, 4.0f, 3.0f, 0.75f},
        {Ai::kAttack_Ranged, 2.0f, 50.0f, 0.75f}, {Ai::kAttack_Ranged, 4.0f, 50.0f, 0.75f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.type) + " at scale " + std::to_string(row.scale));
        if (mCreature) {
            TearDown();
            SetUp();
        }
        MtAIInfo info;
        info.mAttackType = row.type;
        Make(info);
        PlaceHero({0, 0, -200});
        Step();
        Moves().mScale = row.scale;
        PlaceHero({0, 1, row.distance}); // a step up keeps the jumper a jumper
        AI().SetState(Ai::kSwitchMoveToAttack, Info());
        AI().mSLKInfo->SetAttackType(row.type);
        AI().mMeleePhase = Ai::Melee_approach;
        Step();
        EXPECT_EQ(AI().mMeleePhase, Ai::Melee_approach);
        EXPECT_FLOAT_EQ(Info().speed, row.speed);
    }
}

// Entering an attack behaviour or the attack state from another state stops a running AI timer
// and sends a spline patrol back to its start; re-entering from the same state keeps both. The
// hero stands 5 ahead, where only the mini-boss starts a timer of its own (its 1 s chase).
TEST_F(AIAttacks, EnteringFromAnotherStateStopsTheTimerAndTheSplineButReEnteringKeepsThem)
{
    constexpr MtUInt16 kAttackState = 0xFFFF; // not an attack type: the attack state itself
    const struct {
        const char* name;
        MtUInt16 type;
        bool reEnter;
        double timer; // the running timer's target after the entry; 0: none running
        double splineStart;
    } rows[] = {
        {"plain approach from patrol", 6, false, 0.0, 0.0},
        {"plain approach again", 6, true, 5.0, 7.0},
        {"kamikaze from patrol", Ai::kAttack_Kamikaze, false, 0.0, 0.0},
        {"melee from patrol", Ai::kAttack_Melee, false, 0.0, 0.0},
        {"melee again", Ai::kAttack_Melee, true, 5.0, 7.0},
        {"mini-boss from patrol: its own chase timer", Ai::kAttack_MiniBoss, false, 1.0, 0.0},
        {"mini-boss again", Ai::kAttack_MiniBoss, true, 5.0, 7.0},
        {"the attack state from patrol", kAttackState, false, 0.0, 0.0},
        {"the attack state again", kAttackState, true, 5.0, 7.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MtAIInfo info;
        info.mAttackType = row.type == kAttackState ? MtUInt16(Ai::kAttack_Melee) : row.type;
        MakeForRow(info);
        PlaceHero({0, 0, -200});
        Step();
        ASSERT_EQ(AI().mState, Ai::kPatrol);
        PlaceHero({0, 0, 5});
        const MtULong state = row.type == kAttackState ? Ai::kAttack : Ai::kSwitchMoveToAttack;
        Info().genericFloat1 = 0.0f;
        if (row.reEnter)
            AI().SetState(state, Info());
        AI().mTimer->mTargetTime = AI().mTimer->mLastTargetTime = 5.0;
        AI().mTimer->Start();
        AI().mPatrolOnSpline = true;
        AI().mSplineStartTime = 7.0;
        Info().genericFloat1 = 0.0f;
        AI().SetState(state, Info());
        ASSERT_EQ(AI().mState, state);
        EXPECT_EQ(AI().mTimer->mInCycle, row.timer != 0.0);
        if (row.timer != 0.0) {
            EXPECT_EQ(AI().mTimer->mTargetTime, row.timer);
        }
        EXPECT_EQ(AI().mSplineStartTime, row.splineStart);
    }
}

// The plain approach turns to the hero at 60 degrees a second when the turn has no time (the
// entry call, or a creature standing still), else at five times the rate that makes the turn in
// the time the creature's move would cover the distance at twice its speed. The hero stands 5
// away, 36.87 degrees to the left of the heading; the run covers 6 a second.
TEST_F(AIAttacks, ThePlainApproachTurnsFiveTimesFasterThanTheRunToTheHeroTakes)
{
    const struct {
        const char* name;
        MtULong move;
        bool step;
        float rate;
    } rows[] = {
        {"the entry call", kRun, false, 60.0f},
        {"a step standing still", kIdle, true, 60.0f},
        {"a step running: 5 x 36.87 / (5 / 12)", kRun, true, 5.0f * 36.869898f * 12.0f / 5.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MtAIInfo info;
        info.mAttackType = 6;
        MakeForRow(info);
        Moves().SetOrientation(McPoint3d());
        PlaceHero({0, 0, -200});
        Step();
        PlaceHero({3, 0, 4});
        Play(row.move);
        AI().SetState(Ai::kSwitchMoveToAttack, Info());
        if (row.step)
            Step();
        EXPECT_NEAR(AI().mInterpolationRate, row.rate, 0.01f);
    }
}

// The side a dodge or a sidestep takes: the remembered one first, the other when a wall stands
// within 10, straight on when both are walled. The creature stands at (-2, 0, 25) facing -z and
// walking, the hero 10 ahead facing it. Side false of -z is -x, where the ravine begins 18 away:
// a heading that way meets the drop probe's missing floor and the creature stops (speed 0), so
// the dodge's heading, which the step hands only to the probes, shows in its speed. The walls
// stand 4 high (above the side test's ray at 2, below the wall probe's at 12) across the rows'
// x, 5 or 11 to a side: the side test looks 10 far.
TEST_F(AIAttacks, TheMiniBossTriesTheRememberedSideThenTheOtherThenGoesStraightOn)
{
    const McVector minusX(-1, 0, 0), plusX(1, 0, 0), ahead(0, 0, -1);
    const struct {
        const char* name;
        bool shot;           // the hero's shot in flight with the reticle on it: a dodge; else a sidestep
        MtUInt16 remembered; // on top of the entry's side false
        std::vector<float> walls;
        // After the step.
        MtUInt16 sides;
        float speed;
        McVector heading; // the sidestep's kept heading; a dodge's is the forward vector again
    } rows[] = {
        {"dodge: side false first, to the drop", true, 0, {}, Ai::kSideRight, 0.0f, {}},
        {"dodge: side true remembered", true, Ai::kSideRight, {}, Ai::kSideRight, 4.0f, {}},
        {"dodge: side true walled, side false", true, Ai::kSideRight, {3}, Ai::kSideRight, 0.0f, {}},
        {"dodge: side false walled, side true", true, 0, {-7}, Ai::kSideRight, 4.0f, {}},
        {"dodge: both walled, straight on, nothing remembered", true, 0, {3, -7}, 0, 4.0f, {}},
        {"dodge: a wall 11 away leaves room", true, Ai::kSideRight, {9}, Ai::kSideRight, 4.0f, {}},
        {"dodge: the other side's wall 11 away leaves room",
         true,
         Ai::kSideRight,
         {3, -13},
         Ai::kSideRight,
         0.0f,
         {}},
        {"sidestep: side false first, to the drop", false, 0, {}, Ai::kSideLeft, 0.0f, minusX},
        {"sidestep: side true remembered", false, Ai::kSideRight, {}, Ai::kSideRight, 3.0f, plusX},
        {"sidestep: side true walled, side false", false, Ai::kSideRight, {3}, Ai::kSideLeft, 0.0f, minusX},
        {"sidestep: side false walled, side true", false, 0, {-7}, Ai::kSideRight, 3.0f, plusX},
        {"sidestep: both walled, straight on, nothing remembered",
         false,
         Ai::kSideRight,
         {3, -7},
         0,
         3.0f,
         ahead},
        {"sidestep: a wall 11 away leaves room", false, Ai::kSideRight, {9}, Ai::kSideRight, 3.0f, plusX},
        {"sidestep: the other side's wall 11 away leaves room",
         false,
         Ai::kSideRight,
         {3, -13},
         Ai::kSideLeft,
         0.0f,
         minusX},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MtAIInfo info;
        info.mAttackType = Ai::kAttack_MiniBoss;
        MakeForRow(info);
        std::vector<GcPolyNC> walls;
        for (float x : row.walls) {
            const McPoint3d along(0, 0, 20), up(0, 4, 0);
            if (x > -2.0f)
                MotionWorld::Face(walls, {x, 0, 15}, along, up, 2); // facing -x, at the creature
            else
                MotionWorld::Face(walls, {x, 0, 15}, up, along, 2);
        }
        BuildWorld(walls);
        const McPoint3d at(-2, 0, 25), facingMinusZ(0, 180.0f, 0);
        Moves().SetPosition(at, false);
        PlaceHero({0, 0, -200});
        Step();
        AI().SetOrientation(facingMinusZ);
        Moves().SetOrientation(facingMinusZ);
        PlaceHero({-2, 0, -5});
        AI().SetState(Ai::kSwitchMoveToAttack, Info()); // a chase at 30: the sides kept
        PlaceHero({-2, 0, 15});                         // facing +z, at the creature
        AI().mFlags |= row.remembered;
        if (row.shot) {
            mHero.mElemental = new GcElementalPower;
            mHero.mElemental->mProjectilePtrs.push_back(
                new GcSpriteProjectile(McIdentifier(MrFourCC("LM00")), "", 50.0f, 1.0f, 4.0, 3.0f, 1));
            mHero.mReticle = new GcTargetingReticle;
            mHero.mReticle->mElementTarget = McIdentifier(kKind);
        }
        MrRandChannelSeed(AI().mChannelNum, 1); // draws 25: no side forgotten
        Play(kWalk);
        Step();
        EXPECT_EQ(AI().mFlags & (Ai::kSideLeft | Ai::kSideRight), row.sides);
        EXPECT_FLOAT_EQ(Moves().mVelocityMul, row.speed);
        if (!row.shot) {
            EXPECT_NEAR(Moves().mTargetVector.mX, row.heading.mX, 1e-5f);
            EXPECT_NEAR(Moves().mTargetVector.mZ, row.heading.mZ, 1e-5f);
        }
        mHero.mReticle = nullptr;
        mHero.mElemental = nullptr;
    }
}
