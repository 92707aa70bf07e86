#pragma once
// A block of bytes handed out by the D3DX functions (materials, adjacency, bone names and
// offsets), aligned for any record that may be stored in it.

#include "platform/d3d/MfUnknown.h"

#include <cstddef>
#include <memory>

class ID3DXBuffer : public IUnknown {
public:
    explicit ID3DXBuffer(DWORD size);

    void* GetBufferPointer() { return mData.get(); }
    DWORD GetBufferSize() const { return mSize; }

private:
    std::unique_ptr<std::max_align_t[]> mData;
    DWORD mSize;
};

// A zero-filled buffer of size bytes.
HRESULT D3DXCreateBuffer(DWORD size, ID3DXBuffer** buffer);
