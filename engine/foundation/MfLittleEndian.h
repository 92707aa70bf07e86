#pragma once
// Unaligned little-endian loads and stores for file images that stay one block of bytes
// (block-archive directories, binary tables): fields are read and written where they lie,
// never by casting a structure over the bytes.

#include "base/MfTypes.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "file images are read on a little-endian host");

inline MtUInt16 MrLoadLE16(const void* at)
{
    MtUInt16 value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

inline MtULong MrLoadLE32(const void* at)
{
    MtULong value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

inline float MrLoadLEFloat(const void* at)
{
    float value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

inline void MrStoreLE32(void* at, MtULong value)
{
    std::memcpy(at, &value, sizeof value);
}
