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
