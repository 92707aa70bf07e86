// The rock boss: its steps and events as a table of (state, flags, event) -> (state, flags), a
// fight from the start to the defeat against a recorded trace, the kicked boulders against its
// body, the hits after the defeat, the throws and kicks, its script class from assembled
// scripts, and the set-up failures; and the whole fight from the script's start to the elder's
// talk on recorded keys.
#include "Character/Bosses/GfRockBoss.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/Looks/GfMask.h"
#include "Character/Looks/GfMorphModel.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Events/GfCollisionEvent.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "tests/Character/Bosses/BossInputKeys.h"
#include "tests/Character/Bosses/ScriptedBossFight.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace {

using R = GcRockBoss;
constexpr MtULong kFlex = MrFourCC("rk03"), kOuch = MrFourCC("rk04"), kAttack = MrFourCC("rk08");
constexpr MtULong kAttackEnd = MrFourCC("rk09"), kStomp = MrFourCC("rk10"), kReady = MrFourCC("rk11");
constexpr MtULong kRoar = MrFourCC("rk13"), kTarget = MrFourCC("targ");

class RockBoss : public ScriptedBossFight {
protected:
    void TearDown() override
    {
        // The boulders are the area's objects, which the area director keeps past the boss.
        for (const McIdentifier boulder : {R::kBoulder1, R::kBoulder2, R::kBoulder3})
            GcAreaDirector::Remove(boulder);
        ScriptedBossFight::TearDown();
    }
    R* Make(MtUInt16 hitPoints)
    {
        WriteBoss("rock", hitPoints);
        R* boss = R::CreateRockBoss("rock", kController);
        EXPECT_NE(boss, nullptr);
        if (boss) {
            boss->SetUp(0.0f, 0.0f, 0.0f, 0.0f);
            boss->Reset(0.0f, 0.0f, 0.0f, 0.0f);
            Requested(*boss);
        }
        return boss;
    }
    static void Shot(McIdentifier object)
    {
        GcCollisionEvent event(object);
        event.mEventType = kProjectileHitEventType;
        GcEventManager::HandleEvents(&event);
    }
    static MtULong Requested(R& boss)
    {
        const MtULong animation = boss.mMoveInterpreter->mSplitAnimationID.mIdentifier;
        boss.mMoveInterpreter->mSplitAnimationID = kNoAnimation;
        return animation == kNoAnimation.mIdentifier ? 0 : animation;
    }
};

