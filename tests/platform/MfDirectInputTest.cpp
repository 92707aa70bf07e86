/*
 * Drives the DirectInput devices without hardware: the MrFeed functions supply key, mouse and
 * focus events, and the tests read them back through the DirectInput 8 interfaces. The fixture
 * creates the input object, and Open brings a device to the acquired state. The fed events belong
 * to no single device or test, so a test that takes the focus away has to give it back. The
 * joystick test uses a virtual SDL joystick in place of fed events.
 */
#include <gtest/gtest.h>

#include "platform/input/MfDirectInput8.h"
#include "platform/input/MfInputEvents.h"

#include <array>
#include <utility>
#include <vector>

namespace {

// SDL scancodes (USB usage numbers) used below.
constexpr int kScanW = 26;

class DirectInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Foreground devices cannot be acquired without the focus, so every test starts with it,
        // whatever the test before left behind.
        MrFeedFocus(true);
        void* object = nullptr;
        ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &object, nullptr),
                  DI_OK);
        mInput = static_cast<IDirectInput8A*>(object);
    }
    void TearDown() override
    {
        // Null when creating the object failed in SetUp; TearDown runs even then.
        if (mInput)
            mInput->Release();
    }

    // Format and cooperative level come before Acquire, which refuses a device that has no format.
    // The caller owns the returned device and must release it.
    IDirectInputDevice8A* Open(REFGUID guid, const DIDATAFORMAT& format, DWORD cooperation)
    {
        IDirectInputDevice8A* device = nullptr;
        EXPECT_EQ(mInput->CreateDevice(guid, &device, nullptr), DI_OK);
        EXPECT_EQ(device->SetDataFormat(&format), DI_OK);
        EXPECT_EQ(device->SetCooperativeLevel(nullptr, cooperation), DI_OK);
        EXPECT_EQ(device->Acquire(), DI_OK);
        return device;
    }

    IDirectInput8A* mInput = nullptr;
};

// Takes a snapshot with one byte for each DirectInput key code, 0x80 while the key is down. The
// expected result is a parameter so that the failing reads can be checked here too.
std::array<BYTE, 256> ReadKeys(IDirectInputDevice8A* keyboard, HRESULT expected = DI_OK)
{
    std::array<BYTE, 256> keys{};
    EXPECT_EQ(keyboard->GetDeviceState(256, keys.data()), expected);
    return keys;
}

TEST_F(DirectInputTest, RefusesOtherVersionsAndInterfaces)
{
    // Starts with a value other than null to show that a refused call clears the caller's pointer.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8A, &object, nullptr), DIERR_INVALIDPARAM);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, GUID_SysMouse, &object, nullptr),
              DIERR_INVALIDPARAM);
}

