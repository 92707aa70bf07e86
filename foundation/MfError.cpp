/*
 * Throws an error together with its qualifier as one McCatchMessage, and reverses a run of bytes
 * in place.
 */
#include "foundation/MfError.h"

#include <utility>

void MrThrow(const McError& error, const McQualifier& qualifier)
{
    throw McCatchMessage{error, qualifier};
}

void* MrEndianSwap(void* data, MtULong count)
{
    auto* bytes = static_cast<unsigned char*>(data);
    // An odd count leaves the middle byte where it is; counts of 0 and 1 change nothing.
    for (MtULong i = 0; i < count / 2; ++i)
        std::swap(bytes[i], bytes[count - 1 - i]);
    return data;
}
