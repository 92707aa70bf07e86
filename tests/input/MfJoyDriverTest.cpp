/*
 * Runs the joystick driver against a scripted DirectInput, and once against a virtual SDL
 * joystick. The fixture supplies the scripted input through a factory; a test lists the device's
 * objects, calls Start, then changes the device state and calls GoCacheYourself with a later time
 * before asking the elements. The objects must be listed before Start, because they decide which
 * elements exist. The joystick counts and the manager's drivers are static, so each test has to
 * reset and clear them.
 */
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
        // The centred hat. A state of plain zeroes would mean a hat pushed up.
        SetState([](DIJOYSTATE& state) { state.rgdwPOV[0] = 0xFFFFFFFF; });
        mInput->mJoysticks = {kFirstJoystick};
        mInput->Add(kFirstJoystick, &mDevice);
        MrSetDirectInputFactory([this] { return mInput; });
    }
    // The drivers go before the DirectInput object they were made from. The factory is cleared
    // last, since its lambda holds a pointer to this fixture.
    void TearDown() override
    {
        InitInputManager(true);
        McJoyDriver::FreeDirectInput();
        MrSetDirectInputFactory({});
    }

    // Edits the device's raw bytes through a copied structure. Fields the change doesn't touch
    // keep their earlier values, and the buffer must already have the size that SetUp gives it.
    template <class Change> void SetState(Change change)
    {
        DIJOYSTATE state;
        std::memcpy(&state, mDevice.mState.data(), sizeof state);
        change(state);
        std::memcpy(mDevice.mState.data(), &state, sizeof state);
    }

    // Makes the drivers from the objects the device lists at this moment. Null means that there
    // isn't exactly one driver, so tests must check the result before use.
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
    // Offsets into DIJOYSTATE: X, Y, the first hat and buttons 0 to 3. The hat alone brings the
    // four elements kButton7 to kButton10.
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
    // Offset 4 is absent, yet the first stick reports both axes: X alone brings the element.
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
    // Values are thousandths, and Y is negated so that up is positive: -1000 gives 1.0. There is
    // no dead zone at this level, so an X of 3 already counts as input with 0.003.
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
    // Angles are hundredths of a degree clockwise from up, so 4500 is up and right together. 1000
    // lies between two directions and presses neither; it isn't rounded to up.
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

TEST_F(JoyDriverTest, ButtonsAndTheSecondStick)
{
    // Buttons 0 to 13, each pressed in turn with button 13, which makes no element.
    for (DWORD offset = 48; offset <= 61; ++offset)
        mDevice.mObjects.push_back(offset);
    mDevice.mObjects.insert(mDevice.mObjects.end(), {20, 24});
    McJoyDriver* driver = Start();
    ASSERT_NE(driver, nullptr);
    // The position in this list is the device's button number: kButton15 is button 0 at offset 48,
    // kButtonStart is button 12 at offset 60.
    const McIdentifier buttons[] = {kButton15,     kButton17, kButton16,   kButton18, kButton2,
                                    kButton1,      kButton3,  kButton4,    kButton19, kButton20,
                                    kButtonSelect, kButton21, kButtonStart};
    double time = 1.0;
    for (int pressed = 0; pressed < 13; ++pressed) {
        SetState([&](DIJOYSTATE& state) {
            std::memset(state.rgbButtons, 0, sizeof state.rgbButtons);
            state.rgbButtons[pressed] = 0x80;
            state.rgbButtons[13] = 0x80;
        });
        driver->GoCacheYourself(time += 1.0);
        for (int b = 0; b < 13; ++b) {
            McInputDriverElement* button = driver->GetElement(buttons[b]);
            ASSERT_NE(button, nullptr) << b;
            EXPECT_EQ(button->HasInput(), b == pressed) << "button " << b << " with " << pressed << " down";
            EXPECT_EQ(button->GetAxisValue(1), b == pressed ? 1.0f : 0.0f) << b;
        }
    }
    // Only the high bit presses a button.
    SetState([](DIJOYSTATE& state) { state.rgbButtons[12] = 0x7F; });
    driver->GoCacheYourself(time += 1.0);
    EXPECT_FALSE(driver->GetElement(kButtonStart)->HasInput());

    // The second stick: Rz across, the first slider along, upwards positive.
    auto* stick = static_cast<McTwoAxisElement*>(driver->GetElement(kTwoAxisCntrl2));
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(driver->GetElement(kTwoAxisCntrl1), nullptr);
    SetState([](DIJOYSTATE& state) {
        state.lX = 1000;
        state.lRz = 250;
        state.rglSlider[0] = -1000;
    });
    driver->GoCacheYourself(time += 1.0);
    EXPECT_TRUE(stick->HasInput());
    EXPECT_EQ(stick->mFirstValue, 0.25f);
    EXPECT_EQ(stick->mSecondValue, 1.0f);

    const McCatchMessage refused = MrGuard([&] { driver->RegisterInterruptInputCallback(nullptr); });
    EXPECT_EQ(refused.mError, McError(MrFourCCSigned("nimf")));
    EXPECT_EQ(refused.mQualifier, kNoQualifier);
}

