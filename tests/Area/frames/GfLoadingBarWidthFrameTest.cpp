// The loading bar in the sample's font at the screen sizes the game runs at: one step short of
// full, all sixteen dots stand whole on the screen, fifteen green and the track's last one red.
#include "Area/Loading/GfLoadingBar.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tools/sample/MfSampleStatus.h"

#include <algorithm>
#include <string>

namespace {

struct MtScreenSize {
    UINT mWidth, mHeight;
};

// 'g' for a green pixel, 'r' for a red one, 0 for any other.
char DotAt(const McTestPicture& picture, std::size_t x, std::size_t y)
{
    const std::uint8_t* pixel = &picture.mRGBA[4 * (y * picture.mWidth + x)];
    if (pixel[1] > 128 && pixel[0] < 64)
        return 'g';
    if (pixel[0] > 128 && pixel[1] < 64)
        return 'r';
    return 0;
}

// The dots along one row: their colours and their runs of pixels.
struct MtDotRow {
    std::string mColours;
    std::vector<std::pair<std::size_t, std::size_t>> mRuns;
};

MtDotRow DotsInRow(const McTestPicture& picture, std::size_t y)
{
    MtDotRow row;
    for (std::size_t x = 0; x < picture.mWidth; ++x) {
        const char dot = DotAt(picture, x, y);
        if (dot == 0)
            continue;
        if (row.mRuns.empty() || row.mRuns.back().second != x || row.mColours.back() != dot) {
            row.mColours.push_back(dot);
            row.mRuns.push_back({x, x});
        }
        row.mRuns.back().second = x + 1;
    }
    return row;
}

class LoadingBarWidthTest : public HudFrameFixture, public ::testing::WithParamInterface<MtScreenSize> {
protected:
    LoadingBarWidthTest() : HudFrameFixture(GetParam().mWidth, GetParam().mHeight) {}
};

TEST_P(LoadingBarWidthTest, AllSixteenDotsStandWholeOnTheScreen)
{
    WriteFile("Data/Art/Fonts/QuarvineFont.col", MrSampleFontArchive());
    const McAutoRefPtr<McHudFrameGrab> grab = new McHudFrameGrab(mGL, mWidth, mHeight);
    GrAttachNode(*GcHudDirector::sMainHudNode, new McRenderNode(grab));
    {
        const GcLoadingBar bar{float(mWidth), float(mHeight)};
        bar.Step(15);
    }
    ASSERT_FALSE(grab->mPicture.mRGBA.empty());

    // The row through the dots is the one that crosses the most of them.
    MtDotRow dots;
    for (std::size_t y = 0; y < mHeight; ++y)
        if (MtDotRow row = DotsInRow(grab->mPicture, y); row.mRuns.size() > dots.mRuns.size())
            dots = std::move(row);
    ASSERT_EQ(dots.mColours, std::string(15, 'g') + 'r');
    // A dot cut by the edge would be narrower than the others.
    const std::size_t width = dots.mRuns.front().second - dots.mRuns.front().first;
    for (const auto& [from, to] : dots.mRuns)
        EXPECT_LE(std::max(to - from, width) - std::min(to - from, width), 1u) << "dot at " << from;
    EXPECT_LT(dots.mRuns.back().second, mWidth) << "the last dot touches the right edge";
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, LoadingBarWidthTest,
                         ::testing::Values(MtScreenSize{640, 480}, MtScreenSize{800, 600},
                                           MtScreenSize{1024, 768}, MtScreenSize{1280, 1024},
                                           MtScreenSize{1600, 1200}, MtScreenSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<MtScreenSize>& info) {
                             return std::to_string(info.param.mWidth) + "x" +
                                    std::to_string(info.param.mHeight);
                         });

} // namespace
