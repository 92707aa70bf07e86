#pragma once
// A position in 3D. Directions are McVector; code converts between the two by copying
// the three components.

struct McPoint3d {
    float mX = 0.0f;
    float mY = 0.0f;
    float mZ = 0.0f;

    constexpr McPoint3d() = default;
    constexpr McPoint3d(float x, float y, float z) : mX(x), mY(y), mZ(z) {}
};

inline constexpr McPoint3d kZeroPoint3d{};

inline McPoint3d operator+(const McPoint3d& a, const McPoint3d& b)
{
    return {a.mX + b.mX, a.mY + b.mY, a.mZ + b.mZ};
}

inline McPoint3d operator+(const McPoint3d& a, float s)
{
    return {a.mX + s, a.mY + s, a.mZ + s};
}

inline McPoint3d operator-(const McPoint3d& a, const McPoint3d& b)
{
    return {a.mX - b.mX, a.mY - b.mY, a.mZ - b.mZ};
}

inline McPoint3d operator*(const McPoint3d& a, float s)
{
    return {a.mX * s, a.mY * s, a.mZ * s};
}

// A division per component, unchecked: dividing by 0 gives infinities or NaNs.
inline McPoint3d operator/(const McPoint3d& a, float s)
{
    return {a.mX / s, a.mY / s, a.mZ / s};
}

// True when every component differs by at most tolerance; a NaN difference fails.
bool MrNearEqual(const McPoint3d& a, const McPoint3d& b, float tolerance);

// The straight distance, or with flat set the horizontal one (Y ignored).
float MrDistanceBetweenPoints(const McPoint3d& a, const McPoint3d& b, bool flat);
