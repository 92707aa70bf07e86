// The AI's state machine as tables of (state, inputs) -> (state, outputs): each case makes a
// creature, runs its first step (which enters Patrol), brings it into the state, sets the
// inputs, runs what the case says and checks the state and the step's output.
#include "tests/Character/AI/AIWorld.h"

#include "Directors/GfNoLightDirector.h"
#include "Object/Events/GfCombatHitEvent.h"
#include "Object/Events/GfEventManager.h"
#include "foundation/MfRandom.h"

#include <functional>
#include <set>

namespace {

// One row of a transition table. The lambdas capture the running test's this, so the rows are
// built inside a test body and used before it returns.
struct Case {
    const char* name;
    MtAIInfo info;
    McPoint3d hero;
    // Called after the first step. It takes whatever further Step() the case needs itself; several
    // idle rows take none, because entering the state already decides the outcome.
    std::function<void()> run;
    MtULong state;
    // May be null where the state alone settles the case; RunCases tests it before calling.
    std::function<void()> check;
};

// The distances in the cases hang on the default radius of 10: 4.9 and 5.0 lie either side of half
// of it, 10 and 10.01 at its edge, and 20 is exactly twice. Change the default and those rows test
// something else.
MtAIInfo Table(float radius = 10.0f, bool benign = false, bool flying = false, MtUInt16 hitPoints = 15)
{
    MtAIInfo info;
    info.mPatrolRadius = radius;
    info.mBenign = benign;
    info.mFlying = flying;
    info.mHitPoints = hitPoints;
    return info;
}

class AIStates : public AIWorld {
protected:
    // Raises bits as an event would, keeping those already set. Raising kTimerFired this way ends
    // a timed state without stepping through its seconds.
    void Flag(MtUInt16 bits) { AI().mFlags |= bits; }
    // Each case on a fresh creature: made, the hero placed, the first step run.
    void RunCases(const std::vector<Case>& cases);
};

} // namespace

void AIStates::RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case runs in the world the test framework has just set up. Later cases find
        // the creature of the case before and rebuild everything, so nothing fetched through AI()
        // or Info() may be kept from one case to the next.
        if (mCreature) {
            TearDown();
            SetUp();
        }
        Make(c.info);
        PlaceHero(c.hero);
        Step();
        c.run();
        EXPECT_EQ(AI().mState, c.state);
        if (c.check)
            c.check();
    }
}

TEST_F(AIStates, FirstStepSetsUpAndEntersPatrolOrIdle)
{
    // Both numbers are picked to lose something: the radius 7.9 is cut to 7 and the 14 hit points
    // stay just under the 15 that would give a force of 1 by division.
    MtAIInfo info = Table(7.9f, false, true, 14);
    // Set to 0 so that the fly attack type read back after the step comes from the flying flag and
    // not from this field.
    info.mAttackType = 0;
    Make(info, {0, 30, 0});
    PlaceHero({0, 0, 35});
    // Making the creature already fills in the values derived from the table, but the state stays
    // unset until the first step chooses one.
    EXPECT_EQ(AI().mState, Ai::kNoState);
    EXPECT_EQ(AI().mPatrolRadius, 7u);
    EXPECT_EQ(AI().mDamageForce, 1) << "14 / 15 is 0, raised to 1";
    EXPECT_EQ(AI().mNumRealAttacks, 1);
    EXPECT_EQ(AI().mNumRealReactions, 1);
    Step();
    EXPECT_EQ(AI().mState, Ai::kPatrol);
    EXPECT_EQ(AI().mSLKInfo->AttackType(), Ai::kAttack_Fly) << "a flyer's table reads attack type 4";
    // Four times the cut radius: 4 x 7 = 28. The table's uncut 7.9 would give 31.6.
    EXPECT_EQ(mCreature->mTargeteer->mMaxRange, 28.0f);
    EXPECT_TRUE(AI().mFlags & Ai::kCanChangeState);
    EXPECT_TRUE(AI().mFlags & Ai::kHandlesReactions);
    EXPECT_EQ(AI().mTriggerBoxState, 2);
    EXPECT_TRUE(AI().mTimer->mInCycle) << "the patrol time runs";
    // A refused state returns false and leaves the current one running.
    EXPECT_FALSE(AI().SetState(12, Info())) << "no state 12";
    EXPECT_EQ(AI().mState, Ai::kPatrol);
}

