#pragma once
// "collide.cdx": a prism outline, every field 32 bits big-endian: a leading word, top, bottom,
// the vertex count, then each vertex's x and z.

#include "base/MfTypes.h"

#include <vector>

struct MtCollideVertex {
    float mX;
    float mZ;
};

std::vector<MtUInt8> MrWriteCollide(float top, float bottom, const std::vector<MtCollideVertex>& vertices,
                                    MtULong leading = 0);
