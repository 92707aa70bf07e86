// The fire boss after its flame jet on the knock-out that cost it a life: five of its six lights
// left, compared with its reference picture (QUARVINE_UPDATE_REFERENCES=1 rewrites it).
#include "Character/Bosses/GfFireBoss.h"
#include "Directors/GfModelDirector.h"
#include "tests/Character/gl/BossFrameFixture.h"

namespace {

using FireBossFrame = BossFrameFixture;

TEST_F(FireBossFrame, AfterTheKnockOutThatCostItALifeWithFiveLightsLeft)
{
    WriteBoss({"drag", 0xFFC04020u, 0xFF802010u, {}, 0, {}, false, 0});
    ASSERT_TRUE(GcModelDirector::AddBoss(GcFireBoss::kFireBossID));
    GcFireBoss& boss = *GcFireBoss::GetFireBoss();
    GcModelDirector::Hide(GcFireBoss::kFireBossID, kNoIdentifier);
    boss.mState = FE_Intro;
    boss.mInitState = true;
    boss.Process(0.0, 0.125);
    ASSERT_TRUE(boss.mHealthMeter.InitCalled);
    // Three strikes while it lay knocked out: the flame jet's end takes the life.
    boss.mState = FE_Mow;
    boss.mInitState = true;
    boss.mHitCount = 3;
    for (int frame = 0; frame < 42; ++frame)
        boss.Process(0.0, 0.125);
    ASSERT_EQ(boss.mState, FE_Tail);
    ASSERT_EQ(boss.mLife, 5u);
    ExpectBossFrame(boss, "boss_fire", {0.0f, 2.0f, 8.5f}, {0.0f, 1.2f, 0.0f});
    boss.CleanUp();
    GcModelDirector::Remove(GcFireBoss::kFireBossID);
}

} // namespace
