// A boss's health meter on the HUD: drawn from the arena tool's pictures on a 640 by 480 screen
// (four lights, one put out by a hit, compared with its reference picture;
// QUARVINE_UPDATE_REFERENCES=1 rewrites it), and drawn from the sample's art on screens of every
// shape, whose star lies over the row of lights, with each light read back as lit or out.
#include "Character/Bosses/GfBossMeter.h"
#include "foundation/MfBlockFile.h"
#include "foundation/MfBlockFileLoad.h"
#include "tests/overlay/Hud/LayoutSizes.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tools/bossarena/MfBossArenaWriter.h"

#include <string>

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

// On the sample's art archive, as the build writes it, at a screen size of the parameter.
class SampleBossMeterFrame : public HudFrameFixture, public ::testing::WithParamInterface<MtLayoutSize> {
protected:
    SampleBossMeterFrame() : HudFrameFixture(UINT(GetParam().mWidth), UINT(GetParam().mHeight)) {}
    void SetUp() override
    {
        HudFrameFixture::SetUp();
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
        HudFrameFixture::TearDown();
    }
    McBlockFile mArt;
};

// Each light is read at the middle of its square, which stands on the screen.
TEST_P(SampleBossMeterFrame, TheStarLeavesEveryLightReadingLitOrOut)
{
    GcBossMeter meter;
    meter.InitMeter(3);
    std::size_t middles[3][2] = {};
    for (int light = 0; light < 3; ++light) {
        const auto* sprite =
            dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(McIdentifier(meter.CircleSpriteID[light])));
        ASSERT_NE(sprite, nullptr);
        const MtLayoutRect square = MrSpriteRect(*sprite);
        ASSERT_TRUE(MrWithin(square, MrPictureRect(GetParam()))) << "light " << light + 1 << " at " << square;
        middles[light][0] = std::size_t((square.mLeft + square.mRight) * 0.5f);
        middles[light][1] = std::size_t((square.mTop + square.mBottom) * 0.5f);
    }
    for (int out = 0; out <= 3; ++out) {
        const McTestPicture picture = DrawFrame();
        ASSERT_FALSE(picture.mRGBA.empty());
        for (int light = 0; light < 3; ++light) {
            const std::uint8_t* pixel =
                &picture.mRGBA[(middles[light][1] * picture.mWidth + middles[light][0]) * 4];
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

INSTANTIATE_TEST_SUITE_P(ScreenSizes, SampleBossMeterFrame, ::testing::ValuesIn(kLayoutSizes),
                         [](const ::testing::TestParamInfo<MtLayoutSize>& info) {
                             return std::to_string(int(info.param.mWidth)) + "x" +
                                    std::to_string(int(info.param.mHeight));
                         });

} // namespace