TEST_F(RockBoss, StatesAndEventsFollowTheTable)
{
    enum Event { kStep, kEnds, kEndsJumping, kShotOnBoss, kShotOnHero };
    constexpr MtUInt16 S = R::kRockStep, W = R::kRockWounded, A = R::kRockAttacking, B = R::kRockBoulderHit;
    const struct {
        MtUInt16 state, flags;
        Event event;
        MtULong animation; // the animation that ends, for kEnds
        MtUInt16 stateAfter, flagsAfter;
        MtULong requested;
    } rows[] = {
        {R::RE_Start, S, kStep, 0, R::RE_Watch, 0, 0},
        {R::RE_Watch, S, kStep, 0, R::RE_Watch, A, kAttack},
        {R::RE_Watch, S | A, kStep, 0, R::RE_Watch, S | A, 0},
        {R::RE_Watch, S | W | B | A, kStep, 0, R::RE_Watch, 0, kOuch},
        {R::RE_Watch, S | B, kStep, 0, R::RE_Watch, 0, kOuch},
        {R::RE_Flex, S, kStep, 0, R::RE_Flex, 0, kFlex},
        {R::RE_Stomp, S, kStep, 0, R::RE_Stomp, 0, kStomp},
        {R::RE_Roar, S, kStep, 0, R::RE_Roar, 0, kRoar},
        {R::RE_Throw, S, kStep, 0, R::RE_Throw, S | A, kAttack},
        {R::RE_Throw, S | A, kStep, 0, R::RE_Throw, S | A, 0},
        {R::RE_Dead, S, kStep, 0, R::RE_Dead, 0, 0},
        {R::RE_Watch, A, kEnds, kAttackEnd, R::RE_Watch, S, 0},
        {R::RE_Watch, 0, kEnds, kOuch, R::RE_Watch, S, 0},
        {R::RE_Stomp, 0, kEnds, kStomp, R::RE_Stomp, 0, 0},
        {R::RE_Stomp, 0, kEndsJumping, kStomp, R::RE_Roar, S, 0},
        {R::RE_Dead, A, kEnds, kReady, R::RE_Throw, S, 0},
        {R::RE_Flex, 0, kEnds, kFlex, R::RE_Stomp, S, 0},
        {R::RE_Roar, 0, kEnds, kRoar, R::RE_Roar, S, 0},
        {R::RE_Watch, 0, kEnds, MrFourCC("rk99"), R::RE_Watch, 0, 0},
        {R::RE_Roar, 0, kShotOnBoss, 0, R::RE_Watch, S | W, 0},
        {R::RE_Watch, 0, kShotOnBoss, 0, R::RE_Watch, 0, 0},
        {R::RE_Throw, 0, kShotOnHero, 0, R::RE_Throw, 0, 0},
    };
    R* boss = Make(4);
    ASSERT_NE(boss, nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "state " << row.state << " flags " << row.flags << " event "
                                        << row.event << " " << MrAsString(row.animation).c_str());
        boss->mRockState = row.state;
        boss->mRockFlags = row.flags;
        boss->mRockTimer = 3.5f;
        boss->mRockRoars = 0;
        boss->mRockThrows = 0;
        mHero.mMoveInterpreter->mJumping = row.event == kEndsJumping;
        boss->mMoveInterpreter->mSplitAnimationID = kNoAnimation;
        switch (row.event) {
        case kStep:
            boss->Process(1.0, 1.0 / 150);
            break;
        case kEnds:
        case kEndsJumping:
            AnimationEnds(MrFourCC("othr"), row.animation);
            break; // any character's end counts
        case kShotOnBoss:
            Shot(kController);
            break;
        case kShotOnHero:
            Shot(kCont1);
            break;
        }
        EXPECT_EQ(boss->mRockState, row.stateAfter);
        EXPECT_EQ(boss->mRockFlags, row.flagsAfter);
        EXPECT_EQ(Requested(*boss), row.requested);
    }
    // A stomp that ends with no hero in the game changes nothing.
    GcGame::sRuk = nullptr;
    boss->mRockState = R::RE_Stomp;
    boss->mRockFlags = 0;
    AnimationEnds(kController, kStomp);
    EXPECT_EQ(boss->mRockState, R::RE_Stomp);
    EXPECT_EQ(boss->mRockFlags, 0);
    GcGame::sRuk = &mHero;
}

