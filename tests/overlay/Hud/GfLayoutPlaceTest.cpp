// The places of the 640 by 480 layout in pictures of every size: the whole layout as large as
// the picture holds it and centred; the foot's and the right edge's pieces at the texts' scale on
// their own edge, their parts inside the picture; and every point of the layout onto itself at
// 640 by 480.
#include "overlay/Hud/GfLayoutPlace.h"
#include "overlay/Fonts/GfTextLayoutScale.h"
#include "tests/overlay/Hud/LayoutSizes.h"

#include <gtest/gtest.h>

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

} // namespace
