/*
 * Defines the identifiers and data formats that callers and devices share, and makes the root
 * DirectInput object. A replaceable factory decides what is created, and while it is empty the
 * SDL-backed object is used.
 */
#include "platform/input/MfDirectInput8.h"

#include "platform/input/MfSDLDirectInput.h"

#include <utility>

const GUID IID_IDirectInput8A{0xBF798030, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};
const GUID GUID_SysKeyboard{0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_SysMouse{0x6F1D2B60, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID DIPROP_BUFFERSIZE{1, 0, 0, {}};
const GUID DIPROP_RANGE{4, 0, 0, {}};

// Devices match a format by its address, not its contents, so a copy of one of these is refused.
const DIDATAFORMAT c_dfDIKeyboard{256};
const DIDATAFORMAT c_dfDIMouse{sizeof(DIMOUSESTATE)};
const DIDATAFORMAT c_dfDIJoystick{sizeof(DIJOYSTATE)};

namespace {

// Built on first use, so it can be set even during another file's static initialisation.
std::function<IDirectInput8A*()>& Factory()
{
    static std::function<IDirectInput8A*()> factory;
    return factory;
}

} // namespace

HRESULT DirectInput8Create(HINSTANCE, DWORD version, REFGUID iid, void** object, IUnknown*)
{
    if (!object)
        return DIERR_INVALIDPARAM;
    *object = nullptr;
    if (version != DIRECTINPUT_VERSION || !(iid == IID_IDirectInput8A))
        return DIERR_INVALIDPARAM;
    const auto& factory = Factory();
    // A factory that is set may return null, which becomes DIERR_NOTINITIALIZED.
    IDirectInput8A* created = factory ? factory() : new McSDLDirectInput;
    if (!created)
        return DIERR_NOTINITIALIZED;
    *object = created;
    return DI_OK;
}

void MrSetDirectInputFactory(std::function<IDirectInput8A*()> factory)
{
    Factory() = std::move(factory);
}
