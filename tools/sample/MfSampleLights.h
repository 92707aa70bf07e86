#pragma once
// The sample area's own lights: a warm flickering point light in the middle of the floor (the
// area keeps its default ambient light, having no directional light) and a bluish spot light
// shining down on the floor's near left part.

#include "base/MfTypes.h"

#include <array>
#include <vector>

std::vector<MtUInt8> MrSampleLightTable(const std::array<float, 3>& areaOrigin);
std::vector<MtUInt8> MrSampleSpotTable(const std::array<float, 3>& areaOrigin);
