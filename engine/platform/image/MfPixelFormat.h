#pragma once
// Texel layouts of the texture formats the device stores, and their conversion to and
// from 8-bit BGRA (the byte order of a little-endian A8R8G8B8 word), the form the
// backend uploads.

#include <cstddef>

#include "platform/d3d/MfD3D8Types.h"

struct MtLevelLayout {
    UINT mPitch = 0;       // bytes from one row (of texels or of 4x4 blocks) to the next
    UINT mRows = 0;        // rows of texels, or of blocks
    std::size_t mSize = 0; // bytes of the whole level
};

bool MrIsTextureFormat(D3DFORMAT format);
bool MrIsBlockFormat(D3DFORMAT format);
bool MrFormatHasAlpha(D3DFORMAT format);
// Bytes per texel; 0 for the block formats.
UINT MrFormatBytesPerTexel(D3DFORMAT format);
MtLevelLayout MrLevelLayout(D3DFORMAT format, UINT width, UINT height);

// dst receives width x height x 4 bytes, rows top first.
void MrFormatToBGRA8(D3DFORMAT format, const BYTE* src, UINT pitch, UINT width, UINT height, BYTE* dst);
// Not for the block formats.
void MrBGRA8ToFormat(D3DFORMAT format, const BYTE* src, UINT width, UINT height, BYTE* dst, UINT pitch);
