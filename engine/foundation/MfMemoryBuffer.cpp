/*
 * Returns the block to the engine heap, then deletes the object itself.
 */
#include "foundation/MfMemoryBuffer.h"

#include "foundation/MfMemory.h"

void McMemoryBuffer::Free()
{
    if (mDataBuffer)
        MrFree(mDataBuffer);
    mDataBuffer = nullptr;
    delete this;
}
