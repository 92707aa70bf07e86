#include "tools/sample/MfSampleStatus.h"

#include "tools/formats/MfTGAWriter.h"
#include "tools/formats/MfTileFontWriter.h"

#include <cstdio>

namespace {

// A disc of the colour on a clear square, its edge darkened.
std::vector<MtUInt8> Disc(MtUInt16 size, MtULong colour)
{
    std::vector<MtULong> pixels;
    const int r2 = size * size / 4;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int dx = 2 * x + 1 - size, dy = 2 * y + 1 - size, d2 = (dx * dx + dy * dy) / 4;
            pixels.push_back(d2 > r2           ? 0u
                             : d2 > r2 * 2 / 3 ? (colour & 0xFF000000u) | (colour >> 1 & 0x7F7F7F)
                                               : colour);
        }
    return MrBuildTGA(size, size, pixels);
}

std::vector<MtUInt8> Background()
{
    constexpr MtUInt16 kWidth = 64, kHeight = 48;
    std::vector<MtULong> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels.push_back(x < 2 || y < 2 || x >= kWidth - 2 || y >= kHeight - 2 ? 0xFF8090A0u
                                                                                   : 0xF0203040u);
    return MrBuildTGA(kWidth, kHeight, pixels);
}

std::string Frame(const char* prefix, int frame)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s%04d.tga", prefix, frame);
    return name;
}

} // namespace

std::vector<std::pair<std::string, std::vector<MtUInt8>>> MrSampleStatusPictures()
{
    std::vector<std::pair<std::string, std::vector<MtUInt8>>> pictures;
    pictures.emplace_back("status_background.tga", Background());
    const struct {
        const char* portrait;
        const char* stone;
        MtULong colour;
    } heroes[] = {
        {"stUVNO.tga", "StoneUvno.tga", 0xFF909090u},     {"stVYRA.tga", "StoneVyra.tga", 0xFF3652A0u},
        {"stDRAVEK.tga", "StoneDravek.tga", 0xFF92673Au}, {"stYSELIN.tga", "StoneYselin.tga", 0xFFF0F0F0u},
        {"stFENU.tga", "StoneFenu.tga", 0xFF20C020u},     {"stVASK.tga", "StoneVask.tga", 0xFFE02020u}};
    for (const auto& hero : heroes) {
        pictures.emplace_back(hero.portrait, Disc(16, hero.colour));
        pictures.emplace_back(hero.stone, Disc(8, 0xFFB0B0C0u));
    }
    for (const char* quest :
         {"UvnoQOdisk.tga", "UvnoQObug.tga", "UvnoQOpick.tga", "VyraQOcolordisk.tga", "VyraQOgear.tga",
          "VyraQO3.tga", "DravekQOdisk.tga", "DravekQOpick.tga", "DravekQO3.tga", "YsleniQOdisk.tga",
          "YsleniQO2.tga", "YsleniQOcrystal.tga", "FenuQOdisk.tga", "FenuQO2.tga", "FenuQOspider.tga",
          "VaskQOdisk.tga", "VaskQO2.tga", "VaskQObug.tga"})
        pictures.emplace_back(quest, Disc(16, 0xFFE0A040u));
    for (const char* mask :
         {"Mask01.tga", "Mask02.tga", "Mask03.tga", "Mask04.tga", "Mask05.tga", "Mask06.tga", "Mask07.tga",
          "Mask08.tga", "Mask09.tga", "Mask10.tga", "Mask11.tga", "Mask12.tga", "Mask13.tga"})
        pictures.emplace_back(mask, Disc(16, 0xFFFFFFFFu));
    // The icons brighten and darken again over their frames.
    for (int frame = 0; frame < 30; ++frame) {
        const MtULong level = MtULong(160 + 3 * (frame < 15 ? frame : 30 - frame));
        pictures.emplace_back(Frame("uvno_token", frame),
                              Disc(8, 0xFF000000u | level << 16 | level << 8 | 32));
    }
    for (int frame = 0; frame < 24; ++frame) {
        const MtULong level = MtULong(140 + 4 * (frame < 12 ? frame : 24 - frame));
        pictures.emplace_back(Frame("genhfbuvno", frame),
                              Disc(8, 0xFF000000u | 40 << 16 | level << 8 | level));
    }
    return pictures;
}

std::vector<MtUInt8> MrSampleFontArchive()
{
    return MrWriteTileFontArchive("QuarvineFont", MrPixelFont(2, 0xFFFFFFFFu));
}
