// The ice boss's fight: its states from the intro to its death and the elder's closing
// conversation as a table, each attack pattern against a recorded trace, and the whole fight
// played on recorded keys in the arena the arena tool writes. The boss stands without art in
// the first ones, so its fists are where it stands; the hero stands on platform 1, far from the
// fists. The traces are tests/fixtures/boss/ice-attack<n>.txt and
// tests/fixtures/bosses/ice_fight.txt; QUARVINE_UPDATE_REFERENCES=1 rewrites them.
#include "Character/Bosses/GfIceBoss.h"

#include "Character/Looks/GfMask.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "overlay/Particles/GfEmitter.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/Character/AI/AIWorld.h"
#include "tests/Character/Bosses/BossKeys.h"
#include "tests/Character/Bosses/BossTrace.h"
#include "tests/Character/MoveScriptLog.h"
#include "tools/bossarena/MfBossArenaWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>

namespace {

using Boss = GcIceBoss;
constexpr double kStep = 1.0 / 150;
const std::string kTraces = std::string(QUARVINE_FIXTURES) + "/boss/";

class IceBossTest : public AIWorld {
protected:
    void SetUp() override
    {
        AIWorld::SetUp();
        // On platform 1, in the platforms' height band, facing the boss's way.
        PlaceHero({1510.0f, -189.0f, 60.0f});
        mBoss = MakeBoss();
    }
    // Without art.
    virtual McAutoRefPtr<GcIceBoss> MakeBoss() { return new GcIceBoss; }
    void TearDown() override
    {
        if (mBoss)
            mBoss->CleanUp();
        mBoss = nullptr;
        gConversationEngine = nullptr;
        mEngine = nullptr;
        gConvInfo.clear();
        GcModelDirector::sSafeRemoveIDs.clear();
        GcModelDirector::Remove(Boss::kIceBossID);
        GcModelDirector::Remove(Boss::kElderID);
        AIWorld::TearDown();
    }

    // The arena the tool writes: the boss with its fists' and target's bones and its target,
    // the elder, and his two-frame closing conversation in "lev4/ice1".
    void WriteArena()
    {
        MtBossArena arena;
        arena.mBoss.mKind = "imon";
        arena.mBoss.mBones = {"root", Boss::kLeftFist, Boss::kRightFist, Boss::kTargetBone};
        arena.mBoss.mBoneCount = 31;
        arena.mBoss.mTargets = {"targ"};
        arena.mElder = "oram";
        arena.mLevel = "lev4";
        arena.mArea = "ice1";
        ASSERT_TRUE(MrWriteBossArena(mRoot, arena));
        mArenaWritten = true;
    }
    // The conversation engine of the run, with the arena's conversation of the elder's.
    void MakeConversationEngine()
    {
        if (!mArenaWritten)
            WriteArena();
        mEngine = new GcConversationEngine;
        mEngine->LoadConversation(_McBaseString("lev4"), _McBaseString("ice1"));
        gConversationEngine = mEngine;
    }