// The SDL scancode of each key the game binds reaches the DirectInput key code the
// keyboard driver reads for it.
TEST_F(DirectInputTest, ScancodesOfBoundKeysReachTheirKeyCodes)
{
    struct Case {
        int scancode;
        BYTE dik;
    };
    // Each pair is an SDL scancode and the DirectInput key code it must arrive at, such as 26 for
    // W and 0x11.
    const Case cases[] = {
        {26, 0x11}, {22, 0x1F},  {4, 0x1E},   {7, 0x20},  {82, 0xC8}, {81, 0xD0},  {80, 0xCB},  {79, 0xCD},
        {44, 0x39}, {224, 0x1D}, {228, 0x9D}, {20, 0x10}, {43, 0x0F}, {225, 0x2A}, {229, 0x36}, {30, 0x02},
        {38, 0x0A}, {39, 0x0B},  {45, 0x0C},  {46, 0x0D}, {49, 0x2B}, {41, 0x01},  {87, 0x4E},  {98, 0x52},
        {88, 0x9C}, {55, 0x34},  {95, 0x47},  {97, 0x49}, {89, 0x4F}, {40, 0x1C},  {52, 0x28},  {53, 0x29},
        {84, 0xB5}, {72, 0xC5},  {74, 0xC7},  {77, 0xCF}, {75, 0xC9}, {78, 0xD1},  {73, 0xD2},  {76, 0xD3},
        {58, 0x3B}, {67, 0x44},  {68, 0x57},  {69, 0x58}, {51, 0x27}, {54, 0x33},  {56, 0x35},  {47, 0x1A},
        {48, 0x1B}, {57, 0x3A},  {83, 0x45},  {71, 0x46}, {85, 0x37}, {86, 0x4A},  {99, 0x53},  {29, 0x2C},
    };
    IDirectInputDevice8A* keyboard =
        Open(GUID_SysKeyboard, c_dfDIKeyboard, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
    for (const auto& c : cases) {
        MrFeedKey(c.scancode, true);
        const auto keys = ReadKeys(keyboard);
        EXPECT_EQ(keys[c.dik], 0x80) << "scancode " << c.scancode;
        // Counting the keys that are down catches a scancode that reaches a second code besides
        // the right one.
        int down = 0;
        for (BYTE key : keys)
            down += key != 0;
        EXPECT_EQ(down, 1) << "scancode " << c.scancode;
        // The key must go up before the next case, or two keys would count as down there.
        MrFeedKey(c.scancode, false);
        EXPECT_EQ(ReadKeys(keyboard)[c.dik], 0) << "scancode " << c.scancode;
    }
    keyboard->Release();
}

TEST_F(DirectInputTest, ForegroundDeviceLosesInputWithTheFocusAndComesBack)
{
    IDirectInputDevice8A* keyboard =
        Open(GUID_SysKeyboard, c_dfDIKeyboard, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
    MrFeedKey(kScanW, true);
    MrFeedFocus(false);
    // The first read after the focus is gone reports the loss and ends the acquisition, so the
    // second finds a device that is not acquired. Reading alone does not bring it back; it takes
    // another Acquire.
    ReadKeys(keyboard, DIERR_INPUTLOST);
    ReadKeys(keyboard, DIERR_NOTACQUIRED);
    // A foreground device is refused while the window is away, so a caller has to try again until
    // the focus returns.
    EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);
    MrFeedFocus(true);
    EXPECT_EQ(keyboard->Acquire(), DI_OK);
    EXPECT_EQ(keyboard->Acquire(), DI_NOEFFECT);
    // The key went up while the game was away: it is not held any more.
    EXPECT_EQ(ReadKeys(keyboard)[0x11], 0);
    keyboard->Release();
}

// The key changes a keyboard took since the last take: key code and 0x80 down, 0 up.
struct MtTaken {
    HRESULT result;
    std::vector<std::pair<DWORD, DWORD>> changes;
};

// The count goes in as the room in the array and comes out as the number of changes delivered. The
// loop goes by the latter, so a call that delivers nothing gives an empty list.
MtTaken TakeChanges(IDirectInputDevice8A* keyboard, DWORD room, DWORD flags = 0)
{
    std::vector<DIDEVICEOBJECTDATA> data(room);
    DWORD count = room;
    MtTaken taken{keyboard->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data.data(), &count, flags), {}};
    for (DWORD i = 0; i < count; ++i)
        taken.changes.emplace_back(data[i].dwOfs, data[i].dwData);
    return taken;
}

