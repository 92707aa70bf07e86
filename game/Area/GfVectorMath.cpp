/*
 * Multiplies a vector in place by a matrix's upper 3x3 part, ignoring translation.
 */
#include "Area/GfVectorMath.h"

McVector& GrVectorXTransposeMatrix(McVector& v, const McMatrix& m)
{
    // Later rows still need the components that earlier ones overwrite.
    const McVector in = v;
    v.mX = m[0][0] * in.mX + m[0][1] * in.mY + m[0][2] * in.mZ;
    v.mY = m[1][0] * in.mX + m[1][1] * in.mY + m[1][2] * in.mZ;
    v.mZ = m[2][0] * in.mX + m[2][1] * in.mY + m[2][2] * in.mZ;
    return v;
}
