/*
 * Checks the drawing context against a recording device: recovery after the device is lost, the
 * handling of its light slots and the text for error codes. Much of the context's state is static,
 * so the fixture installs its parameters and two callbacks before each test and clears the
 * callbacks afterwards. A test puts the device into a state, calls the context, and then reads
 * back the calls and states the device received.
 */
#include <gtest/gtest.h>

#include <string>

#include "DeviceTestSupport.h"
#include "platform/win32/MfDebugOutput.h"
#include "render/MfDeviceOptions.h"
#include "render/MfDrawableContext.h"

namespace {

std::string sDebugText;

// Appends, so text that arrives in several pieces is still whole; a test must clear the string
// before each case.
void TakeDebugText(const char* text)
{
    sDebugText += text;
}

struct DrawingContextTest : DeviceTest {
    DrawingContextTest()
    {
        McDrawableContext::mD3Dpp = mDevice->PresentParameters();
        sSettingsWidth = 640;
        sSettingsHeight = 400;
        // The lambdas capture nothing and work on static members, which a test can change at any
        // time before the next reset.
        McDrawableContext::sSettingsScreenSize = [](MtULong& width, MtULong& height) {
            width = sSettingsWidth;
            height = sSettingsHeight;
        };
        McDrawableContext::sSetMainView = [](MtULong width, MtULong height) {
            // Packs both sides into one number that is easy to read while the height is below
            // 10000: 640 by 400 gives 6400400. A value of 0 means that the callback did not run.
            sMainView = width * 10000 + height;
        };
        sMainView = 0;
    }
    ~DrawingContextTest() override
    {
        // The static callbacks outlive the fixture and would otherwise act on later tests.
        McDrawableContext::sSettingsScreenSize = nullptr;
        McDrawableContext::sSetMainView = nullptr;
    }
    static inline MtULong sMainView = 0;
    static inline MtULong sSettingsWidth = 0, sSettingsHeight = 0;
};

TEST_F(DrawingContextTest, LostDeviceSkipsFramesAndAResettableOneIsResetInPlace)
{
    EXPECT_TRUE(McDrawableContext::Valid());
    McDrawableContext::Reset(); // a working device is left alone
    EXPECT_EQ(Count(MeDeviceCall::kReset), 0u);

    mDevice->LoseDevice();
    EXPECT_FALSE(McDrawableContext::Valid());
    // A lost device cannot be reset yet, so the call must leave both the device and the views
    // alone.
    McDrawableContext::Reset();
    EXPECT_EQ(Count(MeDeviceCall::kReset), 0u);
    EXPECT_EQ(sMainView, 0u);

    mDevice->MakeResettable();
    // Drops the writes recorded so far, so that the list compared at the end holds only what the
    // reset caused.
    TakeStateWrites();
    // Valid does the reset itself as soon as the device allows it, and then reports a usable
    // device; no separate call to Reset is needed.
    EXPECT_TRUE(McDrawableContext::Valid());
    EXPECT_EQ(Count(MeDeviceCall::kReset), 1u);
    EXPECT_EQ(mDevice->Status(), MeDeviceStatus::kWorking);
    // The back buffer keeps its creation size; the view port and the device viewport take
    // the settings' size.
    EXPECT_EQ(mDevice->PresentParameters().BackBufferWidth, 800u);
    EXPECT_EQ(sMainView, 6400400u);
    EXPECT_EQ(mDevice->State().mViewport.Width, 640u);
    EXPECT_EQ(mDevice->State().mViewport.Height, 400u);
    // Defaults again after the device's own reset: depth, blending, fog, the two stages.
    EXPECT_EQ(TakeStateWrites(),
              (std::vector<std::string>{"R7=2", "R19=5", "R20=6", "R28=1", "R35=3", "T0.3=0", "T0.6=2",
                                        "T1.11=0", "T1.16=2", "T1.17=3"}));
}

// The device of these tests was made at 800x600: a settings size it was not made at for being
// too large leaves the views on the whole back buffer, not past it.
TEST_F(DrawingContextTest, AResetKeepsTheViewsWithinTheBackBuffer)
{
    // A size that is too large on one side gives up the whole settings size instead of clamping
    // each side: 65535 by 40 becomes 800 by 600, not 800 by 40. An exact fit of 800 by 600 is
    // still accepted.
    struct Case {
        MtULong settingsWidth, settingsHeight, viewWidth, viewHeight;
    };
    for (const Case& c :
         {Case{320, 240, 320, 240}, Case{800, 600, 800, 600}, Case{801, 600, 800, 600},
          Case{800, 601, 800, 600}, Case{16384, 16384, 800, 600}, Case{65535, 40, 800, 600}}) {
        SCOPED_TRACE(testing::Message() << c.settingsWidth << "x" << c.settingsHeight);
        sSettingsWidth = c.settingsWidth;
        sSettingsHeight = c.settingsHeight;
        // A working device is not reset, so each case has to lose it and make it resettable again.
        mDevice->LoseDevice();
        mDevice->MakeResettable();
        EXPECT_TRUE(McDrawableContext::Valid());
        EXPECT_EQ(mDevice->Status(), MeDeviceStatus::kWorking);
        EXPECT_EQ(sMainView, c.viewWidth * 10000 + c.viewHeight);
        EXPECT_EQ(mDevice->State().mViewport.Width, c.viewWidth);
        EXPECT_EQ(mDevice->State().mViewport.Height, c.viewHeight);
    }
}

TEST_F(DrawingContextTest, FourLightSlotsFilledInOrderAndFreedTogether)
{
    McDrawableContext context(18);
    EXPECT_FALSE(context.mNoAlphaBlend);
    McFastLight light;
    light.SetType(kFastLightPoint);
    for (int i = 0; i < 5; ++i) {
        // The position carries the loop index, so each slot shows which light it holds. Slot 3
        // must show 3; a 4 would mean that the fifth light had pushed out the fourth.
        light.SetPosDir({float(i), 0, 0});
        context.AddLight(light);
    }
    // Five lights were added but only four reached the device: the fifth is dropped while the
    // slots are full.
    EXPECT_EQ(Count(MeDeviceCall::kSetLight), 4u);
    EXPECT_EQ(mDevice->State().mLights[3].Position.x, 3.0f);
    EXPECT_TRUE(mDevice->State().mLightEnabled[3]);
    EXPECT_EQ(context.mLightFlags[0], 3);

    context.ClearAllLights();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(mDevice->State().mLightEnabled[i]);
    EXPECT_EQ(context.mLightFlags[0], 2);
    light.SetPosDir({7, 0, 0});
    // Filling starts again at slot 0, where x = 7 replaces the earlier light's 0.
    context.AddLight(light);
    EXPECT_EQ(mDevice->State().mLights[0].Position.x, 7.0f);
}

TEST_F(DrawingContextTest, ErrorHandlerWritesTheCodesText)
{
    // The sink is shared by the whole process, so the former one is kept and put back at the end.
    const MtDebugOutputSink previous = MrSetDebugOutputSink(&TakeDebugText);
    McDrawableContext context(18);
    const struct {
        MtULong code;
        std::string text;
    } cases[] = {
        {0, "An unknown error has been returned. Sorry no other information is available.\n"},
        {0x80070057, "One or more of the parameters passed to the method are incorrect.\n"},
        {0x887601C2, "Access to the surface is refused because the surface memory is gone. Call the "
                     "IDirectDrawSurface7::Restore method on\nthis surface to restore the memory associated "
                     "with it.\n"},
    };
    for (const auto& c : cases) {
        sDebugText.clear();
        // The table writes the codes unsigned, as they are usually printed, while the handler
        // takes a signed value; the two failure codes have their top bit set.
        context.ErrorHandler(MtLong(c.code));
        EXPECT_EQ(sDebugText, c.text);
    }
    MrSetDebugOutputSink(previous);
}

} // namespace
