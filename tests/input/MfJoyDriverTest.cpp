#include <gtest/gtest.h>

#include "foundation/MfSharedConstants.h"
#include "input/MfButtonElement.h"
#include "input/MfInputManager.h"
#include "input/MfJoyDriver.h"
#include "input/MfThresholdElement.h"
#include "input/MfTwoAxisElement.h"
#include "platform/input/MfInputEvents.h"
#include "tests/input/MfScriptedDirectInput.h"

#include <cstring>

namespace {

const GUID kFirstJoystick{0x10, 1, 2, {}};

class JoyDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        McJoyDriver::mNumJoy = McJoyDriver::mCurJoy = 0;
        mDevice.mState.assign(sizeof(DIJOYSTATE), 0);
        SetState([](DIJOYSTATE& state) { state.rgdwPOV[0] = 0xFFFFFFFF; });
        mInput->mJoysticks = {kFirstJoystick};
        mInput->Add(kFirstJoystick, &mDevice);
        MrSetDirectInputFactory([this] { return mInput; });
    }
    void TearDown() override
    {
        InitInputManager(true);
        McJoyDriver::FreeDirectInput();
        MrSetDirectInputFactory({});
    }

    template <class Change> void SetState(Change change)
    {
        DIJOYSTATE state;
        std::memcpy(&state, mDevice.mState.data(), sizeof state);
        change(state);
        std::memcpy(mDevice.mState.data(), &state, sizeof state);
    }

    McJoyDriver* Start()
    {
        McJoyDriver::InitDirectInput(nullptr);
        MtUInt16 count = 0;
        McInputDriver** drivers = McInputManager::GetDrivers(count);
        return count == 1 ? static_cast<McJoyDriver*>(drivers[0]) : nullptr;
    }

    static void InitInputManager(bool stop)
    {
        if (stop)
            McInputManager::DeleteDrivers();
    }

    McScriptedDirectInput* mInput = new McScriptedDirectInput;
    McScriptedDevice mDevice;
};

TEST_F(JoyDriverTest, ElementsFollowTheReportedObjects)
{
    mDevice.mObjects = {0, 4, 32, 48, 49, 50, 51};
    McJoyDriver* driver = Start();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(mDevice.mCooperation, DISCL_EXCLUSIVE | DISCL_BACKGROUND);
    EXPECT_NE(driver->GetElement(kTwoAxisCntrl1), nullptr);
    EXPECT_EQ(driver->GetElement(kTwoAxisCntrl2), nullptr);
    for (McIdentifier id :
         {kButton15, kButton17, kButton16, kButton18, kButton7, kButton8, kButton9, kButton10})
        EXPECT_NE(driver->GetElement(id), nullptr) << id.mIdentifier;
    EXPECT_EQ(driver->GetElement(kButton1), nullptr);
}

TEST_F(JoyDriverTest, StickAndHatValues)
{
    mDevice.mObjects = {0, 20, 24, 32};
    McJoyDriver* driver = Start();
    ASSERT_NE(driver, nullptr);
    auto* stick = static_cast<McTwoAxisElement*>(driver->GetElement(kTwoAxisCntrl1));
    double time = 1.0;

    struct StickCase {
        int x, y;
        float first, second;
        bool input;
    };
    const StickCase sticks[] = {
        {0, 0, 0.0f, 0.0f, false},  {0, -1000, 0.0f, 1.0f, true},      {1000, 0, 1.0f, 0.0f, true},
        {3, 0, 0.003f, 0.0f, true}, {-1000, 1000, -1.0f, -1.0f, true},
    };
    for (const auto& c : sticks) {
        SetState([&](DIJOYSTATE& state) {
            state.lX = c.x;
            state.lY = c.y;
        });
        driver->GoCacheYourself(time += 1.0);
        EXPECT_EQ(stick->HasInput(), c.input);
        EXPECT_EQ(stick->mFirstValue, c.first);
        EXPECT_EQ(stick->mSecondValue, c.second);
    }

    struct HatCase {
        DWORD pov;
        bool up, right, down, left;
    };
    const HatCase hats[] = {
        {0, true, false, false, false},           {4500, true, true, false, false},
        {22500, false, false, true, true},        {1000, false, false, false, false},
        {0xFFFFFFFF, false, false, false, false},
    };
    for (const auto& c : hats) {
        SetState([&](DIJOYSTATE& state) { state.rgdwPOV[0] = c.pov; });
        driver->GoCacheYourself(time += 1.0);
        EXPECT_EQ(driver->GetElement(kButton7)->HasInput(), c.up) << c.pov;
        EXPECT_EQ(driver->GetElement(kButton9)->HasInput(), c.right) << c.pov;
        EXPECT_EQ(driver->GetElement(kButton10)->HasInput(), c.down) << c.pov;
        EXPECT_EQ(driver->GetElement(kButton8)->HasInput(), c.left) << c.pov;
    }
}

