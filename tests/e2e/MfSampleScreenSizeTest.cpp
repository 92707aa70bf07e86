// The picture at the size the settings ask for, shown over the whole window (the X server's
// 1024x768 screen) as large as it holds it with the picture's own shape, black bars round it: below
// 640x480, wider than the screen and not 4:3, one pixel. A size the display device cannot draw, or
// far past the screen, is named once in the log, and the picture then has the window's own size.
#include "Area/GfGame.h"
#include "platform/d3d/MfDirect3D8.h"
#include "platform/d3d/MfGLDevice.h"
#include "render/MfGraphicsDriver.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Late enough for the level to have faded in.
constexpr unsigned long kLookFrame = 60;
constexpr unsigned kBlocks = 4;
// A block's mean colour stretched is its mean colour drawn, give or take the filter at its edges.
constexpr double kBlockTolerance = 4.0;

struct MtScreenSize {
    const char* mName;
    int mWidth, mHeight;
    // Where the picture shows on the 1024x768 screen, from its top left.
    unsigned mX, mY, mShownWidth, mShownHeight;
};

using MtColour = std::array<double, 3>;

// The mean colours of an n by n grid of blocks over the part from (left, top) of an RGBA picture
// whose rows run from the top, `width` pixels a row.
std::vector<MtColour> BlockMeans(const std::uint8_t* rgba, unsigned width, unsigned height, unsigned n,
                                 unsigned left = 0, unsigned top = 0, unsigned rowWidth = 0)
{
    rowWidth = rowWidth == 0 ? width : rowWidth;
    std::vector<MtColour> means;
    for (unsigned by = 0; by < n; ++by)
        for (unsigned bx = 0; bx < n; ++bx) {
            MtColour sum{};
            unsigned count = 0;
            for (unsigned y = by * height / n; y < (by + 1) * height / n; ++y)
                for (unsigned x = bx * width / n; x < (bx + 1) * width / n; ++x, ++count)
                    for (unsigned c = 0; c < 3; ++c)
                        sum[c] += rgba[(std::size_t(top + y) * rowWidth + left + x) * 4 + c];
            for (double& channel : sum)
                channel /= std::max(count, 1u);
            means.push_back(sum);
        }
    return means;
}

bool Black(const MtColour& colour)
{
    return std::all_of(colour.begin(), colour.end(), [](double channel) { return channel < 8.0; });
}

// Runs the sample at the size in a window and looks at frame kLookFrame: `look` gets the device
// and the window's picture.
void LookAtFrame(int width, int height, const std::function<void(McGLDevice&, const McTestPicture&)>& look)
{
    MrRunInChild([&] {
        setenv("QUARVINE_AUDIO", "null", 1);
        const int result = MrRunSampleHere(
            true,
            [&](unsigned long frames) {
                if (frames != kLookFrame)
                    return;
                GcGame::QuitGame();
                auto* device = dynamic_cast<McGLDevice*>(McGraphicsDriver::mpDevice);
                ASSERT_NE(device, nullptr);
                McTestPicture shot;
                ASSERT_TRUE(MrGrabWindowNamed("Quarvine", shot)) << "no window named Quarvine";
                ASSERT_FALSE(shot.mRGBA.empty());
                look(*device, shot);
            },
            false, width, height);
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
    });
}

// The largest display mode the adapter lists, as "WxH".
std::string LargestMode()
{
    D3DDISPLAYMODE largest{};
    for (UINT m = 0; m < McGraphicsDriver::mpD3D->GetAdapterModeCount(0); ++m) {
        D3DDISPLAYMODE mode{};
        McGraphicsDriver::mpD3D->EnumAdapterModes(0, m, &mode);
        if (std::uint64_t(mode.Width) * mode.Height > std::uint64_t(largest.Width) * largest.Height)
            largest = mode;
    }
    return std::to_string(largest.Width) + "x" + std::to_string(largest.Height);
}

} // namespace

