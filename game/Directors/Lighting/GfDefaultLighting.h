#pragma once
// The lighting an area gets when its light table gives no directional light.

#include "Area/Loading/GfAreaLoader.h"
#include "foundation/MfRGBAFloats.h"

// Levels 0 to 2: one ambient light 'AmbL'. Higher levels: the sun 'SunL' in the level's colour
// and the opposite fill light 'Shad'. Each light is recorded in the area's list and shown.
void GrSetDefaultLighting(std::vector<_GcAreaInfo>& records, MtUInt8 levelNumber);
// The colour of the fill light opposite the sun.
McRGBAFloats GrShadowLightColour(MtUInt8 levelNumber);
