#pragma once
// The sample data's aiming pictures, as loose files below the Data folder: the reticle's two
// halves ("Art/Particles/LeftReticle.tga", "RightReticle.tga" and their green versions) and the
// sixteen frames of its crosshair ("Art/Particles/crsshair0000.tga" to "crsshair0015.tga").

#include "base/MfTypes.h"

#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::vector<MtUInt8>>> MrSampleAimPictures();
