#pragma once
// "spheres.cdx": the count, then per sphere its radius, bone identifier and centre, every field
// 32 bits big-endian.

#include "Object/Collision/GfSpheresFile.h"

#include <vector>

std::vector<MtUInt8> MrWriteSpheres(const std::vector<GtSphereRecord>& spheres);
