// A boss's health meter on the HUD of a 640 by 480 screen: drawn from the arena tool's pictures
// (four lights, one put out by a hit, compared with its reference picture;
// QUARVINE_UPDATE_REFERENCES=1 rewrites it), and drawn from the sample's art, whose star lies over
// the row of lights, with each light read back as lit or out.
#include "Character/Bosses/GfBossMeter.h"
#include "foundation/MfBlockFile.h"
#include "foundation/MfBlockFileLoad.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tools/bossarena/MfBossArenaWriter.h"

#include <filesystem>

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

// The middle of light i (from 1) of a meter of three on this screen.
constexpr int kLightX[] = {304, 320, 336};
constexpr int kLightY = 460;

// On the sample's art archive, as the build writes it.
class SampleBossMeterFrame : public BossMeterFrame {
protected:
    void SetUp() override
    {
        BossMeterFrame::SetUp();
        if (!mGL)
            return;
        std::filesystem::create_directories(mRoot / "Data" / "Art");
        std::filesystem::copy_file(std::filesystem::path(QUARVINE_SAMPLE_DATA) / "Art" / "Art.blk",
                                   mRoot / "Data" / "Art" / "Art.blk");
        ASSERT_TRUE(mArt.LoadHeader("Root/Data/Art/Art.blk"));
        MrSetArtBlockFile(&mArt);
    }
    void TearDown() override
    {
        MrSetArtBlockFile(nullptr);
        BossMeterFrame::TearDown();
    }
    McBlockFile mArt;
};

TEST_F(SampleBossMeterFrame, TheStarLeavesEveryLightReadingLitOrOut)
{
    GcBossMeter meter;
    meter.InitMeter(3);
    for (int out = 0; out <= 3; ++out) {
        const McTestPicture picture = DrawFrame();
        ASSERT_FALSE(picture.mRGBA.empty());
        for (int light = 0; light < 3; ++light) {
            const std::uint8_t* pixel = &picture.mRGBA[(std::size_t(kLightY) * 640 + kLightX[light]) * 4];
            const int red = pixel[0], green = pixel[1], blue = pixel[2];
            const bool lit = light < 3 - out;
            SCOPED_TRACE(testing::Message() << out << " out, light " << light + 1 << " reads " << red << ", "
                                            << green << ", " << blue);
            if (lit) {
                EXPECT_GT(red, 150);
                EXPECT_LT(green, red / 2);
            } else
                EXPECT_LT(red + green + blue, 150);
        }
        meter.DecMeter();
    }
    meter.Remove();
}

} // namespace