TEST_F(AIStates, WithoutDefaultTheFirstStateIsIdleAndStays)
{
    Make(Table(10.0f));
    // Cleared between Make and the first Step, since that step picks the starting state. The hero
    // at 2 is well inside half the radius, where an ordinary entry into Idle would turn to the
    // approach.
    AI().mDefault = false;
    PlaceHero({0, 0, 2});
    Step();
    Step();
    EXPECT_EQ(AI().mState, Ai::kIdle);
}

TEST_F(AIStates, ACreatureHandedBackToItsAISeesTheHeroWithItsOwnTargeteer)
{
    // Beyond the patrol radius but within four of them, so that only sight can notice the hero:
    // ahead in the cone, or behind it.
    const struct {
        const char* name;
        float heroZ;
        MtULong state;
    } cases[] = {{"ahead", 25.0f, Ai::kSwitchMoveToAttack}, {"behind", -25.0f, Ai::kPatrol}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (mCreature) {
            TearDown();
            SetUp();
        }
        Make(Table(10.0f), {0, 1, 0});
        // A cut-scene takes the creature and gives it back.
        mCreature->SetInputState(kNoInput);
        // The handover must end with an AI controller that looks through the creature's own
        // targeteer; the sight cases below depend on that link.
        mCreature->SetInputState(kAIInput);
        ASSERT_NE(mCreature->mAIController, nullptr);
        EXPECT_EQ(AI().mTargeteer, mCreature->mTargeteer);
        // With the facing fixed, both heroes are 25 away and differ only in direction, so distance
        // cannot explain the different results.
        Moves().SetOrientation(McPoint3d()); // facing +z
        PlaceHero({0, 0, c.heroZ});
        HeroBody();
        Step();
        EXPECT_EQ(AI().mState, c.state);
        EXPECT_EQ(mCreature->AIRukInSights(), c.state == Ai::kSwitchMoveToAttack);
    }
}

// The rows pin two noticing distances. Patrol notices at the radius itself, 10 included, and
// ignores height, as the hero at (0, 50, 10) shows. Entering Idle notices only below half of it:
// 4.9 does, 5.0 does not.
TEST_F(AIStates, IdleAndPatrolTransitions)
{
    const auto far = McPoint3d(0, 0, 35);
    const std::vector<Case> cases = {
        {"patrol: hit -> react, reaction 1 forced", Table(), far,
         [this] {
             Flag(Ai::kShot);
             Step();
         },
         Ai::kReact, [this] { EXPECT_EQ(Info().forceID, 6); }},
        {"patrol: touch -> attack with the first bite", Table(), far,
         [this] {
             Flag(Ai::kTouchedRuk);
             Step();
         },
         Ai::kAttack, [this] { EXPECT_EQ(Moves().mActiveKeyFlags & 0x04000000u, 0x04000000u); }},
        {"patrol: benign touch is dropped", Table(10.0f, true), far,
         [this] {
             // The touch must be cleared as well as ignored; a flag left pending could still start
             // an attack on a later step.
             Flag(Ai::kTouchedRuk);
             Step();
         },
         Ai::kPatrol, [this] { EXPECT_FALSE(AI().mFlags & Ai::kTouchedRuk); }},
        {"patrol: hero exactly at the radius -> approach",
         Table(),
         {0, 50, 10},
         [this] { Step(); },
         Ai::kSwitchMoveToAttack,
         nullptr},
        {"patrol: hero just beyond stays",
         Table(),
         {0, 0, 10.01f},
         [this] { Step(); },
         Ai::kPatrol,
         [this] { EXPECT_EQ(Info().keyFlag, 0x500000u); }},
        {"patrol: benign never notices",
         Table(10.0f, true),
         {0, 0, 1},
         [this] { Step(); },
         Ai::kPatrol,
         nullptr},
        {"patrol: time over -> idle, which forces the rest move and keeps idling", Table(), far,
         [this] {
             // One expired time drives the change, and Idle then starts its own. If the fired flag
             // survived the entry, the next step would end Idle at once.
             Flag(Ai::kTimerFired);
             Step();
         },
         Ai::kIdle,
         [this] {
             EXPECT_TRUE(AI().mTimer->mInCycle);
             EXPECT_FALSE(AI().mFlags & Ai::kTimerFired) << "the idle time starts afresh";
         }},
        {"patrol: a flyer ignores its time", Table(10.0f, false, true), far,
         [this] {
             Flag(Ai::kTimerFired);
             Step();
         },
         Ai::kPatrol, nullptr},
        {"patrol: radius 0 rests at once", Table(0.0f), far, [this] { Step(); }, Ai::kIdle, nullptr},
        {"idle: time over -> patrol", Table(), far,
         [this] {
             mCreature->AIIdle();
             // Raised after AIIdle, because entering Idle clears the flag.
             Flag(Ai::kTimerFired);
             Step();
         },
         Ai::kPatrol, nullptr},
        {"idle entry: hero within half the radius -> approach", Table(), far,
         [this] {
             PlaceHero({0, 0, 4.9f});
             // Forgets any notice left by the first step, so that only the distance measured on
             // entry can decide.
             AI().mFlags &= MtUInt16(~Ai::kRukNoticed);
             mCreature->AIIdle();
         },
         Ai::kSwitchMoveToAttack, nullptr},
        {"idle entry: hero at exactly half the radius is not noticed by distance", Table(), far,
         [this] {
             PlaceHero({0, 0, 5.0f});
             AI().mFlags &= MtUInt16(~Ai::kRukNoticed);
             mCreature->AIIdle();
         },
         Ai::kIdle, nullptr},
        {"idle: alerted -> approach on entry", Table(), far,
         [this] {
             // The hero is still 35 away here, so the alert alone sends the creature off.
             Flag(Ai::kAlerted);
             mCreature->AIIdle();
         },
         Ai::kSwitchMoveToAttack, nullptr},
        {"idle: a flyer moves on to patrol on entry", Table(10.0f, false, true), far,
         [this] { mCreature->AIIdle(); }, Ai::kPatrol, nullptr},
    };
    RunCases(cases);
}

