// The loading bar in the sample's font at the screen sizes the game runs at: one step short of
// full, all sixteen dots stand whole on the screen, fifteen green and the track's last one red;
// and at every size the row of dots stands centred on the bar's picture, its foot across the
// middle of the screen.
#include "Area/Loading/GfLoadingBar.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Hud/GfHudSprite.h"
#include "tests/overlay/Hud/LayoutSizes.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tools/sample/MfSampleStatus.h"

#include <algorithm>
#include <cmath>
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

// The row through the dots: the one that crosses the most of them.
MtDotRow DotRow(const McTestPicture& picture)
{
    MtDotRow dots;
    for (std::size_t y = 0; y < picture.mHeight; ++y)
        if (MtDotRow row = DotsInRow(picture, y); row.mRuns.size() > dots.mRuns.size())
            dots = std::move(row);
    return dots;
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

    const MtDotRow dots = DotRow(grab->mPicture);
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

class LoadingBarPlaceTest : public HudFrameFixture, public ::testing::WithParamInterface<MtLayoutSize> {
protected:
    LoadingBarPlaceTest() : HudFrameFixture(UINT(GetParam().mWidth), UINT(GetParam().mHeight)) {}
};

// Across, the dots' middle is the picture's, and down, their foot is the middle of the screen as
// at 640 by 480, each within half of one of the font's pixels as drawn: at 640 by 480 the dots
// had stood 33 to the right of the picture, past its end, and at 1280x720 at a third of the
// screen's height.
TEST_P(LoadingBarPlaceTest, TheDotsStandCentredOnThePictureOnTheMiddleOfTheScreen)
{
    WriteFile("Data/Art/Fonts/QuarvineFont.col", MrSampleFontArchive());
    const McAutoRefPtr<McHudFrameGrab> grab = new McHudFrameGrab(mGL, mWidth, mHeight);
    GrAttachNode(*GcHudDirector::sMainHudNode, new McRenderNode(grab));
    MtLayoutRect picture{};
    float scale = 0.0f;
    {
        const GcLoadingBar bar{float(mWidth), float(mHeight)};
        for (McRenderNode* child : *GcHudDirector::sMainHudNode)
            if (auto* sprite = dynamic_cast<GcHudSprite*>(static_cast<McRenderObject*>(child->mRenderObject)))
                picture = MrSpriteRect(*sprite);
            else if (auto* text =
                         dynamic_cast<McTextObject*>(static_cast<McRenderObject*>(child->mRenderObject)))
                scale = text->mXScale;
        bar.Step(15);
    }
    ASSERT_FALSE(grab->mPicture.mRGBA.empty());
    ASSERT_GT(picture.mRight, picture.mLeft);

    const MtDotRow dots = DotRow(grab->mPicture);
    ASSERT_EQ(dots.mRuns.size(), 16u);
    const float across = 0.5f * float(dots.mRuns.front().first + dots.mRuns.back().second);
    EXPECT_NEAR(across, 0.5f * (picture.mLeft + picture.mRight), 0.5f * scale);
    // The lowest row of dot pixels ends on the middle of the screen, give or take the filter's
    // blur.
    std::size_t foot = 0;
    for (std::size_t y = 0; y < mHeight; ++y)
        if (DotAt(grab->mPicture, dots.mRuns.front().first, y))
            foot = y + 1;
    EXPECT_NEAR(float(foot), 0.5f * float(mHeight), 0.5f * scale);
    EXPECT_LE(float(foot), picture.mTop) << "the picture stands under the dots";
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, LoadingBarPlaceTest, ::testing::ValuesIn(kLayoutSizes),
                         [](const ::testing::TestParamInfo<MtLayoutSize>& info) {
                             return std::to_string(int(info.param.mWidth)) + "x" +
                                    std::to_string(int(info.param.mHeight));
                         });

} // namespace
