#pragma once
// Writes ".bcl" collision meshes (little-endian, see Object/GfBCLMesh.h).

#include "base/MfTypes.h"
#include "foundation/MfPoint3d.h"

#include <array>
#include <vector>

// One triangle: three vertex indices and the material.
using MtBCLTriangle = std::array<MtInt16, 4>;

std::vector<MtUInt8> MrWriteBCL(const std::vector<McPoint3d>& vertices,
                                const std::vector<MtBCLTriangle>& triangles);

// count triangles (at most 10,922) whose corners are drawn at random (seeded) in the box from
// (0, 0, 0) to (1000, 100, 1000): large and overlapping, each crosses many cells of an octree
// built from them, which holds a copy of it in every leaf it touches.
std::vector<MtUInt8> MrScatteredTrianglesBCL(int count, MtULong seed);
