// The hydra boss in the boss arena: its states as a table of (state, timer) -> state at the
// exact limits, the head that faces the hero, the suck ended by hits or by a swallow and taking
// a hanging hero off his vine, a whole fight against a recorded trace
// (tests/fixtures/bosses/hydra_fight.txt; QUARVINE_UPDATE_REFERENCES=1 rewrites it), the script
// class driven by an assembled script, and a boss whose art is missing; and the whole fight to
// the elder's talk on recorded keys.
#include "Character/Bosses/GfHydraBoss.h"
#include "Area/Controls/GfKeyMapper.h"
#include "Area/GfGameUtils.h"
#include "Character/Looks/GfMask.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Object/Events/GfCollisionEvent.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIScript.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tests/Character/Bosses/BossInputKeys.h"
#include "tests/Character/Bosses/BossTrace.h"
#include "tests/Character/Bosses/FireBossArena.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using H = GcHydraBoss;
constexpr McIdentifier kHydra = H::kHydraBossID;
// An exact binary fraction, so repeated steps add up without rounding error.
constexpr double kStep = 0.125;
// Where the test puts the bones, in world space: the heads in a row in front of the body.
const McPoint3d kMiddleHead(72.0f, 12.0f, 10.0f);
// Left and right share x and differ in z, 14 against 6, with the middle head between them at 10.
const McPoint3d kLeftHead(73.0f, 12.0f, 14.0f);
const McPoint3d kRightHead(73.0f, 12.0f, 6.0f);
// The root bone, where a swallowed hero is kept. Its x of 77 differs from all the heads, so x
// alone tells whether he is inside.
const McPoint3d kInside(77.0f, 3.0f, 10.0f);

// Sends a projectile hit to one id through the event manager. The tests look at the boss straight
// after the call, so the hit must be handled before it returns.
void HitTarget(McIdentifier target)
{
    GcCollisionEvent event(target);
    event.mEventType = kProjectileHitEventType;
    event.mObjectCollided = McIdentifier(MrFourCC("rp00"));
    GcEventManager::HandleEvents(&event);
}

// A boss without a current mask shows no target, which is reported as kNoIdentifier.
McIdentifier ShownTarget(const H& boss)
{
    return boss.mCurMask ? boss.mCurMask->name : kNoIdentifier;
}

// Fixture with a hero, a key mapper and the boss's art. The boss itself is not built in SetUp, so
// a test can change the world first, for example delete the art.
class HydraBoss : public FireBossArena {
protected:
    void SetUp() override
    {
        FireBossArena::SetUp();
        GcCollisionPhysicsGroup::AddStartPosition(McIdentifier(MrFourCC("str0")), {60.0f, 0.0f, 10.0f}, true);
        AddHero({20.0f, 0.0f, 10.0f});
        mHero->mMotionSystem = new GcMotionSystem(kCont1);
        // A value the tests can recognise: the suck sets the gravity to 0, and letting the hero go
        // must bring exactly 60.8 back.
        mHero->mMotionSystem->mLocalGravity = 60.8f;
        // The suck blocks the hero's input through this object, and HeroInputIgnored reads the
        // flag from it.
        GcGame::sKeyMapper = new GcKeyMapper;
        // A one-triangle body skinned to the hydra's bones, in a hierarchy long enough to hold them.
        WriteBossArt({"hydr",
                      0xFF4080C0u,
                      0xFF204060u,
                      {"root", "Dummy26", "Dummy30", "Dummy34"},
                      35,
                      {"ltrg", "mtrg", "rtrg"},
                      false,
                      0});
    }
    void TearDown() override
    {
        // Some tests end without a boss, hence the check. A boss that is there is cleaned up
        // before the director drops it.
        if (H* boss = H::GetHydraBoss())
            boss->CleanUp();
        GcModelDirector::Remove(kHydra);
        GcCollisionPhysicsGroup::RemoveStartPositions();
        GcGame::sKeyMapper = nullptr;
        FireBossArena::TearDown();
    }

