#pragma once
// A vertex buffer: bytes in memory, locked for writing and unlocked to hand them to the
// backend. Every pool behaves as the managed pool: the bytes survive a device reset.

#include <vector>

#include "platform/d3d/MfDirect3DResource8.h"

class IDirect3DVertexBuffer8 : public IDirect3DResource8 {
public:
    // A size of 0 locks from the offset to the end.
    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
    HRESULT Unlock();
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) const;

    const BYTE* Data() const { return mBytes.data(); }
    UINT Size() const { return UINT(mBytes.size()); }

private:
    friend class IDirect3DDevice8;
    IDirect3DVertexBuffer8(IDirect3DDevice8* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool);

    std::vector<BYTE> mBytes;
    DWORD mUsage;
    DWORD mFVF;
    D3DPOOL mPool;
    int mLocks = 0;
};
