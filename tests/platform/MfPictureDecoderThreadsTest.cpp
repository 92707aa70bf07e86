// A movie's picture decoder runs threads by its picture's size, never more than the CPUs.
#include "platform/video/MfPictureDecoderThreads.h"

#include <gtest/gtest.h>

namespace {

// A quarter is 1920 * 1080 / 4 = 518400 pixels, and a part counts as a whole: 961 by 540 is 518940
// pixels, so two threads.
TEST(PictureDecoderThreads, OneForEachQuarterOfA1080pPictureBegunUpToEightAndTheCpus)
{
    // The area counts, not the shape, as 518401 by 1 shows. No CPUs, or an empty or negative size,
    // still gives one thread.
    const struct {
        int width;
        int height;
        int cpus;
        int threads;
    } cases[] = {
        {64, 48, 15, 1},     {640, 480, 1, 1},    {640, 480, 15, 1},   {960, 540, 15, 1},
        {961, 540, 15, 2},   {1280, 720, 15, 2},  {1920, 1080, 1, 1},  {1920, 1080, 2, 2},
        {1920, 1080, 15, 4}, {1920, 1081, 15, 5}, {3840, 2160, 15, 8}, {4096, 4096, 15, 8},
        {4096, 4096, 6, 6},  {1920, 1080, 0, 1},  {0, 0, 15, 1},       {-1920, 1080, 15, 1},
        {518401, 1, 15, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MrPictureDecoderThreads(c.width, c.height, c.cpus), c.threads)
            << c.width << " by " << c.height << " on " << c.cpus << " CPUs";
}

} // namespace