    // Adds the boss through the director and puts its bones at the fixed places. The result is
    // null if the boss could not be built, so callers assert it before use.
    H* Build()
    {
        EXPECT_TRUE(GcModelDirector::AddBoss(kHydra));
        H* boss = H::GetHydraBoss();
        if (!boss)
            return nullptr;
        // Writes a bone's matrix directly: identity for no rotation, with the place in the fourth
        // row as the translation. The heads then stand where the tests expect them without any
        // animation being played.
        const auto place = [boss](const char* bone, const McPoint3d& at) {
            const MtULong i = boss->GetBoneIndex(McIdentifier(MrHashString(_McBaseString(bone))));
            // A failed EXPECT does not stop the function, so the test of the index after it keeps
            // the write inside the list.
            EXPECT_LT(i, boss->mMatrixList.size()) << bone;
            if (i >= boss->mMatrixList.size())
                return;
            boss->mMatrixList[i] = McFastMatrix::Identity();
            boss->mMatrixList[i]._41 = at.mX;
            boss->mMatrixList[i]._42 = at.mY;
            boss->mMatrixList[i]._43 = at.mZ;
        };
        place("Dummy34", kMiddleHead);
        place("Dummy26", kLeftHead);
        place("Dummy30", kRightHead);
        place("root", kInside);
        return boss;
    }
    void HeroAt(const McPoint3d& at) { mHero->mMoveInterpreter->mPosition = at; }
    // The hero with his aim point (5 above his feet) at the point.
    void AimAt(const McPoint3d& at) { HeroAt(McPoint3d(at.mX, at.mY - 5.0f, at.mZ)); }
    bool HeroInputIgnored() const { return GcGame::sKeyMapper->mIgnoreRukInput; }

    // Puts the boss into a state as if it had just changed to it: mInitStage makes the one Process
    // call run the state's entry.
    static void Enter(H& boss, int state)
    {
        boss.mState = state;
        boss.mInitStage = true;
        boss.Process(0.0, kStep);
    }
    // The suck from its entry to the pull, the hero within reach.
    void StartPull(H& boss)
    {
        // Places his feet, not his aim point, on the line of the middle head at z 10.
        HeroAt({40.0f, 0.0f, 10.0f});
        Enter(boss, H::kSuck);
        // 10 s is past the end of the opening cycle, and the step of zero that follows adds no
        // time, so that one call moves the suck on to its pull, stage 2.
        boss.mTimer = 10.0;
        boss.Process(0.0, 0.0);
    }
};

TEST_F(HydraBoss, StatesEndAtTheirExactLimits)
{
    // The quotient is rounded to float before it is widened, giving about 3.33333325, a little
    // below the double 10.0 / 3.0. The limit must be formed the same way as here or the exact rows
    // would miss it.
    const double cycle = double(10.0f / 3.0f);
    // A row is the state before one Process call with a zero step and the state and stage expected
    // after it. The neighbours from std::nextafter lie one double away from a limit, so they tell
    // "at" from "past". The two triple shot rows rest on 5/3 being about 1.66666663 as a float and
    // 1.66666667 as a double: the first is still short of the limit, the second reaches it.
    const struct Row {
        const char* name;
        int state;
        int stage;
        // Goes into mMiscBool. While it is set, the timer may run past the cycle, 3.0 against
        // 1.67, without ending it.
        bool shotDue;
        double timer;
        int toState;
        int toStage;
    } rows[] = {
        {"the delay just short", H::kDelay, 0, false, std::nextafter(cycle, 0.0), H::kDelay, 0},
        {"the delay at 10/3", H::kDelay, 5, false, cycle, H::kShoot, 0},
        {"a first shot's cycle", H::kShoot, 0, false, double(5.0f / 3.0f), H::kShoot, 1},
        {"the third shot's cycle", H::kShoot, 2, false, double(5.0f / 3.0f), H::kTripleShot, 2},
        {"a shot still due ends no cycle", H::kShoot, 2, true, 3.0, H::kShoot, 2},
        {"the triple shot at 5/3 single", H::kTripleShot, 3, false, double(5.0f / 3.0f), H::kTripleShot, 3},
        {"the triple shot at 5/3 double", H::kTripleShot, 3, false, 5.0 / 3.0, H::kSuck, 3},
        {"a recoil just short", H::kSuck, 1, false, std::nextafter(cycle, 0.0), H::kSuck, 1},
        {"a recoil's end", H::kSuck, 1, false, cycle, H::kReact, 1},
        {"the reaction at 1 s", H::kReact, 0, false, 1.0, H::kReact, 0},
        {"the reaction past 1 s", H::kReact, 0, false, std::nextafter(1.0, 2.0), H::kDelay, 0},
        {"the end of the spit's last cycle", H::kSuck, 9, false, cycle, H::kDelay, 9},
    };
    H* boss = Build();
    ASSERT_NE(boss, nullptr);
    for (const Row& row : rows) {
        // All rows use the same boss, so everything a row depends on is written anew here.
        boss->mState = row.state;
        boss->mStage = row.stage;
        boss->mMiscBool = row.shotDue;
        // Cleared so that Process judges the timer instead of running the state's entry first.
        boss->mInitStage = false;
        boss->mTimer = row.timer;
        // A step of zero leaves the timer exactly at the value under test.
        boss->Process(0.0, 0.0);
        EXPECT_EQ(boss->mState, row.toState) << row.name;
        EXPECT_EQ(boss->mStage, row.toStage) << row.name;
    }
}

