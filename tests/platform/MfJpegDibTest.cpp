// JPEG pictures into bottom-up blue-green-red bitmap rows, whole and by rectangle.
#include <gtest/gtest.h>

#include "platform/image/MfJpegDib.h"
#include "tools/formats/MfJpegWriter.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace {

// Eight-pixel blocks of one colour each, so that the lossy code keeps every block's colour.
MtULong BlockColour(int x, int y)
{
    // Packed as 0xRRGGBB: (9, 3) lies in block column 1, row 0 and gives red 90, green 30, blue
    // 160. Pictures have to stay within 40 by 32 pixels: a sixth column would make red 290 and a
    // fifth row green 270, each carrying out of its byte.
    return (MtULong(40 + 50 * (x / 8)) << 16) | (MtULong(30 + 60 * (y / 8)) << 8) |
           MtULong(200 - 40 * (x / 8));
}

std::vector<MtUInt8> BlockPicture(int width, int height, bool grey = false)
{
    std::vector<MtULong> pixels;
    // The rows go in from the top down, the reverse of the order the decoder writes them in.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(BlockColour(x, y));
    return MrBuildJpeg(width, height, pixels, grey, 100);
}

// The pixel at x, y (from the top) of a decoded rectangle of the given size.
const BYTE* Pixel(const std::vector<BYTE>& dib, int width, int height, int x, int y)
{
    // Row 0 is the last in memory: in a 21 by 16 bitmap it starts at byte 64 * 15 = 960. The size
    // is that of the decoded rectangle, not of the picture it was cut from, as both the stride and
    // the flip depend on it.
    return dib.data() + MrDibStride(UINT(width)) * std::size_t(height - 1 - y) + std::size_t(x) * 3;
}

// The bitmap's bytes run blue, green, red, so the lowest byte of the colour is compared first. The
// margin of 3 allows for the rounding of the lossy code.
void ExpectNear(const BYTE* bgr, MtULong colour)
{
    EXPECT_NEAR(bgr[0], int(colour & 0xFF), 3);
    EXPECT_NEAR(bgr[1], int((colour >> 8) & 0xFF), 3);
    EXPECT_NEAR(bgr[2], int((colour >> 16) & 0xFF), 3);
}

} // namespace

TEST(JpegDib, WholePictureRowsRunBottomUpInBlueGreenRedWithPaddedRows)
{
    const auto jpeg = BlockPicture(21, 16);
    McJpegInfo info;
    ASSERT_EQ(MrJpegReadInfo(jpeg.data(), jpeg.size(), info), 0);
    EXPECT_EQ(info.mWidth, 21u);
    EXPECT_EQ(info.mHeight, 16u);
    EXPECT_EQ(info.mChannels, 3);
    EXPECT_EQ(MrDibStride(21), 64u); // 63 bytes of pixels and one pad byte
    // Filled with a value other than 0, so that the check of the pad byte below can tell a cleared
    // byte from one never written.
    std::vector<BYTE> dib(MrDibStride(21) * 16, 0xEE);
    // Four zeros as the rectangle ask for the whole picture.
    ASSERT_EQ(MrJpegDecodeDib(jpeg.data(), jpeg.size(), 0, 0, 0, 0, dib.data()), 0);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {20, 0}, {9, 3}, {0, 15}, {17, 12}})
        ExpectNear(Pixel(dib, 21, 16, x, y), BlockColour(x, y));
    // Byte 63 follows the 21 * 3 bytes of pixels in the first row in memory, which is the
    // picture's bottom row.
    EXPECT_EQ(dib[63], 0) << "pad bytes are cleared";
}

TEST(JpegDib, ARectangleDecodesOnItsOwnLikeThatPartOfTheWhole)
{
    const auto jpeg = BlockPicture(40, 32);
    std::vector<BYTE> whole(MrDibStride(40) * 32);
    ASSERT_EQ(MrJpegDecodeDib(jpeg.data(), jpeg.size(), 0, 0, 0, 0, whole.data()), 0);
    // Left and top off the 8-pixel grid, right at the edge.
    const int left = 13, top = 9, right = 40, bottom = 25, width = right - left, height = bottom - top;
    std::vector<BYTE> part(MrDibStride(width) * std::size_t(height));
    ASSERT_EQ(MrJpegDecodeDib(jpeg.data(), jpeg.size(), left, top, right, bottom, part.data()), 0);
    // Compared with the whole decode rather than with BlockColour, so a shift by even one pixel
    // shows at the block edges.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(Pixel(part, width, height, x, y)[c], Pixel(whole, 40, 32, x + left, y + top)[c],
                            2)
                    << x << "," << y;
}

TEST(JpegDib, GreyPicturesComeOutAsEqualBlueGreenRed)
{
    const auto jpeg = BlockPicture(16, 8, true);
    McJpegInfo info;
    ASSERT_EQ(MrJpegReadInfo(jpeg.data(), jpeg.size(), info), 0);
    EXPECT_EQ(info.mChannels, 1);
    std::vector<BYTE> dib(MrDibStride(16) * 8);
    ASSERT_EQ(MrJpegDecodeDib(jpeg.data(), jpeg.size(), 0, 0, 0, 0, dib.data()), 0);
    const BYTE* pixel = Pixel(dib, 16, 8, 12, 4);
    EXPECT_EQ(pixel[0], pixel[1]);
    EXPECT_EQ(pixel[1], pixel[2]);
    // The grey level is the green of the block's colour, 30 at (12, 4); a weighted mix of the
    // three would be about 63.
    EXPECT_NEAR(pixel[1], int((BlockColour(12, 4) >> 8) & 0xFF), 3);
}

TEST(JpegDib, DamagedDataAndRectanglesOutsideThePictureFail)
{
    const auto jpeg = BlockPicture(16, 16);
    std::vector<BYTE> dib(MrDibStride(16) * 16);
    McJpegInfo info;
    // Two bytes hold no more than the marker a JPEG starts with, so there is no size to read.
    EXPECT_NE(MrJpegReadInfo(jpeg.data(), 2, info), 0);
    EXPECT_EQ(info.mWidth, 0u);
    const std::vector<BYTE> notJpeg{'B', 'M', 0, 0, 0, 0};
    EXPECT_NE(MrJpegReadInfo(notJpeg.data(), notJpeg.size(), info), 0);
    EXPECT_NE(MrJpegDecodeDib(jpeg.data(), jpeg.size() / 2, 0, 0, 0, 0, dib.data()), 0);
    // In turn: right edge one past the width, left below 0, no width, bottom above top, bottom one
    // past the height. The buffer holds 16 by 16 pixels, so writing either oversized rectangle
    // would overrun it.
    for (const auto& [l, t, r, b] : std::vector<std::array<int, 4>>{
             {0, 0, 17, 16}, {-1, 0, 8, 8}, {8, 8, 8, 16}, {0, 9, 16, 3}, {0, 0, 16, 17}})
        EXPECT_NE(MrJpegDecodeDib(jpeg.data(), jpeg.size(), l, t, r, b, dib.data()), 0) << l << t << r << b;
}
