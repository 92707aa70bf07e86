// A boss's health meter on the HUD of a 640 by 480 screen, drawn from the arena tool's pictures:
// four lights, one put out by a hit, compared with its reference picture
// (QUARVINE_UPDATE_REFERENCES=1 rewrites it).
#include "Character/Bosses/GfBossMeter.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tools/bossarena/MfBossArenaWriter.h"

namespace {

class BossMeterFrame : public HudFrameFixture {
protected:
    BossMeterFrame() : HudFrameFixture(640, 480) {}
};

TEST_F(BossMeterFrame, FourLightsOneOutByAHit)
{
    ASSERT_TRUE(MrWriteBossMeterArt(mRoot));
    GcBossMeter meter;
    meter.InitMeter(4);
    meter.DecMeter();
    ExpectFrame("boss_meter");
    meter.Remove();
}

} // namespace
