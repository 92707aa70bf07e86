// The mud boss: its steps and events as a table of (state, flags, event) -> (state, flags), a
// fight from the first attack to the defeat against a recorded trace, the hits after the
// defeat, the travel and camera numbers, its script class from assembled scripts, and the
// set-up failures; and the whole fight from the script's start to the elder's talk on recorded keys.
#include "Character/Bosses/GfMudBoss.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/Looks/GfMask.h"
#include "Character/Looks/GfMorphEvent.h"
#include "Object/Events/GfCollisionEvent.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "tests/Character/Bosses/BossInputKeys.h"
#include "tests/Character/Bosses/ScriptedBossFight.h"
#include "tests/support/GfMotionWorld.h"

#include <cmath>
#include <cstdio>

namespace {

using M = GcMudBoss;
// The first four are animations the boss asks for, which the tests answer with AnimationEnds or,
// for the taunts kDance and kLaugh, with a shot. kTarget is not an animation but the name of the
// mask the boss wears while a shot can strike it.
constexpr MtULong kHurt = MrFourCC("m003"), kAttack = MrFourCC("m007"), kDance = MrFourCC("m009");
constexpr MtULong kLaugh = MrFourCC("m010"), kTarget = MrFourCC("targ");

// Nothing here plays animations, morphs or shots by itself. Each test steps the boss with Process,
// looks at what it asked for with Requested, and sends the matching end or hit back through the
// event manager, as the helpers below do.
class MudBoss : public ScriptedBossFight {
protected:
    // Writes the boss's table before creating the boss, which reads its hit points from it, and
    // sets it up at (900, 0, 200). The closing Requested drops any animation asked for during the
    // set-up, so a test's first look sees its own steps. The result is null when creation failed,
    // so callers assert on it first.
    M* Make(MtUInt16 hitPoints, float velocity = 30.0f)
    {
        WriteBoss("mudb", hitPoints);
        M* boss = M::CreateMudBoss("mudb", kController);
        EXPECT_NE(boss, nullptr);
        if (boss) {
            boss->SetUp(900.0f, 0.0f, 200.0f, 0.0f, velocity);
            Requested(*boss);
        }
        return boss;
    }
    // The event goes out under the controller's ID and not to the object, so it has an effect only
    // while the boss is registered. The tests of CleanUp and of the missing art rely on this.
    static void Hit()
    {
        GcCollisionEvent event(kController);
        event.mEventType = kProjectileHitEventType;
        GcEventManager::HandleEvents(&event);
    }
    // The event says only that a morph is done, not which one. The boss tells a sink from a rising
    // by its state at that moment, so the state must be right before this is called.
    static void MorphEnds()
    {
        GcMorphEvent event(kController);
        event.mMorphDone = true;
        GcEventManager::HandleEvents(&event);
    }
    // Reports how long the hero's move has been running, in seconds. With the half life flag set
    // underground, 0.8 forces the boss up and 0.7 does not.
    static void HeroMove(double time)
    {
        GcAnimationEvent event(kCont1);
        event.mAnimationID = MrFourCC("o019");
        event.mEventTime = time;
        GcEventManager::HandleEvents(&event);
    }
    // The animation the boss asked for since the last look, or 0.
    static MtULong Requested(M& boss)
    {
        // Reading also clears the request, so each one is seen once and a repeat of the same
        // animation counts as new. No request comes back as 0, which lets callers test the result
        // in an if.
        const MtULong animation = boss.mMoveInterpreter->mSplitAnimationID.mIdentifier;
        boss.mMoveInterpreter->mSplitAnimationID = kNoAnimation;
        return animation == kNoAnimation.mIdentifier ? 0 : animation;
    }
};

// Checks single transitions from hand-set states, so a failing row names one rule. The step flag
// gates the boss's own progress: a wound, for example, clears it with the hurt animation, and that
// animation's end sets it again together with the sink flag.
TEST_F(MudBoss, StatesAndEventsFollowTheTable)
{
    enum Event { kStep, kHurtEnds, kAttackEnds, kDanceEnds, kShot, kMorphEnds, kHeroLate, kHeroAtLimit };
    constexpr MtUInt16 S = M::kMudStep, H = M::kMudHalfLife, W = M::kMudWounded, T = M::kMudThrowing;
    constexpr MtUInt16 F = M::kMudForceUp, A = M::kMudArrived, K = M::kMudSink, U = M::kMudTaunting;
    // An animation of 0 means the request is not checked, not that none is made. Order of rules
    // shows in the rows: a sink wins over a wound, and with a limit of 4 throws a count of 4 still
    // attacks while 5 taunts. Below half life arriving is enough to surface; with the half life
    // flag the boss stays down until it is forced up.
    const struct {
        MtUInt16 state, flags, throws;
        Event event;
        MtUInt16 stateAfter, flagsAfter;
        MtULong animation;
    } rows[] = {
        {M::MD_Surface, S | K | W | F | A, 3, kStep, M::MD_Burrow, 0, 0},
        {M::MD_Surface, S | K, 3, kStep, M::MD_Burrow, 0, 0},
        {M::MD_Surface, S | W, 0, kStep, M::MD_Surface, W, kHurt},
        {M::MD_Surface, S, 5, kStep, M::MD_Surface, U, 0},
        {M::MD_Surface, S | T, 5, kStep, M::MD_Surface, S | T, 0},
        {M::MD_Surface, S, 4, kStep, M::MD_Surface, S | T, kAttack},
        {M::MD_Surface, K, 0, kStep, M::MD_Surface, K, 0},
        {M::MD_Burrow, S | A, 0, kStep, M::MD_Surface, 0, 0},
        {M::MD_Burrow, S | H | F, 0, kStep, M::MD_Surface, H, 0},
        {M::MD_Burrow, S | H | A, 0, kStep, M::MD_Burrow, S | H | A, 0},
        {M::MD_Dead, S, 0, kStep, M::MD_Over, 0, 0},
        {M::MD_Over, S, 0, kStep, M::MD_Over, S, 0},
        {M::MD_Surface, U, 0, kShot, M::MD_Surface, W | S, 0},
        {M::MD_Surface, 0, 0, kShot, M::MD_Surface, 0, 0},
        {M::MD_Surface, U, 0, kDanceEnds, M::MD_Surface, K | S, 0},
        {M::MD_Surface, 0, 0, kDanceEnds, M::MD_Surface, 0, 0},
        {M::MD_Surface, 0, 0, kHurtEnds, M::MD_Surface, K | S, 0},
        {M::MD_Surface, T | S, 0, kAttackEnds, M::MD_Surface, S, 0},
        {M::MD_Burrow, 0, 0, kMorphEnds, M::MD_Burrow, S, 0},
        {M::MD_Surface, 0, 0, kMorphEnds, M::MD_Surface, S, 0},
        {M::MD_Burrow, H, 0, kHeroLate, M::MD_Burrow, H | F, 0},
        {M::MD_Burrow, H, 0, kHeroAtLimit, M::MD_Burrow, H, 0},
    };
    // One boss serves all rows, so whatever a row depends on has to be written afresh before its
    // event.
    M* boss = Make(4);
    ASSERT_NE(boss, nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "state " << row.state << " flags " << row.flags << " event " << row.event);
        boss->mMudState = row.state;
        boss->mMudFlags = row.flags;
        boss->mMudThrows = row.throws;
        boss->mMaxMudThrows = 4;
        boss->mLife = 4;
        // Far enough that one step underground cannot use it up: at speed 30 a frame counts off
        // 0.2. A burrow row therefore arrives through its flag alone.
        boss->mAimDistance = 100.0f;
        boss->mMoveInterpreter->mSplitAnimationID = kNoAnimation;
        // Only kStep runs Process. The other events are delivered without a step, so their rows
        // show what the event handler itself does to the flags.
        switch (row.event) {
        case kStep:
            boss->Process(1.0, 1.0 / 150);
            break;
        case kHurtEnds:
            AnimationEnds(kController, kHurt);
            break;
        case kAttackEnds:
            AnimationEnds(kController, kAttack);
            break;
        case kDanceEnds:
            AnimationEnds(kController, kDance);
            break;
        case kShot:
            Hit();
            break;
        case kMorphEnds:
            MorphEnds();
            break;
        case kHeroLate:
            HeroMove(0.8);
            break;
        // Exactly 0.7 must leave the flags alone; the move has to run longer than that to force
        // the boss up.
        case kHeroAtLimit:
            HeroMove(0.7);
            break;
        }
        EXPECT_EQ(boss->mMudState, row.stateAfter);
        EXPECT_EQ(boss->mMudFlags, row.flagsAfter);
        // Skipped for 0, as in the taunt row, where an animation may be asked for but the table
        // does not say which.
        if (row.animation) {
            EXPECT_EQ(Requested(*boss), row.animation);
        }
    }
    // A sink ends underground with the AI overridden; a rising ends with it running again.
    boss->mMudState = M::MD_Burrow;
    MorphEnds();
    EXPECT_TRUE(boss->mAIController->mOverridden);
    boss->mMudState = M::MD_Surface;
    MorphEnds();
    EXPECT_FALSE(boss->mAIController->mOverridden);
}

