// The mud, hydra and rock bosses in the middle of their fights on a 640 by 480 screen: the boss's
// body from the arena tool's archive, seen from the hero's side, and its health meter on the HUD
// with lights put out by the boss's own wounds; each compared with its reference picture
// (QUARVINE_UPDATE_REFERENCES=1 rewrites them).
#include "Character/Bosses/GfHydraBoss.h"
#include "Character/Bosses/GfMudBoss.h"
#include "Character/Bosses/GfRockBoss.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/Events/GfCollisionEvent.h"
#include "Object/Events/GfEventManager.h"
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"
#include "tests/Character/gl/BossFrameFixture.h"

#include <string>
#include <vector>

namespace {

constexpr McIdentifier kController{MrFourCC("boss")};

class BossFightFrame : public BossFrameFixture {
protected:
    void SetUp() override
    {
        BossFrameFixture::SetUp();
        if (!mGL)
            return;
        GcEventManager::sHandleEvents = true;
        mHero.mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, McIdentifier(MrFourCC("are1")));
        mHero.mMoveInterpreter->SetPosition(McPoint3d(0.0f, 0.0f, -7.0f), false);
        GcGame::sRuk = &mHero;
    }
    void TearDown() override
    {
        GcGame::sRuk = nullptr;
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        BossFrameFixture::TearDown();
    }

    // The boss's archive with the sample body, striped as given, with its hit targets.
    void WriteBoss(const char* kind, MtULong light, MtULong dark, std::vector<std::string> targets = {"targ"})
    {
        BossFrameFixture::WriteBoss({kind, light, dark, {}, 0, std::move(targets), true, 4});
    }
    // The boss at the origin facing the hero, seen from his side.
    void Frame(GcCharacter& boss, const std::string& name)
    {
        boss.SetPosition(McPoint3d(0.0f, 0.0f, 0.0f));
        boss.SetOrientation(180.0f);
        ExpectBossFrame(boss, name, {0.0f, 2.5f, -7.0f}, {0.0f, 1.2f, 0.0f});
    }

    GcRuk mHero;
};

TEST_F(BossFightFrame, TheMudBossTauntsWithThreeOfItsFourLightsLeft)
{
    WriteBoss("mudb", 0xFF806040u, 0xFF604020u);
    McAutoRefPtr<GcMudBoss> boss = GcMudBoss::CreateMudBoss("mudb", kController);
    ASSERT_NE(boss, nullptr);
    boss->SetUp(0.0f, 0.0f, 0.0f, 180.0f, 30.0f);
    boss->mMudFlags = GcMudBoss::kMudWounded | GcMudBoss::kMudStep;
    boss->Process(0.0, 1.0 / 150); // the wound
    ASSERT_EQ(boss->mLife, 3u);
    boss->SwitchMask(McIdentifier(MrFourCC("targ")));
    Frame(*boss, "boss_mud_fight");
    boss->CleanUp();
    GcModelDirector::Remove(kController);
}

TEST_F(BossFightFrame, TheRockBossRoarsWithTwoOfItsFourLightsLeft)
{
    WriteBoss("rock", 0xFF808078u, 0xFF505048u);
    McAutoRefPtr<GcRockBoss> boss = GcRockBoss::CreateRockBoss("rock", kController);
    ASSERT_NE(boss, nullptr);
    boss->SetUp(0.0f, 0.0f, 0.0f, 180.0f);
    boss->Reset(0.0f, 0.0f, 0.0f, 180.0f);
    boss->Ouch(true);
    boss->Ouch(true);
    ASSERT_EQ(boss->mLife, 2u);
    boss->mRockState = GcRockBoss::RE_Roar;
    boss->mRockFlags = GcRockBoss::kRockStep;
    boss->Process(0.0, 1.0 / 150); // the roar shows the target
    Frame(*boss, "boss_rock_fight");
    for (const auto& boulder : boss->mBoulders)
        if (boulder)
            boulder->Cleanup();
    boss->CleanUp();
    GcModelDirector::Remove(kController);
}

TEST_F(BossFightFrame, TheHydraRecoilsWithThreeOfItsFourLightsLeft)
{
    WriteBoss("hydr", 0xFF4080C0u, 0xFF204060u, {"ltrg", "mtrg", "rtrg"});
    ASSERT_TRUE(GcModelDirector::AddBoss(GcHydraBoss::kHydraBossID));
    GcHydraBoss* boss = GcHydraBoss::GetHydraBoss();
    ASSERT_NE(boss, nullptr);
    boss->mState = GcHydraBoss::kSuck;
    boss->mStage = 2;
    boss->mInitStage = false;
    for (int shot = 0; shot < 5; ++shot) {
        GcCollisionEvent event(McIdentifier(MrFourCC("mtrg")));
        event.mEventType = kProjectileHitEventType;
        GcEventManager::HandleEvents(&event);
    }
    ASSERT_EQ(boss->mLife, 3u);
    Frame(*boss, "boss_hydra_fight");
    boss->CleanUp();
    GcModelDirector::Remove(GcHydraBoss::kHydraBossID);
}

} // namespace
