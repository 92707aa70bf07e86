#pragma once
// One rectangle drawn on the spot, textured or flat, tinted by a colour and blended by its
// alpha: on the HUD in screen pixels (y growing downward, the HUD camera's frame), or in the
// plane z = 0 of a given world matrix.

#include "foundation/MfMatrix.h"
#include "foundation/MfRGBAFloats.h"

class McDrawableTexture;

// Both draw nothing without a device. The texture may be null: the rectangle is then the colour.
void MrDrawHudQuad(float left, float top, float right, float bottom, float z, McDrawableTexture* texture,
                   const McRGBAFloats& colour);
void MrDrawQuad(const McMatrix& world, float left, float top, float right, float bottom, float z,
                McDrawableTexture* texture, const McRGBAFloats& colour);