// A fight of three hit points: each surface phase is played out (attack ends a frame after the
// attack starts, the taunt is answered by a shot but for the third, morphs end a frame after they
// start, and from the half life on the hero's 'o019' forces the boss up after a second
// underground); a line is written whenever the boss asks for an animation, changes state or
// mask, or reports to the script.
TEST_F(MudBoss, FightRunsAsRecorded)
{
    // Ten times the usual speed keeps the legs underground short: 300 / 150 counts 2 off the
    // distance each frame, against 0.2 at speed 30.
    M* boss = Make(3, 300.0f);
    ASSERT_NE(boss, nullptr);
    mHero.mMoveInterpreter->SetPosition(McPoint3d(950.0f, 0.0f, 150.0f), false);
    boss->SetDoProcess(true);
    std::vector<std::string> trace;
    MtUInt16 state = boss->mMudState;
    McIdentifier mask = kNoIdentifier;
    // The animation asked for in the last frame. It is answered at the top of the next one, before
    // Process, so the boss acts on the end in that same frame.
    MtULong pending = 0;
    int taunts = 0, underground = 0;
    bool morphing = false;
    // The bound of 3000 frames, 20 seconds, stops a fight that gets stuck; the recorded trace
    // would then lack its ending.
    for (int frame = 1; frame <= 3000 && boss->mMudState != M::MD_Over; ++frame) {
        // The taunt counter goes up only when a taunt is pending, because the test before it
        // short-circuits. At the third taunt the comparison with 3 fails, so the last branch lets
        // the animation end unanswered and the boss sinks without a wound.
        if (pending == kAttack || pending == kHurt)
            AnimationEnds(kController, pending);
        else if ((pending == kLaugh || pending == kDance) && ++taunts != 3)
            Hit();
        else if (pending == kLaugh || pending == kDance)
            AnimationEnds(kController, pending);
        if (morphing)
            MorphEnds();
        // The counter runs only in frames spent underground at half life, and it is not set back
        // between sinks. The 0.8 report therefore comes at every 150th such frame of the whole
        // fight.
        if (boss->mMudState == M::MD_Burrow && (boss->mMudFlags & M::kMudHalfLife) &&
            ++underground % 150 == 0)
            HeroMove(0.8);
        pending = 0;
        morphing = false;
        // Kept from before the step, so that a fall to 0 during the step can be seen below.
        const MtUInt16 throws = boss->mMudThrows;
        boss->Process(frame / 150.0, 1.0 / 150);
        char line[96];
        if (const MtULong animation = Requested(*boss)) {
            pending = animation;
            std::snprintf(line, sizeof line, "%d animation %.4s", frame, MrAsString(animation).c_str());
            trace.push_back(line);
        }
        if (boss->mMudState != state) {
            // Entering or leaving the burrow both start a morph, so either direction has its end
            // sent in the next frame. A change such as dead to over starts none.
            morphing = boss->mMudState == M::MD_Burrow || state == M::MD_Burrow;
            std::snprintf(line, sizeof line, "%d state %u life %u at %.1f %.1f", frame,
                          unsigned(boss->mMudState), unsigned(boss->mLife),
                          double(boss->mMoveInterpreter->mPosition.mX),
                          double(boss->mMoveInterpreter->mPosition.mZ));
            trace.push_back(line);
            state = boss->mMudState;
        } else if (boss->mMudThrows == 0 && throws && boss->mMudState == M::MD_Burrow) {
            // Throws that drop to 0 underground without a change of state are also answered with a
            // morph end.
            morphing = true;
        }
        // A missing mask is mapped to kNoIdentifier, so taking the target off gives a trace line
        // just as putting it on does.
        const McIdentifier worn = boss->mCurMask ? boss->mCurMask->name : kNoIdentifier;
        if (worn != mask) {
            std::snprintf(line, sizeof line, "%d mask %.4s", frame, MrAsString(worn).c_str());
            trace.push_back(line);
            mask = worn;
        }
    }
    // The reports are written out after the loop, so the camera numbers on these lines are those
    // at the end of the fight, not those at the moment of each report.
    for (const Report& report : Reports()) {
        char line[96];
        std::snprintf(line, sizeof line, "OnEvent %ld %.4s camera %.2f %.2f %.2f", long(report.event),
                      MrAsString(MtULong(report.values[0].AsInteger())).c_str(), double(boss->GetCamPosX()),
                      double(boss->GetCamPosY()), double(boss->GetCamPosZ()));
        trace.push_back(line);
    }
    EXPECT_EQ(Lit(boss->mHealthMeter), 0u);
    CheckTrace("mud", trace);
}

