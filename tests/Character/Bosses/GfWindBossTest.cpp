// The wind boss in its arena: its states as a table of (state, event) -> state, a cyclone tour
// and a whole fight against a recorded trace (tests/fixtures/bosses/wind_fight.txt;
// QUARVINE_UPDATE_REFERENCES=1 rewrites it), the pull on the hero, who is in play, the script
// class driven by an assembled script, a boss whose art is missing, and the fight from its intro
// to the elder on recorded keys in the arena tool's arena (wind_keys.txt, wind_keys_fight.txt).
#include "Character/Bosses/GfWindBoss.h"
#include "Object/Events/GfCollisionEvent.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/Character/Bosses/BossKeys.h"
#include "tests/Character/Bosses/BossTrace.h"
#include "tests/Character/Bosses/FireBossArena.h"
#include "tests/Character/MoveScriptLog.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr McIdentifier kWind = GcWindBoss::kWindBossID;
constexpr double kStep = 0.125;

void HitMask()
{
    GcCollisionEvent event(kWind);
    event.mEventType = kProjectileHitEventType;
    event.mObjectCollided = McIdentifier(MrFourCC("rp00"));
    GcEventManager::HandleEvents(&event);
}

void Collide(McIdentifier object, McIdentifier with, _GcCollisionType type = kFrontCollision)
{
    GcCollisionEvent event(object);
    event.mObjectCollided = with;
    event.mCollisionType = type;
    GcEventManager::HandleEvents(&event);
}

class WindBoss : public FireBossArena {
protected:
    void SetUp() override
    {
        FireBossArena::SetUp();
        // Waypoints on a ring of radius 20 around the centre; the targets beyond them.
        GcCollisionPhysicsGroup::AddStartPosition(McIdentifier(MrFourCC("wp00")), {0.0f, 0.0f, 0.0f}, true);
        for (int n = 1; n <= 8; ++n) {
            const float angle = float(n - 1) * 0.7853982f;
            GcCollisionPhysicsGroup::AddStartPosition(
                McIdentifier(MrFourCC("wp00") + MtULong(n)),
                {20.0f * std::sin(angle), 0.0f, 20.0f * std::cos(angle)}, true);
        }
        for (int n = 1; n <= 4; ++n)
            AddObject(McIdentifier(MrFourCC("wat0") + MtULong(n)), {0.0f, 0.0f, -25.0f});
        AddHero({0.0f, 0.0f, 10.0f});
        WriteBossArt({"wind", 0xFF80A0C0u, 0xFF405060u, {}, 0, {}, false, 0});
    }
    void TearDown() override
    {
        if (GcWindBoss* boss = GcWindBoss::GetWindBoss())
            boss->CleanUp();
        GcModelDirector::Remove(kWind);
        GcCollisionPhysicsGroup::RemoveStartPositions();
        FireBossArena::TearDown();
    }

    // Its bones stand in a row above it, as no animation poses them here.
    GcWindBoss* Build()
    {
        EXPECT_TRUE(GcModelDirector::AddBoss(kWind));
        GcWindBoss* boss = GcWindBoss::GetWindBoss();
        for (size_t i = 0; boss && i < boss->mMatrixList.size(); ++i) {
            boss->mMatrixList[i] = McFastMatrix::Identity();
            boss->mMatrixList[i]._41 = float(i);
            boss->mMatrixList[i]._42 = 5.0f;
        }
        return boss;
    }
    static void Run(GcWindBoss& boss, double seconds)
    {
        for (double t = 0.0; t < seconds; t += kStep)
            boss.Process(0.0, kStep);
    }
    // Until the boss leaves the state, 20 s at most.
    static void RunOut(GcWindBoss& boss)
    {
        const GeWindState state = boss.mState;
        for (double t = 0.0; t < 20.0 && boss.mState == state; t += kStep)
            boss.Process(0.0, kStep);
    }
    static void Enter(GcWindBoss& boss, GeWindState state)
    {
        boss.mState = state;
        boss.mInitStage = true;
        boss.Process(0.0, kStep);
    }
};

