/*
 * Answers whether a frame can be drawn by asking the device afresh on each call, resetting it when
 * it is ready for that.
 */
#include "render/MfDrawableContext.h"

#include "platform/d3d/MfDirect3DDevice8.h"

IDirect3D8* McDrawableContext::mpD3D = nullptr;
IDirect3DDevice8* McDrawableContext::mD3DDevice = nullptr;

bool McDrawableContext::Valid()
{
    if (!mD3DDevice)
        return true;
    const HRESULT level = mD3DDevice->TestCooperativeLevel();
    if (level == D3DERR_DEVICELOST)
        return false;
    if (level == D3DERR_DEVICENOTRESET) {
        // Reset takes a pointer it may write through, so it gets a local copy.
        D3DPRESENT_PARAMETERS parameters = mD3DDevice->PresentParameters();
        mD3DDevice->Reset(&parameters);
    }
    return true;
}
