#pragma once
// Texture-factor words of the flat pictures: a 0-to-1 value times 255, truncated toward zero
// and cut to its low byte, as the device takes it.

#include "base/MfTypes.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfRGBAFloats.h"
#include "render/MfFastMatrix.h"

// The low 8 bits of trunc(255 x value); a value beyond any integer gives 0.
MtUInt8 GrFactorByte(float value);
// A8R8G8B8 from the colour.
MtULong GrColourFactor(const McRGBAFloats& colour);
// The matrix in the device's layout.
McFastMatrix GrFastMatrix(const McMatrix& matrix);
