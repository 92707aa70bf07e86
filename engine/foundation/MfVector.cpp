/*
 * Vector arithmetic in single precision. Results that go through out are built as a complete
 * temporary and assigned afterwards, so no component is overwritten while it is still needed.
 */
#include "foundation/MfVector.h"

#include <cmath>

McVector& McVector::Normalize(float tolerance)
{
    const float length = float(std::sqrt(double(mX * mX + mY * mY + mZ * mZ)));
    if (length > tolerance) {
        // (3, 0, 4) has the length 5, so k is 0.2 and the result is about (0.6, 0, 0.8).
        const float k = 1.0f / length;
        mX *= k;
        mY *= k;
        mZ *= k;
    } else {
        *this = kZAxis;
    }
    return *this;
}

McVector& MrAdd(const McVector& a, const McVector& b, McVector& out)
{
    out = McVector(a.mX + b.mX, a.mY + b.mY, a.mZ + b.mZ);
    return out;
}

McVector& MrMultiply(const McVector& v, float s, McVector& out)
{
    out = McVector(v.mX * s, v.mY * s, v.mZ * s);
    return out;
}

float MrDotProduct(const McVector& a, const McVector& b)
{
    return a.mY * b.mY + a.mX * b.mX + a.mZ * b.mZ;
}

void MrCrossProduct(const McVector& a, const McVector& b, McVector& out)
{
    // The X axis crossed with the Y axis gives the Z axis; swapping a and b flips the sign.
    out = McVector(a.mY * b.mZ - a.mZ * b.mY, a.mZ * b.mX - a.mX * b.mZ, a.mX * b.mY - a.mY * b.mX);
}

McVector& MrInterpolateVectorLinear(const McVector& a, const McVector& b, McVector& out, float t)
{
    out = McVector(a.mX + (b.mX - a.mX) * t, a.mY + (b.mY - a.mY) * t, a.mZ + (b.mZ - a.mZ) * t);
    return out;
}
