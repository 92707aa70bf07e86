#pragma once
// A script array: a shared, growable block of values, each owning what it holds. The block
// doubles when full, starting from one slot; values are plain data, so it grows in place
// where the allocator can.

#include "foundation/MfReferenceCountable.h"
#include "script/osi/MfOSIVariant.h"

class McOSIArray : public MxReferenceCountable {
public:
    // count elements holding nothing; the reference count starts at 1.
    explicit McOSIArray(MtULong count = 0);
    ~McOSIArray() override;
    McOSIArray(const McOSIArray&) = delete;
    McOSIArray& operator=(const McOSIArray&) = delete;

    MtULong size() const { return mSize; }
    McOSIVariant& operator[](MtULong index) { return mElements[index]; }
    // The value's payload moves into the array.
    void Append(const McOSIVariant& value);
    void Insert(MtULong index, const McOSIVariant& value);
    // Takes element index out (its payload goes to the caller) and closes the gap.
    McOSIVariant Remove(MtULong index);

private:
    void Grow();

    McOSIVariant* mElements = nullptr;
    MtULong mSize = 0;
    MtULong mCapacity = 0;
};