// A fight of three hit points as the script would drive it: every animation ends a frame after it
// starts; the first attack is the script's 'rk11', which readies the boulders; from the fifth
// attack on a boulder strikes the watching boss every half second; the hero jumps at every stomp,
// lets the first three roars run out and then shoots the roaring boss. A line is written whenever the boss
// asks for an animation, changes state or mask, or reports to the script.
TEST_F(RockBoss, FightRunsAsRecorded)
{
    R* boss = Make(3);
    ASSERT_NE(boss, nullptr);
    boss->SetDoProcess(true);
    std::vector<std::string> trace;
    MtUInt16 state = boss->mRockState;
    McIdentifier mask = kNoIdentifier;
    size_t reported = 0;
    MtULong pending = 0, endNext = 0;
    int attacks = 0, roars = 0, boulderAt = 0;
    for (int frame = 1; frame <= 6000 && ReportsOf(43).empty(); ++frame) {
        if (frame == 2)
            boss->SetDoProcess(true); // the first step only stood the boss up
        if (endNext)
            AnimationEnds(kController, endNext);
        endNext = 0;
        if (pending == kAttack && ++attacks == 1)
            AnimationEnds(kController, kReady);
        else if (pending == kAttack)
            AnimationEnds(kController, kAttackEnd);
        else if (pending == kRoar && ++roars > 3)
            Shot(kController), endNext = kRoar; // the roar still ends, a frame later
        else if (pending == kStomp)
            mHero.mMoveInterpreter->mJumping = true, AnimationEnds(kController, kStomp);
        else if (pending)
            AnimationEnds(kController, pending);
        pending = 0;
        // A boulder strikes every half second while the boss watches.
        if (attacks > 4 && boss->mRockState == R::RE_Watch && frame - boulderAt >= 75) {
            boss->mRockFlags |= R::kRockBoulderHit | R::kRockStep;
            boulderAt = frame;
        }
        boss->Process(frame / 150.0, 1.0 / 150);
        char line[96];
        if (const MtULong animation = Requested(*boss)) {
            pending = animation;
            std::snprintf(line, sizeof line, "%d animation %.4s", frame, MrAsString(animation).c_str());
            trace.push_back(line);
        }
        if (boss->mRockState != state) {
            std::snprintf(line, sizeof line, "%d state %u life %u hits %u throws %u/%u roars %u", frame,
                          unsigned(boss->mRockState), unsigned(boss->mLife), unsigned(boss->mRockHits),
                          unsigned(boss->mRockThrows), unsigned(boss->mMaxRockThrows),
                          unsigned(boss->mMaxTimesRoars));
            trace.push_back(line);
            state = boss->mRockState;
        }
        const McIdentifier worn = boss->mCurMask ? boss->mCurMask->name : kNoIdentifier;
        if (worn != mask) {
            std::snprintf(line, sizeof line, "%d mask %.4s", frame, MrAsString(worn).c_str());
            trace.push_back(line);
            mask = worn;
        }
        for (; reported < Reports().size(); ++reported) {
            const Report& report = Reports()[reported];
            std::snprintf(line, sizeof line, "%d OnEvent %ld %.4s %.4s", frame, long(report.event),
                          MrAsString(MtULong(report.values[0].AsInteger())).c_str(),
                          MrAsString(MtULong(report.values[1].AsInteger())).c_str());
            trace.push_back(line);
        }
    }
    EXPECT_EQ(ReportsOf(43).size(), 1u);
    EXPECT_EQ(Lit(boss->mHealthMeter), 0u);
    CheckTrace("rock", trace);
}

TEST_F(RockBoss, HitsAfterTheDefeatAreIgnored)
{
    R* boss = Make(1);
    ASSERT_NE(boss, nullptr);
    boss->mRockState = R::RE_Roar;
    Shot(kController);
    boss->Process(1.0, 0.01); // the watch step takes the last life
    EXPECT_EQ(boss->mRockState, R::RE_Dead);
    EXPECT_EQ(boss->mLife, 0u);
    boss->Process(1.01, 0.01);
    EXPECT_TRUE(ReportsOf(43).empty()); // the watch step took its own step away
    AnimationEnds(kController, kRoar);  // the roar that was playing ends
    boss->Process(1.02, 0.01);
    EXPECT_EQ(ReportsOf(43).size(), 1u);
    Shot(kController); // not roaring: no wound
    boss->Ouch(true);  // and a wound at no life takes nothing
    EXPECT_EQ(boss->mLife, 0u);
    EXPECT_EQ(Lit(boss->mHealthMeter), 0u);
    EXPECT_EQ(boss->mRockState, R::RE_Dead);
    EXPECT_EQ(boss->mRockFlags & R::kRockWounded, 0);
}

