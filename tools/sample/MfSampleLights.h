#pragma once
// The sample areas' own lights: the sun (the game adds its dim counter light) and a warm
// flickering point light under the gate's lintel; in are1 a bluish spot light shining down on the
// foot of the hero's ledge.

#include "base/MfTypes.h"

#include <array>
#include <vector>

std::vector<MtUInt8> MrSampleLightTable(const std::array<float, 3>& areaOrigin);
std::vector<MtUInt8> MrSampleSpotTable(const std::array<float, 3>& areaOrigin);
