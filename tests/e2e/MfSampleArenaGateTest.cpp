// The arena's far gate and the boss's life across areas: the program runs inside the test (in a
// child process of its own) on the fixed step, headless. The hero is sent through the gates into
// are3 and set down in the box that wakes the mud boss. Walking through the far gate while the
// boss lives leads nowhere: the hero stays in the arena, in the lane past the gate. Once the boss
// is beaten the gate leads back to are1, and leaving takes the boss and every sprite of its meter
// with it. Back in are3 through the gates, the box wakes a new boss with its meter full, the far
// gate leads back to are1 already (the boss's defeat is kept), and the log never says that the
// boss's identifier is taken.
#include "Area/GfGame.h"
#include "Character/Bosses/GfMudBoss.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfSampleRun.h"
#include "tools/sample/MfSampleLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

using Group = GcCollisionPhysicsGroup;

constexpr int kScancodeW = 26;
// Long enough to walk from before the gate to the lane's end wall.
constexpr unsigned long kWalk = 600;

McPoint3d InArena(float x, float z)
{
    return {kSampleArenaOrigin[0] + x, kSampleArenaOrigin[1] + 0.15f, kSampleArenaOrigin[2] + z};
}

GcMudBoss* Boss()
{
    return dynamic_cast<GcMudBoss*>(GcModelDirector::Get(McIdentifier(MrFourCC("boss"))));
}

// The identifiers of every sprite the meter made.
std::vector<McIdentifier> MeterSprites(const GcBossMeter& meter)
{
    std::vector<McIdentifier> sprites;
    for (MtULong i = 0; i <= meter.BarLength; ++i)
        sprites.emplace_back(meter.MainSpriteID[i]);
    for (MtULong i = 0; i <= meter.BossTotalHealth; ++i)
        sprites.emplace_back(meter.CircleSpriteID[i]);
    if (meter.PicSpriteID)
        sprites.emplace_back(meter.PicSpriteID);
    return sprites;
}

enum class MePhase { kToArena, kWake, kClosedGate, kBeat, kOpenGate, kBackToArena, kWakeAgain, kDone };

struct MtRun {
    MePhase mPhase = MePhase::kToArena;
    unsigned long mSince = 0;
    std::vector<McIdentifier> mMeter;
    bool mStayedInArena = false;
    float mStoppedAtZ = 0.0f;
    bool mBeaten = false;
    bool mLeftToAre1 = false;
    bool mBossGoneInAre1 = false;
    int mMeterSpritesLeft = -1;
    MtULong mNewMeterLit = 0;
    bool mNewBoss = false;
    bool mWayBackOpen = false;
};

// The hero set down just before the far gate, facing it, and walking on.
void WalkThroughTheGate(GcRuk& hero, unsigned long frames, MtRun& run)
{
    const unsigned long into = frames - run.mSince;
    if (into == 1) {
        hero.SetPosition(InArena(0.0f, kSampleGateZ + 6.0f));
        hero.SetOrientation(180.0f);
    } else if (into == 3) {
        MrFeedKey(kScancodeW, true);
    }
}