TEST_F(RockBoss, LimitsGrowAtTwoLives)
{
    R* boss = Make(3);
    ASSERT_NE(boss, nullptr);
    boss->Ouch(true);
    EXPECT_EQ(boss->mLife, 2u);
    EXPECT_EQ(boss->mMaxRockThrows, 5u);
    EXPECT_EQ(boss->mMaxTimesRoars, 1u);
    boss->Reset(0.0f, 0.0f, 0.0f, 0.0f); // kept by a reset
    EXPECT_EQ(boss->mLife, 3u);
    EXPECT_EQ(Lit(boss->mHealthMeter), 3u);
    EXPECT_EQ(boss->mMaxRockThrows, 5u);
    EXPECT_EQ(boss->mRockFlags, R::kRockStep);
}

TEST_F(RockBoss, KickedBouldersStrikeTheBody)
{
    R* boss = Make(3);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->mBoulders[1], nullptr);
    // A fresh boulder in the middle slot and its step of this frame.
    const auto through = [&](McPoint3d from, McPoint3d to, MtUInt16 flags) {
        Reports().clear();
        boss->mBoulders[1] =
            new GcVectorProjectile(R::kBoulder2, "", "", 45.0f, 1.0f, 100.0, 0.0f, 1, kNoProj);
        boss->mBoulders[1]->GetOldPosition() = from;
        boss->mBoulders[1]->GetPosition() = to;
        boss->mRockFlags = flags;
        boss->CheckCollisions(0.0);
        return (boss->mRockFlags & R::kRockBoulderHit) != 0;
    };
    EXPECT_FALSE(through({-5, 2, 0}, {5, 2, 0}, 0)); // not kicked yet
    const struct {
        McPoint3d from, to;
        bool hits;
    } rows[] = {{{-5, 2, 0}, {5, 2, 0}, true}, {{-5, 2, 8}, {5, 2, 8}, false}, {{0, 2, 0}, {0, 2, 0}, false}};
    for (const auto& row : rows) {
        EXPECT_EQ(through(row.from, row.to, R::kRockKicked), row.hits) << row.from.mX << " " << row.from.mZ;
        EXPECT_EQ(boss->mBoulders[1]->RemoveMe(), row.hits);
        ASSERT_EQ(ReportsOf(19).size(), row.hits ? 1u : 0u);
        if (row.hits) {
            const Report report = ReportsOf(19)[0];
            EXPECT_EQ(MtULong(report.values[1].AsInteger()), R::kBoulder2.mIdentifier);
            EXPECT_FLOAT_EQ(report.values[2].AsFloat(), row.to.mX);
        }
    }
}

TEST_F(RockBoss, ThrowsAndKicks)
{
    R* boss = Make(3);
    ASSERT_NE(boss, nullptr);
    boss->Animate(0.0, 0.0);
    McAutoRefPtr<GcVectorProjectile> ball =
        new GcVectorProjectile(MrFourCC("rkb1"), "", "", 10.0f, 1.0f, 4.0, 1.0f, 1, kNoProj);
    const struct {
        float heroX;
        float speed;
    } throws[] = {{100.0f, std::sqrt(100.0f * 100.0f + 4.0f)}, {30.0f, 45.0f}};
    for (const auto& t : throws) {
        mHero.mMoveInterpreter->SetPosition(McPoint3d(t.heroX, 0.0f, 0.0f), false);
        boss->ThrowBoulder(ball, 0);
        EXPECT_NEAR(ball->mSpeed, t.speed, 1e-3f);
    }
    ball->SetSpeed(7.0f);
    boss->ThrowBoulder(ball, boss->mMatrixList.size()); // no such bone: no throw
    EXPECT_FLOAT_EQ(ball->mSpeed, 7.0f);
    ball->Cleanup();
    // A kick of no boulder of the boss launches nothing; a kick of one aims 1000 ahead of the
    // hero (facing +z) and 15 degrees up, from where the boulder lies.
    boss->mRockFlags = 0;
    boss->KickBoulder(MrFourCC("mb99"));
    EXPECT_EQ(boss->mRockFlags & R::kRockKicked, 0);
    EXPECT_TRUE(ReportsOf(53).empty());
    mHero.mMoveInterpreter->SetPosition(McPoint3d(10.0f, 0.0f, 0.0f), false);
    GcVectorProjectile& boulder = *boss->mBoulders[0];
    const McPoint3d lies = boulder.GetPosition();
    boss->KickBoulder(R::kBoulder1);
    EXPECT_NE(boss->mRockFlags & R::kRockKicked, 0);
    ASSERT_EQ(ReportsOf(53).size(), 1u);
    EXPECT_EQ(MtULong(ReportsOf(53)[0].values[0].AsInteger()), R::kBoulder1.mIdentifier);
    McVector aim(10.0f - lies.mX, 267.9492f - lies.mY, 1000.0f - lies.mZ);
    aim.Normalize(0.00001f);
    EXPECT_NEAR(boulder.mShootDirection.mX, aim.mX, 1e-4f);
    EXPECT_NEAR(boulder.mShootDirection.mY, aim.mY, 1e-4f);
    EXPECT_NEAR(boulder.mShootDirection.mZ, aim.mZ, 1e-4f);
    EXPECT_FLOAT_EQ(boulder.mSpeed, 45.0f);
    boulder.Cleanup();
}

