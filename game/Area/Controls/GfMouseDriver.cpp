#include "Area/Controls/GfMouseDriver.h"

#include "Area/GfGame.h"
#include "platform/input/MfCursor.h"
#include "platform/window/MfPictureFrame.h"
#include "render/MfScreen.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <cstdint>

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
MtLong GcMouseDriver::sMouseRestX = 0;
MtLong GcMouseDriver::sMouseRestY = 0;
int GcMouseDriver::sEditorHolds = 0;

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

// The furthest the cursor goes along an axis whose screen edge is at `edge`: the overshoot past
// it, but the last pixel on the screen while an editor holds the mouse, so that its pointer
// never leaves the screen and comes back at the first move the other way.
float CursorLimit(float edge)
{
    if (GcMouseDriver::sEditorHolds > 0 && edge >= 1.0f)
        return edge - 1.0f;
    return edge + float(GcMouseDriver::kCursorOvershoot);
}

// The cursor moved by whole pixels, kept within 0 and the limit.
MtUInt16 MoveCursor(MtUInt16 position, std::int64_t motion, float edge)
{
    const std::int64_t moved = position + motion;
    if (moved < 0)
        return 0;
    const float limit = CursorLimit(edge);
    if (float(moved) > limit)
        return MtUInt16(MtLong(limit));
    return MtUInt16(moved);
}

// Motion in window pixels as whole pixels of a picture shown `picture` pixels wide on `window`
// pixels (the frame's scale, exactly); the rest, in parts of `window`, is carried to the next
// motion so that slow moves add up rather than each falling short of a pixel.
std::int64_t InPicturePixels(MtLong motion, int picture, int window, MtLong& rest)
{
    const std::int64_t parts = std::int64_t(motion) * picture + rest;
    rest = MtLong(parts % window);
    return parts / window;
}

// Calls "OnEvent" with the event and its values; the rest of the ten are nothing. Without
// a script machine there is nobody to tell.
void RaiseEvent(GeScriptEvents event, McOSIVariant first, McOSIVariant second = {})
{
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(event), first, second);
}

// The script class "GcMouseDriver": the accessors, none of which takes an object.
McOSIVariant ScriptGetMouseMoveX(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                                 MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    return CreateVariant(GcMouseDriver::GetMouseMoveX());
}

McOSIVariant ScriptGetMouseMoveY(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                                 MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    return CreateVariant(GcMouseDriver::GetMouseMoveY());
}

McOSIVariant ScriptGetMouseB(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                             MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    return CreateVariant(GcMouseDriver::GetMouseB());
}

McOSIVariant ScriptGetPositionX(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                                MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    return CreateVariant(GcMouseDriver::GetPositionX());
}

McOSIVariant ScriptGetPositionY(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                                MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    return CreateVariant(GcMouseDriver::GetPositionY());
}

McOSIVariant ScriptSetCursorPosition(McOSIVirtualMachine*, MtOSIWord x, MtOSIWord y, MtOSIWord, MtOSIWord,
                                     MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    GcMouseDriver::SetCursorPosition(MrOSIArgument<MtUInt16>(x), MrOSIArgument<MtUInt16>(y));
    return {};
}

const struct McMouseDriverScriptClass {
    McMouseDriverScriptClass()
    {
        constexpr MtUInt16 n = kOSINothing;
        const MtUInt16 none[kOSIMaxArguments] = {n, n, n, n, n, n, n, n, n, n};
        const MtUInt16 point[kOSIMaxArguments] = {kOSIInteger, kOSIInteger, n, n, n, n, n, n, n, n};
        McOSISystem& system = GetGlobalOSISystem();
        system.RegisterFunction("GcMouseDriver", "GetMouseMoveX", ScriptGetMouseMoveX, 0, 0, none);
        system.RegisterFunction("GcMouseDriver", "GetMouseMoveY", ScriptGetMouseMoveY, 0, 0, none);
        system.RegisterFunction("GcMouseDriver", "GetMouseB", ScriptGetMouseB, 0, 0, none);
        system.RegisterFunction("GcMouseDriver", "GetPositionX", ScriptGetPositionX, 0, 0, none);
        system.RegisterFunction("GcMouseDriver", "GetPositionY", ScriptGetPositionY, 0, 0, none);
        system.RegisterFunction("GcMouseDriver", "SetCursorPosition", ScriptSetCursorPosition, 2, 2, point);
    }
} theMouseDriverScriptClass;

} // namespace