TEST_F(WindBoss, StatesFollowTheirEvents)
{
    using Step = std::function<void(GcWindBoss&)>;
    const Step nothing = [](GcWindBoss&) {};
    const struct Row {
        const char* name;
        GeWindState from;
        Step before;
        Step event;
        GeWindState to;
    } rows[] = {
        {"the start with the intro due", WE_Idle, nothing, [](GcWindBoss& b) { b.Start(); }, WE_Intro},
        {"the start after the intro", WE_Idle, [](GcWindBoss& b) { b.mNeedsIntro = false; },
         [](GcWindBoss& b) { b.Start(); }, WE_Delay},
        {"the intro's end", WE_Intro, nothing, [](GcWindBoss& b) { b.IntroFinished(); }, WE_Throw},
        {"the delay's 2 s", WE_Delay, nothing, [](GcWindBoss& b) { Run(b, 2.125); }, WE_Throw},
        {"a hit while throwing", WE_Throw, nothing, [](GcWindBoss&) { HitMask(); }, WE_TakeDamage},
        {"a hit while flying home", WE_MoveToThrow, nothing, [](GcWindBoss&) { HitMask(); }, WE_MoveToThrow},
        {"a hit while taunting", WE_Taunt, nothing, [](GcWindBoss&) { HitMask(); }, WE_PushBack},
        {"the recoil's second", WE_TakeDamage, nothing, [](GcWindBoss& b) { Run(b, 1.125); }, WE_Cyclone_1},
        {"a taunt without a hit", WE_Taunt, nothing, [](GcWindBoss& b) { Run(b, 2.125); }, WE_Throw},
        {"pushed into a target", WE_PushBack, nothing,
         [](GcWindBoss&) { Collide(kWind, McIdentifier(MrFourCC("wat2"))); }, WE_Fall},
        {"a target met while throwing", WE_Throw, nothing,
         [](GcWindBoss&) { Collide(kWind, McIdentifier(MrFourCC("wat2"))); }, WE_Throw},
        {"a push-back that stalls", WE_PushBack, nothing, [](GcWindBoss& b) { Run(b, 2.0); }, WE_MoveToThrow},
        {"the fall's 1.5 s", WE_Fall, nothing, [](GcWindBoss& b) { Run(b, 1.625); }, WE_Idle_Under},
        {"the wait below", WE_Idle_Under, nothing, [](GcWindBoss& b) { Run(b, 2.125); }, WE_Rise},
        {"a rise with lives left", WE_Rise, nothing, [](GcWindBoss& b) { Run(b, 2.125); }, WE_Angry},
        {"a rise with none left", WE_Rise, [](GcWindBoss& b) { b.mLife = 0; },
         [](GcWindBoss& b) { Run(b, 2.125); }, WE_Dead},
        {"the rage's 2 s", WE_Angry, nothing, [](GcWindBoss& b) { Run(b, 2.125); }, WE_Cyclone_2},
        {"the first cyclone's tour", WE_Cyclone_1, [](GcWindBoss& b) { b.mCheckAnimTime = true; }, RunOut,
         WE_Taunt},
        {"the second cyclone's tour", WE_Cyclone_2, [](GcWindBoss& b) { b.mCheckAnimTime = true; }, RunOut,
         WE_MoveToThrow},
    };
    for (const Row& row : rows) {
        GcWindBoss* boss = Build();
        ASSERT_NE(boss, nullptr);
        boss->mInPlay = true;
        row.before(*boss);
        if (row.from == WE_Idle)
            boss->mState = WE_Idle;
        else
            Enter(*boss, row.from);
        row.event(*boss);
        EXPECT_EQ(int(boss->mState), int(row.to)) << row.name << ", stage " << int(boss->mStage);
        boss->CleanUp();
        GcModelDirector::Remove(kWind);
    }
}

TEST_F(WindBoss, HitsDriveThePushedBackBossAwayFromTheHeroUntilItRecovers)
{
    GcWindBoss* boss = Build();
    Enter(*boss, WE_Taunt);
    const McPoint3d start = boss->GetMoveInterpreter()->mPosition;
    HitMask();
    EXPECT_EQ(boss->mState, WE_PushBack);
    const McPoint3d pushed = boss->GetMoveInterpreter()->mPosition;
    EXPECT_NEAR(MrDistanceBetweenPoints(start, pushed, true), 0.75f, 0.001f);
    boss->Process(0.0, kStep);
    Run(*boss, 1.125);
    ASSERT_TRUE(boss->mCheckAnimTime) << "recovering";
    HitMask();
    EXPECT_EQ(boss->GetMoveInterpreter()->mPosition.mX, pushed.mX) << "no push while recovering";
}

