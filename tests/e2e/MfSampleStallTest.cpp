// A frame that takes seconds (the process stopped and let go on, a machine that stalls) while the
// sample plays inside the test (in a child process of its own, headless): on the script's real
// time and on the fixed step, in play with the hero walking, in a jump, in the fade through a
// gate, in the next area's load behind it, in a talk and in the mud boss's taunt. The game's clock takes one
// step across the stall, the hero moves by one step, the state the game was in goes on, and a timer started
// before the stall ends when the game has played its length, not at the stall.
#include "Area/GfGame.h"
#include "Area/GfTimer.h"
#include "Character/Bosses/GfMudBoss.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "foundation/MfProcessManager.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfGateRound.h"
#include "tests/e2e/MfSampleRun.h"
#include "tools/sample/MfSampleLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Group = GcCollisionPhysicsGroup;
using H = McProcessManager;
constexpr int kW = 26;          // SDL's scancode
constexpr int kRightButton = 3; // the jump
constexpr double kTimer = 2.0;  // seconds of play the timer counts: longer than a fade
// The hero has landed and the follow camera has settled by then.
constexpr unsigned long kSettled = 300;
// Frames any state may be waited for.
constexpr unsigned long kPatience = 6000;
// No step of the hero's goes further: its run, and its jump's rise, over the longest step.
constexpr float kOneStepOfMotion = 1.0f;

enum class MeWhere { kPlay, kJump, kFade, kLoad, kTalk, kTaunt };

struct MtStallRow {
    std::string name;
    bool realTime;
    MeWhere where;
    unsigned long stallMs;
};

std::ostream& operator<<(std::ostream& out, const MtStallRow& row)
{
    return out << row.name;
}

GcMudBoss* Boss()
{
    return dynamic_cast<GcMudBoss*>(GcModelDirector::Get(McIdentifier(MrFourCC("boss"))));
}

McIdentifier Creature()
{
    for (const McIdentifier id : GcModelDirector::sCharacterIDs)
        if (dynamic_cast<GcCharacter*>(GcModelDirector::Get(id)) && id != kCont1)
            return id;
    return kNoIdentifier;
}

McPoint3d HeroAt()
{
    return GcGame::sRuk->mMoveInterpreter->mPosition;
}

McPoint3d Arena(float x, float y, float z)
{
    return {kSampleArenaOrigin[0] + x, kSampleArenaOrigin[1] + y, kSampleArenaOrigin[2] + z};
}

constexpr float kArrivalZ = kSampleArenaNearZ - kSampleArrivalDepth;

// One run: the game brought into the row's state, the stall, and the watch after it.
class McStallRun {
public:
    explicit McStallRun(const MtStallRow& row) : mRow(row) {}

    // Called before each frame; false once the run is over.
    bool Frame(unsigned long frames)
    {
        if (frames > kPatience) {
            ADD_FAILURE() << "waited in vain at stage " << mStage;
            return false;
        }
        if (!GcGame::sRuk || !GcGame::sRuk->mMoveInterpreter || frames < kSettled)
            return true;
        switch (mStage) {
        case 0:
            return Enter(frames);
        case 1:
            return WaitUntilIn();
        case 2:
            return StartTheTimer();
        case 3:
            return Stall();
        case 4:
            return AfterTheStall();
        default:
            return WaitForTheTimer();
        }
    }

    bool mTimerEnded = false;
    bool mStalled = false;
    bool mWatching = false;

private:
    // Whether the game is in the row's state.
    bool In() const
    {
        switch (mRow.where) {
        case MeWhere::kPlay:
            return GcAreaDirector::sCurAreaID == McIdentifier(MrFourCC("are1"));
        case MeWhere::kJump:
            return HeroAt().mY > mGround + 0.3f;
        case MeWhere::kFade:
            return Group::sFadeState == Group::kFadeOut;
        case MeWhere::kLoad:
            return Group::sFadeState != Group::kNoFade;
        case MeWhere::kTalk:
            return gConversationEngine->mInConversation;
        case MeWhere::kTaunt: {
            const GcMudBoss* boss = Boss();
            return boss && (boss->mMudFlags & GcMudBoss::kMudTaunting);
        }
        }
        return false;
    }

    bool Enter(unsigned long frames)
    {
        mGround = HeroAt().mY;
        switch (mRow.where) {
        case MeWhere::kPlay:
            MrFeedKey(kW, true);
            break;
        case MeWhere::kJump:
            MrFeedMouseButton(kRightButton, true);
            break;
        case MeWhere::kFade:
        case MeWhere::kLoad:
            McGateRound(0).Switch(frames);
            break;
        case MeWhere::kTalk:
            gConversationEngine->ForceConversation(Creature());
            break;
        case MeWhere::kTaunt:
            if (MrOnTheWayTo(McIdentifier(MrFourCC("are3")), McIdentifier(MrFourCC("tp01"))))
                return true;
            // Into the box that wakes the boss, then before it to watch its throws.
            GcGame::sRuk->mMoveInterpreter->SetPosition(Arena(0.0f, 0.15f, kArrivalZ - 5.0f), false);
            if (!Boss())
                return true;
            GcGame::sRuk->mMoveInterpreter->SetPosition(Arena(4.0f, 0.15f, kArrivalZ - 36.0f), false);
            break;
        }
        ++mStage;
        return true;
    }

