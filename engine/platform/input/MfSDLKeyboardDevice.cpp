/*
 * Serves the shared 256-byte key state and, when a buffer size is set, the key changes since
 * acquisition. Acquiring lists mBuffer among the shared state's buffers, TakeChanges empties it
 * from the front, and unacquiring takes it off the list.
 */
#include "platform/input/MfSDLKeyboardDevice.h"

#include <algorithm>
#include <cstring>

HRESULT McSDLKeyboardDevice::SetProperty(REFGUID property, const DIPROPHEADER* header)
{
    if (!(property == DIPROP_BUFFERSIZE))
        return McSDLDevice::SetProperty(property, header);
    if (Acquired())
        return DIERR_ACQUIRED;
    if (!header || header->dwSize != sizeof(DIPROPDWORD) || header->dwHeaderSize != sizeof(DIPROPHEADER) ||
        header->dwObj != 0 || header->dwHow != DIPH_DEVICE)
        return DIERR_INVALIDPARAM;
    DIPROPDWORD size;
    std::memcpy(&size, header, sizeof size);
    mBuffer.capacity = size.dwData;
    return DI_OK;
}

void McSDLKeyboardDevice::Read(void* data)
{
    const auto& keys = MrSDLInputState().keys;
    std::memcpy(data, keys.data(), keys.size());
}

HRESULT McSDLKeyboardDevice::TakeChanges(DIDEVICEOBJECTDATA* data, DWORD& count, bool peek)
{
    // Without a buffer size there is nothing to take, and the caller's count is zeroed.
    if (mBuffer.capacity == 0) {
        count = 0;
        return DIERR_NOTBUFFERED;
    }
    // A null data pointer still counts the changes and, unless peeking, discards them.
    const auto taken = std::min<std::size_t>(count, mBuffer.changes.size());
    if (data)
        std::copy_n(mBuffer.changes.begin(), taken, data);
    count = DWORD(taken);
    const HRESULT result = mBuffer.overflowed ? DI_BUFFEROVERFLOW : DI_OK;
    // A peek leaves the overflow flag too, so the next real take still reports it.
    if (!peek) {
        mBuffer.changes.erase(mBuffer.changes.begin(), mBuffer.changes.begin() + long(taken));
        mBuffer.overflowed = false;
    }
    return result;
}

void McSDLKeyboardDevice::OnAcquire()
{
    // The buffer starts with the acquisition: nothing from before it.
    mBuffer.changes.clear();
    mBuffer.overflowed = false;
    mBuffer.foreground = Foreground();
    auto& buffers = MrSDLInputState().keyBuffers;
    if (std::find(buffers.begin(), buffers.end(), &mBuffer) == buffers.end())
        buffers.push_back(&mBuffer);
}

void McSDLKeyboardDevice::OnUnacquire()
{
    // The list holds a bare pointer into this object, so it must go before the object does.
    std::erase(MrSDLInputState().keyBuffers, &mBuffer);
}
