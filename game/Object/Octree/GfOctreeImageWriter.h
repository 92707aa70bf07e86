#pragma once
// Writes a built surface octree as an octree image: a 28-byte header of zeros, the root record
// at 28, then the other node records, the neighbour tables and the triangle arrays, every
// pointer as a little-endian 32-bit offset from byte 0 (0 for none).

#include "Object/Octree/GfSurfaceOctNode.h"
#include "base/MfTypes.h"

#include <vector>

// Raises kOutOfRange when a leaf holds more triangles than a record can count (32,767) or the
// image would pass 4 GiB.
std::vector<MtUInt8> GrWriteOctreeImage(const GcSurfaceOctNode& root);
