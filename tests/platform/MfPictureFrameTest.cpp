// Where a picture shows in a window: as large as the window holds it with its own shape, centred.
#include "platform/window/MfPictureFrame.h"

#include <gtest/gtest.h>

#include <algorithm>

// The side that runs out first takes the window's length, and the other is scaled and rounded: 3
// by 2 in 10 by 10 is 10 wide and 6.67, so 7, high. The bar before the picture is half the rest
// rounded down, (10 - 7) / 2 = 1. Sides below one count as one, in the window, the picture and the
// result.
TEST(PictureFrame, APictureIsAsLargeAsTheWindowHoldsItWithItsOwnShape)
{
    const struct {
        const char* mName;
        int mPictureWidth, mPictureHeight, mWindowWidth, mWindowHeight;
        int mX, mY, mWidth, mHeight;
    } cases[] = {
        {"4:3 on 16:9: bars at the sides", 640, 480, 1920, 1080, 240, 0, 1440, 1080},
        {"16:9 on 4:3: bars above and below", 1280, 720, 1024, 768, 0, 96, 1024, 576},
        {"4:3 on 4:3: filled", 640, 480, 1024, 768, 0, 0, 1024, 768},
        {"the window's size: filled", 1920, 1080, 1920, 1080, 0, 0, 1920, 1080},
        {"larger than the window, of its shape: filled", 2048, 1536, 1024, 768, 0, 0, 1024, 768},
        {"a square on 4:3", 1, 1, 160, 120, 20, 0, 120, 120},
        {"a nearly wide enough window: rounded to the nearest pixel", 1280, 720, 1366, 768, 0, 0, 1365, 768},
        {"a height rounded up", 3, 2, 10, 10, 0, 1, 10, 7},
        {"an odd bar: the extra pixel after the picture", 4, 3, 9, 3, 2, 0, 4, 3},
        {"a side of no pixels is one pixel", 0, 0, 100, 50, 25, 0, 50, 50},
        {"a window of no pixels is one pixel", 640, 480, 0, 0, 0, 0, 1, 1},
        {"a picture far wider than the window keeps one row", 10000, 1, 100, 100, 0, 49, 100, 1},
        {"a picture far taller than the window keeps one column", 1, 10000, 100, 100, 49, 0, 1, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        const MtPictureFrame frame =
            MrFitPicture(c.mPictureWidth, c.mPictureHeight, c.mWindowWidth, c.mWindowHeight);
        EXPECT_EQ(frame.mX, c.mX);
        EXPECT_EQ(frame.mY, c.mY);
        EXPECT_EQ(frame.mWidth, c.mWidth);
        EXPECT_EQ(frame.mHeight, c.mHeight);
        // A window side of 0 counts as 1, so a 1 by 1 picture fills a window of no pixels.
        EXPECT_EQ(frame.Fills(),
                  c.mWidth == std::max(c.mWindowWidth, 1) && c.mHeight == std::max(c.mWindowHeight, 1));
    }
}

TEST(PictureFrame, ThePointerIsScaledAlikeAlongBothAxesBetweenBars)
{
    // The scale is picture pixels for each window pixel: 640 / 1440 across equals 480 / 1080 down.
    const MtPictureFrame wide = MrFitPicture(640, 480, 1920, 1080);
    EXPECT_FLOAT_EQ(wide.ScaleX(), 640.0f / 1440.0f);
    EXPECT_FLOAT_EQ(wide.ScaleY(), 640.0f / 1440.0f);
    // Bars above and below leave the picture 1024 by 576, so 1280 / 1024 and 720 / 576 both give
    // 1.25.
    const MtPictureFrame tall = MrFitPicture(1280, 720, 1024, 768);
    EXPECT_FLOAT_EQ(tall.ScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(tall.ScaleY(), 1.25f);
    // Nothing shown yet, or no longer: the pointer reads as it is.
    EXPECT_FLOAT_EQ(MrShownPicture().ScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(MrShownPicture().ScaleY(), 1.0f);
}
