// The ice boss's fight: its states from the intro to its death and the elder's closing
// conversation as a table, and each attack pattern against a recorded trace. The boss stands
// without art, so its fists are where it stands; the hero stands on platform 1, far from the
// fists. The traces are
// tests/fixtures/boss/ice-attack<n>.txt; QUARVINE_UPDATE_REFERENCES=1 rewrites them.
#include "Character/Bosses/GfIceBoss.h"

#include "cinema/GfConversationEngine.h"
#include "tests/Character/AI/AIWorld.h"
#include "tests/Character/MoveScriptLog.h"
#include "tools/formats/MfConversationTableWriter.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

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
        mBoss = new GcIceBoss;
    }
    void TearDown() override
    {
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

    // The conversation engine of the run, with a two-frame conversation of the elder's.
    void MakeConversationEngine()
    {
        Write("Data/conv_Char.slb",
              MrBuildConversationCharacterTable({{"fenu", "none", 1.5f, {1, 2, 3, 4}, 0.25f, 0.5f, 2},
                                                 {"oram", "none", 1.5f, {1, 2, 3, 4}, 0.25f, 0.5f, 2}}));
        McConvRow conversation{kConvRight, 0, 0, 0, 0, {}};
        conversation.mFrames = {{0, 0, kConvHead | kConvChar, 1, 0, ""},
                                {1, 0, kConvHead | kConvChar, 1, 1, ""}};
        Write("Data/Conversations/lev4/ice1_CONV.slb",
              MrBuildConversationTable({{"fenu", "oram", "oram", {conversation}}}));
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
        const std::string file = kTraces + name;
        if (const char* update = std::getenv("QUARVINE_UPDATE_REFERENCES"); update && *update == '1') {
            std::ofstream out(file, std::ios::binary);
            for (const std::string& line : trace)
                out << line << "\n";
            continue;
        }
        std::ifstream in(file);
        std::vector<std::string> recorded;
        for (std::string line; std::getline(in, line);)
            recorded.push_back(line);
        EXPECT_EQ(trace, recorded) << "pattern " << pattern << " went otherwise than recorded in " << file;
    }
}
