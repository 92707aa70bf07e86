#pragma once
// Octree images (".ocl") from triangle lists: the game's own octree build over the box of the
// triangles, written in the image layout.

#include "Object/Octree/GfPolyNC.h"
#include "base/MfTypes.h"

#include <vector>

std::vector<MtUInt8> MrBuildOctreeImage(const std::vector<GcPolyNC>& triangles);
