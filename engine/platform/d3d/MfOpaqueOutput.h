#pragma once
// Platform-internal: whether a draw's colour leaves the fixed-function pipeline with alpha
// exactly 1. Then a blend that keeps the source whole and drops the destination, and an alpha
// test that 255 passes, change no pixel, and the GL device leaves them out (a software
// renderer then skips reading the back buffer and may test depth before shading).

#include <array>
#include <cstddef>

#include "platform/d3d/MfDirect3DDevice8.h"
#include "platform/d3d/MfGLProgramCache.h"

// Whether the program of key writes alpha 1 for every pixel, given which stages' textures hold
// alpha 255 in every texel of every level (a stage without a texture reads opaque white).
bool MrOutputAlphaIsOne(const MtGLProgramKey& key, const MtDeviceState& state,
                        const std::array<bool, 2>& opaqueTextures);

// Whether the state's blend gives the source colour itself when the source alpha is 1.
bool MrBlendKeepsOpaqueSource(const MtDeviceState& state);

// Whether the alpha test of key passes an alpha of 255.
bool MrAlphaTestPassesOpaque(const MtGLProgramKey& key, const MtDeviceState& state);

// Whether every texel of 8-bit BGRA texels has alpha 255.
bool MrTexelsOpaque(const BYTE* bgra, std::size_t texels);