void Step(MtRun& run, unsigned long frames)
{
    GcRuk& hero = *GcGame::sRuk;
    const McIdentifier area = GcAreaDirector::sCurAreaID;
    const McIdentifier are1(MrFourCC("are1")), are3(MrFourCC("are3")), gate(MrFourCC("tp01"));
    const auto next = [&](MePhase phase) {
        run.mPhase = phase;
        run.mSince = frames;
    };
    switch (run.mPhase) {
    case MePhase::kToArena:
    case MePhase::kBackToArena:
        if (area == are3) {
            next(run.mPhase == MePhase::kToArena ? MePhase::kWake : MePhase::kWakeAgain);
            return;
        }
        Group::sNewArea = gate;
        Group::SpinMask(0.7f);
        return;
    case MePhase::kWake:
    case MePhase::kWakeAgain:
        if (frames - run.mSince == 30)
            hero.mMoveInterpreter->SetPosition(InArena(0.0f, kSampleArenaNearZ - kSampleArrivalDepth - 5.0f),
                                               false);
        if (GcMudBoss* boss = Boss()) {
            if (run.mPhase == MePhase::kWakeAgain) {
                run.mNewBoss = true;
                run.mNewMeterLit = boss->mHealthMeter.BossHealth + 1;
                run.mWayBackOpen = Group::GetIDNextArea(gate) == are1;
                next(MePhase::kDone);
                return;
            }
            run.mMeter = MeterSprites(boss->mHealthMeter);
            next(MePhase::kClosedGate);
        }
        return;
    case MePhase::kClosedGate:
        WalkThroughTheGate(hero, frames, run);
        if (frames - run.mSince == kWalk) {
            MrFeedKey(kScancodeW, false);
            run.mStayedInArena = area == are3;
            run.mStoppedAtZ = hero.mMoveInterpreter->mPosition.mZ - kSampleArenaOrigin[2];
            next(MePhase::kBeat);
        }
        return;
    case MePhase::kBeat:
        // The next surface step takes the boss's last life, as a wound at its last light does.
        if (GcMudBoss* boss = Boss(); boss && boss->mMudState == GcMudBoss::MD_Surface && !run.mBeaten) {
            boss->mLife = 1;
            boss->mMudFlags |= GcMudBoss::kMudWounded | GcMudBoss::kMudStep;
            run.mBeaten = true;
        }
        if (GcMudBoss* boss = Boss(); boss && boss->mMudState == GcMudBoss::MD_Over)
            next(MePhase::kOpenGate);
        return;
    case MePhase::kOpenGate:
        if (area == are1) {
            MrFeedKey(kScancodeW, false);
            run.mLeftToAre1 = true;
            run.mBossGoneInAre1 = !GcModelDirector::Get(McIdentifier(MrFourCC("boss")));
            run.mMeterSpritesLeft = 0;
            for (McIdentifier sprite : run.mMeter)
                run.mMeterSpritesLeft += GcHudDirector::GetElement(sprite) ? 1 : 0;
            next(MePhase::kBackToArena);
            return;
        }
        if (area == are3)
            WalkThroughTheGate(hero, frames, run);
        if (frames - run.mSince > kWalk)
            next(MePhase::kDone);
        return;
    case MePhase::kDone:
        GcGame::QuitGame();
        return;
    }
}

TEST(SampleArenaGate, LeadsOnOnlyOnceTheBossIsBeatenAndLeavingTakesTheBossAndItsMeter)
{
    MrRunInChild([] {
        MtRun run;
        setenv("QUARVINE_AUDIO", "null", 1);
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            if (frames > 20000 || !GcGame::sRuk || !GcGame::sRuk->mMoveInterpreter) {
                GcGame::QuitGame();
                return;
            }
            if (Group::sFadeState != Group::kNoFade || sSpinMask)
                return;
            Step(run, frames);
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        ASSERT_FALSE(run.mMeter.empty()) << "the boss never woke";
        EXPECT_TRUE(run.mStayedInArena) << "the far gate led on while the boss lived";
        EXPECT_LT(run.mStoppedAtZ, kSampleGateZ - 10.0f) << "the hero did not walk on down the lane";
        EXPECT_TRUE(run.mBeaten);
        ASSERT_TRUE(run.mLeftToAre1) << "the far gate did not lead to are1 once the boss was beaten";
        EXPECT_TRUE(run.mBossGoneInAre1) << "the boss stayed behind after the hero left its arena";
        EXPECT_EQ(run.mMeterSpritesLeft, 0) << "sprites of the boss's meter stayed on the HUD";
        EXPECT_TRUE(run.mNewBoss) << "coming back to the arena did not wake the boss again";
        EXPECT_EQ(run.mNewMeterLit, 3u) << "the new boss's meter is not full";
        EXPECT_TRUE(run.mWayBackOpen) << "the far gate was shut again though the boss had been beaten";
        std::ifstream log(MrProgramLog());
        std::stringstream text;
        text << log.rdbuf();
        EXPECT_EQ(text.str().find("its identifier is taken"), std::string::npos);
    });
}

} // namespace