TEST_F(RockBoss, ScriptDrivesTheBoss)
{
    WriteBoss("rock", 4);
    mHero.mMotionSystem->mDroppedToHellPos = -5000.0f;
    McOSIVariantHolder made(Run("GcRockBoss", "CreateRockBoss", {"s:rock", "i:1651471219"}));
    R* boss = MrOSIObjectOf<R>(made.Get());
    ASSERT_NE(boss, nullptr);
    EXPECT_FLOAT_EQ(mHero.mMotionSystem->mDroppedToHellPos, -73.0f);
    EXPECT_EQ(boss->mRockState, R::RE_Start);
    EXPECT_EQ(boss->mRockFlags, 0);
    const struct {
        const char* method;
        std::vector<std::string> args;
        float result;
    } rows[] = {
        {"SetUp", {"b:", "f:10", "f:0", "f:20", "f:90"}, 0.0f},
        {"Reset", {"b:", "f:11", "f:0", "f:21", "f:90"}, 0.0f},
        {"GetPositionX", {"b:"}, 11.0f},
        {"GetPositionZ", {"b:"}, 21.0f},
        {"SetDoProcess", {"b:", "i:1"}, 0.0f},
        {"MorphCharacter", {"b:", "i:1", "i:2", "f:1.0"}, 0.0f},
        {"SetDisplayMorphModel", {"b:", "i:4"}, 0.0f},
        {"SetSplitAnimation", {"b:", "i:1919627569", "f:-1.0"}, 0.0f},
        {"KickBoulder", {"b:", "i:1835151409"}, 0.0f},
        {"EmitterEnd", {"b:", "i:5", "i:6"}, 0.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.method);
        const McOSIVariant result = Run("GcRockBoss", row.method, row.args, CreateVariant(boss));
        if (result.type == kOSIFloat) {
            EXPECT_FLOAT_EQ(result.AsFloat(), row.result);
        }
    }
    EXPECT_EQ(boss->mLife, 4u);
    EXPECT_EQ(boss->mRockFlags, R::kRockStep | R::kRockKicked);
    EXPECT_EQ(ReportsOf(53).size(), 1u);
    EXPECT_FALSE(boss->mAIController->mOverridden);
    EXPECT_EQ(boss->mMoveInterpreter->mSplitAnimationID, McIdentifier(kReady));
    EXPECT_EQ(boss->mMasks.back()->name, McIdentifier(kTarget));
    EXPECT_EQ(boss->mCurMask, nullptr);
    EXPECT_EQ(boss->mBoulders[2]->GetID(), R::kBoulder3);
    boss->mBoulders[0]->Cleanup(); // the kicked boulder leaves the point projectiles
    // After "CleanUp" the boss hears nothing more.
    Run("GcRockBoss", "CleanUp", {"b:"}, CreateVariant(boss));
    boss->mRockState = R::RE_Roar;
    Shot(kController);
    EXPECT_EQ(boss->mRockState, R::RE_Roar);
}

