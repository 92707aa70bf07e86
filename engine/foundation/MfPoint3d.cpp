/*
 * Compares two points by component and measures the distance between them.
 */
#include "foundation/MfPoint3d.h"

#include <cmath>

bool MrNearEqual(const McPoint3d& a, const McPoint3d& b, float tolerance)
{
    return std::fabs(a.mX - b.mX) <= tolerance && std::fabs(a.mY - b.mY) <= tolerance &&
           std::fabs(a.mZ - b.mZ) <= tolerance;
}

float MrDistanceBetweenPoints(const McPoint3d& a, const McPoint3d& b, bool flat)
{
    const float dx = a.mX - b.mX;
    const float dz = a.mZ - b.mZ;
    // From (0, 0, 0) to (3, 12, 4) the flat distance is 5 and the full one 13.
    if (flat) {
        return float(std::sqrt(double(dx * dx + dz * dz)));
    }
    const float dy = a.mY - b.mY;
    return float(std::sqrt(double(dx * dx + dy * dy + dz * dz)));
}