TEST_F(HydraBoss, TheLastRecoilLeadsToTheDeathWithoutTheReaction)
{
    H* boss = Build();
    ASSERT_NE(boss, nullptr);
    // With one life left, the five hits that end the pull also take the last life.
    boss->mLife = 1;
    StartPull(*boss);
    for (int hit = 0; hit < 5; ++hit)
        HitTarget(McIdentifier(MrFourCC("mtrg")));
    EXPECT_EQ(boss->mLife, 0u);
    // Runs out the recoil. With lives left, the same step leads to kReact, as the table of limits
    // has it.
    boss->mTimer = 10.0;
    boss->Process(0.0, 0.0);
    EXPECT_EQ(boss->mState, H::kDead);
}

// The middle head covers the bearings from -22 to 22 degrees; at 23 to either side the outer head
// takes over and keeps it far round, as at 170.
TEST_F(HydraBoss, TheHeadThatFacesTheHeroIsChosenByHisBearing)
{
    H* boss = Build();
    ASSERT_NE(boss, nullptr);
    const McPoint3d b = boss->GetMoveInterpreter()->mPosition;
    const struct {
        float degrees;
        GeHydraHead head;
    } rows[] = {{0.0f, HYD_Middle},  {22.0f, HYD_Middle}, {23.0f, HYD_Left},   {-22.0f, HYD_Middle},
                {-23.0f, HYD_Right}, {90.0f, HYD_Left},   {-90.0f, HYD_Right}, {170.0f, HYD_Left}};
    for (const auto& row : rows) {
        // The hero stands 50 away on the side the bearing of boss - hero points to.
        const float a = row.degrees * 0.017453292f;
        // The hero is placed at boss minus 50 times (cos, sin), so that boss - hero has exactly
        // the bearing of the row. At 0 degrees he stands 50 toward -x, at 90 degrees 50 toward -z.
        AimAt({b.mX - 50.0f * std::cos(a), b.mY, b.mZ - 50.0f * std::sin(a)});
        EXPECT_EQ(boss->HeadFacingRuk(), row.head) << row.degrees << " degrees";
    }
    EXPECT_NE(H::HeadOf(HYD_Middle), nullptr);
    EXPECT_NE(H::HeadOf(HYD_Right), nullptr);
    // An index just outside the heads at either end gives null instead of reading past them.
    EXPECT_EQ(H::HeadOf(GeHydraHead(-1)), nullptr);
    EXPECT_EQ(H::HeadOf(GeHydraHead(HYD_Right + 1)), nullptr);
}

