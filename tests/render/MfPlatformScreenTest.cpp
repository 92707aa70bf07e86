/*
 * Runs the screen's device selection and device creation against a recording Direct3D 8 adapter
 * and a null video backend. Some tests install an adapter with a chosen mode list, call
 * BuildDeviceList and read the resulting table; others call Reset, which sets up Direct3D and the
 * device itself, and then inspect the recorded state. The device, the Direct3D object and the
 * present parameters are static, so they outlive a single screen and have to be released and
 * cleared between uses. A last test checks the sort order of the modes by itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/d3d/MfDirect3D8.h"
#include "platform/window/MfVideoBackend.h"
#include "render/MfDeviceOptions.h"
#include "render/MfDrawableContext.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfScreen.h"
#include "tests/support/MfReleaseLogLines.h"

namespace {

struct PlatformScreenTest : ::testing::Test {
    McScreen screen{0};

    PlatformScreenTest()
    {
        MrSetVideoBackend(MeVideoBackend::kNull);
        McDeviceOptions::sCanUseW = true;
        // A fatal error would end the test process; throwing instead lets a test expect it. The
        // destructor puts abort back, as the hook is static.
        McPlatformScreen::sFatalExit = [] { throw std::runtime_error("fatal"); };
        screen.mScreenData.mResolution = {800.0f, 600.0f};
    }
    ~PlatformScreenTest() override
    {
        McPlatformScreen::sFatalExit = &std::abort;
        // The device goes before the Direct3D object that made it. Tests that only build the list
        // never create one, hence the null checks, and clearing the pointers keeps the next test
        // from using released objects.
        if (McGraphicsDriver::mpDevice != nullptr)
            McGraphicsDriver::mpDevice->Release();
        if (McGraphicsDriver::mpD3D != nullptr)
            McGraphicsDriver::mpD3D->Release();
        McGraphicsDriver::mpDevice = nullptr;
        McGraphicsDriver::mpD3D = nullptr;
    }
    // Overwrites the static pointer without releasing what it held, so a caller that already has
    // an adapter must release it first.
    void UseAdapter(std::vector<D3DDISPLAYMODE> modes)
    {
        McGraphicsDriver::mpD3D =
            new IDirect3D8(MeD3DBackend::kRecording, std::move(modes), {1024, 768, 60, D3DFMT_X8R8G8B8});
    }
    // Meaningful only after BuildDeviceList has succeeded. The reference points into the screen,
    // so it shows whatever the latest build left there.
    const MtDeviceInfo& Hal() const { return screen.mPlatformScreen.mAdapters[0].mDevices[0]; }
};

TEST_F(PlatformScreenTest, ModesAreFilteredCollapsedAndSorted)
{
    // Seven modes shrink to four: the 75 Hz entry merges with its 60 Hz twin, and 511x384 and
    // 512x383 each miss the smallest size, 512x384, by one pixel.
    UseAdapter({{800, 600, 60, D3DFMT_X8R8G8B8},
                {800, 600, 75, D3DFMT_X8R8G8B8},
                {511, 384, 60, D3DFMT_X8R8G8B8},
                {512, 383, 60, D3DFMT_X8R8G8B8},
                {512, 384, 60, D3DFMT_X8R8G8B8},
                {800, 600, 60, D3DFMT_R5G6B5},
                {640, 480, 60, D3DFMT_R5G6B5}});
    ASSERT_EQ(screen.mPlatformScreen.BuildDeviceList(), S_OK);
    EXPECT_EQ(screen.mPlatformScreen.mNumAdapters, 1u);
    EXPECT_EQ(screen.mPlatformScreen.mAdapters[0].mNumDevices, 1u);
    const MtDeviceInfo& hal = Hal();
    EXPECT_STREQ(hal.mDesc, "HAL");
    ASSERT_EQ(hal.mNumModes, 4u);
    // 16-bit formats sort first; a 32-bit mode of the asked size is the current one.
    const MtULong expected[4][3] = {{640, 480, D3DFMT_R5G6B5},
                                    {800, 600, D3DFMT_R5G6B5},
                                    {512, 384, D3DFMT_X8R8G8B8},
                                    {800, 600, D3DFMT_X8R8G8B8}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hal.mModes[i].mWidth, expected[i][0]);
        EXPECT_EQ(hal.mModes[i].mHeight, expected[i][1]);
        EXPECT_EQ(hal.mModes[i].mFormat, D3DFORMAT(expected[i][2]));
        EXPECT_EQ(hal.mModes[i].mBehavior, D3DCREATE_HARDWARE_VERTEXPROCESSING);
        EXPECT_EQ(hal.mModes[i].mDepthStencilFormat, D3DFMT_D24S8);
    }
    // Entries 1 and 3 both have the asked 800x600; the 32-bit one is chosen.
    EXPECT_EQ(hal.mCurrentMode, 3u);
}

TEST_F(PlatformScreenTest, WithoutAModeOfTheAskedSizeTheFirstIsUsed)
{
    screen.mScreenData.mResolution = {1600.0f, 1200.0f};
    UseAdapter({{1024, 768, 60, D3DFMT_X8R8G8B8}, {800, 600, 60, D3DFMT_X8R8G8B8}});
    ASSERT_EQ(screen.mPlatformScreen.BuildDeviceList(), S_OK);
    EXPECT_EQ(Hal().mCurrentMode, 0u);
    // Entry 0 is the smaller mode although it was offered last, because the default is picked from
    // the sorted table.
    EXPECT_EQ(Hal().mModes[0].mWidth, 800u);
}

TEST_F(PlatformScreenTest, TablesStayWithinTheirCapacityAndKeepTheAskedSize)
{
    std::vector<D3DDISPLAYMODE> modes;
    // This gives 120 distinct modes, none of the asked size. The asked mode follows at the very
    // end, where a table filled in order of arrival would be the first to lose it.
    for (UINT w = 0; w < 60; ++w)
        for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5})
            modes.push_back({1000 + w, 700, 60, format});
    modes.push_back({800, 600, 60, D3DFMT_X8R8G8B8});
    UseAdapter(std::move(modes));
    ASSERT_EQ(screen.mPlatformScreen.BuildDeviceList(), S_OK);
    EXPECT_EQ(Hal().mNumModes, McPlatformScreen::kMaxDistinctModes);
    const MtModeInfo& current = Hal().mModes[Hal().mCurrentMode];
    EXPECT_EQ(current.mWidth, 800u);
    EXPECT_EQ(current.mFormat, D3DFMT_X8R8G8B8);
}

TEST_F(PlatformScreenTest, ConfirmationRefusesPureDevicesAndTexturesWithoutAlpha)
{
    D3DCAPS8 caps{};
    // This bit alone is enough for a device to be confirmed.
    caps.TextureCaps = D3DPTEXTURECAPS_ALPHAPALETTE;
    EXPECT_EQ(
        screen.mPlatformScreen.ConfirmDevice(caps, D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DFMT_X8R8G8B8),
        S_OK);
    // The texture capabilities are unchanged from the accepted call, so the refusal comes from the
    // behaviour flags.
    EXPECT_EQ(screen.mPlatformScreen.ConfirmDevice(caps, D3DCREATE_PUREDEVICE | 0x40, D3DFMT_X8R8G8B8),
              E_FAIL);
    caps.TextureCaps = 0;
    EXPECT_EQ(
        screen.mPlatformScreen.ConfirmDevice(caps, D3DCREATE_SOFTWARE_VERTEXPROCESSING, D3DFMT_X8R8G8B8),
        E_FAIL);
}

TEST_F(PlatformScreenTest, ResetCreatesTheDeviceWithItsDefaultStates)
{
    McScreenData data;
    data.mFlags = 0xA1;
    data.mResolution = {800.0f, 600.0f};
    // No adapter is installed here: Reset has to provide the Direct3D object as well as the
    // device, so the device pointer is read only afterwards.
    screen.Reset(data);
    IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
    ASSERT_NE(device, nullptr);
    const D3DPRESENT_PARAMETERS& pp = McDrawableContext::mD3Dpp;
    EXPECT_EQ(pp.BackBufferWidth, 800u);
    EXPECT_EQ(pp.BackBufferFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(pp.BackBufferCount, 1u);
    EXPECT_EQ(pp.Windowed, FALSE);
    EXPECT_EQ(pp.SwapEffect, D3DSWAPEFFECT_DISCARD);
    EXPECT_EQ(pp.AutoDepthStencilFormat, D3DFMT_D24S8);
    EXPECT_EQ(pp.Flags, D3DPRESENTFLAG_LOCKABLE_BACKBUFFER);
    // Follows from the D24S8 depth format, which has eight stencil bits.
    EXPECT_TRUE(McDeviceOptions::sStencilCaps);
    // The adapter's identity is neutral: nothing switches the W-buffer off.
    EXPECT_TRUE(McDeviceOptions::CanUseW());
    const MtDeviceState& s = device->State();
    // W-buffering is used because the fixture allows it and nothing has withdrawn it since.
    EXPECT_EQ(s.mRender[D3DRS_ZENABLE], DWORD(D3DZB_USEW));
    EXPECT_EQ(s.mRender[D3DRS_ZFUNC], DWORD(D3DCMP_LESSEQUAL));
    // Ordinary transparency: with a source alpha of 0.25 a pixel becomes a quarter source and
    // three quarters of what was there.
    EXPECT_EQ(s.mRender[D3DRS_SRCBLEND], DWORD(D3DBLEND_SRCALPHA));
    EXPECT_EQ(s.mRender[D3DRS_DESTBLEND], DWORD(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(s.mStage[0][D3DTSS_COLORARG2], DWORD(D3DTA_DIFFUSE));
    EXPECT_EQ(s.mStage[0][D3DTSS_ALPHAARG2], DWORD(D3DTA_TEXTURE));
    // Stage 1 reads the first set of texture coordinates, where Direct3D's own default would be
    // the set numbered like the stage.
    EXPECT_EQ(s.mStage[1][D3DTSS_TEXCOORDINDEX], 0u);
    EXPECT_EQ(s.mViewport.MaxZ, 1.0f);

    screen.SwapFrameBuffers();
    // A count of exactly one also shows that Reset presents nothing by itself.
    EXPECT_EQ(device->CallCount(MeDeviceCall::kPresent), 1u);
}

// The device draws at the screen's own size, which the engine's views cover, whether or not a
// display mode has it, up to four times the pixels of the largest mode (the recording adapter's is
// 1920x1080); one past that is drawn at the desktop's size. A size made other than asked becomes the
// screen's, named once in the log.
TEST_F(PlatformScreenTest, TheBackBufferHasTheScreensSizeModeOrNoMode)
{
    // The limit is a pixel count, not a side length: 4 * 1920 * 1080 is 8294400, exactly 3840 *
    // 2160, which is still allowed. One more row makes 8298240 and falls back to 1024x768.
    const struct {
        const char* mName;
        McPoint2d mAsked;
        UINT mWidth, mHeight;
    } cases[] = {{"a mode's size", {800.0f, 600.0f}, 800, 600},
                 {"below every mode", {320.0f, 240.0f}, 320, 240},
                 {"no mode, not 4:3", {1000.0f, 562.0f}, 1000, 562},
                 {"one pixel", {1.0f, 1.0f}, 1, 1},
                 {"none: the device's choice", {0.0f, 768.0f}, 1024, 768},
                 {"past any side: the device's choice", {1e10f, 240.0f}, 1024, 768},
                 {"four times the largest mode", {3840.0f, 2160.0f}, 3840, 2160},
                 {"a row past four times the largest mode", {3840.0f, 2161.0f}, 1024, 768},
                 {"far past the screen", {16384.0f, 16384.0f}, 1024, 768}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        McScreenData data;
        data.mFlags = 0xA1;
        data.mResolution = c.mAsked;
        screen.Reset(data);
        IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->PresentParameters().BackBufferWidth, c.mWidth);
        EXPECT_EQ(device->PresentParameters().BackBufferHeight, c.mHeight);
        // The shared present parameters must agree with what the device was really created with,
        // also after a fallback.
        EXPECT_EQ(McDrawableContext::mD3Dpp.BackBufferWidth, c.mWidth);
        EXPECT_EQ(McDrawableContext::mD3Dpp.BackBufferHeight, c.mHeight);
        EXPECT_EQ(device->State().mViewport.Width, c.mWidth);
        // The screen takes over the size that was made: asking for 0x768 leaves it at 1024x768.
        EXPECT_EQ(screen.mScreenData.mResolution.mX, float(c.mWidth));
        EXPECT_EQ(screen.mScreenData.mResolution.mY, float(c.mHeight));
        // Each case must start without a device or a Direct3D object, so that the next Reset
        // creates both anew. The order matches the fixture's destructor, which then finds null
        // pointers.
        device->Release();
        McGraphicsDriver::mpDevice = nullptr;
        McGraphicsDriver::mpD3D->Release();
        McGraphicsDriver::mpD3D = nullptr;
    }
    // The counts cover the whole loop. Four of the nine cases fall back: the two with an
    // impossible side give this message, and the two with too many pixels give the other one.
    EXPECT_EQ(MrReleaseLogLines("The display device cannot draw"), 2u);
    EXPECT_EQ(MrReleaseLogLines("The display device cannot draw a picture of 0x768 pixels; 1024x768 is used"),
              1u);
    EXPECT_EQ(MrReleaseLogLines("more than four times the largest display mode"), 2u);
    EXPECT_EQ(MrReleaseLogLines("A picture of 16384x16384 pixels is more than four times the largest display "
                                "mode (1920x1080); it is drawn at the desktop's size, 1024x768"),
              1u);
}

TEST_F(PlatformScreenTest, NoUsableModeIsFatal)
{
    UseAdapter({{320, 200, 60, D3DFMT_X8R8G8B8}});
    McGraphicsDriver::mpD3D->Release();
    McGraphicsDriver::mpD3D = nullptr;
    // The recording adapter always offers modes; an adapter of only small modes has none.
    UseAdapter({{320, 200, 60, D3DFMT_X8R8G8B8}});
    // 320x200 is below the smallest accepted size, so the list ends up empty.
    EXPECT_EQ(screen.mPlatformScreen.BuildDeviceList(), McPlatformScreen::kNoCompatibleDevices);
    // A fatal message ends in the exit hook, which throws here; a warning returns the code it was
    // given.
    EXPECT_THROW(screen.mPlatformScreen.DisplayErrorMsg(McPlatformScreen::kNoCompatibleDevices,
                                                        McPlatformScreen::kMessageFatal),
                 std::runtime_error);
    EXPECT_EQ(screen.mPlatformScreen.DisplayErrorMsg(McPlatformScreen::kHalLacksFeature,
                                                     McPlatformScreen::kMessageWarning),
              McPlatformScreen::kHalLacksFeature);
}

TEST(SortModesTest, FormatDescendingThenWidthThenHeight)
{
    const D3DDISPLAYMODE a{800, 600, 0, D3DFMT_R5G6B5}, b{640, 480, 0, D3DFMT_X8R8G8B8},
        c{640, 400, 0, D3DFMT_X8R8G8B8};
    // The format outweighs the size: D3DFMT_R5G6B5 is 23 and D3DFMT_X8R8G8B8 is 22, and the higher
    // number comes first, so a precedes b although it is wider.
    EXPECT_LT(SortModesCallback(&a, &b), 0);
    // Format and width are equal, so the heights 480 and 400 decide, the lower one first.
    EXPECT_GT(SortModesCallback(&b, &c), 0);
    EXPECT_EQ(SortModesCallback(&c, &c), 0);
}

} // namespace