// Both states make the creature benign while their time runs and undo it when the time is over.
// They differ in the end: Stun goes back to Patrol, while Die stays where it is.
TEST_F(AIStates, StunAndDieRunTheirTimeAndTellTheScript)
{
    Make(Table());
    PlaceHero({0, 0, 35});
    Step();
    mCreature->AIStun(2.0);
    EXPECT_EQ(AI().mState, Ai::kStun);
    EXPECT_TRUE(AI().mSLKInfo->Benign());
    EXPECT_EQ(AI().mTimer->mTargetTime, 2.0);
    Step();
    EXPECT_EQ(AI().mState, Ai::kStun);
    Flag(Ai::kTimerFired);
    Step();
    EXPECT_EQ(AI().mState, Ai::kPatrol);
    EXPECT_FALSE(AI().mSLKInfo->Benign());

    mCreature->AIDie(3.0);
    EXPECT_EQ(AI().mState, Ai::kDie);
    EXPECT_TRUE(AI().mSLKInfo->Benign());
    // A marker value: had the second AIDie restarted the timer, 1.0 would stand here instead.
    AI().mTimer->mTargetTime = 9.0;
    mCreature->AIDie(1.0);
    EXPECT_EQ(AI().mTimer->mTargetTime, 9.0) << "a second AIDie keeps the first dying time";
    Flag(Ai::kTimerFired);
    Step();
    EXPECT_EQ(AI().mState, Ai::kDie) << "dying has no way out of its own";
    EXPECT_FALSE(AI().mSLKInfo->Benign());
}

TEST_F(AIStates, HitsBecomeFlagsOnlyWhenTheCreatureCanBeHurt)
{
    Make(Table());
    Step();
    // The sender is the hero's side and the object collided with is the creature, which makes this
    // a blow received.
    GcCombatHitEvent blow(kCont1);
    blow.mObjectCollided = McIdentifier(kKind);
    blow.mForce = 7;
    AI().mFlags |= Ai::kFlashing;
    AI().HandleEvent(&blow);
    EXPECT_FALSE(AI().mFlags & Ai::kStruck) << "no hit while flashing";
    AI().mFlags &= MtUInt16(~Ai::kFlashing);
    AI().HandleEvent(&blow);
    EXPECT_TRUE(AI().mFlags & Ai::kStruck);
    EXPECT_EQ(AI().mDamagedAmount, 7.0f);

    // The same event with its two ends swapped: now the creature is the sender, so it counts as a
    // touch and sets a different flag.
    GcCombatHitEvent bite{McIdentifier(kKind)};
    bite.mObjectCollided = kCont1;
    AI().mFlags |= Ai::kFlashing;
    AI().HandleEvent(&bite);
    EXPECT_TRUE(AI().mFlags & Ai::kTouchedRuk) << "a touch counts whatever the flash";

    // Sent through the manager and not to HandleEvent directly, so it arrives only while the AI is
    // registered there. The same event is sent again after CleanUp to show the registration gone.
    GcEvent timer(kTimerEventType, McIdentifier(kKind));
    GcEventManager::HandleEvents(&timer);
    EXPECT_TRUE(AI().mFlags & Ai::kTimerFired) << "its own timer reaches it through the event manager";
    AI().CleanUp();
    AI().mFlags = 0;
    GcEventManager::HandleEvents(&timer);
    EXPECT_EQ(AI().mFlags, 0) << "withdrawn by CleanUp";
}

