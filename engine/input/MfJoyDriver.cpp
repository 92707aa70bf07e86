/*
 * Connects DirectInput joysticks to the input framework. InitDirectInput lists the attached
 * devices in mJoyGuid and builds a driver for each; the constructor claims the next entry through
 * mCurJoy and gets its elements from the enumeration of the device's objects. From then on
 * QueryElement reads the device for each question, but rewrites an element's values only when the
 * driver's stamp differs from the element's. The interface pointer, window and counters are shared
 * by all joystick drivers, so they must be set before a driver is built.
 */
#include "input/MfJoyDriver.h"

#include "base/MfError.h"
#include "foundation/MfSharedConstants.h"
#include "input/MfButtonElement.h"
#include "input/MfInputManager.h"
#include "input/MfTwoAxisElement.h"

#include <typeinfo>

IDirectInput8A* McJoyDriver::mDirectInput = nullptr;
HWND McJoyDriver::mhWnd = nullptr;
MtUInt16 McJoyDriver::mNumJoy = 0;
MtUInt16 McJoyDriver::mCurJoy = 0;
GUID McJoyDriver::mJoyGuid[4];

namespace {

constexpr MtUInt16 kMaxJoysticks = 4;
// Byte offsets into DIJOYSTATE, the layout that c_dfDIJoystick selects. For example, rgdwPOV
// starts at 32 and its four DWORDs end at 48, where rgbButtons begins.
constexpr DWORD kStickOffset = 0;
constexpr DWORD kYOffset = 4;
constexpr DWORD kRzOffset = 20;
constexpr DWORD kSliderOffset = 24;
constexpr DWORD kPovOffset = 32;
constexpr DWORD kFirstButton = 48;
// Offsets 48 to 60 are 13 buttons, as many as kButtonIds has entries. The two must change
// together, or the index runs past the table.
constexpr DWORD kLastButton = 60;

// Buttons 0 to 12 by their offset in the joystick state.
constexpr McIdentifier kButtonIds[] = {kButton15,     kButton17, kButton16,   kButton18, kButton2,
                                       kButton1,      kButton3,  kButton4,    kButton19, kButton20,
                                       kButtonSelect, kButton21, kButtonStart};

// The hat reports hundredths of a degree clockwise from up, so a diagonal presses two directions:
// 4500 answers to both up and right. A centred hat matches none of the values.
bool PovPoints(DWORD pov, MtULong direction)
{
    switch (direction) {
    case McJoyDriver::POV_UP:
        return pov == 31500 || pov == 0 || pov == 4500;
    case McJoyDriver::POV_RIGHT:
        return pov == 4500 || pov == 9000 || pov == 13500;
    case McJoyDriver::POV_DOWN:
        return pov == 13500 || pov == 18000 || pov == 22500;
    default:
        return pov == 22500 || pov == 27000 || pov == 31500;
    }
}

} // namespace

McJoyDriver::McJoyDriver()
{
    mFamilyType = kJoystickFamily;
    if (!mDirectInput || mCurJoy >= mNumJoy)
        return;
    // The entry is used up even when the device cannot be created, so the next driver tries the
    // next joystick.
    const MtUInt16 index = mCurJoy++;
    if (mDirectInput->CreateDevice(mJoyGuid[index], &mDevice, nullptr) != DI_OK || !mDevice) {
        mDevice = nullptr;
        return;
    }
    if (mDevice->SetDataFormat(&c_dfDIJoystick) < 0)
        return;
    if (mDevice->SetCooperativeLevel(mhWnd, DISCL_EXCLUSIVE | DISCL_BACKGROUND) < 0)
        return;
    // The data format has to be set before this, since the callback works with offsets into it.
    // Acquire comes after, because DirectInput refuses to change an axis range on an acquired
    // device.
    mDevice->EnumObjects(EnumObjectsCallback, this, DIDFT_ALL);
    mDevice->Acquire();
}

McJoyDriver::~McJoyDriver()
{
    if (mDevice) {
        mDevice->Unacquire();
        mDevice->Release();
        mDevice = nullptr;
    }
}

void McJoyDriver::InitDirectInput(HWND window)
{
    // A repeated call only replaces the window; the devices are listed once.
    mhWnd = window;
    if (mDirectInput)
        return;
    void* object = nullptr;
    if (DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &object, nullptr) != DI_OK)
        return;
    mDirectInput = static_cast<IDirectInput8A*>(object);
    mDirectInput->EnumDevices(DI8DEVTYPE_JOYSTICK, EnumJoysticksCallback, nullptr, DIEDFL_ATTACHEDONLY);
    for (MtUInt16 i = 0; i < GetNumJoysticks(); ++i) {
        auto* driver = new McJoyDriver;
        // A joystick without a device is dropped here, so it leaves no gap in the controller
        // numbers.
        if (driver->HasDevice())
            McInputManager::AddDriver(driver);
        else
            delete driver;
    }
}

void McJoyDriver::FreeDirectInput()
{
    if (mDirectInput) {
        mDirectInput->Release();
        mDirectInput = nullptr;
    }
}