// A device that answers "lost" again after every good acquisition is re-acquired a bounded
// number of times per frame, and the query reports no input.
TEST_F(JoyDriverTest, LostInputIsReacquiredABoundedNumberOfTimesPerFrame)
{
    mDevice.mObjects = {0};
    McJoyDriver* driver = Start();
    ASSERT_NE(driver, nullptr);
    McInputDriverElement* stick = driver->GetElement(kTwoAxisCntrl1);
    mDevice.mReadResult = DIERR_INPUTLOST;
    const int before = mDevice.mAcquires;
    driver->GoCacheYourself(5.0);
    EXPECT_FALSE(stick->HasInput());
    EXPECT_FALSE(stick->HasInput());
    EXPECT_EQ(mDevice.mAcquires - before, McJoyDriver::kMaxReacquiresPerFrame);
    driver->GoCacheYourself(6.0);
    EXPECT_FALSE(stick->HasInput());
    EXPECT_EQ(mDevice.mAcquires - before, 2 * McJoyDriver::kMaxReacquiresPerFrame);

    // Re-acquired for real: a fresh read.
    mDevice.mReadResult = DI_OK;
    SetState([](DIJOYSTATE& state) { state.lX = 500; });
    driver->GoCacheYourself(7.0);
    EXPECT_TRUE(stick->HasInput());
    EXPECT_EQ(stick->GetAxisValue(1), 0.5f);
}

TEST_F(JoyDriverTest, NoJoystickMeansNoDriverAndLateDriversHaveNoDevice)
{
    mInput->mJoysticks.clear();
    EXPECT_EQ(Start(), nullptr);
    McJoyDriver late;
    EXPECT_FALSE(late.HasDevice());
    EXPECT_FALSE(McAutoRefPtr<McButtonElement>(new McButtonElement(48, &late, kButton15))->HasInput());
}

// An SDL joystick pushed fully along one axis reaches the stick element as exactly 1.0, and
// the usual dead zone counts it as input.
TEST(JoyDriverOnSDL, FullDeflectionCountsAsInput)
{
    const int handle = MrAttachVirtualJoystick(6, 13, 1);
    if (handle < 0)
        GTEST_SKIP() << "SDL has no virtual joysticks here";
    McJoyDriver::mNumJoy = McJoyDriver::mCurJoy = 0;
    McJoyDriver::FreeDirectInput();
    McJoyDriver::InitDirectInput(nullptr);
    MtUInt16 count = 0;
    McInputDriver** drivers = McInputManager::GetDrivers(count);
    ASSERT_GE(count, 1);
    McInputDriver* driver = drivers[count - 1];
    McAutoRefPtr<McThresholdElement> deadZone(new McThresholdElement(driver->GetElement(kTwoAxisCntrl1)));
    deadZone->mThresholds = {{0.1f, 1.0f, 1}, {0.1f, 1.0f, 2}, {-1.0f, -0.1f, 1}, {-1.0f, -0.1f, 2}};

    struct Case {
        std::int16_t x, y;
        float first, second;
        bool input;
    };
    const Case cases[] = {
        {32767, 0, 1.0f, 0.0f, true}, {0, -32768, 0.0f, 1.0f, true},  {-32768, 0, -1.0f, 0.0f, true},
        {0, 0, 0.0f, 0.0f, false},    {2000, 0, 0.061f, 0.0f, false},
    };
    double time = 1.0;
    for (const auto& c : cases) {
        MrSetVirtualJoystickAxis(handle, 0, c.x);
        MrSetVirtualJoystickAxis(handle, 1, c.y);
        driver->GoCacheYourself(time += 1.0);
        EXPECT_EQ(deadZone->HasInput(), c.input) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(deadZone->GetAxisValue(1), c.first);
        EXPECT_FLOAT_EQ(deadZone->GetAxisValue(2), c.second);
    }
    MrSetVirtualJoystickButton(handle, 12, true);
    driver->GoCacheYourself(time += 1.0);
    EXPECT_TRUE(driver->GetElement(kButtonStart)->HasInput());
    MrDetachVirtualJoystick(handle);
    driver->GoCacheYourself(time += 1.0);
    EXPECT_FALSE(driver->GetElement(kButtonStart)->HasInput());
    McInputManager::DeleteDrivers();
    McJoyDriver::FreeDirectInput();
}

} // namespace