// With one hit point the first wound is also the last. The hit turns the taunt flag into wounded
// and step, the next Process takes the life and goes straight to dead, and the one after that
// reaches over and reports the defeat.
TEST_F(MudBoss, HitsAfterTheDefeatAreIgnored)
{
    M* boss = Make(1);
    ASSERT_NE(boss, nullptr);
    boss->mMudFlags = M::kMudTaunting;
    Hit();
    boss->Process(1.0, 0.01); // the wound: no animation, the defeat pending
    EXPECT_EQ(boss->mMudState, M::MD_Dead);
    EXPECT_EQ(Requested(*boss), 0u);
    boss->Process(1.01, 0.01);
    EXPECT_EQ(boss->mMudState, M::MD_Over);
    for (int i = 0; i < 3; ++i) {
        // Set again in each round because this is the flag that lets a hit count. Without it the
        // hits would be ignored for that reason, and the test would say nothing about the defeat.
        boss->mMudFlags |= M::kMudTaunting; // even a taunt flag left over changes nothing now
        Hit();
        boss->Process(1.02 + i, 0.01);
    }
    // Event 43 is the report of the defeat; exactly one shows that neither the later hits nor the
    // later steps send it again.
    EXPECT_EQ(ReportsOf(43).size(), 1u);
    EXPECT_EQ(boss->mLife, 0u);
    EXPECT_EQ(Lit(boss->mHealthMeter), 0u);
    EXPECT_EQ(boss->mMudState, M::MD_Over);
}