// The remainder is cut to a whole number: 10 - 4.9 = 5.1 leaves 5, whereas cutting the damage to 4
// first would leave 6. A creature that starts with 0 points is not killed by damage and does not
// flash either.
TEST_F(AIStates, ReactCountsHitPointsDownAndFightsOn)
{
    const struct {
        float damage;
        MtUInt16 points;
        MtUInt16 left;
        bool killed;
    } cases[] = {{4.9f, 10, 5, false}, {10.0f, 10, 0, true}, {3.0f, 0, 0, false}};
    // The rewards thrown so far, by identifier: the director keeps them from case to case.
    std::set<MtULong> thrown;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        if (mCreature) {
            TearDown();
            SetUp();
        }
        Make(Table(10.0f, false, false, c.points));
        PlaceHero({0, 0, 35});
        Step();
        Play(kHurt); // the reaction plays
        AI().mDamagedAmount = c.damage;
        Flag(Ai::kStruck);
        Step();
        EXPECT_EQ(AI().mState, Ai::kReact);
        EXPECT_EQ(AI().mSLKInfo->HitPoints(), c.left);
        EXPECT_EQ(mCreature->mFlashing, !c.killed && c.points != 0);
        EXPECT_TRUE(AI().mFlags & Ai::kAlerted);
        // A killed creature's rewards fly out on the next frames.
        for (int frame = 0; frame < 10; ++frame)
            mClock.Process();
        int rewards = 0;
        for (const char* kind : {"pe", "ph", "am"})
            for (int number = 50; number < 60; ++number) {
                // Packs two letters and two digits, first letter in the top byte: "pe" with 50
                // gives 0x70653530.
                const McIdentifier id(MtULong(MtUInt8(kind[0])) << 24 | MtULong(MtUInt8(kind[1])) << 16 |
                                      MtULong('0' + number / 10) << 8 | MtULong('0' + number % 10));
                // The insert succeeds only for an identifier not seen before, so rewards left over
                // from an earlier case are not credited to this one.
                if (GcNoLightDirector::Get(id, kNoIdentifier) && thrown.insert(id.mIdentifier).second)
                    ++rewards;
            }
        EXPECT_EQ(rewards != 0, c.killed);
        mClock.EndProcessing(true);
    }
    // Continues with the last case's creature. The hero is still 35 away, beyond the radius of 10,
    // so it is not nearness that sends it into the approach.
    mCreature->mFlashing = false;
    Play(kIdle);
    Step();
    EXPECT_EQ(AI().mState, Ai::kSwitchMoveToAttack) << "at rest and no longer flashing it fights on";
}