// The limit is strict: at 119.99 the pull starts, at exactly 120 the suck goes to its recoil,
// stage 1, with no target shown and the hero's input left alone.
TEST_F(HydraBoss, TheSuckReachesOnlyAHeroCloserThan120)
{
    const struct {
        float distance;
        int stage;
    } rows[] = {{119.99f, 2}, {120.0f, 1}};
    for (const auto& row : rows) {
        H* boss = Build();
        ASSERT_NE(boss, nullptr);
        const McPoint3d b = boss->GetMoveInterpreter()->mPosition;
        // The aim point is level with the boss and moved along x alone, so the distance is just
        // the difference in x.
        AimAt({b.mX - row.distance, b.mY, b.mZ});
        Enter(*boss, H::kSuck);
        boss->mTimer = 10.0;
        boss->Process(0.0, 0.0);
        EXPECT_EQ(boss->mStage, row.stage) << row.distance;
        EXPECT_EQ(HeroInputIgnored(), row.stage == 2) << row.distance;
        if (row.stage == 2) {
            EXPECT_EQ(boss->mAnimationRate, 0.5f) << "the suck plays at half rate";
        }
        EXPECT_EQ(ShownTarget(*boss), row.stage == 2 ? McIdentifier(MrFourCC("mtrg")) : kNoIdentifier)
            << row.distance;
        // Each row builds a new boss, so the old one is cleaned up and removed and the input
        // freed, or the next row would start from the state of this one.
        boss->CleanUp();
        GcModelDirector::Remove(kHydra);
        GcGame::sKeyMapper->SetIgnoreRukInput(false);
    }
}

// A hanging hero's motion is off and his vine holds him, so a pull would have no effect until the
// boss ends the hold and switches his motion on.
TEST_F(HydraBoss, TheSuckTakesAHangingHeroOffHisVine)
{
    H* boss = Build();
    ASSERT_NE(boss, nullptr);
    // Hanging: the vine's hold has stopped his motion, through which the suck pulls him.
    McFastMatrix hold = McFastMatrix::Identity();
    // The id, the holder matrix and the cleared active flag together make up hanging; the suck has
    // to undo all three.
    mHero->mVineID = McIdentifier(MrFourCC("vine"));
    mHero->mVineHolderMatrix = &hold;
    mHero->mMotionSystem->mMS_Flags &= ~GcMotionSystem::kActive;
    StartPull(*boss);
    ASSERT_EQ(boss->mStage, 2);
    EXPECT_EQ(mHero->mVineID, kNoIdentifier);
    EXPECT_EQ(mHero->mVineHolderMatrix, nullptr);
    EXPECT_NE(mHero->mMotionSystem->mMS_Flags & GcMotionSystem::kActive, 0u);
    // Without gravity the pull alone moves him.
    EXPECT_EQ(mHero->mMotionSystem->mLocalGravity, 0.0f);
}

// Five hits end one pull and cost one of the four lives. In the row of seven, the fifth hit leaves
// stage 2, so the last two find no pull to end and the life stays 3.
TEST_F(HydraBoss, FiveHitsFreeTheHeroAndCostOneLifeEvenWhenTwoComeAtOnce)
{
    const struct {
        const char* name;
        int hits;
        int stage;
        MtULong life;
    } rows[] = {{"four hits", 4, 2, 4}, {"five hits", 5, 1, 3}, {"seven hits in one pass", 7, 1, 3}};
    for (const auto& row : rows) {
        H* boss = Build();
        ASSERT_NE(boss, nullptr);
        StartPull(*boss);
        ASSERT_EQ(boss->mStage, 2);
        HitTarget(kHydra); // the body itself counts for nothing
        for (int i = 0; i < row.hits; ++i)
            HitTarget(McIdentifier(MrFourCC("mtrg")));
        EXPECT_EQ(boss->mStage, row.stage) << row.name;
        EXPECT_EQ(boss->mLife, row.life) << row.name;
        // The meter holds one less than the life: 3 in the meter for a life of 4, 2 for 3.
        EXPECT_EQ(boss->mHealthMeter.BossHealth + 1, row.life) << row.name;
        EXPECT_EQ(HeroInputIgnored(), row.stage == 2) << row.name;
        EXPECT_EQ(mHero->mMotionSystem->mLocalGravity, row.stage == 2 ? 0.0f : 60.8f) << row.name;
        boss->CleanUp();
        GcModelDirector::Remove(kHydra);
        GcGame::sKeyMapper->SetIgnoreRukInput(false);
    }
}

