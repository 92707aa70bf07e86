/*
 * Converts colours and matrices to the forms the device takes.
 */
#include "overlay/Hud/GfSpriteStates.h"

#include <cmath>
#include <cstdint>

MtUInt8 GrFactorByte(float value)
{
    const float scaled = 255.0f * value;
    // The negated test also catches NaN, and the bound lies just under 2^63, so the cast is
    // defined. 1.5 gives 382, whose low byte is 126.
    if (!(std::fabs(scaled) < 9.2e18f))
        return 0;
    return MtUInt8(std::int64_t(scaled) & 0xFF);
}

MtULong GrColourFactor(const McRGBAFloats& colour)
{
    return MtULong(GrFactorByte(colour.mAlpha)) << 24 | MtULong(GrFactorByte(colour.mRed)) << 16 |
           MtULong(GrFactorByte(colour.mGreen)) << 8 | MtULong(GrFactorByte(colour.mBlue));
}

McFastMatrix GrFastMatrix(const McMatrix& matrix)
{
    McFastMatrix fast;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            fast.m[row][column] = matrix[row][column];
    return fast;
}