TEST_F(WindBoss, TheCyclonePullsTheHeroHarderAsLivesGo)
{
    // A hero on a vine is taken off it and pulled as far.
    const struct {
        MtULong life;
        float distance;
        float pulled;
        bool onVine;
    } rows[] = {{3, 50.0f, 20.0f, false},
                {1, 50.0f, 24.0f, false},
                {3, 100.0f, 10.0f, false},
                {3, 100.5f, 0.0f, false},
                {3, 50.0f, 20.0f, true}};
    McFastMatrix hold;
    for (const auto& row : rows) {
        mHero->mVineID = row.onVine ? McIdentifier(MrFourCC("vi01")) : kNoIdentifier;
        mHero->mVineHolderMatrix = row.onVine ? &hold : nullptr;
        GcWindBoss* boss = Build();
        boss->mLife = row.life;
        boss->mBoneNum = 0;
        boss->mBoneIdx = GcCharacter::kNoBone;
        const McPoint3d centre = boss->GetMoveInterpreter()->mPosition;
        mHero->mMoveInterpreter->mPosition = McPoint3d(centre.mX, centre.mY, centre.mZ + row.distance);
        boss->mState = WE_Cyclone_1;
        boss->mCheckAnimTime = false;
        boss->mStage = 5;
        boss->mInitStage = false;
        // One second of pull in small steps would change the distance; one step of a second shows the rate.
        boss->mPullStrength = 1.0f;
        const float before = mHero->mMoveInterpreter->mPosition.mZ;
        boss->Process(0.0, 1.0);
        EXPECT_NEAR(before - mHero->mMoveInterpreter->mPosition.mZ, row.pulled, 0.01f)
            << row.life << " lives";
        EXPECT_EQ(mHero->mVineID, kNoIdentifier);
        EXPECT_EQ(mHero->mVineHolderMatrix, nullptr);
        boss->CleanUp();
        GcModelDirector::Remove(kWind);
    }
}

TEST_F(WindBoss, OnlyTheHeroCrossingTheArenaBoxPutsHimInOrOutOfPlay)
{
    const McIdentifier box{MrFourCC("tb01")};
    const McIdentifier wall{MrFourCC("wat2")};
    const struct {
        const char* name;
        bool before;
        McIdentifier object;
        McIdentifier with;
        _GcCollisionType type;
        bool after;
    } rows[] = {
        {"the hero enters the box", false, kCont1, box, kEnterTriggerBoxCollision, true},
        {"the hero leaves it", true, kCont1, box, kExitTriggerBoxCollision, false},
        {"the hero in play meets a target", true, kCont1, wall, kFrontCollision, true},
        {"the hero out of play meets a target entering", false, kCont1, wall, kEnterTriggerBoxCollision,
         false},
        {"the boss enters the box", false, kWind, box, kEnterTriggerBoxCollision, false},
        {"the boss leaves it while the hero plays", true, kWind, box, kExitTriggerBoxCollision, true},
    };
    for (const auto& row : rows) {
        GcWindBoss* boss = Build();
        ASSERT_NE(boss, nullptr);
        boss->mInPlay = row.before;
        Collide(row.object, row.with, row.type);
        EXPECT_EQ(boss->mInPlay, row.after) << row.name;
        boss->CleanUp();
        GcModelDirector::Remove(kWind);
    }
}

