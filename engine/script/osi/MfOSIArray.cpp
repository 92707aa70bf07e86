/*
 * Keeps script values in a malloc block that is moved and resized as raw bytes. Append and Insert
 * call Grow when the block is full; Remove hands an element out without disposing of it, while the
 * destructor disposes of what is left.
 */
#include "script/osi/MfOSIArray.h"

#include "base/MfError.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<McOSIVariant>, "array blocks are moved as bytes");

McOSIArray::McOSIArray(MtULong count)
{
    mRefCount = 1;
    if (count == 0)
        return;
    mElements = static_cast<McOSIVariant*>(std::malloc(sizeof(McOSIVariant) * std::size_t(count)));
    if (!mElements)
        MrThrow(kMemFullError);
    for (MtULong i = 0; i < count; ++i)
        mElements[i] = McOSIVariant();
    mSize = mCapacity = count;
}

McOSIArray::~McOSIArray()
{
    while (mSize > 0)
        mElements[--mSize].Dispose();
    std::free(mElements);
}

void McOSIArray::Grow()
{
    // Capacities run 1, 2, 4, 8; doubling 0x80000000 wraps to 0, which the test catches.
    MtULong capacity = mCapacity == 0 ? 1 : mCapacity * 2;
    if (capacity <= mCapacity)
        MrThrow(kMemFullError);
    // A failed realloc keeps the old block, so mElements is replaced only after success.
    void* block = std::realloc(mElements, sizeof(McOSIVariant) * std::size_t(capacity));
    if (!block)
        MrThrow(kMemFullError);
    mElements = static_cast<McOSIVariant*>(block);
    mCapacity = capacity;
}

void McOSIArray::Append(const McOSIVariant& value)
{
    if (mSize == mCapacity)
        Grow();
    mElements[mSize++] = value;
}

void McOSIArray::Insert(MtULong index, const McOSIVariant& value)
{
    if (mSize == mCapacity)
        Grow();
    // index may equal mSize: nothing moves and the value lands at the end.
    std::memmove(mElements + index + 1, mElements + index, sizeof(McOSIVariant) * std::size_t(mSize - index));
    mElements[index] = value;
    ++mSize;
}

McOSIVariant McOSIArray::Remove(MtULong index)
{
    // Copied out first, as the move overwrites the slot; index must be below mSize.
    McOSIVariant removed = mElements[index];
    std::memmove(mElements + index, mElements + index + 1,
                 sizeof(McOSIVariant) * std::size_t(mSize - index - 1));
    --mSize;
    return removed;
}
