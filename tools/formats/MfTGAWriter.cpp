/*
 * Writes the 18-byte TGA header, then the pixels in the order given, without checking their number
 * against the size.
 */
#include "tools/formats/MfTGAWriter.h"

namespace {

constexpr MtUInt8 kTrueColour = 2;
constexpr MtUInt8 kTopLeftWithAlpha = 0x28; // origin bit 5, 8 alpha bits

void PutU16(std::vector<MtUInt8>& out, MtUInt16 value)
{
    out.push_back(MtUInt8(value));
    out.push_back(MtUInt8(value >> 8));
}

} // namespace

std::vector<MtUInt8> MrBuildTGA(MtUInt16 width, MtUInt16 height, const std::vector<MtULong>& pixels)
{
    std::vector<MtUInt8> out = {0, 0, kTrueColour, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    PutU16(out, width);
    PutU16(out, height);
    out.push_back(32);
    out.push_back(kTopLeftWithAlpha);
    // Lowest byte first turns 0xAARRGGBB into blue, green, red, alpha.
    for (MtULong colour : pixels)
        for (int shift : {0, 8, 16, 24})
            out.push_back(MtUInt8(colour >> shift));
    return out;
}