std::vector<std::string> FightTrace(GcWindBoss& boss)
{
    std::vector<std::string> lines;
    std::string last;
    int frame = 0;
    boss.mInPlay = true;
    boss.Start();
    for (double t = 0.0; t < 120.0 && boss.mState != WE_Dead; t += kStep) {
        // What the object group's pass would do first: the facings follow the headings.
        boss.GetMoveInterpreter()->UpdateForwardVector();
        GcGame::sRuk->mMoveInterpreter->UpdateForwardVector();
        boss.Process(0.0, kStep);
        ++frame;
        // The script ends the intro; the hero hits the thrower, the taunting boss, and drives it
        // back until it meets the target behind it.
        if (boss.mState == WE_Intro && frame == 40)
            boss.IntroFinished();
        if ((boss.mState == WE_Throw || boss.mState == WE_Taunt || boss.mState == WE_PushBack) &&
            frame % 6 == 0)
            HitMask();
        if (boss.mState == WE_PushBack && frame % 6 == 3)
            Collide(kWind, McIdentifier(MrFourCC("wat0") + MtULong(boss.mLife)));
        char what[96];
        std::snprintf(what, sizeof what, "state %d stage %d life %u pull %d projectile %d", int(boss.mState),
                      int(boss.mStage), unsigned(boss.mLife), int(boss.mBoneNum), int(boss.mProjIdx));
        if (what != last) {
            const McPoint3d at = boss.GetMoveInterpreter()->mPosition;
            char where[48];
            std::snprintf(where, sizeof where, " at %.2f %.2f %.2f", double(at.mX), double(at.mY),
                          double(at.mZ));
            lines.push_back(std::to_string(frame) + " " + what + where);
            last = what;
        }
    }
    return lines;
}

TEST_F(WindBoss, AWholeFightRunsAsRecorded)
{
    GcWindBoss* boss = Build();
    const std::vector<std::string> trace = FightTrace(*boss);
    EXPECT_EQ(boss->mState, WE_Dead);
    EXPECT_EQ(boss->mHealthMeter.BossHealth, 0xFFFFFFFFu) << "every light out";
    MrCheckBossTrace("wind_fight", trace);
}

TEST_F(WindBoss, TheBeatenBossLeavesTheElderWhoseTalkIsForced)
{
    WriteBossArt({"wind", 0xFF80A0C0u, 0xFF405060u, {}, 0, {}, false, 0}, "5sav");
    StartConversations();
    GcWindBoss* boss = Build();
    Enter(*boss, WE_Dead);
    Run(*boss, 2.0);
    EXPECT_FALSE(mConversations->mInConversation) << "not before 2 s";
    boss->Process(0.0, kStep);
    EXPECT_FALSE(GcModelDirector::IsShown(kWind));
    ASSERT_NE(GcModelDirector::Get(McIdentifier(MrFourCC("5sav"))), nullptr);
    EXPECT_TRUE(mConversations->mInConversation) << "the elder's talk is forced on the hero";
    EXPECT_EQ(mConversations->mPartnerID, McIdentifier(MrFourCC("5sav")));
}

TEST_F(WindBoss, TheScriptStartsEndsTheIntroAndResetsTheFight)
{
    GrLinkWindBossScript();
    GcWindBoss* boss = Build();
    const char* text = ".function F 0\n"
                       " CallGameFunction \"GcWindBoss\" \"GetWindBoss\" 0\n"
                       " CallGameFunction \"GcWindBoss\" \"Start\" 1\n"
                       " Return\n"
                       ".function G 0\n"
                       " CallGameFunction \"GcWindBoss\" \"GetWindBoss\" 0\n"
                       " Dup\n"
                       " CallGameFunction \"GcWindBoss\" \"IntroFinished\" 1\n"
                       " Pop\n"
                       " CallGameFunction \"GcWindBoss\" \"Reset\" 1\n"
                       " Return\n";
    MtOSIAssembly assembly = MrOSIAssemble(text);
    ASSERT_EQ(assembly.mError, "");
    McAutoRefPtr<McOSIVirtualMachine> vm(new McOSIVirtualMachine(new McOSIScript(assembly.mImage)));
    const McOSISystem::RegisteredFunction* needsIntro = GetGlobalOSISystem().FindFunction(
        McOSISystem::GetToken("NeedsIntro"), McOSISystem::GetToken("GcWindBoss"));
    ASSERT_NE(needsIntro, nullptr);
    const auto asked = [&] {
        return needsIntro
            ->mFunction(nullptr, MtOSIWord(reinterpret_cast<std::uintptr_t>(boss)), 0, 0, 0, 0, 0, 0, 0, 0, 0)
            .AsInteger();
    };
    EXPECT_EQ(MrGuard([&] { vm->Call("F"); }).mError, _kNoException) << MrOSILastErrorText();
    EXPECT_EQ(asked(), 1) << "the intro is still due";
    EXPECT_EQ(boss->mState, WE_Intro);
    boss->Process(0.0, kStep);
    EXPECT_EQ(MrGuard([&] { vm->Call("G"); }).mError, _kNoException) << MrOSILastErrorText();
    EXPECT_EQ(asked(), 0) << "the intro has played";
    EXPECT_EQ(boss->mState, WE_Idle);
    EXPECT_EQ(boss->mLife, 3u);
}

