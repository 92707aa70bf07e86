/*
 * Measures flat distance, squaring in float and taking the root in double.
 */
#include "foundation/MfPoint2d.h"

#include <cmath>

float MrDistanceBetweenPoints(const McPoint2d& a, const McPoint2d& b)
{
    const float dx = a.mX - b.mX;
    const float dy = a.mY - b.mY;
    return float(std::sqrt(double(dx * dx + dy * dy)));
}
