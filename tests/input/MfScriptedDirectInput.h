#pragma once
// A DirectInput object whose devices tests script: the state each read returns, the buffered
// changes the next take of them returns, reads that fail or report lost input, acquisitions that
// fail, and counts of the calls made.

#include "platform/input/MfDirectInput8.h"

#include <algorithm>
#include <cstring>
#include <vector>

class McScriptedDevice : public IDirectInputDevice8A {
public:
    HRESULT SetDataFormat(const DIDATAFORMAT*) override { return DI_OK; }
    HRESULT SetCooperativeLevel(HWND, DWORD flags) override
    {
        mCooperation = flags;
        return DI_OK;
    }
    HRESULT Acquire() override
    {
        ++mAcquires;
        return mAcquireResult;
    }
    HRESULT Unacquire() override { return DI_OK; }
    HRESULT Poll() override { return DI_OK; }
    HRESULT GetDeviceState(DWORD size, void* data) override
    {
        ++mReads;
        if (mLostReads > 0) {
            --mLostReads;
            return DIERR_INPUTLOST;
        }
        if (mReadResult < 0)
            return mReadResult;
        std::memcpy(data, mState.data(), std::min<std::size_t>(size, mState.size()));
        return DI_OK;
    }
    HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* context, DWORD) override
    {
        for (DWORD offset : mObjects) {
            DIDEVICEOBJECTINSTANCEA object{};
            object.dwOfs = offset;
            if (callback(&object, context) == DIENUM_STOP)
                break;
        }
        return DI_OK;
    }
    HRESULT SetProperty(REFGUID, const DIPROPHEADER*) override { return DI_OK; }
    HRESULT GetDeviceData(DWORD, DIDEVICEOBJECTDATA* data, DWORD* count, DWORD) override
    {
        if (mDataResult < 0) {
            *count = 0;
            return mDataResult;
        }
        const auto taken = std::min<std::size_t>(*count, mChanges.size());
        if (data)
            std::copy_n(mChanges.begin(), taken, data);
        mChanges.erase(mChanges.begin(), mChanges.begin() + long(taken));
        *count = DWORD(taken);
        return DI_OK;
    }

    // Holds a reference of its own so tests can look at it after the driver lets go.
    McScriptedDevice() { AddRef(); }

    std::vector<BYTE> mState = std::vector<BYTE>(256);
    std::vector<DIDEVICEOBJECTDATA> mChanges;
    std::vector<DWORD> mObjects;
    HRESULT mReadResult = DI_OK;
    HRESULT mDataResult = DI_OK;
    // The next reads that report lost input, before mReadResult holds again.
    int mLostReads = 0;
    HRESULT mAcquireResult = DI_OK;
    DWORD mCooperation = 0;
    int mAcquires = 0;
    int mReads = 0;
};

class McScriptedDirectInput : public IDirectInput8A {
public:
    HRESULT CreateDevice(REFGUID guid, IDirectInputDevice8A** device, IUnknown*) override
    {
        for (std::size_t i = 0; i < mGuids.size(); ++i)
            if (mGuids[i] == guid) {
                mDevices[i]->AddRef();
                *device = mDevices[i];
                return DI_OK;
            }
        return DIERR_DEVICENOTREG;
    }
    HRESULT EnumDevices(DWORD, LPDIENUMDEVICESCALLBACKA callback, void* context, DWORD) override
    {
        for (const GUID& guid : mJoysticks) {
            DIDEVICEINSTANCEA instance{};
            instance.guidInstance = guid;
            if (callback(&instance, context) == DIENUM_STOP)
                break;
        }
        return DI_OK;
    }

    void Add(const GUID& guid, McScriptedDevice* device)
    {
        mGuids.push_back(guid);
        mDevices.push_back(device);
    }

    std::vector<GUID> mGuids;
    std::vector<McScriptedDevice*> mDevices;
    std::vector<GUID> mJoysticks;
};
