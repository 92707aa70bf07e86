/*
 * Lends out a vertex buffer's bytes between Lock and Unlock, and marks the backend's copy stale at
 * each Unlock.
 */
#include "platform/d3d/MfDirect3DVertexBuffer8.h"

IDirect3DVertexBuffer8::IDirect3DVertexBuffer8(IDirect3DDevice8* device, UINT length, DWORD usage, DWORD fvf,
                                               D3DPOOL pool)
    : IDirect3DResource8(device), mBytes(length), mUsage(usage), mFVF(fvf), mPool(pool)
{
}

HRESULT IDirect3DVertexBuffer8::Lock(UINT offset, UINT size, BYTE** data, DWORD)
{
    // The size serves only this check and is not kept, so 0 passes for every offset up to the
    // buffer's end.
    if (data == nullptr || offset > mBytes.size() || size > mBytes.size() - offset)
        return D3DERR_INVALIDCALL;
    *data = mBytes.data() + offset;
    ++mLocks;
    return D3D_OK;
}

HRESULT IDirect3DVertexBuffer8::Unlock()
{
    // Locks nest: two Locks take two Unlocks, and a third is refused without marking the copy
    // stale.
    if (mLocks == 0)
        return D3DERR_INVALIDCALL;
    --mLocks;
    Backend().mStale = true;
    return D3D_OK;
}

HRESULT IDirect3DVertexBuffer8::GetDesc(D3DVERTEXBUFFER_DESC* desc) const
{
    if (desc == nullptr)
        return D3DERR_INVALIDCALL;
    *desc = {D3DFMT_UNKNOWN, D3DRTYPE_VERTEXBUFFER, mUsage, mPool, Size(), mFVF};
    return D3D_OK;
}