// The bytes argument exists so that a wrong structure size can be passed. The property is set for
// the device as a whole, so the object number is 0.
HRESULT SetBufferSize(IDirectInputDevice8A* device, DWORD size, DWORD bytes = sizeof(DIPROPDWORD))
{
    const DIPROPDWORD property{{bytes, sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, size};
    return device->SetProperty(DIPROP_BUFFERSIZE, &property.diph);
}

// A keyboard given a buffer keeps each key's going down and up from its acquisition on, in
// order, however short the press; as many as its size, the rest lost and said so; none while the
// window is away, and none from before it was acquired again.
TEST_F(DirectInputTest, KeyboardBuffersItsKeyChangesWhileItHasTheFocus)
{
    constexpr int kScanEscape = 41;
    constexpr std::pair<DWORD, DWORD> kWDown{0x11, 0x80}, kWUp{0x11, 0}, kEscapeDown{0x01, 0x80},
        kEscapeUp{0x01, 0};
    IDirectInputDevice8A* keyboard = nullptr;
    ASSERT_EQ(mInput->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr), DI_OK);
    ASSERT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    ASSERT_EQ(keyboard->SetCooperativeLevel(nullptr, DISCL_EXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    MrFeedKey(kScanW, true);
    // The device has no buffer yet, so W going down is not recorded, now or later.
    const MtTaken unbuffered = TakeChanges(keyboard, 4);
    EXPECT_EQ(unbuffered.result, DIERR_NOTBUFFERED);
    EXPECT_TRUE(unbuffered.changes.empty());
    // The buffer size can be changed only while the device is not acquired.
    EXPECT_EQ(SetBufferSize(keyboard, 4), DIERR_ACQUIRED);
    ASSERT_EQ(keyboard->Unacquire(), DI_OK);
    EXPECT_EQ(SetBufferSize(keyboard, 4, sizeof(DIPROPHEADER)), DIERR_INVALIDPARAM);
    ASSERT_EQ(SetBufferSize(keyboard, 4), DI_OK);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);

    // W held from before; Escape tapped between two takes.
    MrFeedKey(kScanW, false);
    MrFeedKey(kScanEscape, true);
    MrFeedKey(kScanEscape, false);
    // There is no change for W going down, since that happened before this acquisition; the list
    // starts with its going up.
    const std::vector<std::pair<DWORD, DWORD>> tap = {kWUp, kEscapeDown, kEscapeUp};
    // Peeking leaves the changes in the buffer, so the takes below get the same three again: two,
    // then the last one, then none.
    const MtTaken peeked = TakeChanges(keyboard, 4, DIGDD_PEEK);
    EXPECT_EQ(peeked.result, DI_OK);
    EXPECT_EQ(peeked.changes, tap);
    EXPECT_EQ(TakeChanges(keyboard, 2).changes, std::vector(tap.begin(), tap.begin() + 2));
    EXPECT_EQ(TakeChanges(keyboard, 4).changes, std::vector(tap.begin() + 2, tap.end()));
    EXPECT_EQ(TakeChanges(keyboard, 4).changes.size(), 0u);

    // Six changes into a buffer of four: the first four are kept.
    for (int tapped = 0; tapped < 3; ++tapped) {
        MrFeedKey(kScanW, true);
        MrFeedKey(kScanW, false);
    }
    // There is room for eight, so the limit met here is the buffer's four. The last press and
    // release are lost.
    const MtTaken full = TakeChanges(keyboard, 8);
    EXPECT_EQ(full.result, DI_BUFFEROVERFLOW);
    EXPECT_EQ(full.changes, (std::vector{kWDown, kWUp, kWDown, kWUp}));
    // The overflow is reported once; after that the buffer works as before.
    EXPECT_EQ(TakeChanges(keyboard, 8).result, DI_OK);

    // Away: the input is lost, and the press while away is not the keyboard's once it is back.
    MrFeedKey(kScanEscape, true);
    MrFeedFocus(false);
    MrFeedKey(kScanW, true);
    // Escape went down before the focus was lost, but that change is not delivered any more; the
    // loss comes first.
    EXPECT_EQ(TakeChanges(keyboard, 4).result, DIERR_INPUTLOST);
    MrFeedFocus(true);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    MrFeedKey(kScanW, false);
    // Only W going up is seen, because it went down while the window was away.
    EXPECT_EQ(TakeChanges(keyboard, 4).changes, std::vector{kWUp});
    // Escape was never fed as released. Losing the focus lets go of the keys that were held.
    EXPECT_EQ(ReadKeys(keyboard)[0x01], 0);
    keyboard->Release();
}

TEST_F(DirectInputTest, DeviceNeedsItsOwnFormatBeforeAcquiring)
{
    IDirectInputDevice8A* mouse = nullptr;
    ASSERT_EQ(mInput->CreateDevice(GUID_SysMouse, &mouse, nullptr), DI_OK);
    // No data format has been set yet. A mouse takes only a mouse format, so the keyboard's is
    // refused next.
    EXPECT_EQ(mouse->Acquire(), DIERR_INVALIDPARAM);
    EXPECT_EQ(mouse->SetDataFormat(&c_dfDIKeyboard), DIERR_INVALIDPARAM);
    // Exclusive and non-exclusive rule each other out, so exactly one of them has to be given.
    EXPECT_EQ(mouse->SetCooperativeLevel(nullptr, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND),
              DIERR_INVALIDPARAM);
    mouse->Release();
}

TEST_F(DirectInputTest, MouseReportsMotionSinceTheLastReadAndItsButtons)
{
    IDirectInputDevice8A* mouse = Open(GUID_SysMouse, c_dfDIMouse, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
    MrFeedMouseMotion(3, -2);
    MrFeedMouseMotion(4, 1);
    MrFeedMouseWheel(-1);
    MrFeedMouseButton(3, true); // SDL's right button is DirectInput's second
    DIMOUSESTATE state{};
    ASSERT_EQ(mouse->GetDeviceState(sizeof state, &state), DI_OK);
    // Motion adds up between reads: 3 + 4 = 7 and -2 + 1 = -1. One wheel step back counts as -120.
    EXPECT_EQ(state.lX, 7);
    EXPECT_EQ(state.lY, -1);
    EXPECT_EQ(state.lZ, -120);
    EXPECT_EQ(state.rgbButtons[0], 0);
    EXPECT_EQ(state.rgbButtons[1], 0x80);
    // Reading uses up the motion, so with nothing fed in between the axes are zero. A button is a
    // state, not a change, and stays down until it is released.
    ASSERT_EQ(mouse->GetDeviceState(sizeof state, &state), DI_OK);
    EXPECT_EQ(state.lX, 0);
    EXPECT_EQ(state.lZ, 0);
    EXPECT_EQ(state.rgbButtons[1], 0x80);
    MrFeedMouseButton(3, false);
    // The size must be that of the format set on the device, so a joystick's size is refused for a
    // mouse.
    EXPECT_EQ(mouse->GetDeviceState(sizeof(DIJOYSTATE), &state), DIERR_INVALIDPARAM);
    mouse->Release();
}

struct Enumerated {
    std::vector<GUID> joysticks;
};

// The context pointer carries the caller's list through the C callback. Returning DIENUM_CONTINUE
// keeps the enumeration going to the last device.
BOOL CollectJoystick(const DIDEVICEINSTANCEA* instance, void* context)
{
    static_cast<Enumerated*>(context)->joysticks.push_back(instance->guidInstance);
    return DIENUM_CONTINUE;
}

BOOL CollectObject(const DIDEVICEOBJECTINSTANCEA* object, void* context)
{
    static_cast<std::vector<DWORD>*>(context)->push_back(object->dwOfs);
    return DIENUM_CONTINUE;
}

TEST_F(DirectInputTest, VirtualJoystickReadsFullDeflectionAtTheEndsOfItsRange)
{
    // Six axes, fourteen buttons and one hat. The result is negative where SDL cannot make such a
    // joystick, and the test is then skipped.
    const int stick = MrAttachVirtualJoystick(6, 14, 1);
    if (stick < 0)
        GTEST_SKIP() << "SDL has no virtual joysticks here";
    Enumerated found;
    ASSERT_EQ(mInput->EnumDevices(DI8DEVTYPE_JOYSTICK, CollectJoystick, &found, DIEDFL_ATTACHEDONLY), DI_OK);
    ASSERT_FALSE(found.joysticks.empty());
    IDirectInputDevice8A* joystick = nullptr;
    // Real joysticks may be attached as well; the last one found is taken as the virtual one.
    ASSERT_EQ(mInput->CreateDevice(found.joysticks.back(), &joystick, nullptr), DI_OK);
    ASSERT_EQ(joystick->SetDataFormat(&c_dfDIJoystick), DI_OK);
    // A background device, so it can be read without the focus.
    ASSERT_EQ(joystick->SetCooperativeLevel(nullptr, DISCL_EXCLUSIVE | DISCL_BACKGROUND), DI_OK);
    std::vector<DWORD> offsets;
    joystick->EnumObjects(CollectObject, &offsets, DIDFT_ALL);
    // Offsets into DIJOYSTATE: the six axes at 0 to 20, the hat at 32 and the fourteen buttons
    // from 48 to 61. The two sliders at 24 and 28 are left out because the stick has none.
    const std::vector<DWORD> expected = {0,  4,  8,  12, 16, 20, 32, 48, 49, 50, 51,
                                         52, 53, 54, 55, 56, 57, 58, 59, 60, 61};
    EXPECT_EQ(offsets, expected);
    // The offsets of lX, lY and lRz, the three axes read below. Their range is set before the
    // device is acquired.
    for (DWORD offset : {0u, 4u, 20u}) {
        const DIPROPRANGE range{
            {sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), offset, DIPH_BYOFFSET}, -1000, 1000};
        EXPECT_EQ(joystick->SetProperty(DIPROP_RANGE, &range.diph), DI_OK);
    }
    ASSERT_EQ(joystick->Acquire(), DI_OK);

    struct Case {
        std::int16_t x, y, rz;
        std::int32_t lX, lY, lRz;
    };
    // Raw values reach one step further below zero than above, yet both ends must give the full
    // 1000. In between, 16384 gives 500, and a raw 1 or -1 gives 0, so the middle stays still.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {32767, -32768, 0, 1000, -1000, 0},
        {-32768, 32767, 32767, -1000, 1000, 1000},
        {16384, -1, 1, 500, 0, 0},
    };
    for (const auto& c : cases) {
        MrSetVirtualJoystickAxis(stick, 0, c.x);
        MrSetVirtualJoystickAxis(stick, 1, c.y);
        MrSetVirtualJoystickAxis(stick, 5, c.rz);
        MrSetVirtualJoystickHat(stick, 0, 3); // up and right
        MrSetVirtualJoystickButton(stick, 12, true);
        // The new axis, hat and button values are fetched by polling, so it comes before the read.
        ASSERT_EQ(joystick->Poll(), DI_OK);
        DIJOYSTATE state{};
        ASSERT_EQ(joystick->GetDeviceState(sizeof state, &state), DI_OK);
        EXPECT_EQ(state.lX, c.lX);
        EXPECT_EQ(state.lY, c.lY);
        EXPECT_EQ(state.lRz, c.lRz);
        // Hat directions are in hundredths of a degree clockwise from up, so up and right is 45
        // degrees, 4500. A hat that is centred or absent reads as all ones.
        EXPECT_EQ(state.rgdwPOV[0], 4500u);
        EXPECT_EQ(state.rgdwPOV[1], 0xFFFFFFFFu);
        EXPECT_EQ(state.rgbButtons[12], 0x80);
        EXPECT_EQ(state.rgbButtons[11], 0);
    }

    // Unplugged: the input is lost and the device cannot be acquired again.
    MrDetachVirtualJoystick(stick);
    EXPECT_EQ(joystick->Poll(), DIERR_INPUTLOST);
    // Unlike a lost focus, this does not pass by trying again with the same device.
    EXPECT_EQ(joystick->Acquire(), DIERR_UNPLUGGED);
    joystick->Release();
}

} // namespace
