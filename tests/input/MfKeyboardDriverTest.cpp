/*
 * Tests the keyboard driver against a scripted DirectInput device: a test sets bytes in the
 * device's state, stamps a new frame through GoCacheYourself, and asks a key's element whether it
 * has input. The device is read at that query, not at the stamp, and a successful answer holds
 * until the next stamp. The last tests cover drivers without a device and the input manager's
 * shared driver list.
 */
#include <gtest/gtest.h>

#include "base/MfError.h"
#include "input/MfInputManager.h"
#include "input/MfKeyboardDriver.h"
#include "input/MfTwoAxisElement.h"
#include "tests/input/MfScriptedDirectInput.h"

namespace {

class KeyboardDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The device must be added before InitDirectInput, because CreateDevice answers
        // DIERR_DEVICENOTREG for a GUID it does not hold yet.
        mInput.Add(GUID_SysKeyboard, &mDevice);
        mDriver.InitDirectInput(&mInput, nullptr);
    }

    // The key's answer in a new frame.
    bool Press(MtUInt16 virtualKey)
    {
        // A key without an element also gives false, so a test that must tell "no element" from
        // "up" calls GetElement itself.
        McInputDriverElement* element = mDriver.GetElement(McIdentifier(virtualKey));
        return element && element->HasInput();
    }
    void NextFrame() { mDriver.GoCacheYourself(mTime += 0.016); }

    McScriptedDirectInput mInput;
    McScriptedDevice mDevice;
    // Declared after the input object and the device, so it is destroyed before them and can still
    // release the device.
    McKeyboardDriver mDriver;
    double mTime = 1.0;
};

