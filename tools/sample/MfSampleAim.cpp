#include "tools/sample/MfSampleAim.h"

#include "tools/formats/MfTGAWriter.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kSize = 32;
constexpr MtULong kAmber = 0xFFFFB020u;
constexpr MtULong kGreen = 0xFF30E040u;

// A bracket three pixels thick opening toward the middle: the left half "[", the right "]".
std::vector<MtUInt8> Bracket(bool left, MtULong colour)
{
    std::vector<MtULong> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int fromBack = left ? x : kSize - 1 - x;
            const bool spine = fromBack >= 4 && fromBack < 7 && y >= 4 && y < kSize - 4;
            const bool arm =
                fromBack >= 4 && fromBack < 16 && ((y >= 4 && y < 7) || (y >= kSize - 7 && y < kSize - 4));
            pixels.push_back(spine || arm ? colour : 0u);
        }
    return MrBuildTGA(kSize, kSize, pixels);
}

// A cross with a gap in its middle: white bars two pixels wide in a black rim, so that it
// stands out against pale sky and grey walls alike.
std::vector<MtUInt8> Crosshair()
{
    // Distances from the middle are counted in half pixels, so the bars stay centred.
    const auto bar = [](int across, int along, int rim) {
        return across <= 1 + 2 * rim && along > 6 - 2 * rim && along < 26 + 2 * rim;
    };
    std::vector<MtULong> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int dx = std::abs(2 * x - (kSize - 1)), dy = std::abs(2 * y - (kSize - 1));
            const bool white = bar(dx, dy, 0) || bar(dy, dx, 0);
            const bool rim = bar(dx, dy, 1) || bar(dy, dx, 1);
            pixels.push_back(white ? 0xFFFFFFFFu : rim ? 0xFF000000u : 0u);
        }
    return MrBuildTGA(kSize, kSize, pixels);
}

} // namespace

std::vector<std::pair<std::string, std::vector<MtUInt8>>> MrSampleAimPictures()
{
    std::vector<std::pair<std::string, std::vector<MtUInt8>>> pictures = {
        {"Art/Particles/LeftReticle.tga", Bracket(true, kAmber)},
        {"Art/Particles/RightReticle.tga", Bracket(false, kAmber)},
        {"Art/Particles/LeftGreenReticle.tga", Bracket(true, kGreen)},
        {"Art/Particles/RightGreenReticle.tga", Bracket(false, kGreen)},
    };
    for (int frame = 0; frame < 16; ++frame) {
        char name[48];
        std::snprintf(name, sizeof name, "Art/Particles/crsshair%04d.tga", frame);
        pictures.emplace_back(name, Crosshair());
    }
    return pictures;
}