// Follows one swallow from the pull through stages 4, 7, 8 and 9. The right head sucks and the
// middle head spits, so the test can tell the two places apart.
TEST_F(HydraBoss, AHeroAtTheMouthIsSwallowedSpatOutOfTheMiddleHeadAndHurt)
{
    H* boss = Build();
    ASSERT_NE(boss, nullptr);
    // The right head sucks; its mouth is 1 toward -x from its bone.
    const McPoint3d mouth(kRightHead.mX - 1.0f, kRightHead.mY, kRightHead.mZ);
    // With the boss at z 10, boss - hero is 50 along x and -30 along z, a bearing of about -31
    // degrees and so past the limit for the right head.
    AimAt({boss->GetMoveInterpreter()->mPosition.mX - 50.0f, 0.0f, 10.0f + 50.0f * 0.6f});
    Enter(*boss, H::kSuck);
    ASSERT_EQ(boss->mHead, HYD_Right);
    boss->mTimer = 10.0;
    boss->Process(0.0, 0.0);
    ASSERT_EQ(boss->mStage, 2);
    EXPECT_EQ(ShownTarget(*boss), McIdentifier(MrFourCC("rtrg")));

    // One unit from the mouth puts the aim point on the bone itself. The limit is strict, so this
    // is still the pull.
    AimAt({mouth.mX + 1.0f, mouth.mY, mouth.mZ});
    boss->Process(0.0, kStep);
    EXPECT_EQ(boss->mStage, 2) << "a length of exactly 1 is not yet the mouth";
    AimAt(mouth);
    // Cleared so that the movement read below comes from the next Process call alone. In that call
    // the distance to the mouth is 0, and dividing by it for a direction would give NaN.
    mHero->mMotionSystem->mExternalMovement = McPoint3d();
    boss->Process(0.0, kStep);
    EXPECT_EQ(boss->mStage, 4);
    const McPoint3d drift = mHero->mMotionSystem->mExternalMovement;
    EXPECT_FALSE(std::isnan(drift.mX) || std::isnan(drift.mY) || std::isnan(drift.mZ))
        << "no direction at the mouth itself";
    EXPECT_EQ(mHero->mMoveInterpreter->mPosition.mX, kInside.mX);
    EXPECT_EQ(ShownTarget(*boss), kNoIdentifier);

    // The bound of 200 frames, 25 s, turns a boss that never reaches the stage into a failed check
    // rather than an endless loop.
    for (int frame = 0; frame < 200 && boss->mStage < 7; ++frame)
        boss->Process(0.0, kStep);
    ASSERT_EQ(boss->mStage, 7);
    // The right head's x is 73 and the middle's 72, so this value cannot come from the head that
    // sucked.
    EXPECT_EQ(mHero->mMoveInterpreter->mPosition.mX, kMiddleHead.mX) << "out of the middle head";
    EXPECT_EQ(mHero->mMotionSystem->GetVelocity().mY, 80.0f);
    EXPECT_FALSE(HeroInputIgnored());
    for (int frame = 0; frame < 200 && boss->mStage < 8; ++frame)
        boss->Process(0.0, kStep);
    // One step of 10 s is far longer than the cycle, yet the stage must wait for the hero to land.
    boss->Process(0.0, 10.0);
    EXPECT_EQ(boss->mStage, 8) << "the hero is still flying";
    EXPECT_LT(boss->mTimer, double(10.0f / 3.0f)) << "the wait runs modulo the animation cycle";
    // Nothing moves the hero in this test, so zero velocity stands for his landing.
    mHero->mMotionSystem->SetVelocity(0.0f, 0.0f, 0.0f);
    const bool flashing = mHero->mFlashing;
    boss->Process(0.0, kStep);
    EXPECT_EQ(boss->mStage, 9);
    EXPECT_TRUE(mHero->mFlashing || flashing) << "the landing hurts";
}

// Resets the boss at the worst moment, with the hero inside, and expects everything the suck took
// from him to be given back: his visibility, his input and his gravity.
TEST_F(HydraBoss, AResetLetsTheSwallowedHeroGoAndEmptiesTheVolley)
{
    H* boss = Build();
    ASSERT_NE(boss, nullptr);
    // The hero must be known to the director under his id, because the swallow hides him and the
    // reset shows him through it.
    ASSERT_TRUE(GcModelDirector::Insert(mHero, kCont1));
    GcModelDirector::Show(kCont1, kNoIdentifier);
    // Any number but 0 would do; it lets the check below see that the reset empties the volley.
    boss->mCurProj = 7;
    StartPull(*boss);
    // The mouth is 1 toward -x from the bone, so the aim point lies right in it and one step
    // swallows him.
    AimAt({kMiddleHead.mX - 1.0f, kMiddleHead.mY, kMiddleHead.mZ});
    boss->Process(0.0, kStep);
    ASSERT_EQ(boss->mStage, 4);
    EXPECT_FALSE(GcModelDirector::IsShown(kCont1)) << "swallowed";
    boss->Reset();
    EXPECT_TRUE(GcModelDirector::IsShown(kCont1)) << "let out";
    EXPECT_EQ(boss->mState, H::kDelay);
    EXPECT_EQ(boss->mCurProj, 0);
    EXPECT_EQ(boss->mLife, 4u);
    EXPECT_FALSE(HeroInputIgnored());
    EXPECT_EQ(mHero->mMotionSystem->mLocalGravity, 60.8f);
}

