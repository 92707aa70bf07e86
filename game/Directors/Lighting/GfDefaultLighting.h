#pragma once
// The lighting an area gets when its light table gives none.

#include "Area/Loading/GfAreaLoader.h"

// Levels 0 to 2: one ambient light 'AmbL'; each light is recorded in the area's list and shown.
void GrSetDefaultLighting(std::vector<_GcAreaInfo>& records, MtUInt8 levelNumber);