TEST_F(KeyboardDriverTest, OpensTheKeyboardNonExclusiveInTheForeground)
{
    EXPECT_EQ(mDevice.mCooperation, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
    EXPECT_EQ(mDevice.mAcquires, 1);
    EXPECT_EQ(mDriver.GetDriverFamilyType(), kKeyboardFamily);
}

// Each key reads the DirectInput key code of the driver's table, quirks included.
TEST_F(KeyboardDriverTest, KeysReadTheirKeyCodes)
{
    struct Case {
        MtUInt16 virtualKey;
        int dik;
    };
    // The second number is the index of the key's byte in the device state. Virtual key 0x10 is
    // listed with 0x2A and 0x36, so either byte alone must make it read as down.
    const Case cases[] = {
        {0x57, 0x11}, {0x53, 0x1F}, {0x41, 0x1E}, {0x44, 0x20}, {0x26, 0xC8}, {0x28, 0xD0}, {0x25, 0xCB},
        {0x27, 0xCD}, {0x20, 0x39}, {0x11, 0x1D}, {0x51, 0x10}, {0x09, 0x0F}, {0x10, 0x2A}, {0x10, 0x36},
        {0x31, 0x02}, {0x39, 0x0A}, {0x30, 0x0B}, {0xBD, 0x0C}, {0xBB, 0x0D}, {0xDC, 0x2B}, {0x1B, 0x01},
        {0x6B, 0x4E}, {0x60, 0x52}, {0x6C, 0x9C}, {0xBE, 0x34}, {0x67, 0x47}, {0x69, 0x49}, {0x61, 0x4F},
        {0xC0, 0x28}, {0x6F, 0xB5}, {0x7B, 0x58}, {0x13, 0xC5},
    };
    for (const auto& c : cases) {
        // Without a new stamp the second 0x10 case would repeat the first one's answer and never
        // look at byte 0x36.
        NextFrame();
        mDevice.mState.assign(256, 0);
        mDevice.mState[std::size_t(c.dik)] = 0x80;
        EXPECT_TRUE(Press(c.virtualKey)) << std::hex << c.virtualKey;
        EXPECT_EQ(mDriver.GetElement(McIdentifier(c.virtualKey))->GetAxisValue(1), 1.0f);
    }
}

TEST_F(KeyboardDriverTest, KeysWithoutKeyCodeNeverRead)
{
    // With all 256 bytes down, a key tied to some byte would read as pressed, so a false answer
    // shows it has none.
    mDevice.mState.assign(256, 0x80);
    for (MtUInt16 key : {0x12, 0x2C, 0x5B, 0x5C, 0x5D, 0xDE}) {
        NextFrame();
        EXPECT_FALSE(Press(key)) << std::hex << key;
    }
    NextFrame();
    mDevice.mState.assign(256, 0);
    mDevice.mState[0x9D] = 0x80; // right Ctrl: not the Ctrl key
    EXPECT_FALSE(Press(0x11));
    // Not one of the 101 keys: no element.
    EXPECT_EQ(mDriver.GetElement(McIdentifier(0x29)), nullptr);
    EXPECT_EQ(mDriver.GetElement(McIdentifier(0x29)), nullptr);
}

TEST_F(KeyboardDriverTest, ReadsOncePerKeyAndFrame)
{
    mDevice.mState[0x11] = 0x80;
    // Before the first stamp the element's stamp matches: no read, no input.
    EXPECT_FALSE(Press(0x57));
    EXPECT_EQ(mDevice.mReads, 0);
    NextFrame();
    EXPECT_TRUE(Press(0x57));
    EXPECT_TRUE(Press(0x57));
    EXPECT_TRUE(Press(0x57));
    EXPECT_EQ(mDevice.mReads, 1);
    // The release goes unseen until the next stamp: the answer stays true here, then turns false
    // with the second read.
    mDevice.mState[0x11] = 0;
    EXPECT_TRUE(Press(0x57));
    NextFrame();
    EXPECT_FALSE(Press(0x57));
    EXPECT_EQ(mDevice.mReads, 2);
}

TEST_F(KeyboardDriverTest, FailedReadReacquiresAndReadsAKeyAtMostOnceMore)
{
    mDevice.mState[0x11] = 0x80;
    NextFrame();
    EXPECT_TRUE(Press(0x57));
    // A failing GetDeviceState returns before it copies anything, so the byte the driver sees is
    // whatever its own buffer still holds.
    mDevice.mReadResult = DIERR_INPUTLOST;
    mDevice.mAcquireResult = DIERR_OTHERAPPHASPRIO;
    // SetUp has already acquired the device once, so the test compares against this count.
    const int acquires = mDevice.mAcquires;
    NextFrame();
    // The byte was cleared by the last query: no stale press.
    EXPECT_FALSE(Press(0x57));
    EXPECT_EQ(mDevice.mAcquires, acquires + 1);
    NextFrame();
    EXPECT_FALSE(Press(0x57));
}

TEST_F(KeyboardDriverTest, OnlyExactButtonsAreRead)
{
    // Carries the same key and driver as the real element but has another type. Its query still
    // takes the frame's stamp, yet causes no device read.
    McAutoRefPtr<McTwoAxisElement> stranger(new McTwoAxisElement(0x57, &mDriver, McIdentifier(0x57)));
    mDevice.mState[0x11] = 0x80;
    NextFrame();
    EXPECT_FALSE(stranger->HasInput());
    EXPECT_EQ(stranger->mStamp, mTime);
    EXPECT_EQ(mDevice.mReads, 0);
}

TEST(KeyboardDriverWithoutDevice, EveryKeyReadsUp)
{
    McKeyboardDriver driver;
    McScriptedDirectInput empty; // knows no keyboard
    // Reaches the driver with no device in two ways: a failed CreateDevice, then no DirectInput
    // object.
    driver.InitDirectInput(&empty, nullptr);
    driver.InitDirectInput(nullptr, nullptr);
    driver.GoCacheYourself(2.0);
    for (MtUInt16 key : {0x57, 0x1B, 0x20})
        EXPECT_FALSE(driver.GetElement(McIdentifier(key))->HasInput());
}

TEST(KeyboardDriverWithoutDevice, RefusesInterruptInput)
{
    McKeyboardDriver driver;
    try {
        driver.RegisterInterruptInputCallback(nullptr);
        FAIL();
    } catch (const McCatchMessage& message) {
        EXPECT_EQ(message.mError, McError(MrFourCCSigned("nimf")));
        EXPECT_EQ(message.mQualifier, kNoQualifier);
    }
}

TEST(InputManagerTest, StartRegistersTheKeyboardAndStopDeletesEveryDriver)
{
    InitInputManager(false);
    McInputManager::AddDriver(new McKeyboardDriver);
    McInputManager::AddDriver(new McKeyboardDriver);
    MtUInt16 count = 0;
    McInputDriver** drivers = McInputManager::GetDrivers(count);
    // One driver from InitInputManager(false) plus the two added here. The assertion stops the
    // test before drivers[0] is used on a short list.
    ASSERT_EQ(count, 3);
    EXPECT_EQ(drivers[0]->GetDriverFamilyType(), kKeyboardFamily);
    McKeyboardDriver stranger;
    McInputManager::RemoveDriver(&stranger);
    McInputManager::GetDrivers(count);
    EXPECT_EQ(count, 3);
    // A key held by a trigger outlives its driver and has no input after it.
    McAutoRefPtr<McInputDriverElement> key = drivers[0]->GetElement(McIdentifier(0x41));
    InitInputManager(true);
    McInputManager::GetDrivers(count);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(key->HasInput());
}

} // namespace
