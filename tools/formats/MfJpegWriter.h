#pragma once
// Writes baseline JPEG pictures, for printer fixtures and the sample posters.

#include "base/MfTypes.h"

#include <vector>

// pixels holds width * height colours as 0x00RRGGBB, row by row from the top; grey pictures
// keep only each colour's green. Chroma is not subsampled, so the colours of every 8x8 block
// decode on their own.
std::vector<MtUInt8> MrBuildJpeg(int width, int height, const std::vector<MtULong>& pixels, bool grey = false,
                                 int quality = 95);