void GcMouseDriver::InitDirectInput(HWND window, bool windowed)
{
    sWnd = window;
    sWindowed = windowed;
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
    if (sMouse->SetDataFormat(&c_dfDIMouse) < 0 ||
        sMouse->SetCooperativeLevel(sWnd, DISCL_EXCLUSIVE | DISCL_FOREGROUND) < 0)
        return;
    sMouse->Acquire();
    sMouseMoveX = sMouseMoveY = 0.0f;
    sMouseButtons = sMousePosX = sMousePosY = sMouseVPosX = sMouseVPosY = 0;
    sMouseRestX = sMouseRestY = 0;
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
    if (sMouse->Acquire() < 0 || read < 0)
        return true;

    sMouseMoveX = float(state.lX);
    sMouseMoveY = float(state.lY);
    sMouseMoveZ = float(state.lZ);
    float width = 0.0f;
    float height = 0.0f;
    ScreenSize(width, height);
    const MtPictureFrame& shown = MrShownPicture();
    const std::int64_t acrossX = InPicturePixels(state.lX, shown.mPictureWidth, shown.mWidth, sMouseRestX);
    const std::int64_t acrossY = InPicturePixels(state.lY, shown.mPictureHeight, shown.mHeight, sMouseRestY);
    sMousePosX = MoveCursor(sMousePosX, acrossX, width);
    sMousePosY = MoveCursor(sMousePosY, acrossY, height);
    sMouseVPosX = sMousePosX;
    sMouseVPosY = sMousePosY;
    RaiseEvent(kCursorMoved, CreateVariant(sMouseVPosX), CreateVariant(sMouseVPosY));

    const MtUInt16 before = sMouseButtons;
    sMouseButtons = 0;
    for (MtLong button = 1; button <= 4; ++button) {
        const auto bit = MtUInt16(1 << (button - 1));
        const bool wasDown = (before & bit) != 0;
        if (state.rgbButtons[button - 1] & 0x80) {
            sMouseButtons = MtUInt16(sMouseButtons | bit);
            RaiseEvent(wasDown ? kButtonHeld : kButtonPressed, CreateVariant(button));
        } else if (wasDown) {
            RaiseEvent(kButtonReleased, CreateVariant(button));
        }
    }
    return true;
}

void GcMouseDriver::SetCursorPosition(MtUInt16 x, MtUInt16 y)
{
    SetCursorPos(x, y);
    sMousePosX = x;
    sMousePosY = y;
    sMouseRestX = sMouseRestY = 0;
}

void GcMouseDriver::GetMouseData(float& x, float& y, MtUInt16& buttons)
{
    const bool held = sEditorHolds > 0;
    x = held ? 0.0f : sMouseMoveX;
    y = held ? 0.0f : sMouseMoveY;
    buttons = held ? 0 : sMouseButtons;
}

void GcMouseDriver::HoldForEditor(bool hold)
{
    if (!hold) {
        if (sEditorHolds > 0)
            --sEditorHolds;
        return;
    }
    ++sEditorHolds;
    // A cursor left past an edge by the game comes onto the screen at once.
    float width = 0.0f;
    float height = 0.0f;
    ScreenSize(width, height);
    if (width < 1.0f || height < 1.0f)
        return;
    for (MtUInt16* x : {&sMousePosX, &sMouseVPosX})
        *x = MoveCursor(*x, 0, width);
    for (MtUInt16* y : {&sMousePosY, &sMouseVPosY})
        *y = MoveCursor(*y, 0, height);
}

bool GcMouseDriver::IsEditorPointerUsed()
{
    return sEditorHolds > 0 && (sMouseMoveX != 0.0f || sMouseMoveY != 0.0f || sMouseButtons != 0);
}

void GcMouseDriver::GetMousePosition(MtUInt16& x, MtUInt16& y)
{
    x = sMouseVPosX;
    y = sMouseVPosY;
}
