#pragma once
// The sample areas' pictures, drawn by hand here: grass, cobbles, stone walls and the sky with
// distant hills, each a TGA that tiles where it repeats.

#include "base/MfTypes.h"

#include <vector>

// A 64 x 64 ground of light and dark blades in the given greens (or greys).
std::vector<MtUInt8> MrSampleGroundTexture(MtULong light, MtULong dark);
// A 64 x 64 wall of staggered blocks with dark mortar, in the given tone.
std::vector<MtUInt8> MrSampleWallTexture(MtULong tone);
// A 64 x 128 sky: deep blue overhead paling toward the horizon, a few clouds below its cloudless
// top rows, and blue-green hills along the bottom quarter.
std::vector<MtUInt8> MrSampleSkyTexture();
// A 32 x 32 water surface of soft ripples.
std::vector<MtUInt8> MrSampleWaterTexture();
// A 32 x 32 bush of leaves in greens, its gaps and its outside wholly transparent, for a model
// drawn cut out by its alpha.
std::vector<MtUInt8> MrSamplePlantTexture();
