/*
 * Makes zeroed buffers out of whole max_align_t units, rounding up: with 16-byte units a size of
 * 20 takes two, and GetBufferSize still answers 20.
 */
#include "platform/xfile/MfD3DXBuffer.h"

#include <new>

ID3DXBuffer::ID3DXBuffer(DWORD size)
    : mData(new std::max_align_t[(std::size_t(size) + sizeof(std::max_align_t) - 1) /
                                 sizeof(std::max_align_t)]{}),
      mSize(size)
{
}

HRESULT D3DXCreateBuffer(DWORD size, ID3DXBuffer** buffer)
{
    if (buffer == nullptr)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    try {
        *buffer = new ID3DXBuffer(size);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return D3D_OK;
}