// Plays the whole fight in steps of kStep and returns one line for each change of the boss's
// state. Nothing simulates the hero's motion here, so his position and his landing are set by
// hand.
std::vector<std::string> FightTrace(H& boss, GcRuk& hero)
{
    std::vector<std::string> lines;
    std::string last;
    int bout = 0;
    // Ends once the boss is dead, its entry has run and it has reached stage 1; 3000 frames, 375
    // s, are the limit if that never comes.
    for (int frame = 1; frame <= 3000 && !(boss.mState == H::kDead && !boss.mInitStage && boss.mStage == 1);
         ++frame) {
        // The boss moves first and the hero answers after it, so what is set below takes effect in
        // the next frame. Changing this order would change the recorded frame numbers.
        boss.Process(0.0, kStep);
        // The first bout the hero stands out of reach; the second he lets himself be
        // swallowed; in the others he hits the target every third frame.
        if (boss.mState == H::kSuck && boss.mStage == 0 && boss.mTimer < kStep)
            hero.mMoveInterpreter->mPosition =
                ++bout == 1 ? McPoint3d(-60.0f, 0.0f, 10.0f) : McPoint3d(40.0f, 0.0f, 10.0f);
        // Hits on every third frame need at most 15 frames, just under 2 s, for the five that end
        // a pull. As the first two bouts cost nothing, the four lives last to the sixth bout at
        // least.
        if (boss.mState == H::kSuck && boss.mStage == 2) {
            if (bout == 2)
                hero.mMoveInterpreter->mPosition =
                    McPoint3d(kMiddleHead.mX - 1.0f, kMiddleHead.mY - 5.0f, 10.0f);
            else if (frame % 3 == 0)
                HitTarget(McIdentifier(MrFourCC("mtrg")));
        }
        // The spit waits in stage 8 until the hero has come to rest; without this the fight would
        // stay there.
        if (boss.mState == H::kSuck && boss.mStage == 8 && hero.mMotionSystem)
            hero.mMotionSystem->SetVelocity(0.0f, 0.0f, 0.0f);
        char what[96];
        std::snprintf(what, sizeof what, "state %d stage %d life %u waterball %d head %d", boss.mState,
                      boss.mStage, unsigned(boss.mLife), boss.mCurProj, int(boss.mHead));
        // The heading is left out of the comparison and joined on only when a line is written, so
        // a boss that merely turns adds no lines.
        if (what != last) {
            char heading[32];
            std::snprintf(heading, sizeof heading, " heading %.1f",
                          double(boss.GetMoveInterpreter()->mEulerAngles.mY * 57.29578f));
            lines.push_back(std::to_string(frame) + " " + what + heading);
            last = what;
        }
    }
    return lines;
}

TEST_F(HydraBoss, AWholeFightRunsAsRecorded)
{
    H* boss = Build();
    ASSERT_NE(boss, nullptr);
    const std::vector<std::string> trace = FightTrace(*boss, *mHero);
    EXPECT_EQ(boss->mState, H::kDead);
    // The meter holds the life less one, so a life of 0 wraps round to the largest unsigned value.
    EXPECT_EQ(boss->mHealthMeter.BossHealth, 0xFFFFFFFFu) << "every light out";
    EXPECT_EQ(boss->mStage, 1) << "the boss has faded out and left for the elder";
    EXPECT_LT(boss->mTrans, 0.1f);
    MrCheckBossTrace("hydra_fight", trace);
}

