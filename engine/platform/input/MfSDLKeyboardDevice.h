#pragma once
// Platform-internal: the system keyboard as DirectInput shows it, 256 bytes indexed by
// DirectInput key code, built from the window's SDL key events; with a buffer size set, the
// key changes since it was acquired are kept for GetDeviceData too.

#include "platform/input/MfSDLDevice.h"
#include "platform/input/MfSDLInput.h"

class McSDLKeyboardDevice : public McSDLDevice {
public:
    McSDLKeyboardDevice() : McSDLDevice(c_dfDIKeyboard) {}
    ~McSDLKeyboardDevice() override { Unacquire(); }

    // DIPROP_BUFFERSIZE for the whole device: how many changes the buffer holds (0: none); set
    // while the device is not acquired.
    HRESULT SetProperty(REFGUID property, const DIPROPHEADER* header) override;

protected:
    void Read(void* data) override;
    HRESULT TakeChanges(DIDEVICEOBJECTDATA* data, DWORD& count, bool peek) override;
    void OnAcquire() override;
    void OnUnacquire() override;

private:
    MtKeyChangeBuffer mBuffer;
};
