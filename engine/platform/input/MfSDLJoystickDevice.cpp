/*
 * Presents one SDL joystick or game controller as a DIJOYSTATE record. The constructor opens the
 * device and lists its objects, each a byte offset into that record with a type; enumeration,
 * range setting and the plain joystick read all work from that list. Read starts from a centred
 * record and fills it by one of two paths, depending on whether a controller was opened. Both
 * paths send axes through Scale, which applies the range stored for the offset.
 */
#include "platform/input/MfSDLJoystickDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace {

// Byte offsets into DIJOYSTATE: eight 4-byte axes, then four 4-byte hats from 32, then one byte
// per button from 48 (32 + 4 * 4).
constexpr DWORD kAxisOffsets[8] = {0, 4, 8, 12, 16, 20, 24, 28};
constexpr DWORD kPovOffset = 32;
constexpr DWORD kButtonOffset = 48;
constexpr DWORD kControllerButtons = 13;
constexpr DWORD kCentredPov = 0xFFFFFFFF;
// Put in Data2 by InstanceGuid so that InstanceId can tell these GUIDs from others.
constexpr std::uint16_t kJoystickGuidMark = 0x534A;

// Hundredths of a degree clockwise from north, as DirectInput reports a hat.
DWORD PovFromHat(Uint8 hat)
{
    // Diagonals are two direction bits together. Opposite directions held at once match no case
    // and read as centred.
    switch (hat) {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        return kCentredPov;
    }
}

std::int32_t* AxisField(DIJOYSTATE& state, DWORD offset)
{
    // The order must follow kAxisOffsets, since offset / 4 is the index: offset 20 gives entry 5,
    // lRz. Only axis offsets, below 32, may be passed.
    std::int32_t* fields[8] = {&state.lX,  &state.lY,  &state.lZ,           &state.lRx,
                               &state.lRy, &state.lRz, &state.rglSlider[0], &state.rglSlider[1]};
    return fields[offset / 4];
}

} // namespace

McSDLJoystickDevice::McSDLJoystickDevice(int deviceIndex) : McSDLDevice(c_dfDIJoystick)
{
    if (SDL_IsGameController(deviceIndex)) {
        // The joystick here belongs to the controller, so it is borrowed and must not be closed on
        // its own.
        mController = SDL_GameControllerOpen(deviceIndex);
        mJoystick = mController ? SDL_GameControllerGetJoystick(mController) : nullptr;
    } else {
        mJoystick = SDL_JoystickOpen(deviceIndex);
    }
    // A failed open leaves the object list empty, so enumeration finds nothing and no range can be
    // set.
    if (!mJoystick)
        return;
    if (mController) {
        // These four offsets are lX, lY, lRz and the first slider. They must stay in step with the
        // fields ReadController fills.
        for (DWORD offset : {0u, 4u, 20u, 24u})
            mObjects.push_back({offset, DIDFT_AXIS});
        mObjects.push_back({kPovOffset, DIDFT_POV});
        for (DWORD i = 0; i < kControllerButtons; ++i)
            mObjects.push_back({kButtonOffset + i, DIDFT_BUTTON});
        return;
    }
    // Axes, hats and buttons are cut to the 8, 4 and 32 that DIJOYSTATE has room for, which keeps
    // ReadJoystick inside its arrays. A negative count from SDL adds nothing.
    const int axes = std::min(SDL_JoystickNumAxes(mJoystick), 8);
    for (int i = 0; i < axes; ++i)
        mObjects.push_back({kAxisOffsets[i], DIDFT_AXIS});
    const int hats = std::min(SDL_JoystickNumHats(mJoystick), 4);
    for (int i = 0; i < hats; ++i)
        mObjects.push_back({kPovOffset + 4 * DWORD(i), DIDFT_POV});
    const int buttons = std::min(SDL_JoystickNumButtons(mJoystick), 32);
    for (int i = 0; i < buttons; ++i)
        mObjects.push_back({kButtonOffset + DWORD(i), DIDFT_BUTTON});
}

McSDLJoystickDevice::~McSDLJoystickDevice()
{
    // Unacquired while the SDL handle is still open. Closing the controller also lets go of its
    // joystick, so just one of the two is closed.
    Unacquire();
    if (mController)
        SDL_GameControllerClose(mController);
    else if (mJoystick)
        SDL_JoystickClose(mJoystick);
}

GUID McSDLJoystickDevice::InstanceGuid(SDL_JoystickID id)
{
    GUID guid;
    guid.Data1 = std::uint32_t(id);
    guid.Data2 = kJoystickGuidMark;
    return guid;
}

SDL_JoystickID McSDLJoystickDevice::InstanceId(const GUID& guid)
{
    // The mark alone is not enough: the GUID is rebuilt from Data1 and compared whole.
    if (guid.Data2 != kJoystickGuidMark || !(InstanceGuid(SDL_JoystickID(guid.Data1)) == guid))
        return -1;
    return SDL_JoystickID(guid.Data1);
}

bool McSDLJoystickDevice::Attached() const
{
    return mJoystick && SDL_JoystickGetAttached(mJoystick);
}

HRESULT McSDLJoystickDevice::EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* context, DWORD flags)
{
    if (!callback)
        return DIERR_INVALIDPARAM;
    for (const auto& object : mObjects) {
        // DIDFT_ALL is zero, so the bit test by itself would reject every object.
        if (flags != DIDFT_ALL && (object.type & flags) == 0)
            continue;
        // Fields not set here stay zero, and the record lasts only for the one callback.
        DIDEVICEOBJECTINSTANCEA instance{};
        instance.dwSize = sizeof instance;
        instance.dwOfs = object.offset;
        instance.dwType = object.type;
        if (callback(&instance, context) == DIENUM_STOP)
            break;
    }
    return DI_OK;
}

