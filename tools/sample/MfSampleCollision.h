#pragma once
// The sample area's collision surface as an octree image (".ocl").

#include "base/MfTypes.h"

#include <vector>

// A flat floor from (-16, 0, -16) to (16, 0, 16) in 2-unit squares, a slope rising to 4 units
// along +x over x 6..14, z -4..4, and a step 0.5 high over x -10..-6, z 6..10.
std::vector<MtUInt8> MrSampleAreaOctree();
