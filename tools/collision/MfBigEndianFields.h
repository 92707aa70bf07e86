#pragma once
// Appends 32-bit fields most significant byte first, as the collision files store them.

#include "base/MfTypes.h"

#include <cstring>
#include <vector>

inline void MrPutBig32(std::vector<MtUInt8>& bytes, MtULong value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(MtUInt8(value >> shift));
}

inline void MrPutBigFloat(std::vector<MtUInt8>& bytes, float value)
{
    MtULong bits;
    std::memcpy(&bits, &value, sizeof bits);
    MrPutBig32(bytes, bits);
}