// Each read that reports lost input is followed by one new acquisition and a fresh read, as
// often as the device reports it; a failed acquisition ends the query without input.
TEST_F(JoyDriverTest, LostInputIsAcquiredAgainAndReadAfresh)
{
    mDevice.mObjects = {0};
    McJoyDriver* driver = Start();
    ASSERT_NE(driver, nullptr);
    auto* stick = static_cast<McTwoAxisElement*>(driver->GetElement(kTwoAxisCntrl1));
    SetState([](DIJOYSTATE& state) { state.lX = 500; });
    // Starting may already have acquired the device, so only the difference is compared.
    int acquires = mDevice.mAcquires;
    // Five lost reads bring five acquisitions, and the sixth read delivers 500, that is 0.5.
    mDevice.mLostReads = 5;
    driver->GoCacheYourself(5.0);
    EXPECT_TRUE(stick->HasInput());
    EXPECT_EQ(stick->mFirstValue, 0.5f);
    EXPECT_EQ(mDevice.mAcquires - acquires, 5);

    acquires = mDevice.mAcquires;
    mDevice.mLostReads = 1;
    mDevice.mAcquireResult = DIERR_UNPLUGGED;
    // A read would bring this 0 to the stick; the 0.5 that stays shows that none followed the
    // failed acquisition.
    SetState([](DIJOYSTATE& state) { state.lX = 0; });
    driver->GoCacheYourself(6.0);
    EXPECT_FALSE(stick->HasInput());
    EXPECT_EQ(mDevice.mAcquires - acquires, 1);
    EXPECT_EQ(stick->mFirstValue, 0.5f) << "not refreshed without a read";

    // Any other failed read is no input, without an acquisition.
    acquires = mDevice.mAcquires;
    mDevice.mAcquireResult = DI_OK;
    // Even an error that names a missing acquisition doesn't lead to one; only lost input does.
    mDevice.mReadResult = DIERR_NOTACQUIRED;
    driver->GoCacheYourself(7.0);
    EXPECT_FALSE(stick->HasInput());
    EXPECT_EQ(mDevice.mAcquires, acquires);
}

TEST_F(JoyDriverTest, NoJoystickMeansNoDriverAndLateDriversHaveNoDevice)
{
    mInput->mJoysticks.clear();
    EXPECT_EQ(Start(), nullptr);
    // With no joystick left to take, the driver has no device, and a button on it reports no
    // input.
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
    // This test runs without the fixture, so it resets the shared state first and cleans it up at
    // the end.
    McJoyDriver::mNumJoy = McJoyDriver::mCurJoy = 0;
    McJoyDriver::FreeDirectInput();
    McJoyDriver::InitDirectInput(nullptr);
    MtUInt16 count = 0;
    McInputDriver** drivers = McInputManager::GetDrivers(count);
    // Real joysticks may be present too; the virtual one, attached last, is taken to be the last
    // driver.
    ASSERT_GE(count, 1);
    McInputDriver* driver = drivers[count - 1];
    McAutoRefPtr<McThresholdElement> deadZone(new McThresholdElement(driver->GetElement(kTwoAxisCntrl1)));
    deadZone->mThresholds = {{0.1f, 1.0f, 1}, {0.1f, 1.0f, 2}, {-1.0f, -0.1f, 1}, {-1.0f, -0.1f, 2}};

    struct Case {
        std::int16_t x, y;
        float first, second;
        bool input;
    };
    // Both ends of SDL's uneven range, 32767 and -32768, must reach exactly full deflection, as a
    // value beyond 1 would miss the threshold. 2000 of 32767 comes out as 61 thousandths, 0.061:
    // inside the dead zone, though the value is still reported.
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
    // Button 12 is still held when the joystick goes; the detached device must not leave it
    // pressed.
    MrDetachVirtualJoystick(handle);
    driver->GoCacheYourself(time += 1.0);
    EXPECT_FALSE(driver->GetElement(kButtonStart)->HasInput());
    McInputManager::DeleteDrivers();
    McJoyDriver::FreeDirectInput();
}

} // namespace
