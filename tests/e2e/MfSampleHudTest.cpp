// The sample's HUD over the sky: the program runs inside the test (in a child process of its
// own) in a window, on the fixed time step, with the camera held looking up into the sky. The
// pale yellow lines beside the HUD panel (the status key's and the ammunition's) stand on a dark
// backing, so that they read over a white cloud as over the blue: round their letters the frame
// is dark, whatever the sky behind.
#include "Area/GfGame.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr unsigned long kPicture = 120;
// The HUD is laid out on a screen 640 wide; the lines' boxes on it, left, top, right, bottom.
constexpr float kHudWidth = 640.0f;
constexpr float kLines[][4] = {{184, 19, 310, 36}, {184, 42, 274, 59}};
// The brightest channel of a dark backing's pixel, over the whitest sky.
constexpr int kDark = 140;

// The middle of the brightest channels of the box's pixels: the backing round the letters,
// which fill less than half of it.
int MiddleBrightness(const McTestPicture& picture, const float (&box)[4])
{
    const float scale = float(picture.mWidth) / kHudWidth;
    std::vector<int> brightest;
    for (int y = int(box[1] * scale); y < int(box[3] * scale); ++y)
        for (int x = int(box[0] * scale); x < int(box[2] * scale); ++x) {
            const std::uint8_t* p = &picture.mRGBA[(std::size_t(y) * picture.mWidth + std::size_t(x)) * 4];
            brightest.push_back(std::max({p[0], p[1], p[2]}));
        }
    if (brightest.empty())
        return 255;
    std::nth_element(brightest.begin(), brightest.begin() + std::ptrdiff_t(brightest.size() / 2),
                     brightest.end());
    return brightest[brightest.size() / 2];
}

} // namespace

TEST(SampleHud, TheLinesBesideThePanelStandOnADarkBackingOverTheSky)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    MrRunInChild([] {
        setenv("QUARVINE_AUDIO", "null", 1);
        std::vector<int> middles;
        const int result = MrRunSampleHere(
            true,
            [&](unsigned long frames) {
                if (GcZorvCamera* camera = GcGame::sCamera) {
                    camera->SetCameraAIMode(GcZorvCamera::kHoldMode);
                    camera->SetCameraPosition({0.0f, -396.0f, 1880.0f});
                    camera->SetTargetPosition({0.0f, -380.0f, 1870.0f});
                }
                if (frames < kPicture)
                    return;
                McTestPicture shot;
                EXPECT_TRUE(MrGrabWindowNamed("Quarvine", shot)) << "no window named Quarvine";
                for (const auto& box : kLines)
                    middles.push_back(MiddleBrightness(shot, box));
                GcGame::QuitGame();
            },
            false, 640, 480);
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        ASSERT_EQ(middles.size(), std::size(kLines));
        for (std::size_t line = 0; line < middles.size(); ++line)
            EXPECT_LT(middles[line], kDark) << "line " << line << " stands on the bright sky";
    });
}
