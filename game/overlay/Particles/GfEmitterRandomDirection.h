#pragma once
// A random unit direction from channel 0: x, then y (0 when flat), then z drawn from -1 to 1
// and scaled to length 1, or (0, 0, 1) when they are all near 0.

#include "overlay/Particles/GfEmitterFuncArgs.h"

#include <cmath>

inline McPoint3d GrRandomDirection(bool withHeight)
{
    const float x = GrEmitterDraw(-1.0f, 1.0f);
    const float y = withHeight ? GrEmitterDraw(-1.0f, 1.0f) : 0.0f;
    const float z = GrEmitterDraw(-1.0f, 1.0f);
    const float length = std::sqrt(x * x + y * y + z * z);
    if (!(length > 0.00001f))
        return {0.0f, 0.0f, 1.0f};
    const float inverse = 1.0f / length;
    return {x * inverse, y * inverse, z * inverse};
}
