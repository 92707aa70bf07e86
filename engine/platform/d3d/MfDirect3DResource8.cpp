/*
 * Holds a reference to the device for as long as the resource lives.
 */
#include "platform/d3d/MfDirect3DResource8.h"

#include "platform/d3d/MfDirect3DDevice8.h"

IDirect3DResource8::IDirect3DResource8(IDirect3DDevice8* device) : mDevice(device)
{
    mDevice->AddRef();
}

IDirect3DResource8::~IDirect3DResource8()
{
    if (mBackend.mName != 0)
        mDevice->ForgetBackendHandle(mBackend);
    // Comes last, since it may destroy the device the call above needs.
    mDevice->Release();
}