TEST(SampleScreenSize, EverySizeIsDrawnAsAskedAndShownInItsOwnShapeBetweenBlackBars)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    constexpr MtScreenSize kSizes[] = {{"below 640x480", 320, 240, 0, 0, 1024, 768},
                                       {"wider than the screen, not 4:3", 1280, 200, 0, 304, 1024, 160},
                                       {"one pixel", 1, 1, 128, 0, 768, 768}};
    for (const MtScreenSize& size : kSizes) {
        SCOPED_TRACE(size.mName);
        LookAtFrame(size.mWidth, size.mHeight, [&](McGLDevice& device, const McTestPicture& shot) {
            const D3DPRESENT_PARAMETERS& made = device.PresentParameters();
            EXPECT_EQ(made.BackBufferWidth, UINT(size.mWidth));
            EXPECT_EQ(made.BackBufferHeight, UINT(size.mHeight));
            EXPECT_EQ(GcGame::GetResolutionWidth(), float(size.mWidth));
            EXPECT_EQ(GcGame::GetResolutionHeight(), float(size.mHeight));
            ASSERT_EQ(shot.mWidth, 1024u);
            ASSERT_EQ(shot.mHeight, 768u);
            const unsigned n = std::min({kBlocks, unsigned(size.mWidth), unsigned(size.mHeight)});
            const std::vector<BYTE> frame = device.ReadBackBuffer();
            const std::vector<MtColour> drawn =
                BlockMeans(frame.data(), made.BackBufferWidth, made.BackBufferHeight, n);
            const std::vector<MtColour> shown = BlockMeans(
                shot.mRGBA.data(), size.mShownWidth, size.mShownHeight, n, size.mX, size.mY, shot.mWidth);
            EXPECT_FALSE(Black(shown.back())) << "the picture's lower right is black";
            for (std::size_t b = 0; b < drawn.size(); ++b)
                for (unsigned c = 0; c < 3; ++c)
                    EXPECT_NEAR(shown[b][c], drawn[b][c], kBlockTolerance)
                        << "block " << b << " channel " << c;
            // The bars: black from the screen's edges to the picture's.
            const auto bar = [&](unsigned left, unsigned top, unsigned width, unsigned height) {
                return BlockMeans(shot.mRGBA.data(), width, height, 1, left, top, shot.mWidth).front();
            };
            if (size.mX > 0) {
                EXPECT_TRUE(Black(bar(0, 0, size.mX, shot.mHeight))) << "the left bar";
                EXPECT_TRUE(Black(bar(size.mX + size.mShownWidth, 0, size.mX, shot.mHeight)))
                    << "the right bar";
            }
            if (size.mY > 0) {
                EXPECT_TRUE(Black(bar(0, 0, shot.mWidth, size.mY))) << "the bar above";
                EXPECT_TRUE(Black(bar(0, size.mY + size.mShownHeight, shot.mWidth, size.mY)))
                    << "the bar below";
            }
        });
    }
}

// A size past a side the device can draw, and one far past the screen (which would take gigabytes
// and seconds a frame), are each named once in the log, and the picture has the window's own size.
TEST(SampleScreenSize, ASizeTheDeviceCannotDrawOrFarPastTheScreenIsNamedOnceAndTheWindowsSizeIsUsed)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    // The line names the size used, the window's, and for a size far past the screen its largest mode.
    const struct {
        const char* mName;
        int mWidth, mHeight;
        std::string (*mLine)(const std::string& used, const std::string& largest);
    } cases[] = {
        {"past a side", 65535, 40,
         [](const std::string& used, const std::string&) {
             return "The display device cannot draw a picture of 65535x40 pixels; " + used + " is used";
         }},
        {"far past the screen", 16384, 16384,
         [](const std::string& used, const std::string& largest) {
             return "A picture of 16384x16384 pixels is more than four times the largest display mode (" +
                    largest + "); it is drawn at the desktop's size, " + used;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        LookAtFrame(c.mWidth, c.mHeight, [&](McGLDevice& device, const McTestPicture& shot) {
            EXPECT_EQ(device.PresentParameters().BackBufferWidth, shot.mWidth);
            EXPECT_EQ(device.PresentParameters().BackBufferHeight, shot.mHeight);
            EXPECT_EQ(GcGame::GetResolutionWidth(), float(shot.mWidth));
            EXPECT_EQ(GcGame::GetResolutionHeight(), float(shot.mHeight));
            EXPECT_FALSE(Black(BlockMeans(shot.mRGBA.data(), shot.mWidth, shot.mHeight, kBlocks).back()))
                << "the window's lower right is black";
            EXPECT_TRUE(device.DrawsIntoWindow()) << "frames of the window's size go straight into it";
            const std::string line =
                c.mLine(std::to_string(shot.mWidth) + "x" + std::to_string(shot.mHeight), LargestMode());
            EXPECT_EQ(MrCountLines(MrProgramLog(), line), 1) << line;
        });
    }
}
