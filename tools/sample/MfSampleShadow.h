#pragma once
// The sample data's ground shadow: "Art/shadow0000.tga" below the Data folder, a dark disc whose
// alpha fades toward its rim.

#include "base/MfTypes.h"

#include <vector>

std::vector<MtUInt8> MrSampleShadowTexture();
