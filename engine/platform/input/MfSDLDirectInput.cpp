/*
 * Creates keyboard, mouse and joystick devices and lists the attached joysticks. EnumDevices packs
 * each joystick's SDL instance id into a GUID, and CreateDevice turns that GUID back into the id
 * to find the same joystick again. Joystick support is started only when one of these calls needs
 * it.
 */
#include "platform/input/MfSDLDirectInput.h"

#include "platform/input/MfSDLInput.h"
#include "platform/input/MfSDLJoystickDevice.h"
#include "platform/input/MfSDLKeyboardDevice.h"
#include "platform/input/MfSDLMouseDevice.h"
#include "platform/window/MfSDLWindow.h"

#include <cstdio>

McSDLDirectInput::McSDLDirectInput()
{
    // The static's initialiser runs once per process, so later objects do not add the observer
    // again.
    static const bool connected = [] {
        MrAddSDLEventObserver(MrDirectInputTakeSDLEvent);
        return true;
    }();
    (void)connected;
}

HRESULT McSDLDirectInput::CreateDevice(REFGUID guid, IDirectInputDevice8A** device, IUnknown*)
{
    if (!device)
        return DIERR_INVALIDPARAM;
    *device = nullptr;
    if (guid == GUID_SysKeyboard) {
        *device = new McSDLKeyboardDevice;
        return DI_OK;
    }
    if (guid == GUID_SysMouse) {
        *device = new McSDLMouseDevice;
        return DI_OK;
    }
    const SDL_JoystickID id = McSDLJoystickDevice::InstanceId(guid);
    if (id < 0 || !MrStartSDLJoysticks())
        return DIERR_DEVICENOTREG;
    // SDL's device indices shift as joysticks come and go while instance ids do not, so the index
    // is looked up anew.
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) != id)
            continue;
        auto* joystick = new McSDLJoystickDevice(index);
        if (!joystick->Opened()) {
            // On failure *device stays null, and the half-made object is given up through its
            // reference count.
            joystick->Release();
            return DIERR_DEVICENOTREG;
        }
        *device = joystick;
        return DI_OK;
    }
    return DIERR_DEVICENOTREG;
}

HRESULT McSDLDirectInput::EnumDevices(DWORD deviceType, LPDIENUMDEVICESCALLBACKA callback, void* context,
                                      DWORD)
{
    if (!callback)
        return DIERR_INVALIDPARAM;
    // Other device types, or joystick support that will not start, give no callbacks but still
    // succeed.
    if (deviceType != DI8DEVTYPE_JOYSTICK || !MrStartSDLJoysticks())
        return DI_OK;
    // Lets SDL notice joysticks plugged in or removed before they are counted.
    SDL_JoystickUpdate();
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        DIDEVICEINSTANCEA instance{};
        instance.dwSize = sizeof instance;
        instance.guidInstance = McSDLJoystickDevice::InstanceGuid(SDL_JoystickGetDeviceInstanceID(index));
        instance.dwDevType = DI8DEVTYPE_JOYSTICK;
        const char* name = SDL_JoystickNameForIndex(index);
        // SDL may have no name for a joystick; a long one is cut to 259 characters and stays
        // terminated.
        std::snprintf(instance.tszInstanceName, sizeof instance.tszInstanceName, "%s", name ? name : "");
        std::snprintf(instance.tszProductName, sizeof instance.tszProductName, "%s", name ? name : "");
        if (callback(&instance, context) == DIENUM_STOP)
            break;
    }
    return DI_OK;
}
