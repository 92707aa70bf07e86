#pragma once
// The sample's moveable objects: a crate in the first area that a script (or a test) can set
// falling, push and move, and a ball on the area's ramp that the sample script sets rolling.

#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/sample/MfSampleAreaObjects.h"

#include <array>
#include <string>
#include <vector>

// Half the crate's side; the crate's model and collision box are centred on its position.
inline constexpr float kSampleCrateHalf = 0.75f;

// The ball's radius; its model and collision box are centred on its position.
inline constexpr float kSampleBallRadius = 2.5f;

// The object-table rows of the area's moveable objects, for an area whose main model stands at
// origin; none outside the first area.
std::vector<MtSampleObject> MrSampleMoveables(const std::string& area, const std::array<float, 3>& origin);

// Adds the moveable objects' models to the area's archive.
void MrAddSampleMoveables(McBlockArchiveWriter& archive, const std::string& area);
