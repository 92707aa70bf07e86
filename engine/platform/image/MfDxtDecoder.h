#pragma once
// CPU decoding of the DXT1, DXT3 and DXT5 block formats (4x4 texels per 8 or 16 bytes).

#include "platform/d3d/MfD3D8Types.h"

// Bytes of one 4x4 block, 0 when the format is not a block format.
UINT MrDxtBlockBytes(D3DFORMAT format);
// Decodes one block into 16 BGRA texels (64 bytes), row by row.
void MrDecodeDxtBlock(D3DFORMAT format, const BYTE* block, BYTE* texels);
// Decodes a whole level whose blocks stand row after row, pitch bytes apart.
void MrDecodeDxt(D3DFORMAT format, const BYTE* src, UINT pitch, UINT width, UINT height, BYTE* dst);
