/*
 * Reads the mouse through DirectInput and keeps a cursor position, motion and button bits in
 * static members. InitDirectInput must come before the constructor, which opens the device on the
 * stored window; Process then polls it and refreshes the values that the getters hand out. Without
 * a device, Process does nothing and still returns true. The destructor gives up the device,
 * FreeDirectInput the interface.
 */
#include "input/GfMouseDriver.h"

#include "render/MfScreen.h"

IDirectInput8A* GcMouseDriver::sDirectInput = nullptr;
IDirectInputDevice8A* GcMouseDriver::sMouse = nullptr;
HWND GcMouseDriver::sWnd = nullptr;
bool GcMouseDriver::sWindowed = false;
float GcMouseDriver::sMouseMoveX = 0.0f;
float GcMouseDriver::sMouseMoveY = 0.0f;
float GcMouseDriver::sMouseMoveZ = 0.0f;
MtUInt16 GcMouseDriver::sMouseButtons = 0;
MtUInt16 GcMouseDriver::sMousePosX = 0;
MtUInt16 GcMouseDriver::sMousePosY = 0;
MtUInt16 GcMouseDriver::sMouseVPosX = 0;
MtUInt16 GcMouseDriver::sMouseVPosY = 0;

namespace {

// The screen's size in pixels (its second width and height), 0 by 0 without a screen.
void ScreenSize(float& width, float& height)
{
    width = height = 0.0f;
    if (McScreen* screen = McScreenManager::sPrimaryScreen) {
        const McScreenData data = screen->GetScreenData();
        width = data.mResolution.mX;
        height = data.mResolution.mY;
    }
}

// The cursor moved by motion, kept within 0 and the edge plus the overshoot.
MtUInt16 MoveCursor(MtUInt16 position, float motion, float edge)
{
    // The sum is narrowed to signed 16 bits before the tests, so position 5 with motion -8 gives
    // -3 and stops at 0. Fractions of the motion are dropped.
    const auto moved = MtInt16(MtLong(position) + MtLong(motion));
    if (moved < 0)
        return 0;
    const float limit = edge + float(GcMouseDriver::kCursorOvershoot);
    if (float(moved) > limit)
        return MtUInt16(MtLong(limit));
    return MtUInt16(moved);
}

} // namespace

void GcMouseDriver::InitDirectInput(HWND window, bool windowed)
{
    sWnd = window;
    sWindowed = windowed;
    // A later call only updates the window and the flag; the cursor is centred just once, at 320,
    // 240 on a 640 by 480 screen.
    if (sDirectInput)
        return;
    void* object = nullptr;
    if (DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &object, nullptr) != DI_OK)
        return;
    sDirectInput = static_cast<IDirectInput8A*>(object);
    float width = 0.0f;
    float height = 0.0f;
    ScreenSize(width, height);
    sMousePosX = MtUInt16(MtLong(width / 2.0f));
    sMousePosY = MtUInt16(MtLong(height / 2.0f));
}

void GcMouseDriver::FreeDirectInput()
{
    if (sDirectInput) {
        sDirectInput->Release();
        sDirectInput = nullptr;
    }
}

GcMouseDriver::GcMouseDriver()
{
    if (!sDirectInput || sDirectInput->CreateDevice(GUID_SysMouse, &sMouse, nullptr) != DI_OK || !sMouse) {
        sMouse = nullptr;
        return;
    }
    // DirectInput wants the data format and cooperative level set before the device is acquired. A
    // failure here keeps sMouse, so the destructor still releases it.
    if (sMouse->SetDataFormat(&c_dfDIMouse) < 0 ||
        sMouse->SetCooperativeLevel(sWnd, DISCL_EXCLUSIVE | DISCL_FOREGROUND) < 0)
        return;
    sMouse->Acquire();
    sMouseMoveX = sMouseMoveY = 0.0f;
    // Replaces the centred position from InitDirectInput with 0, 0.
    sMouseButtons = sMousePosX = sMousePosY = sMouseVPosX = sMouseVPosY = 0;
}

GcMouseDriver::~GcMouseDriver()
{
    if (sMouse) {
        sMouse->Unacquire();
        sMouse->Release();
        sMouse = nullptr;
    }
}

bool GcMouseDriver::Process(double, double)
{
    if (!sMouse)
        return true;
    DIMOUSESTATE state{};
    HRESULT read = sMouse->GetDeviceState(sizeof state, &state);
    // A mouse that answers "lost" again right after a good acquisition must not hold the frame.
    for (int tries = 0; read == DIERR_INPUTLOST && tries < kMaxReacquiresPerFrame; ++tries) {
        if (sMouse->Acquire() < 0)
            return true;
        read = sMouse->GetDeviceState(sizeof state, &state);
    }
    // Acquiring a mouse already held gives S_FALSE, which is not negative, so the normal case
    // passes. A failed read leaves the last frame's values standing.
    if (sMouse->Acquire() < 0 || read < 0)
        return true;

    sMouseMoveX = float(state.lX);
    sMouseMoveY = float(state.lY);
    sMouseMoveZ = float(state.lZ);
    float width = 0.0f;
    float height = 0.0f;
    ScreenSize(width, height);
    sMousePosX = MoveCursor(sMousePosX, sMouseMoveX, width);
    sMousePosY = MoveCursor(sMousePosY, sMouseMoveY, height);
    sMouseVPosX = sMousePosX;
    sMouseVPosY = sMousePosY;

    sMouseButtons = 0;
    // The high bit of a button's byte means it is down; buttons 0 and 2 held together give 5.
    for (int button = 0; button < 4; ++button)
        if (state.rgbButtons[button] & 0x80)
            sMouseButtons = MtUInt16(sMouseButtons | (1 << button));
    return true;
}

// GetMousePosition shows the new place only after the next successful Process, which adds that
// frame's motion to it.
void GcMouseDriver::SetCursorPosition(MtUInt16 x, MtUInt16 y)
{
    sMousePosX = x;
    sMousePosY = y;
}

void GcMouseDriver::GetMouseData(float& x, float& y, MtUInt16& buttons)
{
    x = sMouseMoveX;
    y = sMouseMoveY;
    buttons = sMouseButtons;
}

void GcMouseDriver::GetMousePosition(MtUInt16& x, MtUInt16& y)
{
    x = sMouseVPosX;
    y = sMouseVPosY;
}