TEST_F(MudBoss, HalfLifeThenDefeatWithSixHitPoints)
{
    M* boss = Make(6);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->mHalfLife, 3u);
    EXPECT_EQ(Lit(boss->mHealthMeter), 6u);
    // Wounds the boss directly, without the taunt and the sink between. The third wound leaves 6 -
    // 3 = 3 lives, which equals the half life, so the flag must appear there and not at the
    // fourth.
    for (int wound = 1; wound <= 6; ++wound) {
        boss->mMudState = M::MD_Surface;
        // State and flags are put back for the next wound, but the half life bit is carried over
        // from the boss itself. Were it dropped, the check would not show that the flag stays once
        // it is set.
        boss->mMudFlags = MtUInt16((boss->mMudFlags & M::kMudHalfLife) | M::kMudWounded | M::kMudStep);
        boss->Ouch();
        EXPECT_EQ(bool(boss->mMudFlags & M::kMudHalfLife), wound >= 3) << wound;
    }
    EXPECT_EQ(boss->mMudState, M::MD_Dead);
    EXPECT_EQ(Lit(boss->mHealthMeter), 0u);
    boss->Reset(1.0f, 2.0f, 3.0f, 90.0f);
    EXPECT_EQ(boss->mLife, 6u);
    EXPECT_EQ(Lit(boss->mHealthMeter), 6u);
    EXPECT_EQ(boss->mMudState, M::MD_Surface);
    // Reset leaves the boss standing still: it takes no step until the step flag is set again,
    // which SetDoProcess does.
    EXPECT_EQ(boss->mMudFlags & (M::kMudStep | M::kMudHalfLife), 0);
}

