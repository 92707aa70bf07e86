#pragma once
// Triangle meshes for octree fixtures and benchmarks. Triangles face up (their normals have a
// positive y), so rays cast downward hit them.

#include "Object/Octree/GfPolyNC.h"

#include <vector>

// A cells x cells grid of unit squares from (0, 0, 0), two triangles each, at heights that
// rise and fall gently with x and z (seeded; 0 gives a flat floor at y = 0).
std::vector<GcPolyNC> MrTerrainMesh(int cells, MtULong seed);