HRESULT McSDLJoystickDevice::SetProperty(REFGUID property, const DIPROPHEADER* header)
{
    // Only an axis range addressed by byte offset is accepted. The size check comes before the
    // copy because header is just the first part of a DIPROPRANGE.
    if (!(property == DIPROP_RANGE) || !header || header->dwSize != sizeof(DIPROPRANGE) ||
        header->dwHeaderSize != sizeof(DIPROPHEADER) || header->dwHow != DIPH_BYOFFSET)
        return DIERR_INVALIDPARAM;
    DIPROPRANGE range;
    std::memcpy(&range, header, sizeof range);
    if (range.lMin >= range.lMax)
        return DIERR_INVALIDPARAM;
    // The offset must name an axis this device lists: on a controller, offset 8 is not found.
    for (const auto& object : mObjects)
        if (object.offset == header->dwObj && object.type == DIDFT_AXIS) {
            mRanges[object.offset] = {range.lMin, range.lMax};
            return DI_OK;
        }
    return DIERR_OBJECTNOTFOUND;
}

void McSDLJoystickDevice::UpdateDevice()
{
    SDL_JoystickUpdate();
}

std::int32_t McSDLJoystickDevice::Scale(DWORD offset, Sint16 raw) const
{
    std::int32_t low = 0;
    std::int32_t high = 65535;
    if (const auto found = mRanges.find(offset); found != mRanges.end())
        std::tie(low, high) = found->second;
    // -32768 reads as the low end and 32767 as the high end, exactly.
    const double share = (double(raw) + 32768.0) / 65535.0;
    // With the default range a raw 0 reads 32768; with -1000 to 1000 it reads 0. The width is
    // taken in double because high - low could overflow 32 bits.
    return low + std::int32_t(std::lround(share * (double(high) - double(low))));
}

void McSDLJoystickDevice::ReadController(DIJOYSTATE& state) const
{
    auto axis = [this](SDL_GameControllerAxis which) {
        return SDL_GameControllerGetAxis(mController, which);
    };
    state.lX = Scale(0, axis(SDL_CONTROLLER_AXIS_LEFTX));
    state.lY = Scale(4, axis(SDL_CONTROLLER_AXIS_LEFTY));
    state.lRz = Scale(20, axis(SDL_CONTROLLER_AXIS_RIGHTX));
    state.rglSlider[0] = Scale(24, axis(SDL_CONTROLLER_AXIS_RIGHTY));

    auto down = [this](SDL_GameControllerButton which) {
        return SDL_GameControllerGetButton(mController, which) != 0;
    };
    // The pad's four buttons are joined into an SDL hat value, so up and right together give 4500.
    Uint8 hat = SDL_HAT_CENTERED;
    hat |= down(SDL_CONTROLLER_BUTTON_DPAD_UP) ? SDL_HAT_UP : 0;
    hat |= down(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? SDL_HAT_RIGHT : 0;
    hat |= down(SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? SDL_HAT_DOWN : 0;
    hat |= down(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? SDL_HAT_LEFT : 0;
    state.rgdwPOV[0] = PovFromHat(hat);

    // The order of this list is the button numbering the program sees. The triggers are axes in
    // SDL and count as pressed once past about half their travel.
    const bool buttons[kControllerButtons] = {
        down(SDL_CONTROLLER_BUTTON_A),
        down(SDL_CONTROLLER_BUTTON_B),
        down(SDL_CONTROLLER_BUTTON_X),
        down(SDL_CONTROLLER_BUTTON_Y),
        down(SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
        down(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
        axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 16384,
        axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 16384,
        down(SDL_CONTROLLER_BUTTON_LEFTSTICK),
        down(SDL_CONTROLLER_BUTTON_RIGHTSTICK),
        down(SDL_CONTROLLER_BUTTON_BACK),
        down(SDL_CONTROLLER_BUTTON_GUIDE),
        down(SDL_CONTROLLER_BUTTON_START),
    };
    for (DWORD i = 0; i < kControllerButtons; ++i)
        state.rgbButtons[i] = buttons[i] ? 0x80 : 0;
}

void McSDLJoystickDevice::ReadJoystick(DIJOYSTATE& state) const
{
    for (const auto& object : mObjects) {
        if (object.type == DIDFT_AXIS) {
            // SDL's index is worked back from the offset: 20 is axis 5, 40 is hat 2 and 50 is
            // button 2.
            const int axis = int(object.offset / 4);
            *AxisField(state, object.offset) = Scale(object.offset, SDL_JoystickGetAxis(mJoystick, axis));
        } else if (object.type == DIDFT_POV) {
            const int hat = int((object.offset - kPovOffset) / 4);
            state.rgdwPOV[hat] = PovFromHat(SDL_JoystickGetHat(mJoystick, hat));
        } else {
            const int button = int(object.offset - kButtonOffset);
            state.rgbButtons[button] = SDL_JoystickGetButton(mJoystick, button) ? 0x80 : 0;
        }
    }
}

void McSDLJoystickDevice::Read(void* data)
{
    DIJOYSTATE state{};
    // Zero would mean a hat pushed north, so hats the device lacks must be set to centred.
    for (DWORD& pov : state.rgdwPOV)
        pov = kCentredPov;
    if (mController)
        ReadController(state);
    else
        ReadJoystick(state);
    std::memcpy(data, &state, sizeof state);
}
