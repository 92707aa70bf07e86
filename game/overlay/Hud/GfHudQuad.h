#pragma once
// One rectangle drawn on the spot on the HUD, in screen pixels (y growing downward, the HUD
// camera's frame), textured or flat, tinted by a colour and blended by its alpha.

#include "foundation/MfRGBAFloats.h"

class McDrawableTexture;

// Draws nothing without a device. The texture may be null: the rectangle is then the colour.
// (u0, v0) is the texture point at the top-left corner, (u1, v1) the one at the bottom-right.
void GrDrawHudQuad(float left, float top, float right, float bottom, float z, McDrawableTexture* texture,
                   const McRGBAFloats& colour, float u0 = 0.0f, float v0 = 0.0f, float u1 = 1.0f,
                   float v1 = 1.0f);
