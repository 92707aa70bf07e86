// The wind boss after its first fall: risen larger at the centre of its arena, two of its three
// lights left, compared with its reference picture (QUARVINE_UPDATE_REFERENCES=1 rewrites it).
#include "Character/Bosses/GfWindBoss.h"
#include "Directors/GfModelDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "tests/Character/gl/BossFrameFixture.h"

namespace {

using WindBossFrame = BossFrameFixture;

TEST_F(WindBossFrame, AfterItsFirstFallWithTwoLightsLeft)
{
    GcCollisionPhysicsGroup::AddStartPosition(McIdentifier(MrFourCC("wp00")), {0.0f, 0.0f, 0.0f}, true);
    WriteBoss({"wind", 0xFF80A0C0u, 0xFF405060u, {}, 0, {}, false, 0});
    ASSERT_TRUE(GcModelDirector::AddBoss(GcWindBoss::kWindBossID));
    GcWindBoss& boss = *GcWindBoss::GetWindBoss();
    GcModelDirector::Hide(GcWindBoss::kWindBossID, kNoIdentifier);
    boss.Start();
    boss.Process(0.0, 0.125);
    ASSERT_TRUE(boss.mHealthMeter.InitCalled);
    boss.mState = WE_Fall;
    boss.mInitStage = true;
    for (int frame = 0; frame < 14; ++frame)
        boss.Process(0.0, 0.125);
    ASSERT_EQ(boss.mState, WE_Idle_Under);
    ASSERT_EQ(boss.mLife, 2u);
    ExpectBossFrame(boss, "boss_wind", {0.0f, 6.0f, 6.0f}, {0.0f, 5.0f, 0.0f});
    boss.CleanUp();
    GcModelDirector::Remove(GcWindBoss::kWindBossID);
    GcCollisionPhysicsGroup::RemoveStartPositions();
}

} // namespace
