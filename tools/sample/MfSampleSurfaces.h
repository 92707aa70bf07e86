#pragma once
// The sample level's surface material table, which the level's archive holds: the floor's
// material is earth (footsteps with dust) and, toward the gate, soft earth (footsteps that leave
// prints); the stone of the slope and step is hard ground.

#include "base/MfTypes.h"

#include <vector>

// The materials' numbers, as the collision polygons name them, and their surface flags.
enum MeSampleMaterial : MtInt16 { kSampleEarth, kSampleStone, kSampleSoftEarth };
inline constexpr MtULong kSampleEarthFlags = 0x00010000;
inline constexpr MtULong kSampleStoneFlags = 0x00100000;
inline constexpr MtULong kSampleSoftEarthFlags = 0x00040000;

// "material.slb".
std::vector<MtUInt8> MrSampleMaterialTable();
