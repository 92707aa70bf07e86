/*
 * Runs the acquisition rules that the SDL-backed devices share, leaving the reading itself to
 * subclass hooks. A data format must be set before Acquire succeeds. Poll and both reads then pass
 * through CheckInput, which unacquires the device once its focus or hardware is gone.
 */
#include "platform/input/MfSDLDevice.h"

#include "platform/input/MfSDLInput.h"

HRESULT McSDLDevice::SetDataFormat(const DIDATAFORMAT* format)
{
    if (format != &mFormat)
        return DIERR_INVALIDPARAM;
    mFormatSet = true;
    return DI_OK;
}

HRESULT McSDLDevice::SetCooperativeLevel(HWND, DWORD flags)
{
    // The outer != is an exclusive or: 0x05 (exclusive, foreground) passes, while 0x07 names both
    // kinds of access and fails.
    const bool oneAccess = ((flags & DISCL_EXCLUSIVE) != 0) != ((flags & DISCL_NONEXCLUSIVE) != 0);
    const bool oneFocus = ((flags & DISCL_FOREGROUND) != 0) != ((flags & DISCL_BACKGROUND) != 0);
    if (!oneAccess || !oneFocus)
        return DIERR_INVALIDPARAM;
    mCooperation = flags;
    return DI_OK;
}

HRESULT McSDLDevice::Acquire()
{
    if (!mFormatSet)
        return DIERR_INVALIDPARAM;
    // CheckInput also has an effect here: a device that has just lost its input is unacquired by
    // it and goes on to be acquired afresh.
    if (mAcquired && CheckInput() == DI_OK)
        return DI_NOEFFECT;
    if (!Attached())
        return DIERR_UNPLUGGED;
    const auto& state = MrSDLInputState();
    if (Foreground() && !state.foreground)
        return DIERR_OTHERAPPHASPRIO;
    mAcquired = true;
    // Comparing counts rather than the current focus catches a loss even when the focus came back
    // before the next read.
    mLossCount = state.foregroundLosses;
    OnAcquire();
    return DI_OK;
}

HRESULT McSDLDevice::Unacquire()
{
    if (!mAcquired)
        return DI_NOEFFECT;
    mAcquired = false;
    OnUnacquire();
    return DI_OK;
}

HRESULT McSDLDevice::CheckInput()
{
    if (!mAcquired)
        return DIERR_NOTACQUIRED;
    const bool focusKept = !Foreground() || MrSDLInputState().foregroundLosses == mLossCount;
    if (focusKept && Attached())
        return DI_OK;
    mAcquired = false;
    OnUnacquire();
    return DIERR_INPUTLOST;
}

HRESULT McSDLDevice::Poll()
{
    const HRESULT result = CheckInput();
    if (result != DI_OK)
        return result;
    UpdateDevice();
    return DI_OK;
}

HRESULT McSDLDevice::GetDeviceState(DWORD size, void* data)
{
    if (!data || size != mFormat.dwDataSize)
        return DIERR_INVALIDPARAM;
    const HRESULT result = CheckInput();
    if (result != DI_OK)
        return result;
    Read(data);
    return DI_OK;
}

HRESULT McSDLDevice::GetDeviceData(DWORD objectSize, DIDEVICEOBJECTDATA* data, DWORD* count, DWORD flags)
{
    if (!count || objectSize != sizeof(DIDEVICEOBJECTDATA) || (flags & ~DIGDD_PEEK) != 0)
        return DIERR_INVALIDPARAM;
    const HRESULT result = CheckInput();
    // The count is zeroed so that a caller looping over it handles no stale records.
    if (result != DI_OK) {
        *count = 0;
        return result;
    }
    return TakeChanges(data, *count, (flags & DIGDD_PEEK) != 0);
}

HRESULT McSDLDevice::EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA, void*, DWORD)
{
    return DI_OK;
}

HRESULT McSDLDevice::SetProperty(REFGUID, const DIPROPHEADER*)
{
    return DIERR_OBJECTNOTFOUND;
}
