#pragma once
// A 2D point: screen positions, rectangles and flat distances.

struct McPoint2d {
    float mX = 0.0f;
    float mY = 0.0f;

    constexpr McPoint2d() = default;
    constexpr McPoint2d(float x, float y) : mX(x), mY(y) {}
};

inline constexpr McPoint2d kZeroPoint2d{};

float MrDistanceBetweenPoints(const McPoint2d& a, const McPoint2d& b);
