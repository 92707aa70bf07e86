#pragma once
// Base of every shared object: an intrusive count that McAutoRefPtr raises and lowers. The
// count is not copied: a copy, and the target of an assignment, keep their own count. Shared
// objects live in the engine's arena.

#include "base/MfTypes.h"
#include "foundation/MfArenaAllocated.h"

class MxReferenceCountable : public MxArenaAllocated {
public:
    MxReferenceCountable() = default;
    MxReferenceCountable(const MxReferenceCountable&) {}
    virtual ~MxReferenceCountable() = default;

    // Called when the last reference goes. Objects that live in borrowed memory override it.
    virtual void Free() { delete this; }

    MtLong mRefCount = 0;

protected:
    MxReferenceCountable& operator=(const MxReferenceCountable&) { return *this; }
};