    bool WaitUntilIn()
    {
        if (In()) {
            if (mRow.where == MeWhere::kJump)
                MrFeedMouseButton(kRightButton, false);
            ++mStage;
        }
        return true;
    }

    bool StartTheTimer()
    {
        mTimer = GcTimer::Create(McIdentifier(MrFourCC("stal")), true, float(kTimer));
        mTimerStart = gProcessManager->mTime;
        ++mStage;
        return true;
    }

    // The stall between frames, or for a load inside the frame that loads the area: the frame
    // after it has the stall to step across.
    bool Stall()
    {
        if (mRow.where == MeWhere::kLoad && !mStalled) {
            if (!mWatching) {
                mWatching = true;
                MrWatchTheClock([this] {
                    if (Group::sFadeState != Group::kFadedOut || mStalled)
                        return;
                    MrStallTheClock(mRow.stallMs);
                    mStalled = true;
                });
            }
            return true;
        }
        EXPECT_TRUE(In()) << "the state ended before the stall";
        mClockBefore = gProcessManager->mTime;
        mHeroBefore = HeroAt();
        if (const GcMudBoss* boss = Boss())
            mBossAnimationBefore = boss->mMoveInterpreter->mZirivuv->GetTime();
        mTalkFrame = gConversationEngine->mFrame;
        if (mRow.where != MeWhere::kLoad)
            MrStallTheClock(mRow.stallMs);
        mStalled = true;
        ++mStage;
        return true;
    }

    bool AfterTheStall()
    {
        const double advance = gProcessManager->mTime - mClockBefore;
        const double step = mRow.realTime ? H::GetRealDeltaTime() : H::sFakeDeltaTime;
        EXPECT_EQ(H::IsUsingRealDeltaTime(), mRow.realTime);
        EXPECT_LE(advance, step + 1e-9) << "the clock ran the stall off";
        EXPECT_LE(step, H::kMaxDeltaTime);
        EXPECT_GT(advance, 0.0) << "the clock stood";
        const McPoint3d moved = HeroAt() - mHeroBefore;
        EXPECT_LT(std::sqrt(moved.mX * moved.mX + moved.mY * moved.mY + moved.mZ * moved.mZ),
                  kOneStepOfMotion)
            << "the hero ran the stall off";
        EXPECT_TRUE(In()) << "the state the game was in ended at the stall";
        if (mRow.where == MeWhere::kTaunt) {
            EXPECT_LE(Boss()->mMoveInterpreter->mZirivuv->GetTime() - mBossAnimationBefore,
                      H::kMaxDeltaTime + 1e-6)
                << "the taunt ran the stall off";
        }
        if (mRow.where == MeWhere::kTalk) {
            EXPECT_EQ(gConversationEngine->mFrame, mTalkFrame) << "the talk went on without its key";
        }
        EXPECT_NE(mTimer->mTargetTime, 0.0) << "the timer ended at the stall";
        ++mStage;
        return true;
    }

    // The timer ends on the first frame its length of play has gone by.
    bool WaitForTheTimer()
    {
        if (mTimer->mTargetTime != 0.0)
            return true;
        const double played = gProcessManager->mTime - mTimerStart;
        EXPECT_GE(played, kTimer - 1e-6);
        EXPECT_LE(played, kTimer + H::kMaxDeltaTime) << "the timer ended late";
        mTimer->Stop();
        mTimerEnded = true;
        return false;
    }

    const MtStallRow mRow;
    int mStage = 0;
    float mGround = 0.0f;
    McAutoRefPtr<GcTimer> mTimer;
    double mTimerStart = 0.0, mClockBefore = 0.0;
    McPoint3d mHeroBefore;
    float mBossAnimationBefore = 0.0f;
    MtUInt16 mTalkFrame = 0;
};

std::vector<MtStallRow> Rows()
{
    static const char* const kWhere[] = {"InPlay",        "InAJump", "InAFade",
                                         "InAnAreasLoad", "InATalk", "InTheBossesTaunt"};
    std::vector<MtStallRow> rows;
    for (const bool real : {true, false})
        for (int where = 0; where < 6; ++where)
            for (const unsigned long ms : {600ul, 3000ul, 30000ul})
                rows.push_back({std::string(real ? "RealTime" : "FixedStep") + kWhere[where] + "For" +
                                    std::to_string(ms) + "ms",
                                real, MeWhere(where), ms});
    return rows;
}

class SampleStall : public ::testing::TestWithParam<MtStallRow> {};

} // namespace

TEST_P(SampleStall, TheClockTakesOneStepAcrossItAndWhatWasTimedKeepsWhatItHadLeft)
{
    const MtStallRow& row = GetParam();
    MrRunInChild([&] {
        setenv("QUARVINE_AUDIO", "null", 1);
        McStallRun run(row);
        const auto hook = [&](unsigned long frames) {
            if (!run.Frame(frames))
                GcGame::QuitGame();
        };
        const int result = row.realTime ? MrRunSampleOnRealTime(hook) : MrRunSampleHere(false, hook);
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        EXPECT_TRUE(run.mStalled) << "the game never came to the state";
        EXPECT_TRUE(run.mTimerEnded) << "the timer never ended";
    });
}

INSTANTIATE_TEST_SUITE_P(Stalls, SampleStall, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<MtStallRow>& info) { return info.param.name; });