TEST_F(MudBoss, TravelCameraAndBallNumbers)
{
    M* boss = Make(4, 30.0f);
    ASSERT_NE(boss, nullptr);
    // Underground: the frame that chooses does not move; then v² dt² a frame, v dt counted.
    boss->Burrow(false, 1.0 / 150);
    EXPECT_GE(boss->mAimDistance, 40.0f);
    // The distance chosen by the first call, kept because the second call counts it down.
    const float leg = boss->mAimDistance;
    const McPoint3d start = boss->mMoveInterpreter->mPosition;
    // At speed 30 a frame's v dt is 30 / 150 = 0.2. The distance left falls by that 0.2, while the
    // boss itself moves its square, 0.04.
    boss->Burrow(false, 1.0 / 150);
    const McPoint3d moved = boss->mMoveInterpreter->mPosition - start;
    EXPECT_NEAR(std::hypot(moved.mX, moved.mZ), 0.04f, 1e-4f);
    EXPECT_NEAR(leg - boss->mAimDistance, 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(boss->mMoveInterpreter->mPosition.mY, 1.0f); // no ground below: height 1
    // The camera 30 short of the boss on the hero's line, at his height; kept when he is above.
    const struct {
        float heroX, heroY;
        float cameraX;
    } cameras[] = {{850.0f, 2.0f, 870.0f}, {890.0f, 2.0f, 870.0f}};
    for (const auto& c : cameras) {
        boss->mMoveInterpreter->SetPosition(McPoint3d(900.0f, 0.0f, 200.0f), false);
        mHero.mMoveInterpreter->SetPosition(McPoint3d(c.heroX, c.heroY, 200.0f), false);
        // A dead boss with the step flag set takes a plain step to over without moving, so the
        // place set above is still the one the camera is measured from. Both are set again for
        // each row, since that step clears the flag.
        boss->mMudState = M::MD_Dead;
        boss->mMudFlags = M::kMudStep;
        boss->Process(1.0, 0.01);
        EXPECT_NEAR(boss->GetCamPosX(), c.cameraX, 1e-3f);
        EXPECT_FLOAT_EQ(boss->GetCamPosY(), c.heroY);
        EXPECT_FLOAT_EQ(boss->GetCamPosZ(), 200.0f);
    }
    // Straight above the boss there is no direction along the ground to put the camera in, so the
    // 870 of the last row must still stand.
    mHero.mMoveInterpreter->SetPosition(McPoint3d(900.0f, 9.0f, 200.0f), false);
    boss->mMudState = M::MD_Dead;
    boss->mMudFlags = M::kMudStep;
    boss->Process(1.0, 0.01);
    EXPECT_NEAR(boss->GetCamPosX(), 870.0f, 1e-3f);
    // A ball flies at the hero's distance, so it reaches his place after a second; a bone the
    // boss lacks throws nothing.
    McAutoRefPtr<GcVectorProjectile> ball =
        new GcVectorProjectile(MrFourCC("mbl1"), "", "", 10.0f, 1.0f, 4.0, 1.0f, 1, kNoProj);
    boss->Animate(0.0, 0.0);
    const McFastMatrix& root = boss->mMatrixList[0];
    // The hero is put 45 along x from the root bone and at its height, so the distance, and with
    // it the speed expected below, is exactly 45.
    mHero.mMoveInterpreter->SetPosition(McPoint3d(root._41 + 45.0f, root._42, root._43), false);
    // The size of the matrix list is one past its last bone. This call comes first, while the ball
    // still has the speed 10 it was built with, so an unchanged speed proves that nothing was
    // thrown.
    boss->ThrowMudBall(ball, boss->mMatrixList.size());
    EXPECT_FLOAT_EQ(ball->mSpeed, 10.0f);
    boss->ThrowMudBall(ball, 0);
    EXPECT_NEAR(ball->mSpeed, 45.0f, 1e-3f);
    ball->Cleanup();
}

// Underground the boss keeps 1 above the ground found from 5 above it down to 15 below: from the
// floor, a ledge 5.5 above is not its ground.
TEST_F(MudBoss, TheGroundBelowIsLookedForFromFiveAboveTheBoss)
{
    std::vector<GcPolyNC> world;
    MotionWorld::Face(world, {800.0f, 0.0f, 100.0f}, {0.0f, 0.0f, 200.0f}, {300.0f, 0.0f, 0.0f}, 1);
    // The same rectangle as the floor, 5.5 higher. The boss is set up at height 0, so the search
    // starts at 5, below the ledge, and finds the floor: 0 + 1 = 1. Taking the ledge would give
    // 6.5.
    MotionWorld::Face(world, {800.0f, 5.5f, 100.0f}, {0.0f, 0.0f, 200.0f}, {300.0f, 0.0f, 0.0f}, 1);
    GcOctreeDirector::sMain = MotionWorld::Octree(world, {780.0f, -1.0f, 80.0f}, {1120.0f, 11.0f, 320.0f});
    M* boss = Make(4, 30.0f);
    ASSERT_NE(boss, nullptr);
    boss->Burrow(false, 1.0 / 150);
    EXPECT_FLOAT_EQ(boss->mMoveInterpreter->mPosition.mY, 1.0f);
    // The octree is held in a static that outlives the test, so it is taken down here; other tests
    // count on having no ground below the boss.
    GcOctreeDirector::DestroyOctrees();
}

TEST_F(MudBoss, ScriptDrivesTheBoss)
{
    WriteBoss("mudb", 4);
    // The integer is the controller ID the boss is to have, the same as kController. The holder
    // keeps the script's result for the length of the test, and the pointer is taken out of it.
    McOSIVariantHolder made(Run("GcMudBoss", "CreateMudBoss", {"s:mudb", "i:1651471219"}));
    M* boss = MrOSIObjectOf<M>(made.Get());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->mControllerID, kController);
    EXPECT_EQ(GcModelDirector::Get(kController), static_cast<MxReferenceCountable*>(boss));
    // The rows run in order on one boss, and the checks after the loop read what they leave
    // behind. The results of methods that return no float are not compared, so the 0 in those rows
    // is only a filler.
    const struct {
        const char* method;
        std::vector<std::string> args;
        float result;
    } rows[] = {
        {"SetUp", {"b:", "f:900", "f:0", "f:200", "f:90", "f:30"}, 0.0f},
        {"GetPositionX", {"b:"}, 900.0f},
        {"GetPositionZ", {"b:"}, 200.0f},
        {"SetDoProcess", {"b:", "i:256"}, 0.0f},     // the low byte: off
        {"Morph", {"b:", "i:65538", "f:2.0"}, 0.0f}, // kind 2: throws to 0, no morph
        {"Shrink", {"b:", "f:0.25"}, 0.0f},
        {"SetSplitAnimation", {"b:", "i:1831874864", "f:-1.0"}, 0.0f},
        {"GetBoneIndex", {"b:", "i:0"}, 0.0f},
        {"EmitterBegin", {"b:", "i:1", "i:2"}, 0.0f},
        {"GetCamPosX", {"b:"}, 0.0f},
    };
    // Nonzero beforehand, so that the morph row's clearing of the throws can be seen.
    boss->mMudThrows = 3;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.method);
        const McOSIVariant result = Run("GcMudBoss", row.method, row.args, CreateVariant(boss));
        if (result.type == kOSIFloat) {
            EXPECT_FLOAT_EQ(result.AsFloat(), row.result);
        }
    }
    EXPECT_EQ(boss->mMudFlags & M::kMudStep, 0);
    EXPECT_EQ(boss->mMudThrows, 0u);
    // The shrink is an amount taken off the scale: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(boss->mMoveInterpreter->mScale, 0.75f);
    EXPECT_FLOAT_EQ(boss->mAnimationRate, 1.25f);
    EXPECT_EQ(boss->mMoveInterpreter->mSplitAnimationID, McIdentifier(MrFourCC("m010")));
    EXPECT_EQ(boss->mMasks.back()->name, McIdentifier(kTarget));
    // The target is loaded, as the line above shows, but the boss does not wear it before a taunt.
    EXPECT_EQ(boss->mCurMask, nullptr);
    Run("GcMudBoss", "SetDoProcess", {"b:", "i:1"}, CreateVariant(boss));
    EXPECT_NE(boss->mMudFlags & M::kMudStep, 0);
    // After "CleanUp" the boss hears nothing more.
    Run("GcMudBoss", "CleanUp", {"b:"}, CreateVariant(boss));
    // With the taunt flag set, a hit that still arrived would change the flags to wounded and
    // step, so unchanged flags show that it did not.
    boss->mMudFlags = M::kMudTaunting;
    Hit();
    EXPECT_EQ(boss->mMudFlags, M::kMudTaunting);
}

