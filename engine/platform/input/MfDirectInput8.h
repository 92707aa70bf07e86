#pragma once
// The DirectInput 8 interfaces the engine calls: an object that enumerates and creates
// devices, and the system keyboard, the system mouse and the attached joysticks as devices
// with DirectInput's data formats, cooperative levels, acquisition and results. The state
// records keep their published layouts (a DIJOYSTATE is 80 bytes) and every number the
// engine compares keeps its published value.

#include "platform/d3d/MfUnknown.h"
#include "platform/win32/MfGUID.h"
#include "platform/win32/MfWin32Types.h"

#include <cstdint>
#include <functional>

extern const GUID IID_IDirectInput8A;
extern const GUID GUID_SysKeyboard;
extern const GUID GUID_SysMouse;
// Property identifiers (DirectInput passes small numbers in place of GUID pointers).
extern const GUID DIPROP_RANGE;
extern const GUID DIPROP_BUFFERSIZE;

// The standard data formats; devices accept exactly the one that fits them.
struct DIDATAFORMAT {
    DWORD dwDataSize;
};
extern const DIDATAFORMAT c_dfDIKeyboard;
extern const DIDATAFORMAT c_dfDIMouse;
extern const DIDATAFORMAT c_dfDIJoystick;

struct DIMOUSESTATE {
    std::int32_t lX;
    std::int32_t lY;
    std::int32_t lZ;
    BYTE rgbButtons[4];
};
static_assert(sizeof(DIMOUSESTATE) == 16);

struct DIJOYSTATE {
    std::int32_t lX;
    std::int32_t lY;
    std::int32_t lZ;
    std::int32_t lRx;
    std::int32_t lRy;
    std::int32_t lRz;
    std::int32_t rglSlider[2];
    DWORD rgdwPOV[4];
    BYTE rgbButtons[32];
};
static_assert(sizeof(DIJOYSTATE) == 80);

struct DIDEVICEINSTANCEA {
    DWORD dwSize;
    GUID guidInstance;
    GUID guidProduct;
    DWORD dwDevType;
    char tszInstanceName[260];
    char tszProductName[260];
};

struct DIDEVICEOBJECTINSTANCEA {
    DWORD dwSize;
    GUID guidType;
    DWORD dwOfs;
    DWORD dwType;
    DWORD dwFlags;
    char tszName[260];
};

struct DIPROPHEADER {
    DWORD dwSize;
    DWORD dwHeaderSize;
    DWORD dwObj;
    DWORD dwHow;
};
static_assert(sizeof(DIPROPHEADER) == 16);

struct DIPROPRANGE {
    DIPROPHEADER diph;
    std::int32_t lMin;
    std::int32_t lMax;
};
static_assert(sizeof(DIPROPRANGE) == 24);

struct DIPROPDWORD {
    DIPROPHEADER diph;
    DWORD dwData;
};
static_assert(sizeof(DIPROPDWORD) == 20);

// One change of one of a device's objects, as its buffered data records it: for a key, its key
// code and 0x80 when it went down, 0 when it went up.
struct DIDEVICEOBJECTDATA {
    DWORD dwOfs;
    DWORD dwData;
    DWORD dwTimeStamp;
    DWORD dwSequence;
    std::uintptr_t uAppData;
};

using LPDIENUMDEVICESCALLBACKA = BOOL (*)(const DIDEVICEINSTANCEA* instance, void* context);
using LPDIENUMDEVICEOBJECTSCALLBACKA = BOOL (*)(const DIDEVICEOBJECTINSTANCEA* object, void* context);

inline constexpr DWORD DIRECTINPUT_VERSION = 0x0800;

inline constexpr HRESULT DI_OK = 0;
inline constexpr HRESULT DI_NOEFFECT = 1;
inline constexpr HRESULT DI_BUFFEROVERFLOW = 1;
inline constexpr HRESULT DIERR_INPUTLOST = HRESULT(0x8007001Eu);
inline constexpr HRESULT DIERR_NOTACQUIRED = HRESULT(0x8007000Cu);
inline constexpr HRESULT DIERR_OTHERAPPHASPRIO = HRESULT(0x80070005u);
inline constexpr HRESULT DIERR_INVALIDPARAM = HRESULT(0x80070057u);
inline constexpr HRESULT DIERR_NOTINITIALIZED = HRESULT(0x80070015u);
inline constexpr HRESULT DIERR_DEVICENOTREG = HRESULT(0x80040154u);
inline constexpr HRESULT DIERR_UNPLUGGED = HRESULT(0x80040209u);
inline constexpr HRESULT DIERR_OBJECTNOTFOUND = HRESULT(0x80070002u);
inline constexpr HRESULT DIERR_NOTBUFFERED = HRESULT(0x80040207u);
inline constexpr HRESULT DIERR_ACQUIRED = HRESULT(0x800700AAu);

inline constexpr DWORD DISCL_EXCLUSIVE = 0x01;
inline constexpr DWORD DISCL_NONEXCLUSIVE = 0x02;
inline constexpr DWORD DISCL_FOREGROUND = 0x04;
inline constexpr DWORD DISCL_BACKGROUND = 0x08;

inline constexpr DWORD DI8DEVTYPE_JOYSTICK = 0x14;
inline constexpr DWORD DIEDFL_ATTACHEDONLY = 0x01;
inline constexpr DWORD DIDFT_ALL = 0;
inline constexpr DWORD DIDFT_AXIS = 0x03;
inline constexpr DWORD DIDFT_BUTTON = 0x0C;
inline constexpr DWORD DIDFT_POV = 0x10;
inline constexpr DWORD DIPH_DEVICE = 0;
inline constexpr DWORD DIPH_BYOFFSET = 1;
inline constexpr DWORD DIGDD_PEEK = 0x01;
inline constexpr BOOL DIENUM_STOP = 0;
inline constexpr BOOL DIENUM_CONTINUE = 1;

class IDirectInputDevice8A : public IUnknown {
public:
    virtual HRESULT SetDataFormat(const DIDATAFORMAT* format) = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    virtual HRESULT Acquire() = 0;
    virtual HRESULT Unacquire() = 0;
    virtual HRESULT Poll() = 0;
    virtual HRESULT GetDeviceState(DWORD size, void* data) = 0;
    virtual HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* context, DWORD flags) = 0;
    virtual HRESULT SetProperty(REFGUID property, const DIPROPHEADER* header) = 0;
    // Takes up to *count of the changes buffered since the last take (leaves them with
    // DIGDD_PEEK) into data, or drops them when data is null; *count says how many.
    // DI_BUFFEROVERFLOW when changes past the buffer's size were lost.
    virtual HRESULT GetDeviceData(DWORD objectSize, DIDEVICEOBJECTDATA* data, DWORD* count, DWORD flags) = 0;
};

class IDirectInput8A : public IUnknown {
public:
    virtual HRESULT CreateDevice(REFGUID guid, IDirectInputDevice8A** device, IUnknown* outer) = 0;
    virtual HRESULT EnumDevices(DWORD deviceType, LPDIENUMDEVICESCALLBACKA callback, void* context,
                                DWORD flags) = 0;
};

// Creates a DirectInput object (IID_IDirectInput8A, version 0x0800 only) into *object.
// The devices read SDL: the keyboard and the mouse from the window's event pump, the
// joysticks through SDL's joystick and game-controller support.
HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, REFGUID iid, void** object, IUnknown* outer);

// Replaces what DirectInput8Create makes; an empty function restores the SDL objects. For
// tests that script devices (their states, lost input, failing acquisition).
void MrSetDirectInputFactory(std::function<IDirectInput8A*()> factory);
