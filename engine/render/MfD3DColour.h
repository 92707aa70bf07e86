#pragma once
// A float colour packed for the device: each channel times 255, truncated toward zero, its
// low 8 bits kept (so 1.0 gives 255, 0.999 gives 254 and 1.5 wraps to 126); alpha in the top
// byte, then red, green and blue.

#include <cstdint>

#include "foundation/MfRGBAFloats.h"
#include "platform/d3d/MfD3D8Types.h"

inline DWORD MrD3DColourChannel(float channel)
{
    return DWORD(std::int64_t(double(channel) * 255.0)) & 0xFFu;
}

inline D3DCOLOR MrD3DColour(const McRGBAFloats& colour)
{
    return D3DCOLOR_ARGB(MrD3DColourChannel(colour.mAlpha), MrD3DColourChannel(colour.mRed),
                         MrD3DColourChannel(colour.mGreen), MrD3DColourChannel(colour.mBlue));
}
