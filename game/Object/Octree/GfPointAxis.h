#pragma once
// A point's coordinate by axis number: 0 x, 1 y, 2 z.

#include "foundation/MfPoint3d.h"

inline float GrAxis(const McPoint3d& p, int axis)
{
    return axis == 0 ? p.mX : axis == 1 ? p.mY : p.mZ;
}

inline float& GrAxis(McPoint3d& p, int axis)
{
    return axis == 0 ? p.mX : axis == 1 ? p.mY : p.mZ;
}
