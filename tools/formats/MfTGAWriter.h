#pragma once
// Writes uncompressed true-colour TGA images (32 bits, BGRA, top-left origin).

#include "base/MfTypes.h"

#include <vector>

// pixels holds width * height colours as 0xAARRGGBB, row by row from the top.
std::vector<MtUInt8> MrBuildTGA(MtUInt16 width, MtUInt16 height, const std::vector<MtULong>& pixels);

// A square picture of side n whose pixel at (x, y), both counted from the centre in -1..1 with y
// growing downwards, has the colour 0xAARRGGBB that paint gives.
template <class Paint> std::vector<MtUInt8> MrBuildTGAPicture(int n, Paint paint)
{
    std::vector<MtULong> pixels;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            pixels.push_back(paint((2.0f * float(x) + 1.0f) / float(n) - 1.0f,
                                   (2.0f * float(y) + 1.0f) / float(n) - 1.0f));
    return MrBuildTGA(MtUInt16(n), MtUInt16(n), pixels);
}
