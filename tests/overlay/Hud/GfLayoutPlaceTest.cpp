// The places of the 640 by 480 layout in pictures of every size: the whole layout as large as
// the picture holds it and centred; the foot's and the right edge's pieces at the texts' scale on
// their own edge, their parts inside the picture; and every point of the layout onto itself at
// 640 by 480.
#include "overlay/Hud/GfLayoutPlace.h"
#include "overlay/Fonts/GfTextLayoutScale.h"
#include "tests/overlay/Hud/LayoutSizes.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr MeLayoutStand kStands[] = {MeLayoutStand::kWhole, MeLayoutStand::kFoot, MeLayoutStand::kRightEdge};

TEST(LayoutPlace, At640By480EveryStandMapsEachPointOntoItself)
{
    for (MeLayoutStand stand : kStands) {
        const MtLayoutPlace place = GrLayoutPlace(stand, 640.0f, 480.0f);
        for (float v : {-13.0f, 0.0f, 24.0f, 296.0f, 452.0f, 570.5f, 640.0f, 659.0f}) {
            EXPECT_EQ(place.X(v), v) << int(stand);
            EXPECT_EQ(place.Y(v), v) << int(stand);
        }
        EXPECT_EQ(place.mScale, 1.0f) << int(stand);
    }
}

TEST(LayoutPlace, TheWholeLayoutIsTheLargest4By3AreaOfThePictureCentred)
{
    for (const MtLayoutSize& size : kLayoutSizes) {
        const MtLayoutPlace place = GrLayoutPlace(MeLayoutStand::kWhole, size.mWidth, size.mHeight);
        const MtLayoutRect area = place.Rect({0.0f, 0.0f, 640.0f, 480.0f});
        EXPECT_TRUE(MrWithin(area, MrPictureRect(size))) << area << " on " << size;
        const float width = area.mRight - area.mLeft, height = area.mBottom - area.mTop;
        EXPECT_NEAR(width * 3.0f, height * 4.0f, kLayoutSlack) << size;
        EXPECT_TRUE(width == size.mWidth || height == size.mHeight) << area << " on " << size;
        EXPECT_NEAR(area.mLeft, size.mWidth - area.mRight, kLayoutSlack) << size;
        EXPECT_NEAR(area.mTop, size.mHeight - area.mBottom, kLayoutSlack) << size;
    }
}

// The foot's pieces below 120 in the layout and the right edge's between 60 and 420 stay inside
// the picture; the layout's middle of the foot and of the right edge are the picture's.
TEST(LayoutPlace, TheEdgesPiecesStandOnTheirEdgeAtTheTextsScale)
{
    for (const MtLayoutSize& size : kLayoutSizes) {
        const float scale = GrTextLayoutScale(size.mWidth, size.mHeight);
        const MtLayoutPlace foot = GrLayoutPlace(MeLayoutStand::kFoot, size.mWidth, size.mHeight);
        EXPECT_EQ(foot.mScale, scale) << size;
        EXPECT_NEAR(foot.X(320.0f), size.mWidth * 0.5f, kLayoutSlack) << size;
        EXPECT_NEAR(foot.Y(480.0f), size.mHeight, kLayoutSlack) << size;
        const MtLayoutRect low = foot.Rect({0.0f, 120.0f, 640.0f, 480.0f});
        EXPECT_TRUE(MrWithin(low, MrPictureRect(size))) << low << " on " << size;
        const MtLayoutPlace right = GrLayoutPlace(MeLayoutStand::kRightEdge, size.mWidth, size.mHeight);
        EXPECT_EQ(right.mScale, scale) << size;
        EXPECT_NEAR(right.X(640.0f), size.mWidth, kLayoutSlack) << size;
        EXPECT_NEAR(right.Y(240.0f), size.mHeight * 0.5f, kLayoutSlack) << size;
        const MtLayoutRect middle = right.Rect({0.0f, 60.0f, 640.0f, 420.0f});
        EXPECT_TRUE(MrWithin(middle, MrPictureRect(size))) << middle << " on " << size;
    }
}

// The foot's pieces are measured from the middle of the picture's foot: a point stands from it
// its distance in the layout times the scale, to the bit, as the texts under the view have
// always been placed (the lines at 380, the loading bar at 176 across and 240 down, the
// letterbox's end at 360). Measured from the top left instead, points strayed by a rounding
// step at 1024x768, 1366x768 and 1280x200, and the letterbox ended a row short at 3008x2160.
TEST(LayoutPlace, TheFootsPiecesAreMeasuredFromTheMiddleOfTheFootToTheBit)
{
    std::vector<MtLayoutSize> sizes(std::begin(kLayoutSizes), std::end(kLayoutSizes));
    sizes.insert(sizes.end(), {{1024, 768}, {1366, 768}, {3008, 2160}});
    for (const MtLayoutSize& size : sizes) {
        const float scale = GrTextLayoutScale(size.mWidth, size.mHeight);
        const MtLayoutPlace foot = GrLayoutPlace(MeLayoutStand::kFoot, size.mWidth, size.mHeight);
        for (const auto& [x, across] : {std::pair{320.0f, 0.0f}, {176.0f, -144.0f}, {300.0f, -20.0f}})
            EXPECT_EQ(foot.X(x), size.mWidth * 0.5f + across * scale) << x << " across on " << size;
        for (const auto& [y, up] :
             {std::pair{480.0f, 0.0f}, {380.0f, 100.0f}, {360.0f, 120.0f}, {240.0f, 240.0f}})
            EXPECT_EQ(foot.Y(y), size.mHeight - up * scale) << y << " down on " << size;
    }
}

} // namespace