TEST_F(WindBoss, TheScriptEndsTheFightAfterTheClosingTalk)
{
    GcWindBoss* boss = Build();
    ASSERT_NE(boss, nullptr);
    GcModelDirector::sSafeRemoveIDs.clear();
    GcMoveableObj* stone = AddObject(McIdentifier(MrFourCC("ston")), {5.0f, 0.0f, 5.0f});
    EXPECT_EQ(RunScriptOn(boss, "GcWindBoss", "FinishConversation", {}).first.mError, _kNoException);
    // The stone the beaten boss leaves lies where the hero stands; boss and elder go when safe.
    EXPECT_EQ(stone->mMoveInterpreter->mPosition.mZ, 10.0f);
    EXPECT_EQ(stone->mMoveInterpreter->mPosition.mX, 0.0f);
    const std::vector<McIdentifier>& leaving = GcModelDirector::sSafeRemoveIDs;
    EXPECT_NE(std::find(leaving.begin(), leaving.end(), kWind), leaving.end());
    EXPECT_NE(std::find(leaving.begin(), leaving.end(), boss->mOramID), leaving.end());
    GcModelDirector::sSafeRemoveIDs.clear();
}

TEST_F(WindBoss, WithoutItsArtTheBossIsNotBuiltAndTheLogSaysWhy)
{
    std::filesystem::remove(mRoot / "Data/Characters/wind.blk");
    EXPECT_FALSE(GcModelDirector::AddBoss(kWind));
    EXPECT_EQ(GcWindBoss::GetWindBoss(), nullptr);
    EXPECT_EQ(LogLines("Boss wind is not built: no model"), 1);
}

// The wind arena for the fight on recorded keys: the targets 6 from the centre, wat1 behind the
// boss from the hero's first spot, wat2 and wat3 a third of the ring round, and the elder.
class WindArena : public WindBoss {
protected:
    static constexpr double kFrame = 1.0 / 150;

    void SetUp() override
    {
        WindBoss::SetUp();
        for (int n = 1; n <= 3; ++n)
            GrBossArenaObject(McIdentifier(MrFourCC("wat0") + MtULong(n)))->mMoveInterpreter->mPosition =
                Around(n, 6.0f);
        WriteBossArt({"wind", 0xFF80A0C0u, 0xFF405060u, RideBones(), 27, {}, false, 0}, "5sav");
        StartConversations();
    }
    // The debris thrown in the fight is registered with the collision group, as the game's clean-up
    // of the database lets go of it.
    void TearDown() override
    {
        GcCollisionPhysicsGroup::ResetNodes();
        WindBoss::TearDown();
    }
    // A point at a distance from the centre, on the side of target n (180, 60 and -60 degrees).
    static McPoint3d Around(int n, float distance)
    {
        const float angle = (n == 1 ? 180.0f : n == 2 ? 60.0f : -60.0f) / 57.29578f;
        return {distance * std::sin(angle), 0.0f, distance * std::cos(angle)};
    }
    // The bones of the ride and of the throw.
    static std::vector<std::string> RideBones()
    {
        std::vector<std::string> bones{"root", "Dummy26"};
        for (int n = 1; n <= 14; ++n) {
            char name[8];
            std::snprintf(name, sizeof name, "Dummy%02d", n);
            bones.push_back(name);
        }
        return bones;
    }
    // What the game's passes do around the boss's step: the headings become facings, the bones
    // stand in a row above the boss (no animation poses them here), the arena's objects move
    // and fade, and the collision system reports the boss inside a target still seen.
    void Frame()
    {
        mManager.mTime += kFrame;
        GcWindBoss& boss = *GcWindBoss::GetWindBoss();
        boss.GetMoveInterpreter()->UpdateForwardVector();
        mHero->mMoveInterpreter->UpdateForwardVector();
        const McPoint3d at = boss.GetMoveInterpreter()->mPosition;
        for (size_t i = 0; i < boss.mMatrixList.size(); ++i) {
            boss.mMatrixList[i] = McFastMatrix::Identity();
            boss.mMatrixList[i]._41 = at.mX + float(i) * 0.25f;
            boss.mMatrixList[i]._42 = at.mY + 1.0f;
            boss.mMatrixList[i]._43 = at.mZ;
        }
        for (int n = 1; n <= 4; ++n) {
            GcMoveableObj* target = GrBossArenaObject(McIdentifier(MrFourCC("wat0") + MtULong(n)));
            target->mMoveInterpreter->Process(mManager.mTime, kFrame, target);
            target->Process(mManager.mTime, kFrame);
            const McPoint3d t = target->mMoveInterpreter->mPosition;
            if (n <= 3 && target->mTrans > 0.0f && MrDistanceBetweenPoints(at, t, true) < 1.5f)
                Collide(kWind, McIdentifier(MrFourCC("wat0") + MtULong(n)));
        }
        boss.Process(mManager.mTime, kFrame);
    }
};