TEST_F(HydraBoss, TheScriptFetchesResetsAndEndsTheFight)
{
    GrLinkHydraBossScript();
    const McOSISystem::RegisteredFunction* get = GetGlobalOSISystem().FindFunction(
        McOSISystem::GetToken("GetHydraBoss"), McOSISystem::GetToken("GcHydraBoss"));
    ASSERT_NE(get, nullptr);
    // The script function may be called before there is a boss and then returns nothing instead of
    // failing.
    EXPECT_EQ(get->mFunction(nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0).type, kOSINothing) << "no boss yet";

    H* boss = Build();
    ASSERT_NE(boss, nullptr);
    // A life of 1 in another state than kDelay, so that both effects of Reset can be seen.
    boss->mLife = 1;
    boss->mState = H::kReact;
    // Each function first fetches the boss, with no arguments, and then calls a method with one
    // argument, the boss just fetched.
    const char* text = ".function F 0\n"
                       " CallGameFunction \"GcHydraBoss\" \"GetHydraBoss\" 0\n"
                       " CallGameFunction \"GcHydraBoss\" \"Reset\" 1\n"
                       " Return\n"
                       ".function G 0\n"
                       " CallGameFunction \"GcHydraBoss\" \"GetHydraBoss\" 0\n"
                       " CallGameFunction \"GcHydraBoss\" \"FinishConversation\" 1\n"
                       " Return\n";
    const MtOSIAssembly assembly = MrOSIAssemble(text);
    ASSERT_EQ(assembly.mError, "");
    McAutoRefPtr<McOSIVirtualMachine> vm(new McOSIVirtualMachine(new McOSIScript(assembly.mImage)));
    // MrGuard turns an error raised by the script into a status, so a failure is reported with its
    // text instead of ending the run.
    EXPECT_EQ(MrGuard([&] { vm->Call("F"); }).mError, _kNoException) << MrOSILastErrorText();
    EXPECT_EQ(boss->mState, H::kDelay);
    EXPECT_EQ(boss->mLife, 4u);
    EXPECT_EQ(MrGuard([&] { vm->Call("G"); }).mError, _kNoException) << MrOSILastErrorText();
    // FinishConversation does not delete the boss while the script is still using it; its id is
    // put in the list of removals to be made later.
    const auto& removals = GcModelDirector::sSafeRemoveIDs;
    EXPECT_NE(std::find(removals.begin(), removals.end(), kHydra), removals.end()) << "removed when safe";
}

TEST_F(HydraBoss, WithoutItsArtTheBossIsNotBuiltAndTheLogSaysWhy)
{
    // SetUp has already written the art, so it is deleted here, before the director tries to build
    // the boss.
    std::filesystem::remove(mRoot / "Data/Characters/hydr.blk");
    // Asked of the director directly, because Build expects success.
    EXPECT_FALSE(GcModelDirector::AddBoss(kHydra));
    EXPECT_EQ(H::GetHydraBoss(), nullptr);
    EXPECT_EQ(LogLines("Boss hydr is not built: no model"), 1);
}

