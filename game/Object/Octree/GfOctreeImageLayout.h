#pragma once
// Byte positions of the records of an octree image (little-endian, offsets from byte 0).

#include "base/MfTypes.h"

namespace GcOctreeImageLayout {

inline constexpr MtULong kHeaderSize = 28;
inline constexpr MtULong kRootOffset = 28;

// Node record.
inline constexpr MtULong kNodeSize = 76;
inline constexpr MtULong kNodeOctant = 0;   // signed 16-bit
inline constexpr MtULong kNodeNumPolys = 2; // signed 16-bit
inline constexpr MtULong kNodePolys = 4;
inline constexpr MtULong kNodePolyList = 8; // always 0
inline constexpr MtULong kNodeChildren = 12;
inline constexpr MtULong kNodeAdjacent = 44;
inline constexpr MtULong kNodeIsLeaf = 48;
inline constexpr MtULong kNodeMin = 52;
inline constexpr MtULong kNodeMax = 64;

// Neighbour table: six node offsets indexed by _GeOctantSides.
inline constexpr MtULong kNeighbourTableSize = 24;

// Triangle record: the fields of GcPolyNC in order.
inline constexpr MtULong kPolySize = 76;
inline constexpr MtULong kPolyNormal = 0;
inline constexpr MtULong kPolyDistance = 12;
inline constexpr MtULong kPolyAngle = 16;
inline constexpr MtULong kPolyPoints = 20;
inline constexpr MtULong kPolyColor = 56;
inline constexpr MtULong kPolyMaterial = 68;
inline constexpr MtULong kPolyFirst = 72;

} // namespace GcOctreeImageLayout
