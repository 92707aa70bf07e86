#pragma once
// Platform-internal: what every SDL-backed DirectInput device shares: its data format,
// cooperative level, acquisition and the checks of its reads. A foreground device loses its input when the
// window loses the focus and cannot be acquired again until the window has it back; a device whose hardware
// goes away loses its input and cannot be acquired again.

#include "platform/input/MfDirectInput8.h"

class McSDLDevice : public IDirectInputDevice8A {
public:
    HRESULT SetDataFormat(const DIDATAFORMAT* format) override;
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
    HRESULT Acquire() override;
    HRESULT Unacquire() override;
    HRESULT Poll() override;
    HRESULT GetDeviceState(DWORD size, void* data) override;
    HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* context, DWORD flags) override;
    HRESULT SetProperty(REFGUID property, const DIPROPHEADER* header) override;
    HRESULT GetDeviceData(DWORD objectSize, DIDEVICEOBJECTDATA* data, DWORD* count, DWORD flags) override;

protected:
    explicit McSDLDevice(const DIDATAFORMAT& format) : mFormat(format) {}
    // Subclasses call Unacquire in their own destructors, while their part still exists.

    bool Foreground() const { return (mCooperation & DISCL_FOREGROUND) != 0; }
    bool Exclusive() const { return (mCooperation & DISCL_EXCLUSIVE) != 0; }
    bool Acquired() const { return mAcquired; }

    // Whether the hardware is still there.
    virtual bool Attached() const { return true; }
    virtual void OnAcquire() {}
    virtual void OnUnacquire() {}
    virtual void UpdateDevice() {}
    // Fills one record of the device's data format.
    virtual void Read(void* data) = 0;
    // Takes up to count buffered changes into data (drops them when data is null, leaves them
    // when peek); count says how many. DIERR_NOTBUFFERED for a device that buffers nothing.
    virtual HRESULT TakeChanges(DIDEVICEOBJECTDATA*, DWORD&, bool) { return DIERR_NOTBUFFERED; }

private:
    // DI_OK while acquired and still holding its input; otherwise the device is unacquired
    // and the answer is DIERR_INPUTLOST the first time, DIERR_NOTACQUIRED after.
    HRESULT CheckInput();

    const DIDATAFORMAT& mFormat;
    bool mFormatSet = false;
    DWORD mCooperation = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
    bool mAcquired = false;
    unsigned mLossCount = 0;
};