TEST_F(AIStates, AttackPlaysTheRequestedMoveAndReturns)
{
    // Melee attack n is key flag 0x04000000 << (n - 1); the projectile attacks are the last
    // attack rows, forced from slots 31 and 32, and not counted among the melee ones.
    const struct {
        // The whole part n asks for melee attack n, so 2.7 plays attack 2. A 0 draws a melee
        // attack by lot, and a negative request draws a projectile attack.
        float request;
        // Counts the shots too: 3 attacks with 1 shot leave two melee attacks, so a request for 3
        // plays nothing.
        int attacks;
        // A 0 together with a force of -1 means that no attack plays, although the state is still
        // entered.
        MtULong keys;
        int shots = 0;
        MtLong force = -1;
        MtLong seed = 0; // of the creature's channel; 0: not seeded
    } cases[] = {
        {2.7f, 3, 0x08000000},
        {0.0f, 1, 0x04000000},
        {5.0f, 1, 0x04000000}, // one attack plays whatever is asked
        {5.0f, 3, 0},          // past the attacks: nothing
        {2.0f, 3, 0x08000000},
        {3.9f, 3, 0x10000000},
        {4.0f, 3, 0},
        {2.0f, 2, 0x08000000},
        {0.0f, 3, 0x10000000, 0, -1, 2}, // seed 2 draws 96542: 2 modulo 3
        {2.0f, 3, 0x08000000, 1},        // two melee attacks and a shot
        {3.0f, 3, 0, 1},                 // past the two melee attacks
        {-1.0f, 3, 0},                   // no projectile attacks: nothing
        {-1.0f, 2, 0, 1, 31},
        {-1.0f, 3, 0, 2, 32, 1}, // seed 1 draws 48271: 1 modulo 2
        {0.0f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.request) + " of " + std::to_string(c.attacks) + ", " +
                     std::to_string(c.shots) + " thrown");
        if (mCreature) {
            TearDown();
            SetUp();
        }
        Make(Table(), {}, c.attacks, c.shots);
        PlaceHero({0, 0, 35});
        Step();
        ASSERT_EQ(AI().mNumProjectileAttacks, c.shots);
        // Seeded after the first step, so that the attack's own draw is the first from the seed; a
        // draw in between would shift the expected row.
        if (c.seed != 0)
            MrRandChannelSeed(AI().mChannelNum, c.seed);
        AI().mInterpolationRate = 0.0f;
        // The sign is tested first, since converting a negative float to an unsigned type is
        // undefined. Fractions and negatives cannot pass through the whole-number call, so they go
        // in by genericFloat1.
        if (c.request >= 0.0f && c.request == float(MtULong(c.request))) {
            mCreature->AIAttackCurrentTarget(MtULong(c.request));
        } else {
            Info().genericFloat1 = c.request;
            AI().SetState(Ai::kAttack, Info());
        }
        EXPECT_EQ(AI().mState, Ai::kAttack);
        EXPECT_EQ(Info().keyFlag, c.keys);
        EXPECT_EQ(Info().forceID, c.force);
        // Only a thrown attack turns on the entry call, at 60 degrees a second.
        EXPECT_EQ(AI().mInterpolationRate, c.force < 0 ? 0.0f : 60.0f);
    }
    Play(kIdle);
    Step();
    EXPECT_EQ(AI().mState, Ai::kPatrol) << "at rest it goes back where it came from";
}

// On its steps the attack state turns to the hero at 60 degrees a second, but only while the
// hero is more than 1 away (the whole vector), so a hero at its feet does not spin it.
TEST_F(AIStates, AnAttackTurnsToTheHeroOnlyBeyondOneUnit)
{
    const struct {
        McPoint3d hero;
        // The lengths are 1, 1.1 and about 1.08. The last hero is only 0.6 away along the ground,
        // so it is the height that takes it past 1.
        float rate;
    } cases[] = {{{0.6f, 0, 0.8f}, 0.0f}, {{0.66f, 0, 0.88f}, 60.0f}, {{0, 0.9f, 0.6f}, 60.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hero.mX) + " " + std::to_string(c.hero.mY) + " " +
                     std::to_string(c.hero.mZ));
        if (mCreature) {
            TearDown();
            SetUp();
        }
        Make(Table());
        PlaceHero({0, 0, 35});
        Step();
        PlaceHero(c.hero);
        Info().genericFloat1 = 1.0f;
        AI().SetState(Ai::kAttack, Info());
        // Keeps the attack move playing, since a creature at rest would leave the state on the
        // next step. The rate is then zeroed so that it shows what the step does and not the
        // entry.
        Play(kBite);
        AI().mInterpolationRate = 0.0f;
        Step();
        ASSERT_EQ(AI().mState, Ai::kAttack);
        EXPECT_EQ(AI().mInterpolationRate, c.rate);
    }
}