TEST_F(RockBoss, ScriptThrowsAndFollowsABoulderAndMorphsTheBoss)
{
    R* boss = Make(3);
    ASSERT_NE(boss, nullptr);
    boss->Animate(0.0, 0.0);
    mHero.mMoveInterpreter->SetPosition(McPoint3d(100.0f, 0.0f, 0.0f), false);
    const McIdentifier dummy = MrHashString(McFixedStringTemplate<32>("Dummy01"));
    const McPoint3d bone0(boss->mMatrixList[0]._41, boss->mMatrixList[0]._42, boss->mMatrixList[0]._43);
    const McAutoRefPtr<GcVectorProjectile> ball =
        new GcVectorProjectile(MrFourCC("rkb2"), "", "", 10.0f, 1.0f, 4.0, 1.0f, 1, kNoProj);
    GcVectorProjectile* thrown = ball;
    const auto withBall = [&](const char* method, const std::vector<std::string>& args) {
        return RunWithProjectile("GcRockBoss", method, CreateVariant(boss), CreateVariant(thrown), args);
    };
    // From bone 0 at the hero's chest, at the speed that covers the boss's distance to it.
    withBall("ThrowBoulder", {"i:0"});
    EXPECT_EQ(ball->mLaunchPosition.mX, bone0.mX);
    EXPECT_EQ(ball->mLaunchPosition.mY, bone0.mY);
    EXPECT_NEAR(ball->mSpeed, std::sqrt(100.0f * 100.0f + 4.0f), 1e-3f);
    EXPECT_EQ(ball->mTargetDistance, MrDistanceBetweenPoints(bone0, McPoint3d(100, 2, 0), false));
    ball->SetPosition(4.0f, 5.0f, 6.0f);
    EXPECT_EQ(withBall("GetBoulderX", {}).AsFloat(), 4.0f);
    EXPECT_EQ(withBall("GetBoulderY", {}).AsFloat(), 5.0f);
    EXPECT_EQ(withBall("GetBoulderZ", {}).AsFloat(), 6.0f);
    ball->Cleanup();

    const struct {
        const char* method;
        std::vector<std::string> args;
        float result;
    } rows[] = {
        {"Reset", {"b:", "f:1", "f:3", "f:2", "f:0"}, 0.0f},
        {"GetPositionY", {"b:"}, 3.0f},
        {"GetBoneIndex", {"b:", "i:" + std::to_string(MtLong(dummy.mIdentifier))}, 0.0f},
        {"EmitterBegin", {"b:", "i:5", "i:6"}, 0.0f},
        {"MorphCharacterMid", {"b:", "i:1", "i:2", "i:3", "f:2.0"}, 0.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.method);
        const MtUInt16 flags = boss->mRockFlags;
        const MtUInt16 state = boss->mRockState;
        const McOSIVariant result = Run("GcRockBoss", row.method, row.args, CreateVariant(boss));
        if (std::string(row.method) == "EmitterBegin") {
            EXPECT_EQ(boss->mRockFlags, flags) << "the effect hooks change nothing";
            EXPECT_EQ(boss->mRockState, state);
        }
        if (row.result != 0.0f) {
            EXPECT_EQ(result.AsFloat(), row.result);
        }
        if (std::string(row.method) == "GetBoneIndex") {
            EXPECT_EQ(result.AsInteger(), MtLong(boss->GetBoneIndex(dummy)));
            EXPECT_NE(MtULong(result.AsInteger()), GcCharacter::kNoBone);
        }
    }
    EXPECT_TRUE(boss->mMorphModel->morphOn);
    EXPECT_EQ(boss->mMorphModel->startTarget, 1);
    EXPECT_EQ(boss->mMorphModel->midTarget, 2);
    EXPECT_EQ(boss->mMorphModel->endTarget, 3);
    EXPECT_EQ(boss->mMorphModel->mDurration, 2.0f);
    Run("GcRockBoss", "CleanUp", {"b:"}, CreateVariant(boss));
}