// The fight from its first delay to the elder's talk on recorded keys (tests/fixtures/bosses/
// hydra_keys.txt) at 150 frames a second, with the elder "2sav" and his talk in the arena. "W"
// walks the hero toward the boss and "S" away from it, 30 units a second along x, while his input
// counts; "Attack" fires once per press and strikes the target the boss shows. The hero's motion
// is stood in for: the boss's pull moves him by its amount each frame, and his velocity and
// gravity carry him until he lands on the ground at height 0.
TEST_F(HydraBoss, TheFightOnRecordedKeysRunsFromTheStartToTheElder)
{
    WriteBossArt({"hydr",
                  0xFF4080C0u,
                  0xFF204060u,
                  {"root", "Dummy26", "Dummy30", "Dummy34"},
                  35,
                  {"ltrg", "mtrg", "rtrg"},
                  false,
                  0},
                 "2sav");
    // Called before the fight, since the boss's death is to lead into a talk, which ends the loop
    // below.
    StartConversations();
    McBossInputKeys keys("hydra");
    // Without keys there would be no hits, and the run would say nothing about the fight.
    ASSERT_FALSE(keys.Empty());
    H* boss = Build();
    ASSERT_NE(boss, nullptr);
    constexpr double step = 1.0 / 150;
    GcMotionSystem& motion = *mHero->mMotionSystem;

    std::vector<std::string> trace;
    std::string last;
    // The frame in which the boss was first seen dead. Frames count from 1, so 0 means not yet.
    int dying = 0;
    // Stops when the talk begins, or at the latest 30 s after the last recorded key.
    for (int frame = 1; frame <= keys.Last() + 150 * 30 && !mConversations->mInConversation; ++frame) {
        keys.Frame(frame);
        // A reference, so the assignments below move the hero himself.
        McPoint3d& at = mHero->mMoveInterpreter->mPosition;
        if (!HeroInputIgnored()) {
            // 30 / 150 = 0.2 units a frame. With both keys held the difference is 0 and he stands
            // still.
            const float walk = 30.0f * float(step) * float(keys.Held("W") - keys.Held("S"));
            // The limits apply whenever his input counts, even with no key held. A hero spat out
            // at x 72 is thus set back to 45 in the next frame.
            at.mX = std::clamp(at.mX + walk, -70.0f, 45.0f);
        }
        if (keys.Pressed("Attack")) {
            // Read before the boss moves, so a shot strikes the target that was shown at the end
            // of the previous frame.
            const McIdentifier shown = ShownTarget(*boss);
            trace.push_back(std::to_string(frame) +
                            (shown == kNoIdentifier
                                 ? " shot misses"
                                 : " shot strikes " + std::string(MrAsString(shown).c_str())));
            if (shown != kNoIdentifier)
                HitTarget(shown);
        }
        boss->Process(frame * step, step);
        at = at + motion.mExternalMovement;
        // Cleared once it has been applied, or the same pull would move him again in the next
        // frame.
        motion.mExternalMovement = McPoint3d();
        McVector v = motion.GetVelocity();
        // A hero at rest on the ground is skipped, so gravity does not push him below height 0.
        if (v.mX != 0.0f || v.mY != 0.0f || at.mY > 0.0f) {
            // At a gravity of 60.8 the speed drops by about 0.41 a frame. The new speed is used
            // for the move that follows, and the recorded frame numbers depend on that order.
            v.mY -= motion.mLocalGravity * float(step);
            at = at + McPoint3d(v.mX, v.mY, v.mZ) * float(step);
            // Landing counts only on the way down. The zero velocity it leaves is what the boss
            // waits for after a spit.
            if (at.mY <= 0.0f && v.mY < 0.0f) {
                at.mY = 0.0f;
                v = McVector();
            }
            motion.SetVelocity(v.mX, v.mY, v.mZ);
        }
        const McIdentifier shown = ShownTarget(*boss);
        char line[128];
        // The id is cut to its four characters, and 1 is added to the meter so that "lit" matches
        // the life, with 0 for an empty meter.
        std::snprintf(line, sizeof line, "state %d stage %d life %u lit %u head %d target %.4s%s",
                      boss->mState, boss->mStage, unsigned(boss->mLife),
                      unsigned(boss->mHealthMeter.BossHealth + 1), int(boss->mHead),
                      shown == kNoIdentifier ? "none" : MrAsString(shown).c_str(),
                      HeroInputIgnored() ? " hero held" : "");
        // Writes a line only when something in it has changed, so the trace stays short at 150
        // frames a second.
        if (line != last)
            trace.push_back(std::to_string(frame) + " " + line);
        last = line;
        if (mHero->mFlashing)
            trace.push_back(std::to_string(frame) + " hero hit");
        // Cleared after it has been recorded, so a later hit shows up as a new line.
        mHero->mFlashing = false;
        if (boss->mState == H::kDead && dying == 0)
            dying = frame;
        // 150 frames are exactly one second.
        if (dying && frame == dying + 150) {
            EXPECT_NEAR(boss->mTrans, 0.5f, 0.01f) << "half faded a second into its death";
        }
    }
    EXPECT_EQ(boss->mState, H::kDead);
    EXPECT_EQ(boss->mLife, 0u);
    EXPECT_EQ(boss->mHealthMeter.BossHealth, 0xFFFFFFFFu) << "every light out";
    EXPECT_TRUE(mConversations->mInConversation);
    EXPECT_EQ(mConversations->mPartnerID, McIdentifier(MrFourCC("2sav")));
    // Once the talk has begun the hero must not answer to the keys.
    EXPECT_EQ(mHero->GetInputState(), kNoInput);
    MrCheckBossTrace("hydra_keys_fight", trace);
}

} // namespace