TEST_F(MudBoss, ScriptRestartsTheBossReadsItsCameraAndThrowsItsBalls)
{
    M* boss = Make(4);
    ASSERT_NE(boss, nullptr);
    // Life, throws, state and flags are all set to values that a restarted boss must not have. The
    // throwing flag is there as the counterexample: Reset has to leave it.
    boss->mLife = 1;
    boss->mMudThrows = 2;
    boss->mMudState = M::MD_Dead;
    boss->mMudFlags = M::kMudStep | M::kMudHalfLife | M::kMudThrowing;
    boss->mMudCamPosition = McPoint3d(1, 2, 3);
    mHero.mMoveInterpreter->SetPosition(McPoint3d(950, 0, 150), false);
    const MtULong bone = boss->GetBoneIndex(MrHashString(McFixedStringTemplate<32>("Dummy01")));
    ASSERT_NE(bone, GcCharacter::kNoBone);
    // The bone is placed by hand so that the launch point is known. Animating the boss after this
    // could move it, so the test takes no step before the throw.
    boss->mMatrixList[bone]._41 = 950.0f;
    boss->mMatrixList[bone]._42 = 3.0f;
    boss->mMatrixList[bone]._43 = 170.0f;

    // The camera is read before Reset runs, and the height after it, so the order of the rows
    // matters.
    const struct {
        const char* method;
        std::vector<std::string> args;
        float result;
    } rows[] = {
        {"GetCamPosY", {"b:"}, 2.0f},
        {"GetCamPosZ", {"b:"}, 3.0f},
        {"EmitterEnd", {"b:", "i:1", "i:2"}, 0.0f},
        {"Reset", {"b:", "f:910", "f:7", "f:190", "f:90"}, 0.0f},
        {"GetPositionY", {"b:"}, 7.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.method);
        const McOSIVariant result = Run("GcMudBoss", row.method, row.args, CreateVariant(boss));
        // Anything but a float counts as 0 here, so a getter that returned another type would fail
        // against its 2, 3 or 7.
        EXPECT_EQ(result.type == kOSIFloat ? result.AsFloat() : 0.0f, row.result);
    }
    EXPECT_EQ(boss->mMudState, M::MD_Surface);
    EXPECT_EQ(boss->mMudThrows, 0u);
    EXPECT_EQ(boss->mLife, 4u) << "the table's hit points again";
    EXPECT_EQ(boss->mMudFlags, M::kMudThrowing) << "only the step and half life are cleared";
    EXPECT_NEAR(boss->mMoveInterpreter->mEulerAngles.mY, 1.5707964f, 1e-6f);
    EXPECT_FALSE(GcModelDirector::IsShown(kController));

    // A ball from the bone at the hero, at the speed that reaches him in one second.
    const McAutoRefPtr<GcVectorProjectile> ball =
        new GcVectorProjectile(MrFourCC("mbl0"), "", "", 0.0f, 0.0f, 0.0, 0.0f, 0, kNoProj);
    // The variant is made from a plain pointer, while the reference above keeps the ball alive
    // through all the script calls.
    GcVectorProjectile* thrown = ball;
    const auto withBall = [&](const char* method, const std::vector<std::string>& args) {
        return RunWithProjectile("GcMudBoss", method, CreateVariant(boss), CreateVariant(thrown), args);
    };
    withBall("ThrowMudBall", {"i:" + std::to_string(bone)});
    EXPECT_EQ(ball->mLaunchPosition.mX, 950.0f);
    EXPECT_EQ(ball->mLaunchPosition.mY, 3.0f);
    EXPECT_EQ(ball->mLaunchPosition.mZ, 170.0f);
    // From the bone at (950, 3, 170) to the hero at (950, 0, 150) is 0, -3, -20, so the length is
    // the root of 409, about 20.2, which is also the speed for one second of flight.
    EXPECT_FLOAT_EQ(ball->mSpeed, std::sqrt(9.0f + 400.0f));
    EXPECT_FLOAT_EQ(ball->mShootDirection.mZ, -20.0f / std::sqrt(409.0f));
    // Moved away from its launch point, so the getters must read where the ball is now.
    ball->SetPosition(4.0f, 5.0f, 6.0f);
    EXPECT_EQ(withBall("GetMudBallX", {}).AsFloat(), 4.0f);
    EXPECT_EQ(withBall("GetMudBallY", {}).AsFloat(), 5.0f);
    EXPECT_EQ(withBall("GetMudBallZ", {}).AsFloat(), 6.0f);
    ball->Kill();
    ball->Process(0.0, 0.0);
    Run("GcMudBoss", "CleanUp", {"b:"}, CreateVariant(boss));
}