TEST_F(RockBoss, MissingTableOrArtFailsTheSetUp)
{
    WriteBoss("rock", 0);
    EXPECT_EQ(R::CreateRockBoss("rock", kController), nullptr);
    EXPECT_NE(mLog.Log().find("GcRockBoss \"rock\": set-up failed"), std::string::npos) << mLog.Log();
    EXPECT_EQ(R::CreateRockBoss("rocky", kController), nullptr);

    WriteBoss("rock", 4, false);
    R* boss = R::CreateRockBoss("rock", kController);
    ASSERT_NE(boss, nullptr);
    boss->SetUp(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_NE(mLog.Log().find("no hit target model Root/Data/characters/rock/Xs/targ"), std::string::npos)
        << mLog.Log();
    EXPECT_EQ(boss->mRockFlags, 0);
    EXPECT_EQ(boss->mBoulders[0], nullptr);
}

// The fight as a level's script plays it, from the script's start to the elder's talk, on
// recorded keys (tests/fixtures/bosses/rock_keys.txt) at 150 frames a second. The boss stands at
// the origin, the hero 8 in front of it facing it. The script readies the boulders ('rk11') as the
// fight starts and throws one at every attack of the boss; a thrown boulder comes to lie in front
// of the hero as the attack ends. "E" kicks the boulder that has lain longest (the script's
// "KickBoulder"), which then flies at its speed; "Jump" holds the hero in the air; "Attack" fires
// once per press, and the shot strikes the boss only while it shows its target. The boss's
// animations end after their lengths (ready and flex 1.5 s, attack 1 s as 'rk09', wound 1 s,
// stomp 1.5 s, roar 2 s).
TEST_F(RockBoss, TheFightOnRecordedKeysRunsFromTheStartToTheElder)
{
    WriteArena("rock", 3, "rok1");
    McBossInputKeys keys("rock");
    ASSERT_FALSE(keys.Empty());
    mHero.mMoveInterpreter->SetPosition(McPoint3d(0.0f, 0.0f, -8.0f), false);
    McOSIVariantHolder made(Run("GcRockBoss", "CreateRockBoss", {"s:rock", "i:1651471219"}));
    R* boss = MrOSIObjectOf<R>(made.Get());
    ASSERT_NE(boss, nullptr);
    Run("GcRockBoss", "SetUp", {"b:", "f:0", "f:0", "f:0", "f:0"}, CreateVariant(boss));
    Run("GcRockBoss", "Reset", {"b:", "f:0", "f:0", "f:0", "f:0"}, CreateVariant(boss));
    Run("GcRockBoss", "SetDoProcess", {"b:", "i:1"}, CreateVariant(boss));
    Run("GcRockBoss", "SetSplitAnimation", {"b:", "i:" + std::to_string(kReady), "f:-1.0"},
        CreateVariant(boss));
    EXPECT_EQ(Lit(boss->mHealthMeter), 3u);
    const auto length = [](MtULong animation) {
        return animation == kAttack || animation == kOuch ? 150 : animation == kRoar ? 300 : 225;
    };

    std::vector<std::string> trace;
    std::string last;
    MtULong playing = 0;
    int animationEnds = 0;
    size_t thrown = 0, reported = 0;
    std::deque<McIdentifier> lying;
    std::vector<GcVectorProjectile*> flying;
    for (int frame = 1; frame <= keys.Last() + 150 * 20 && !mEngine->mInConversation; ++frame) {
        const double time = frame / 150.0, step = 1.0 / 150;
        keys.Frame(frame);
        mHero.mMoveInterpreter->mJumping = keys.Held("Jump");
        if (keys.Pressed("Attack")) {
            const bool shown = boss->mCurMask && boss->mCurMask->name == McIdentifier(kTarget);
            trace.push_back(std::to_string(frame) + (shown ? " shot strikes the boss" : " shot misses"));
            if (shown)
                Shot(kController);
        }
        if (keys.Pressed("E") && !lying.empty()) {
            const McIdentifier kicked = lying.front();
            lying.pop_front();
            trace.push_back(std::to_string(frame) + " kick " + MrAsString(kicked).c_str());
            Run("GcRockBoss", "KickBoulder", {"b:", "i:" + std::to_string(kicked.mIdentifier)},
                CreateVariant(boss));
            for (const auto& boulder : boss->mBoulders)
                if (boulder->GetID() == kicked)
                    flying.push_back(boulder);
        }
        if (playing && frame == animationEnds) {
            AnimationEnds(kController, playing == kAttack ? kAttackEnd : playing);
            if (playing == kAttack) {
                const size_t slot = thrown++ % boss->mBoulders.size();
                const McIdentifier id = boss->mBoulders[slot]->GetID();
                if (auto* boulder = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(id)))
                    boulder->mMoveInterpreter->SetPosition(McPoint3d(float(slot) - 1.0f, 0.0f, -6.0f), false);
                std::erase(lying, id);
                lying.push_back(id);
                trace.push_back(std::to_string(frame) + " " + MrAsString(id).c_str() + " lands");
            }
            playing = 0;
        }
        for (GcVectorProjectile* boulder : flying)
            boulder->Process(time, step);
        std::erase_if(flying,
                      [](GcVectorProjectile* boulder) { return !boulder->RemoveMe() && boulder->HasDied(); });
        boss->Process(time, step);
        boss->CheckCollisions(step);
        if (const MtULong animation = Requested(*boss)) {
            playing = animation;
            animationEnds = frame + length(animation);
        }
        const McIdentifier worn = boss->mCurMask ? boss->mCurMask->name : kNoIdentifier;
        char line[128];
        std::snprintf(line, sizeof line, "state %u life %u lit %u hits %u throws %u/%u roars %u target %.4s",
                      unsigned(boss->mRockState), unsigned(boss->mLife), unsigned(Lit(boss->mHealthMeter)),
                      unsigned(boss->mRockHits), unsigned(boss->mRockThrows), unsigned(boss->mMaxRockThrows),
                      unsigned(boss->mRockRoars), worn == kNoIdentifier ? "none" : MrAsString(worn).c_str());
        if (line != last)
            trace.push_back(std::to_string(frame) + " " + line);
        last = line;
        if (mHero.mFlashing)
            trace.push_back(std::to_string(frame) + " hero hit");
        mHero.mFlashing = false;
        for (; reported < Reports().size(); ++reported) {
            const Report& report = Reports()[reported];
            trace.push_back(
                std::to_string(frame) + " OnEvent " + std::to_string(report.event) + " " +
                MrAsString(MtULong(report.values[report.event == 19 ? 1 : 0].AsInteger())).c_str());
        }
    }
    EXPECT_EQ(boss->mRockState, R::RE_Dead);
    EXPECT_EQ(boss->mLife, 0u);
    EXPECT_EQ(boss->mHealthMeter.BossHealth, 0xFFFFFFFFu) << "every light out";
    EXPECT_TRUE(mEngine->mInConversation);
    EXPECT_EQ(mEngine->mPartnerID, kElder);
    EXPECT_EQ(mHero.GetInputState(), kNoInput);
    EXPECT_EQ(LastEvents(2), (std::vector<MtLong>{43, 32}))
        << "the script hears of the defeat, then the talk starts";
    CheckTrace("rock_keys_fight", trace);
    for (const auto& boulder : boss->mBoulders)
        boulder->Cleanup();
    Run("GcRockBoss", "CleanUp", {"b:"}, CreateVariant(boss));
}

} // namespace
