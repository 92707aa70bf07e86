// The scale of the texts laid out for a 640-pixel-wide screen: the width's up to the shape of
// 16:9, the height's beyond it, the same in single and double precision.
#include "overlay/Fonts/GfTextLayoutScale.h"

#include <gtest/gtest.h>

namespace {

TEST(TextLayoutScale, FollowsTheWidthUpTo16By9AndTheHeightBeyond)
{
    const struct {
        float width, height, scale;
    } screens[] = {
        {640, 480, 1.0f},      {800, 600, 1.25f},    {1024, 768, 1.6f},         {320, 240, 0.5f},
        {1280, 720, 2.0f},     {1920, 1080, 3.0f},   {1280, 800, 2.0f},         {480, 640, 0.75f},
        {100, 1000, 0.15625f}, {1281, 720, 2.0f},    {1280, 200, 200.0f / 360}, {2560, 1080, 3.0f},
        {3840, 1080, 3.0f},    {640, 1, 1.0f / 360},
    };
    for (const auto& screen : screens) {
        EXPECT_FLOAT_EQ(GrTextLayoutScale(screen.width, screen.height), screen.scale)
            << screen.width << " by " << screen.height;
        EXPECT_FLOAT_EQ(float(GrTextLayoutScale(double(screen.width), double(screen.height))), screen.scale)
            << screen.width << " by " << screen.height;
    }
}

TEST(TextLayoutScale, IsTheWidthsToTheBitAtEveryShapeUpTo16By9)
{
    for (float width : {640.0f, 777.0f, 1024.0f, 1366.0f, 1600.0f, 1920.0f, 2560.0f, 3840.0f})
        for (float height : {width * 0.75f, width * 0.625f, width * 9.0f / 16.0f}) {
            EXPECT_EQ(GrTextLayoutScale(width, height), (width * 0.5f) * 0.003125f)
                << width << " by " << height;
            EXPECT_EQ(GrTextLayoutScale(double(width), double(height)), (double(width) * 0.5) * 0.003125)
                << width << " by " << height;
        }
}

} // namespace
