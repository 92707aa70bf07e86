/*
 * Lends out pointers into an index buffer's bytes in memory and marks the backend's copy out of
 * date when a lock is given back, so a later draw knows to upload them again.
 */
#include "platform/d3d/MfDirect3DIndexBuffer8.h"

IDirect3DIndexBuffer8::IDirect3DIndexBuffer8(IDirect3DDevice8* device, UINT length, DWORD usage,
                                             D3DFORMAT format, D3DPOOL pool)
    : IDirect3DResource8(device), mBytes(length), mUsage(usage), mFormat(format), mPool(pool)
{
}

HRESULT IDirect3DIndexBuffer8::Lock(UINT offset, UINT size, BYTE** data, DWORD)
{
    // Testing the offset first keeps the subtraction from wrapping: with 12 bytes, offset 8 and
    // size 8 are refused, as 8 > 12 - 8.
    if (data == nullptr || offset > mBytes.size() || size > mBytes.size() - offset)
        return D3DERR_INVALIDCALL;
    *data = mBytes.data() + offset;
    ++mLocks;
    return D3D_OK;
}

HRESULT IDirect3DIndexBuffer8::Unlock()
{
    if (mLocks == 0)
        return D3DERR_INVALIDCALL;
    --mLocks;
    Backend().mStale = true;
    return D3D_OK;
}

HRESULT IDirect3DIndexBuffer8::GetDesc(D3DINDEXBUFFER_DESC* desc) const
{
    if (desc == nullptr)
        return D3DERR_INVALIDCALL;
    *desc = {mFormat, D3DRTYPE_INDEXBUFFER, mUsage, mPool, Size()};
    return D3D_OK;
}
