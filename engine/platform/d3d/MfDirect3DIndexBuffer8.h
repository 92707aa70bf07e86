/*
 * Lock and Unlock bracket the writes, and draws read the bytes through Data, stepping by
 * IndexSize. The constructor is private, so buffers come from the befriended device.
 */
#pragma once
// An index buffer of 16- or 32-bit indices, kept in memory like the vertex buffer.

#include <vector>

#include "platform/d3d/MfDirect3DResource8.h"

class IDirect3DIndexBuffer8 : public IDirect3DResource8 {
public:
    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
    HRESULT Unlock();
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) const;

    const BYTE* Data() const { return mBytes.data(); }
    UINT Size() const { return UINT(mBytes.size()); }
    D3DFORMAT Format() const { return mFormat; }
    // Only D3DFMT_INDEX32 gives 4 bytes; whatever other format was passed at creation is read as
    // 16-bit indices.
    UINT IndexSize() const { return mFormat == D3DFMT_INDEX32 ? 4 : 2; }

private:
    friend class IDirect3DDevice8;
    IDirect3DIndexBuffer8(IDirect3DDevice8* device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool);

    std::vector<BYTE> mBytes;
    DWORD mUsage;
    D3DFORMAT mFormat;
    D3DPOOL mPool;
    int mLocks = 0;
};
