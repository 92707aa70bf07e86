#pragma once
// A counted block of engine-heap memory; the bytes go when the last reference goes.

#include "base/MfTypes.h"
#include "foundation/MfReferenceCountable.h"

class McMemoryBuffer : public MxReferenceCountable {
public:
    // Takes over data, an MrMalloc block (or null with size 0 for a subclass that finds its
    // bytes elsewhere).
    McMemoryBuffer(void* data, MtULong size) : mDataBuffer(data), mDataBufferSize(size) {}

    void Free() override;
    virtual void* GetDataBuffer() { return mDataBuffer; }
    MtULong GetDataBufferSize() const { return mDataBufferSize; }

protected:
    void* mDataBuffer;
    MtULong mDataBufferSize;
};