TEST_F(AIStates, WatchEscapeAndBlock)
{
    Make(Table(10.0f, true));
    PlaceHero({0, 0, 5});
    Step();
    mCreature->AIWatchTarget();
    EXPECT_EQ(AI().mState, Ai::kWatch);
    // Watching also becomes the rest state, which is where the escape below returns to.
    EXPECT_EQ(AI().mIdleState, Ai::kWatch);
    Step();
    EXPECT_EQ(Info().keyFlag, 0x480000u);
    EXPECT_EQ(Info().speed, 0.0f);
    EXPECT_EQ(AI().mState, Ai::kWatch) << "a benign watcher never leaves by itself";

    AI().SetState(Ai::kEscape, Info());
    EXPECT_GE(AI().mTimer->mTargetTime, 5.0);
    EXPECT_LE(AI().mTimer->mTargetTime, 30.0);
    EXPECT_NEAR(AI().mOrientation.mY, 90.0f, 1e-3f) << "across the hero's facing (+z): +x";
    EXPECT_NEAR(AI().mTargetVector.mX, 1.0f, 1e-5f) << "the heading is of unit length";
    Step();
    EXPECT_EQ(Info().speed, 3.0f);
    // Leaving Escape takes both the time being over and the hero being more than 20 away, so the
    // flag is raised anew for each distance tried.
    Flag(Ai::kTimerFired);
    PlaceHero({0, 0, 20});
    Step();
    EXPECT_EQ(AI().mState, Ai::kEscape) << "exactly twice the radius away runs on";
    Flag(Ai::kTimerFired);
    PlaceHero({0, 0, 25});
    Step();
    EXPECT_EQ(AI().mState, Ai::kWatch) << "farther: back to the rest state";

    PlaceHero({0, 0, 5});
    // The escape left the creature heading along +x; turned back to +z, it has the hero straight
    // ahead when the block begins.
    AI().SetOrientation({});
    mCreature->AIBlock();
    EXPECT_EQ(AI().mState, Ai::kBlock);
    EXPECT_EQ(Info().keyFlag, 0x00080000u) << "the block runs on its entry too";
    Step();
    EXPECT_EQ(Info().keyFlag, 0x00080000u) << "the hero dead ahead: the block pose";
    PlaceHero({3, 0, 4});
    Step();
    EXPECT_NE(Info().keyFlag, 0x00080000u);
    EXPECT_NEAR(Moves().mPosition.mX, 3.0f, 1e-3f) << "slid across until the hero is dead ahead";
    Flag(Ai::kStruck);
    Step();
    EXPECT_EQ(AI().mState, Ai::kReact);
}

TEST_F(AIStates, LandInTenStepsAndTakeOffBack)
{
    Make(Table(10.0f, false, true), {0, 30, 0});
    PlaceHero({0, 0, 35});
    Step();
    mCreature->AILand(0.0f, 0.0f);
    EXPECT_EQ(AI().mState, Ai::kLand);
    // Landing takes one planning step and then ten that move, from 30 down to 0.5, the height at
    // which it stands on the floor.
    Step();
    EXPECT_EQ(Moves().mPosition.mY, 30.0f) << "the planning step does not move";
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_NEAR(Moves().mPosition.mY, 0.5f, 1e-4f);
    Step();
    EXPECT_EQ(AI().mState, Ai::kLand) << "a landed creature stays";
    mCreature->AITakeOff();
    // Nine steps are not enough and the tenth finishes: taking off has no planning step, and that
    // tenth step both restores the old height of 30 and changes the state.
    for (int i = 0; i < 9; ++i)
        Step();
    EXPECT_EQ(AI().mState, Ai::kTakeOff);
    Step();
    EXPECT_EQ(Moves().mPosition.mY, 30.0f);
    EXPECT_EQ(AI().mState, Ai::kPatrol);
}

TEST_F(AIStates, ACutShortOrMissingTableFailsTheCreaturesSetUp)
{
    const struct {
        const char* name;
        // The length the table is cut to; 0 leaves the entry out of the archive altogether, which
        // gives a different error.
        size_t bytes;
        McError error;
    } cases[] = {{"cut short", 40, kFileBad}, {"missing", 0, kFileOpen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        McBlockArchiveWriter archive;
        if (c.bytes) {
            std::vector<MtUInt8> table = MrAIInfoImage(MtAIInfo());
            table.resize(c.bytes);
            archive.Add("AIInfo.slb", table);
        }
        // Present in both cases, so that the AI table is the one thing that can fail.
        archive.Add("cylinder.slb", MrCylinderImage({-0.5f, 0.0f, -0.5f}, {0.5f, 2.0f, 0.5f}));
        Write("Data/Characters/crea.blk", archive.Bytes());
        McIdentifier id(kKind);
        try {
            GcModelDirector::AddCharacter("crea", McIdentifier(kKind), MrFourCC("are1"), kAIInput, id,
                                          nullptr);
            // Reached only if no exception was thrown.
            ADD_FAILURE() << "made without a usable table";
        } catch (const McCatchMessage& message) {
            EXPECT_EQ(message.mError, c.error);
        }
        // A failed set-up must not leave a half-made creature registered, and the next case adds
        // the same identifier again without a fresh world.
        EXPECT_EQ(GcModelDirector::Get(McIdentifier(kKind)), nullptr);
    }
}
