#pragma once
// The reference count that every Direct3D stand-in object carries: created with one
// reference, deleted when Release drops the last.

#include "platform/d3d/MfD3D8Types.h"

class IUnknown {
public:
    IUnknown() = default;
    IUnknown(const IUnknown&) = delete;
    IUnknown& operator=(const IUnknown&) = delete;

    DWORD AddRef() { return ++mReferences; }
    DWORD Release()
    {
        const DWORD left = --mReferences;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~IUnknown() = default;

private:
    DWORD mReferences = 1;
};
