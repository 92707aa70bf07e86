#pragma once
// The sample's creature hive: a hive of the second area, a little way in front of where the
// hero arrives, that breeds the sample creature at its start position "hs01".

#include "tools/formats/MfBlockArchiveWriter.h"

#include <array>

// Where the hive's creatures appear, for the area's position table.
inline constexpr const char* kSampleHiveStart = "hs01";
std::array<float, 3> MrSampleHiveStart(const std::array<float, 3>& origin);

// Adds the hive's model and the hive table to the archive of the area whose main model stands
// at origin.
void MrAddSampleHive(McBlockArchiveWriter& archive, const std::array<float, 3>& origin);
