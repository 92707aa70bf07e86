#pragma once
// A direction in 3D. The free functions write to out-parameters after reading all of their
// inputs, so out may be any of the inputs.

struct McVector {
    float mX = 0.0f;
    float mY = 0.0f;
    float mZ = 0.0f;

    constexpr McVector() = default;
    constexpr McVector(float x, float y, float z) : mX(x), mY(y), mZ(z) {}

    // Scales to unit length when the length is above tolerance; otherwise (or for a NaN
    // length) the vector becomes (0, 0, 1).
    McVector& Normalize(float tolerance);
};

inline constexpr McVector kZeroVector{};
inline constexpr McVector kXAxis{1.0f, 0.0f, 0.0f};
inline constexpr McVector kYAxis{0.0f, 1.0f, 0.0f};
inline constexpr McVector kZAxis{0.0f, 0.0f, 1.0f};

inline McVector operator+(const McVector& a, const McVector& b)
{
    return {a.mX + b.mX, a.mY + b.mY, a.mZ + b.mZ};
}

inline McVector operator*(const McVector& v, float s)
{
    return {v.mX * s, v.mY * s, v.mZ * s};
}

McVector& MrAdd(const McVector& a, const McVector& b, McVector& out);
McVector& MrMultiply(const McVector& v, float s, McVector& out);
float MrDotProduct(const McVector& a, const McVector& b);
void MrCrossProduct(const McVector& a, const McVector& b, McVector& out);
// out = a + (b - a) * t; t outside [0, 1] extrapolates.
McVector& MrInterpolateVectorLinear(const McVector& a, const McVector& b, McVector& out, float t);
