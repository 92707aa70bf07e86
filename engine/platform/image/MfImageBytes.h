#pragma once
// Little-endian field reads for the image decoders; callers check the bounds first.

#include <cstddef>

#include "platform/d3d/MfD3D8Types.h"

inline WORD MrReadLE16(const BYTE* p)
{
    return WORD(p[0] | p[1] << 8);
}
inline DWORD MrReadLE32(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}
