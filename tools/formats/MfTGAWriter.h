#pragma once
// Writes uncompressed true-colour TGA images (32 bits, BGRA, top-left origin).

#include "base/MfTypes.h"

#include <vector>

// pixels holds width * height colours as 0xAARRGGBB, row by row from the top.
std::vector<MtUInt8> MrBuildTGA(MtUInt16 width, MtUInt16 height, const std::vector<MtULong>& pixels);
