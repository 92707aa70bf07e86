#pragma once
// The sample level's surface material table: the floor's material is earth (footsteps with
// dust), the stone of the slope and step is hard ground.

#include "base/MfTypes.h"

#include <filesystem>
#include <utility>
#include <vector>

// The surface flags of the sample's two materials.
inline constexpr MtULong kSampleEarthFlags = 0x00010000;
inline constexpr MtULong kSampleStoneFlags = 0x00100000;

std::vector<std::pair<std::filesystem::path, std::vector<MtUInt8>>> MrSampleSurfaces();
