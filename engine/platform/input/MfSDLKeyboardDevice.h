#pragma once
// Platform-internal: the system keyboard as DirectInput shows it, 256 bytes indexed by
// DirectInput key code, built from the window's SDL key events.

#include "platform/input/MfSDLDevice.h"

class McSDLKeyboardDevice : public McSDLDevice {
public:
    McSDLKeyboardDevice() : McSDLDevice(c_dfDIKeyboard) {}
    ~McSDLKeyboardDevice() override { Unacquire(); }

protected:
    void Read(void* data) override;
};