// Three failures with different results: a table with 0 hit points and a bad name both give no
// boss, each with its own log line, while missing art still gives a boss, whose SetUp then fails.
TEST_F(MudBoss, MissingTableOrArtFailsTheSetUp)
{
    WriteBoss("mudb", 0);
    EXPECT_EQ(M::CreateMudBoss("mudb", kController), nullptr);
    EXPECT_NE(mLog.Log().find("GcMudBoss \"mudb\": set-up failed"), std::string::npos) << mLog.Log();
    EXPECT_EQ(M::CreateMudBoss("m/db", kController), nullptr);
    EXPECT_NE(mLog.Log().find("GcMudBoss \"m/db\": no four-character boss name"), std::string::npos);

    WriteBoss("mudb", 4, false);
    M* boss = M::CreateMudBoss("mudb", kController);
    ASSERT_NE(boss, nullptr);
    boss->SetUp(0.0f, 0.0f, 0.0f, 0.0f, 30.0f);
    EXPECT_NE(mLog.Log().find("no hit target model Root/Data/characters/mudb/Xs/targ"), std::string::npos)
        << mLog.Log();
    boss->mMudFlags = M::kMudTaunting;
    Hit();
    EXPECT_EQ(boss->mMudFlags, M::kMudTaunting); // no registrations: nothing reaches the boss
}