BOOL McJoyDriver::EnumJoysticksCallback(const DIDEVICEINSTANCEA* instance, void*)
{
    // Checked before the write, so a fifth joystick does not run past the four entries of
    // mJoyGuid.
    if (mNumJoy == kMaxJoysticks)
        return DIENUM_STOP;
    mJoyGuid[mNumJoy++] = instance->guidInstance;
    return DIENUM_CONTINUE;
}

BOOL McJoyDriver::EnumObjectsCallback(const DIDEVICEOBJECTINSTANCEA* object, void* context)
{
    auto* driver = static_cast<McJoyDriver*>(context);
    const DWORD offset = object->dwOfs;
    // The Y axis and the slider get a range but no element of their own; QueryElement reads them
    // as the second axis of the two sticks.
    if (offset == kStickOffset || offset == kYOffset || offset == kRzOffset || offset == kSliderOffset) {
        const DIPROPRANGE range{
            {sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), offset, DIPH_BYOFFSET}, AXIS_SCALE, -AXIS_SCALE};
        if (driver->mDevice->SetProperty(DIPROP_RANGE, &range.diph) < 0)
            return DIENUM_STOP;
    }
    // DirectInput calls this function, so an exception must not leave it; a failure ends the
    // enumeration instead.
    const auto status = MrGuard([&] {
        const auto info = MtElementPlatformInfo(offset);
        if (offset == kStickOffset)
            driver->AddElement(new McTwoAxisElement(info, driver, kTwoAxisCntrl1));
        else if (offset == kRzOffset)
            driver->AddElement(new McTwoAxisElement(info, driver, kTwoAxisCntrl2));
        else if (offset == kPovOffset) {
            // One hat becomes four buttons whose platform info is a direction code, not an offset.
            // The codes must stay outside 48 to 60, because QueryElement tests for the button
            // range first.
            driver->AddElement(new McButtonElement(POV_UP, driver, kButton7));
            driver->AddElement(new McButtonElement(POV_RIGHT, driver, kButton9));
            driver->AddElement(new McButtonElement(POV_DOWN, driver, kButton10));
            driver->AddElement(new McButtonElement(POV_LEFT, driver, kButton8));
        } else if (offset >= kFirstButton && offset <= kLastButton)
            driver->AddElement(new McButtonElement(info, driver, kButtonIds[offset - kFirstButton]));
    });
    return status.mError == _kNoException ? DIENUM_CONTINUE : DIENUM_STOP;
}

bool McJoyDriver::ReadDevice(DIJOYSTATE& state)
{
    for (;;) {
        if (mDevice->Poll() < 0)
            return false;
        const HRESULT result = mDevice->GetDeviceState(sizeof state, &state);
        if (result >= 0)
            return true;
        // The platform's devices answer "lost" once per loss, and a device acquired again
        // reads at once, so this ends within two passes.
        if (result != DIERR_INPUTLOST || mDevice->Acquire() < 0)
            return false;
    }
}

bool McJoyDriver::QueryElement(McInputDriverElement* element)
{
    if (!mDevice)
        return false;
    DIJOYSTATE state{};
    // The device is read even when the stamp has not changed, so a failed read means no input,
    // whatever values the element still holds.
    if (!ReadDevice(state))
        return false;

    // Exact class matches, on which the casts below rely; an element of a derived class would
    // report no input.
    const bool isStick = typeid(*element) == typeid(McTwoAxisElement);
    const bool isButton = typeid(*element) == typeid(McButtonElement);
    if (element->mStamp != mStamp) {
        // Later queries under the same stamp keep these values, so the element reads the same for
        // the whole frame.
        element->mStamp = mStamp;
        const MtUInt16 info = element->mPlatformInfo;
        if (isStick && (info == kStickOffset || info == kRzOffset)) {
            auto* stick = static_cast<McTwoAxisElement*>(element);
            const bool left = info == kStickOffset;
            stick->mFirstValue = float((left ? state.lX : state.lRz) * 0.001);
            // The negative factor turns the second axis round: a raw 500 becomes -0.5 here, but
            // 0.5 on the first axis.
            stick->mSecondValue = float((left ? state.lY : state.rglSlider[0]) * -0.001);
        } else if (isButton && info >= kFirstButton && info <= kLastButton) {
            // DirectInput sets the high bit of the byte while a button is down; offset 50 reads
            // rgbButtons[2].
            const bool down = (state.rgbButtons[info - kFirstButton] & 0x80) != 0;
            static_cast<McButtonElement*>(element)->mFirstValue = down ? 1.0f : 0.0f;
        } else if (isButton && info >= POV_UP && info <= POV_LEFT) {
            const bool down = PovPoints(state.rgdwPOV[0], info);
            static_cast<McButtonElement*>(element)->mFirstValue = down ? 1.0f : 0.0f;
        }
    }
    if (isStick) {
        const auto* stick = static_cast<const McTwoAxisElement*>(element);
        // No dead zone applies here: the smallest deflection on either axis counts as input.
        return stick->mFirstValue != 0.0f || stick->mSecondValue != 0.0f;
    }
    return isButton && element->GetAxisValue(1) != 0.0f;
}

void MrInitJoyDriver(bool stop)
{
    // Nothing happens on a start, because setting up needs the window and goes through
    // InitDirectInput.
    if (stop)
        McJoyDriver::FreeDirectInput();
}
