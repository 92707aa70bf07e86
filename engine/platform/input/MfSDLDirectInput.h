#pragma once
// Platform-internal: the DirectInput object on SDL. The system keyboard and mouse always
// exist; the joysticks are the ones SDL reports as attached.

#include "platform/input/MfDirectInput8.h"

class McSDLDirectInput : public IDirectInput8A {
public:
    // The first object connects the input state to the window's event pump.
    McSDLDirectInput();

    HRESULT CreateDevice(REFGUID guid, IDirectInputDevice8A** device, IUnknown* outer) override;
    HRESULT EnumDevices(DWORD deviceType, LPDIENUMDEVICESCALLBACKA callback, void* context,
                        DWORD flags) override;
};