    void Frame()
    {
        mTime += kStep;
        mBoss->Process(mTime, kStep);
    }
    // Frames until the condition holds, at most seconds long; false when it never did.
    bool Until(const std::function<bool()>& done, double seconds)
    {
        for (double t = 0.0; t < seconds; t += kStep) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    void StandOnPlatform(MtLong platform)
    {
        mBoss->SetRukPlat(platform);
        mBoss->SetRukOnPlat(1);
    }

    McAutoRefPtr<GcIceBoss> mBoss;
    McAutoRefPtr<GcConversationEngine> mEngine;
    bool mArenaWritten = false;
};

} // namespace

TEST_F(IceBossTest, RunsFromItsIntroThroughItsPatternsToItsDeathAndTheElder)
{
    const MoveScriptLog script;
    MakeConversationEngine();
    Boss& boss = *mBoss;
    EXPECT_EQ(boss.mState, Boss::IM_Idle);
    EXPECT_EQ(boss.mLife, 4u);
    EXPECT_NEAR(boss.mMoveInterpreter->mEulerAngles.mY * 57.29578f, 180.0f, 0.01f);

    const auto laughing = [&] { return boss.mIsLaughing; };
    // The hero faces the boss's way, or turned away by some degrees, and the shot hits.
    const auto hit = [&](float away) {
        return [&boss, this, away] {
            mHero.mMoveInterpreter->SetOrientation(boss.mMoveInterpreter->mEulerAngles.mY * 57.29578f + away);
            boss.Hit();
        };
    };
    const auto state = [&](Boss::GeIceState s) { return [&boss, s] { return boss.mState == s; }; };
    const struct {
        const char* what;
        std::function<void()> act;
        std::function<bool()> until;
        double within;
        Boss::GeIceState state;
        MtULong life;
    } steps[] = {
        {"start: the intro waits for the hero", [&] { boss.Start(); }, nullptr, 1.0, Boss::IM_Intro, 4},
        {"on a platform: the intro runs 3.3 s, then pattern 1", [&] { StandOnPlatform(1); },
         state(Boss::IM_Attack_1), 3.8, Boss::IM_Attack_1, 4},
        {"a hit outside the laugh counts nothing", hit(0.0f), nullptr, 0.0, Boss::IM_Attack_1, 4},
        {"the first laugh", nullptr, laughing, 30.0, Boss::IM_Attack_1, 4},
        {"the hero turned away: the target goes, no life", hit(100.0f), nullptr, 0.0, Boss::IM_Attack_1, 4},
        {"the laugh runs out: the pattern again", nullptr, [&] { return !boss.mIsLaughing; }, 3.0,
         Boss::IM_Attack_1, 4},
        {"the next laugh", nullptr, laughing, 30.0, Boss::IM_Attack_1, 4},
        {"a hit in the laugh: react, spin, pattern 2", hit(0.0f), state(Boss::IM_Attack_2), 10.0,
         Boss::IM_Attack_2, 3},
        {"reset: idle, all lives", [&] { boss.Reset(); }, nullptr, 0.0, Boss::IM_Idle, 4},
        {"start again: the delay, no intro", [&] { boss.Start(); }, nullptr, 0.0, Boss::IM_Delay, 4},
        {"on a platform for 0.4 s: pattern 1", [&] { StandOnPlatform(1); }, state(Boss::IM_Attack_1), 0.5,
         Boss::IM_Attack_1, 4},
        {"laugh and hit", nullptr, laughing, 30.0, Boss::IM_Attack_1, 4},
        {"pattern 2", hit(0.0f), state(Boss::IM_Attack_2), 10.0, Boss::IM_Attack_2, 3},
        {"laugh and hit", nullptr, laughing, 40.0, Boss::IM_Attack_2, 3},
        {"pattern 3", hit(0.0f), state(Boss::IM_Attack_3), 10.0, Boss::IM_Attack_3, 2},
        {"laugh and hit", nullptr, laughing, 40.0, Boss::IM_Attack_3, 2},
        {"pattern 4", hit(0.0f), state(Boss::IM_Attack_4), 10.0, Boss::IM_Attack_4, 1},
        {"laugh and hit", nullptr, laughing, 40.0, Boss::IM_Attack_4, 1},
        {"the fourth hit kills", hit(0.0f), nullptr, 0.0, Boss::IM_Dead, 0},
    };
    for (const auto& s : steps) {
        if (s.act)
            s.act();
        if (s.until) {
            EXPECT_TRUE(Until(s.until, s.within)) << s.what;
        }
        EXPECT_EQ(boss.mState, s.state) << s.what;
        EXPECT_EQ(boss.mLife, s.life) << s.what;
    }
    EXPECT_EQ(boss.mTurnRate, 330.0f) << "50 faster after each reaction";

    // The death: the pose holds and the fade starts after 1.75 s.
    const double died = mTime;
    ASSERT_TRUE(Until([&] { return boss.mFadeSpeed < 0.0f; }, 2.0));
    EXPECT_NEAR(mTime - died, 1.75, 0.02);
    EXPECT_FALSE(boss.mCheckAnimTime);

    // After 3.75 s the elder comes and his conversation is forced on the hero; then the script
    // hears of the boss's defeat.
    MoveScriptLog::Events().clear();
    ASSERT_TRUE(Until([&] { return !MoveScriptLog::Events().empty(); }, 2.1));
    EXPECT_NEAR(mTime - died, 3.75, 0.02);
    EXPECT_TRUE(mEngine->mInConversation);
    EXPECT_EQ(mEngine->mPartnerID, Boss::kElderID);
    EXPECT_NE(GcModelDirector::Get(Boss::kElderID), nullptr);
    EXPECT_EQ(mHero.GetInputState(), kNoInput);
    EXPECT_EQ(MoveScriptLog::Events(),
              (std::vector<std::pair<MtLong, MtLong>>{{32, 0}, {43, MtLong(MrFourCC("imon"))}}));

    // The script ends the fight once the conversation is over: boss and elder leave when safe.
    ASSERT_TRUE(GcModelDirector::Insert(mBoss, Boss::kIceBossID));
    const MtOSIAssembly assembly = MrOSIAssemble(".function Finish 0\n"
                                                 " CallGameFunction \"GcIceBoss\" \"GetIceBoss\" 0\n"
                                                 " CallGameFunction \"GcIceBoss\" \"FinishConversation\" 1\n"
                                                 " Return\n");
    ASSERT_EQ(assembly.mError, "");
    McAutoRefPtr<McOSIVirtualMachine> vm = new McOSIVirtualMachine(new McOSIScript(assembly.mImage));
    vm->Call("Finish");
    EXPECT_EQ(GcModelDirector::sSafeRemoveIDs, (std::vector<McIdentifier>{Boss::kIceBossID, Boss::kElderID}));
}

TEST_F(IceBossTest, TheHeroPlatformAndHeightReportsFollowTheirRules)
{
    Boss& boss = *mBoss;
    const struct {
        MtLong report;
        MtInt16 platform;
        bool moved;
    } reports[] = {{3, 3, true}, {3, 3, false}, {4, 4, true}, {6, 4, false}, {262, 4, false}, {259, 3, true}};
    for (const auto& r : reports) {
        boss.mRukMoved = false;
        boss.SetRukPlat(r.report);
        EXPECT_EQ(boss.mRukPlat, r.platform) << r.report;
        EXPECT_EQ(boss.mRukMoved, r.moved) << r.report;
    }
    const struct {
        float height;
        bool onPlatform;
    } heights[] = {{-188.5f, true}, {-187.9f, false}, {-190.1f, false}, {-190.0f, true}};
    for (const auto& h : heights) {
        PlaceHero({1510.0f, h.height, 60.0f});
        boss.SetRukOnPlat(1);
        Frame();
        EXPECT_EQ(boss.mRukOnPlat, h.onPlatform) << h.height;
    }
}

// The ending puts the elder and the hero at the places by the hero's platform, "tr<p>a" and
// "tr<p>b"; a platform outside 1..5 has none, and both stand at the origin.
TEST_F(IceBossTest, TheEndingPutsTheElderAndTheHeroByTheHerosPlatform)
{
    WriteArena();
    const auto place = [](const char(&name)[5]) { return McIdentifier(MrFourCC(name)); };
    const McPoint3d elderAt1(1500.0f, -189.0f, 50.0f), heroAt1(1504.0f, -189.0f, 50.0f);
    const McPoint3d elderAt5(-1500.0f, -189.0f, 50.0f), heroAt5(-1504.0f, -189.0f, 50.0f);
    GcCollisionPhysicsGroup::AddStartPosition(place("tr1a"), elderAt1, true);
    GcCollisionPhysicsGroup::AddStartPosition(place("tr1b"), heroAt1, true);
    GcCollisionPhysicsGroup::AddStartPosition(place("tr5a"), elderAt5, true);
    GcCollisionPhysicsGroup::AddStartPosition(place("tr5b"), heroAt5, true);
    GcCollisionPhysicsGroup::AddStartPosition(place("tr6a"), elderAt1, true);
    GcCollisionPhysicsGroup::AddStartPosition(place("tr6b"), heroAt1, true);
    const struct {
        MtInt16 platform;
        McPoint3d elder;
        McPoint3d hero;
    } rows[] = {{0, {}, {}}, {1, elderAt1, heroAt1}, {5, elderAt5, heroAt5}, {6, {}, {}}};
    for (const auto& row : rows) {
        PlaceHero({1510.0f, -189.0f, 60.0f});
        mBoss->mRukPlat = row.platform;
        mBoss->InitConversation();
        auto* elder = dynamic_cast<GcCharacter*>(GcModelDirector::Get(Boss::kElderID));
        ASSERT_NE(elder, nullptr) << row.platform;
        EXPECT_TRUE(GrSamePoint(elder->mMoveInterpreter->mPosition, row.elder)) << row.platform;
        EXPECT_TRUE(GrSamePoint(mHero.mMoveInterpreter->mPosition, row.hero)) << row.platform;
        GcModelDirector::Remove(Boss::kElderID);
    }
    GcCollisionPhysicsGroup::RemoveStartPositions();
}

TEST_F(IceBossTest, TheLevelScriptStartsHitsResetsAndTimesTheEffectsOfTheBoss)
{
    Boss& boss = *mBoss;
    GcIceBoss* const object = mBoss;
    // Facing the way the boss faces, so a hit while it laughs counts.
    mHero.mMoveInterpreter->SetOrientation(boss.mMoveInterpreter->mEulerAngles.mY * 57.29578f);
    boss.mPlatTimer = 0.3;
    boss.mMoveTimer = 5.0;
    const struct {
        const char* method;
        std::vector<std::string> args;
        std::function<void()> check;
    } rows[] = {
        {"SetRukPlat",
         {"PushConstanti32 259"},
         [&] {
             EXPECT_EQ(boss.mRukPlat, 3);
             EXPECT_TRUE(boss.mRukMoved);
         }},
        // A landing during the intro starts its wait again.
        {"SetRukOnPlat",
         {"PushConstanti32 256"},
         [&] {
             EXPECT_FALSE(boss.mRukOnPlat) << "the low byte: no";
             EXPECT_EQ(boss.mPlatTimer, 0.3);
         }},
        {"SetRukOnPlat",
         {"PushConstanti32 1"},
         [&] {
             EXPECT_TRUE(boss.mRukOnPlat);
             EXPECT_EQ(boss.mPlatTimer, 0.0);
         }},
        {"Start",
         {},
         [&] {
             EXPECT_EQ(boss.mState, Boss::IM_Intro);
             EXPECT_EQ(boss.mMoveTimer, 0.0);
         }},
        {"Hit", {}, [&] { EXPECT_EQ(boss.mLife, 4u) << "not while it does not laugh"; }},
        {"EmitterBegin",
         {"PushConstanti32 100", "PushConstanti32 0"},
         [&] { EXPECT_NE(boss.mpEmitterR, nullptr); }},
        {"EmitterEnd",
         {"PushConstanti32 100", "PushConstanti32 0"},
         [&] { EXPECT_EQ(boss.mpEmitterR, nullptr); }},
        {"EmitterBegin",
         {"PushConstanti32 102", "PushConstanti32 0"},
         [&] {
             EXPECT_NE(boss.mpEmitterL, nullptr);
             EXPECT_NE(boss.mpEmitterR, nullptr);
         }},
        {"Reset",
         {},
         [&] {
             EXPECT_EQ(boss.mState, Boss::IM_Idle);
             EXPECT_EQ(boss.mLife, 4u);
             EXPECT_EQ(boss.mRukPlat, 0);
             EXPECT_FALSE(boss.mRukOnPlat);
             EXPECT_EQ(boss.mTurnRate, 180.0f);
             EXPECT_EQ(boss.mpEmitterL, nullptr) << "the effects go with the reset";
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.method);
        if (std::string(row.method) == "Hit")
            boss.mIsLaughing = false;
        EXPECT_EQ(RunScriptOn(object, "GcIceBoss", row.method, row.args).first.mError, _kNoException);
        row.check();
    }
    boss.mIsLaughing = true;
    RunScriptOn(object, "GcIceBoss", "Hit", {});
    EXPECT_EQ(boss.mLife, 3u);
    EXPECT_FALSE(boss.mIsLaughing);
}

TEST_F(IceBossTest, EachAttackPatternGoesAsRecorded)
{
    for (int pattern = 1; pattern <= 4; ++pattern) {
        Boss& boss = *mBoss;
        boss.Reset();
        boss.mNeedsIntro = false;
        StandOnPlatform(1);
        mHero.mFlashing = false;
        boss.mState = Boss::GeIceState(Boss::IM_Attack_1 + pattern - 1);
        std::vector<std::string> trace;
        std::string last;
        bool impact = false;
        mTime = 0.0;
        // One round of the pattern: until it is back at its start after its laugh.
        bool laughed = false;
        for (int frame = 1; frame <= 150 * 40 && !(laughed && boss.mStage == 0); ++frame) {
            Frame();
            char line[96];
            std::snprintf(line, sizeof line, "stage %u platform %d laugh %d", unsigned(boss.mStage),
                          int(boss.mCurPlat), int(boss.mIsLaughing));
            if (line != last)
                trace.push_back(std::to_string(frame) + " " + line);
            last = line;
            if (impact && !boss.mCheckAnimTime)
                trace.push_back(std::to_string(frame) + " impact");
            impact = boss.mCheckAnimTime;
            // The hero's own frames are not run: its flash is ended here once seen.
            if (mHero.mFlashing)
                trace.push_back(std::to_string(frame) + " hero hit");
            mHero.mFlashing = false;
            laughed = laughed || boss.mIsLaughing;
        }
        char name[32];
        std::snprintf(name, sizeof name, "ice-attack%d.txt", pattern);
        MrCheckRecordedTrace(kTraces + name, trace, "pattern " + std::to_string(pattern));
    }
}

namespace {

// The ice boss as the model director builds it in the arena the tool writes.
class IceArena : public IceBossTest {
protected:
    McAutoRefPtr<GcIceBoss> MakeBoss() override
    {
        WriteArena();
        EXPECT_TRUE(GcModelDirector::AddBoss(Boss::kIceBossID));
        return static_cast<GcIceBoss*>(dynamic_cast<GcBaseBoss*>(GcModelDirector::Get(Boss::kIceBossID)));
    }
};

} // namespace

// The fight from the intro to the elder's talk on recorded keys (tests/fixtures/bosses/
// ice_keys.txt) in the tool's arena. "1" to "5" hold the hero on that platform, as the level's
// trigger boxes report it, facing the boss's way across the ring; with none held the hero is in
// the air between platforms. "Attack" fires once per press: the shot meets the target only while
// the boss wears it.
TEST_F(IceArena, TheFightOnRecordedKeysRunsFromTheIntroToTheElder)
{
    const MoveScriptLog script;
    MakeConversationEngine();
    ASSERT_NE(mBoss, nullptr);
    Boss& boss = *mBoss;
    ASSERT_TRUE(boss.HasItsBones());
    const MtBossKeys keys = MrReadBossKeys("ice");
    ASSERT_FALSE(keys.empty());

    std::vector<std::string> trace;
    std::set<std::string> held;
    std::string last;
    bool impact = false;
    boss.Start();
    for (int frame = 1; frame <= 150 * 240 && !mEngine->mInConversation; ++frame) {
        const std::set<std::string> now = MrBossKeysAt(keys, frame, held);
        for (int platform = 1; platform <= 5; ++platform) {
            const std::string key = std::to_string(platform);
            if (MrBossKeyPressed(now, held, key)) {
                const float heading = boss.mPlat[size_t(platform)];
                const float radians = heading / 57.29578f;
                PlaceHero(
                    {1510.33f + 38.0f * std::sin(radians), -189.0f, 21.68f + 38.0f * std::cos(radians)});
                mHero.mMoveInterpreter->SetOrientation(heading);
                boss.SetRukPlat(platform);
                boss.SetRukOnPlat(1);
            }
        }
        const auto platformKey = [](const std::string& key) {
            return key.size() == 1 && key >= "1" && key <= "5";
        };
        if (std::none_of(now.begin(), now.end(), platformKey))
            PlaceHero({1510.33f, -180.0f, 60.0f});
        if (MrBossKeyPressed(now, held, "Attack")) {
            const bool worn = boss.mCurMask && boss.mCurMask->name == Boss::kTargetID;
            trace.push_back(std::to_string(frame) + (worn ? " shot meets the target" : " shot misses"));
            if (worn) {
                GcEvent shot(GcMask::kMaskHitEventType, Boss::kTargetID);
                GcEventManager::HandleEvents(&shot);
            }
        }
        held = now;
        Frame();
        char line[128];
        std::snprintf(line, sizeof line, "state %d stage %u platform %d laugh %d life %u hero on %d",
                      int(boss.mState), unsigned(boss.mStage), int(boss.mCurPlat), int(boss.mIsLaughing),
                      unsigned(boss.mLife), boss.mRukOnPlat ? int(boss.mRukPlat) : 0);
        if (line != last)
            trace.push_back(std::to_string(frame) + " " + line);
        last = line;
        if (impact && !boss.mCheckAnimTime)
            trace.push_back(std::to_string(frame) + " impact");
        impact = boss.mCheckAnimTime;
        if (mHero.mFlashing)
            trace.push_back(std::to_string(frame) + " hero hit");
        mHero.mFlashing = false;
    }
    EXPECT_EQ(boss.mState, Boss::IM_Dead);
    EXPECT_EQ(boss.mLife, 0u);
    EXPECT_EQ(boss.mHealthMeter.BossHealth, 0xFFFFFFFFu) << "every light out";
    EXPECT_TRUE(mEngine->mInConversation);
    EXPECT_EQ(mEngine->mPartnerID, Boss::kElderID);
    const auto& events = MoveScriptLog::Events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(std::vector(events.end() - 2, events.end()),
              (std::vector<std::pair<MtLong, MtLong>>{{32, 0}, {43, MtLong(MrFourCC("imon"))}}))
        << "the talk starts, then the script hears of the defeat";
    MrCheckBossTrace("ice_fight", trace);
}