// The fight from the intro to the elder's talk on recorded keys (tests/fixtures/bosses/
// wind_keys.txt) at the game's fixed step. "In" holds the hero inside the arena's trigger box,
// as the collision system reports it; "1" to "3" put him 10 from the centre across from that
// target, facing it; "Escape" skips the opening scene, which the script answers by ending the
// intro; "Attack" fires once per press, and the shot meets the boss's mask.
TEST_F(WindArena, TheFightOnRecordedKeysRunsFromTheIntroToTheElder)
{
    const MoveScriptLog script;
    GcWindBoss* built = Build();
    ASSERT_NE(built, nullptr);
    GcWindBoss& boss = *built;
    const MtBossKeys keys = MrReadBossKeys("wind");
    ASSERT_FALSE(keys.empty());

    std::vector<std::string> trace;
    std::set<std::string> held;
    std::string last;
    boss.Start();
    for (int frame = 1; frame <= 150 * 240 && !mConversations->mInConversation; ++frame) {
        const std::set<std::string> now = MrBossKeysAt(keys, frame, held);
        if (MrBossKeyPressed(now, held, "In") || (held.count("In") && !now.count("In")))
            Collide(kCont1, McIdentifier(MrFourCC("tb01")),
                    now.count("In") ? kEnterTriggerBoxCollision : kExitTriggerBoxCollision);
        for (int spot = 1; spot <= 3; ++spot)
            if (MrBossKeyPressed(now, held, std::to_string(spot))) {
                mHero->SetPosition(Around(spot, -10.0f));
                mHero->SetOrientation(spot == 1 ? 180.0f : spot == 2 ? 60.0f : -60.0f);
            }
        if (MrBossKeyPressed(now, held, "Escape") && boss.mState == WE_Intro) {
            trace.push_back(std::to_string(frame) + " the intro ends");
            boss.IntroFinished();
        }
        if (MrBossKeyPressed(now, held, "Attack")) {
            trace.push_back(std::to_string(frame) + " shot");
            HitMask();
        }
        held = now;
        Frame();
        char line[160];
        const McPoint3d at = boss.GetMoveInterpreter()->mPosition;
        const McPoint3d hero = mHero->mMoveInterpreter->mPosition;
        std::snprintf(line, sizeof line, "state %d stage %d life %u pull %d in %d", int(boss.mState),
                      int(boss.mStage), unsigned(boss.mLife), int(boss.mBoneNum), int(boss.mInPlay));
        if (line != last) {
            char where[96];
            std::snprintf(where, sizeof where, " at %.2f %.2f hero %.2f %.2f", double(at.mX), double(at.mZ),
                          double(hero.mX), double(hero.mZ));
            trace.push_back(std::to_string(frame) + " " + line + where);
        }
        last = line;
    }
    MrCheckBossTrace("wind_keys_fight", trace);
    EXPECT_EQ(boss.mState, WE_Dead);
    EXPECT_EQ(boss.mLife, 0u);
    EXPECT_EQ(boss.mHealthMeter.BossHealth, 0xFFFFFFFFu) << "every light out";
    EXPECT_TRUE(mConversations->mInConversation);
    EXPECT_EQ(mConversations->mPartnerID, McIdentifier(MrFourCC("5sav")));
    const auto& events = MoveScriptLog::Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), (std::pair<MtLong, MtLong>{43, MtLong(kWind.mIdentifier)}))
        << "the script hears of the defeat";
}

} // namespace
