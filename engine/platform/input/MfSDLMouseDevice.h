#pragma once
// Platform-internal: the system mouse as DirectInput shows it: the relative motion and wheel
// movement since the previous read, and the buttons. Acquired exclusively, it puts SDL into
// relative mode (the cursor hidden and held in the window) until it is unacquired.

#include "platform/input/MfSDLDevice.h"

class McSDLMouseDevice : public McSDLDevice {
public:
    McSDLMouseDevice() : McSDLDevice(c_dfDIMouse) {}
    ~McSDLMouseDevice() override { Unacquire(); }

protected:
    void OnAcquire() override;
    void OnUnacquire() override;
    void Read(void* data) override;
};