// The fight as a level's script plays it, from the script's start to the elder's talk, on
// recorded keys (tests/fixtures/bosses/mud_keys.txt) at 150 frames a second. The hero stands at
// (950, 0, 150); "Attack" fires once per press, and the shot strikes the boss only while it shows
// its target; "Space" holds the hero's 'o019' move, whose running time his move interpreter
// reports every frame. The boss's animations end after their lengths (attack 1.2 s, wound 1 s,
// taunts 2.5 s), a sink after 1.5 s (wounded) or 2 s, a rising after 2 s.
TEST_F(MudBoss, TheFightOnRecordedKeysRunsFromTheStartToTheElder)
{
    // The arena has to be written before the boss is created, since it holds the boss's table and
    // the elder's conversation that ends the fight.
    WriteArena("mudb", 4, "mud1");
    McBossInputKeys keys("mud");
    ASSERT_FALSE(keys.Empty());
    mHero.mMoveInterpreter->SetPosition(McPoint3d(950.0f, 0.0f, 150.0f), false);
    McOSIVariantHolder made(Run("GcMudBoss", "CreateMudBoss", {"s:mudb", "i:1651471219"}));
    M* boss = MrOSIObjectOf<M>(made.Get());
    ASSERT_NE(boss, nullptr);
    Run("GcMudBoss", "SetUp", {"b:", "f:900", "f:0", "f:200", "f:0", "f:30"}, CreateVariant(boss));
    Run("GcMudBoss", "SetDoProcess", {"b:", "i:1"}, CreateVariant(boss));
    EXPECT_EQ(Lit(boss->mHealthMeter), 4u);
    // Lengths in frames at 150 a second: 1.2 s is 180, 1 s is 150, and 2.5 s is 375 for either
    // taunt.
    const auto length = [](MtULong animation) {
        return animation == kAttack ? 180 : animation == kHurt ? 150 : 375;
    };

    std::vector<std::string> trace;
    std::string last;
    MtULong playing = 0;
    int animationEnds = 0, morphEnds = 0;
    double heldMove = 0.0;
    size_t reported = 0;
    // Runs up to 20 seconds past the last recorded key, so that the final sink and the defeat have
    // time to play out, and stops as soon as the elder's talk begins.
    for (int frame = 1; frame <= keys.Last() + 150 * 20 && !mEngine->mInConversation; ++frame) {
        keys.Frame(frame);
        if (keys.Pressed("Attack")) {
            // Decided before any event is sent, because the first event may already take the
            // target off.
            const bool shown = boss->mCurMask && boss->mCurMask->name == McIdentifier(kTarget);
            trace.push_back(std::to_string(frame) + (shown ? " shot strikes the boss" : " shot misses"));
            if (shown) {
                // The shot passes through the target into the body: both hear of it.
                GcCollisionEvent through{McIdentifier(kTarget)};
                through.mEventType = GcMask::kMaskHitEventType;
                GcEventManager::HandleEvents(&through);
                Hit();
            }
        }
        // Adds up while the key is down and starts from 0 after a release, so short presses do not
        // add together. Reaching 0.8 s takes 120 frames in a row.
        heldMove = keys.Held("Space") ? heldMove + 1.0 / 150 : 0.0;
        if (heldMove > 0.0)
            HeroMove(heldMove);
        // The end is sent before Process, so the boss can act on it in the same frame. A newer
        // request overwrites both the animation and its end frame, so an animation that was
        // replaced reports no end.
        if (playing && frame == animationEnds) {
            AnimationEnds(kController, playing);
            playing = 0;
        }
        if (frame == morphEnds)
            MorphEnds();
        // Taken before the step, because starting to sink clears the flags: afterwards the wounded
        // flag, which decides the length of the sink, would be gone.
        const MtUInt16 state = boss->mMudState, flags = boss->mMudFlags;
        boss->Process(frame / 150.0, 1.0 / 150);
        if (const MtULong animation = Requested(*boss)) {
            playing = animation;
            animationEnds = frame + length(animation);
        }
        // A wounded sink gets 225 frames and every other morph 300. Since frames count from 1, the
        // initial 0 in morphEnds matches none of them.
        if (boss->mMudState != state && (state == M::MD_Burrow || boss->mMudState == M::MD_Burrow))
            morphEnds = frame + (flags & M::kMudWounded ? 225 : 300);
        const McIdentifier worn = boss->mCurMask ? boss->mCurMask->name : kNoIdentifier;
        char line[128];
        std::snprintf(line, sizeof line, "state %u life %u lit %u throws %u target %.4s%s",
                      unsigned(boss->mMudState), unsigned(boss->mLife), unsigned(Lit(boss->mHealthMeter)),
                      unsigned(boss->mMudThrows), worn == kNoIdentifier ? "none" : MrAsString(worn).c_str(),
                      boss->mMudFlags & M::kMudHalfLife ? " half life" : "");
        if (line != last)
            trace.push_back(std::to_string(frame) + " " + line);
        last = line;
        // The index carries over from frame to frame, so each report is written once, under the
        // frame in which it was first seen.
        for (; reported < Reports().size(); ++reported)
            trace.push_back(std::to_string(frame) + " OnEvent " + std::to_string(Reports()[reported].event));
    }
    EXPECT_EQ(boss->mMudState, M::MD_Over);
    EXPECT_EQ(boss->mLife, 0u);
    EXPECT_EQ(boss->mHealthMeter.BossHealth, 0xFFFFFFFFu) << "every light out";
    EXPECT_TRUE(mEngine->mInConversation);
    EXPECT_EQ(mEngine->mPartnerID, kElder);
    EXPECT_EQ(mHero.GetInputState(), kNoInput);
    // The order is part of the check: here the defeat, 43, comes before the start of the talk, 32.
    EXPECT_EQ(LastEvents(2), (std::vector<MtLong>{43, 32}))
        << "the script hears of the defeat, then the talk starts";
    CheckTrace("mud_keys_fight", trace);
    Run("GcMudBoss", "CleanUp", {"b:"}, CreateVariant(boss));
}

} // namespace
