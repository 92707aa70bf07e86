#include "tools/sample/MfSampleStatus.h"

#include "tools/formats/MfTGAWriter.h"
#include "tools/formats/MfTileFontWriter.h"

#include "tools/sample/MfSampleGlyphs.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr MtULong kClear = 0u, kInk = 0xFF000000u, kWhite = 0xFFFFFFFFu;

// A disc of the colour `size` across with its top left at (left, top) of a picture `width` wide,
// its edge darkened; the square's corners stay as they are.
void FillDisc(std::vector<MtULong>& pixels, int width, int left, int top, int size, MtULong colour)
{
    const int r2 = size * size / 4;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int dx = 2 * x + 1 - size, dy = 2 * y + 1 - size, d2 = (dx * dx + dy * dy) / 4;
            if (d2 <= r2)
                pixels[std::size_t((top + y) * width + left + x)] =
                    d2 > r2 * 2 / 3 ? (colour & 0xFF000000u) | (colour >> 1 & 0x7F7F7F) : colour;
        }
}

// A disc `disc` across in the middle of a square picture on a clear ground, its label (if any)
// across its middle in ink.
std::vector<MtUInt8> Disc(MtUInt16 size, MtULong colour, std::string_view label = {}, int disc = 0)
{
    std::vector<MtULong> pixels(std::size_t(size) * size, kClear);
    const int across = disc > 0 ? disc : size;
    FillDisc(pixels, size, (size - across) / 2, (size - across) / 2, across, colour);
    MrDrawSampleText(pixels, size, (size - MrSampleTextWidth(label)) / 2, (size - 7) / 2, label, kInk);
    return MrBuildTGA(size, size, pixels);
}

// A quest's object: an orange tag reading "QUEST" over the quest's number, on a clear ground an
// eighth of the picture wide all round. Some of the screen's places overlap their neighbours by
// a few units (Uvno's second and third, Dravek's, Vask's): the clear rim keeps the tags apart.
std::vector<MtUInt8> QuestTag(int quest)
{
    constexpr int kSize = 42, kRim = 5, kCorner = 3;
    std::vector<MtULong> pixels(std::size_t(kSize) * kSize, kClear);
    for (int y = kRim; y < kSize - kRim; ++y)
        for (int x = kRim; x < kSize - kRim; ++x) {
            const int cx = std::max({kRim + kCorner - x, x - (kSize - kRim - 1 - kCorner), 0});
            const int cy = std::max({kRim + kCorner - y, y - (kSize - kRim - 1 - kCorner), 0});
            if (cx * cx + cy * cy <= kCorner * kCorner)
                pixels[std::size_t(y * kSize + x)] = cx * cx + cy * cy > 1 || x == kRim || y == kRim ||
                                                             x == kSize - kRim - 1 || y == kSize - kRim - 1
                                                         ? 0xFF704010u
                                                         : 0xFFE0A040u;
        }
    MrDrawSampleText(pixels, kSize, (kSize - MrSampleTextWidth("QUEST")) / 2, 9, "QUEST", kInk);
    const std::string number = std::to_string(quest);
    MrDrawSampleText(pixels, kSize, (kSize - MrSampleTextWidth(number, 2)) / 2, 18, number, kInk, 2);
    return MrBuildTGA(kSize, kSize, pixels);
}

// A hero's portrait: the hero's disc with its name under it, in white. The name keeps three rows
// clear of the picture's foot: the last portrait's foot lies just above the TOKENS word.
std::vector<MtUInt8> Portrait(MtULong colour, std::string_view name)
{
    constexpr int kSize = 40, kDisc = 28;
    std::vector<MtULong> pixels(std::size_t(kSize) * kSize, kClear);
    FillDisc(pixels, kSize, (kSize - kDisc) / 2, 0, kDisc, colour);
    MrDrawSampleText(pixels, kSize, (kSize - MrSampleTextWidth(name)) / 2, kSize - 10, name, kWhite);
    return MrBuildTGA(kSize, kSize, pixels);
}

// A hero's stone: a grey oval reading "STONE".
std::vector<MtUInt8> Stone()
{
    constexpr int kWidth = 32, kHeight = 16;
    std::vector<MtULong> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float dx = (float(x) + 0.5f) / (kWidth / 2.0f) - 1.0f,
                        dy = (float(y) + 0.5f) / (kHeight / 2.0f) - 1.0f;
            pixels.push_back(dx * dx + dy * dy <= 1.0f ? 0xFFB0B0C0u : kClear);
        }
    MrDrawSampleText(pixels, kWidth, (kWidth - MrSampleTextWidth("STONE")) / 2, (kHeight - 7) / 2, "STONE",
                     kInk);
    return MrBuildTGA(kWidth, kHeight, pixels);
}

// The screen's ground, a quarter of its 672 by 512 HUD units each way less a half: dark, framed,
// with the words that say what the counters and the masks are. A word's place is given in the
// screen's HUD units.
std::vector<MtUInt8> Background()
{
    constexpr int kWidth = 336, kHeight = 256;
    constexpr MtULong kWords = 0xFFC8D0E0u;
    std::vector<MtULong> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels.push_back(x < 4 || y < 4 || x >= kWidth - 4 || y >= kHeight - 4 ? 0xFF8090A0u
                                                                                   : 0xF0203040u);
    const auto word = [&pixels](float screenX, float screenY, std::string_view text) {
        MrDrawSampleText(pixels, kWidth, int((screenX + 13.0f) / 2.0f), int((screenY + 10.0f) / 2.0f), text,
                         kWords);
    };
    // Above the token count (clear of the last portrait's name and of the count's tall digits),
    // below the ammunition icon, and right of the masks.
    word(24.0f, 344.0f, "TOKENS");
    word(24.0f, 452.0f, "AMMO");
    word(512.0f, 428.0f, "MASKS");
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
        const char* name;
        MtULong colour;
    } heroes[] = {{"stUVNO.tga", "StoneUvno.tga", "UVNO", 0xFF909090u},
                  {"stVYRA.tga", "StoneVyra.tga", "VYRA", 0xFF3652A0u},
                  {"stDRAVEK.tga", "StoneDravek.tga", "DRAVEK", 0xFF92673Au},
                  {"stYSELIN.tga", "StoneYselin.tga", "YSELIN", 0xFFF0F0F0u},
                  {"stFENU.tga", "StoneFenu.tga", "FENU", 0xFF20C020u},
                  {"stVASK.tga", "StoneVask.tga", "VASK", 0xFFE02020u}};
    for (const auto& hero : heroes) {
        pictures.emplace_back(hero.portrait, Portrait(hero.colour, hero.name));
        pictures.emplace_back(hero.stone, Stone());
    }
    // Each hero's three quest objects, by quest number.
    const char* const quests[] = {"UvnoQOdisk.tga",      "UvnoQObug.tga",    "UvnoQOpick.tga",
                                  "VyraQOcolordisk.tga", "VyraQOgear.tga",   "VyraQO3.tga",
                                  "DravekQOdisk.tga",    "DravekQOpick.tga", "DravekQO3.tga",
                                  "YsleniQOdisk.tga",    "YsleniQO2.tga",    "YsleniQOcrystal.tga",
                                  "FenuQOdisk.tga",      "FenuQO2.tga",      "FenuQOspider.tga",
                                  "VaskQOdisk.tga",      "VaskQO2.tga",      "VaskQObug.tga"};
    for (std::size_t i = 0; i < std::size(quests); ++i)
        pictures.emplace_back(quests[i], QuestTag(int(i % 3) + 1));
    // The masks by their number; the screen tints them with the hero's colour. The screen sets
    // each mask 64 across some 50 from its neighbours, for the interlocking shapes of real masks:
    // a disc 24 of the picture's 32 (48 on the screen) keeps clear of the next one, and holds a
    // number of two digits whole.
    for (int mask = 1; mask <= 13; ++mask) {
        char name[16];
        std::snprintf(name, sizeof name, "Mask%02d.tga", mask);
        pictures.emplace_back(name, Disc(32, kWhite, std::to_string(mask), 24));
    }
    // The icons brighten and darken again over their frames.
    for (int frame = 0; frame < 30; ++frame) {
        const MtULong level = MtULong(160 + 3 * (frame < 15 ? frame : 30 - frame));
        pictures.emplace_back(Frame("uvno_token", frame),
                              Disc(8, 0xFF000000u | level << 16 | level << 8 | level));
    }
    // Also the frames of the ammunition pickup in the areas: a yellow disc.
    for (int frame = 0; frame < 24; ++frame) {
        const MtULong level = MtULong(200 + 4 * (frame < 12 ? frame : 24 - frame));
        pictures.emplace_back(Frame("genhfbuvno", frame),
                              Disc(16, 0xFF000000u | level << 16 | level << 8 | 48));
    }
    return pictures;
}

std::vector<MtUInt8> MrSampleFontArchive()
{
    constexpr MtULong kScale = 2;
    MtTileFont font = MrPixelFont(kScale, 0xFFFFFFFFu);
    // The small letters drawn as the capitals, in two more rows, so that mixed text (the
    // editors' labels and file names) reads whole.
    MtULong next = font.mNumberOfCharacters;
    font.mRows += 2;
    font.mGlyphs.resize(font.mRows * font.mColumns);
    for (MtULong k = 0; k < font.mNumberOfCharacters; ++k) {
        const MtUInt16 code = font.mGlyphs[k].mCode;
        if (code < 'A' || code > 'Z')
            continue;
        font.mGlyphs[next] = font.mGlyphs[k];
        font.mGlyphs[next].mCode = MtUInt16(code - 'A' + 'a');
        ++next;
    }
    font.mNumberOfCharacters = next;
    // The full stop a square of the letters' pixel at the foot of its cell, the next one a pixel
    // and a half on (the font's own pixels are halves of the letters'): the loading bar's sixteen
    // of them, drawn 5.3 times the font's size, stand centred on the bar's picture as the bar's
    // layout places the two (the picture 288 wide from 13 before the dots: the dots' middle 131
    // on, here 130) and stay on the screen. It stands a pixel in from the cell's edge (the
    // offset draws it back to half a pixel past the pen), so that a filtered tile does not wrap
    // it round to the other edge.
    for (MtTileFontGlyph& glyph : font.mGlyphs) {
        if (glyph.mCode != '.')
            continue;
        glyph.mWidth = kScale / 2;
        glyph.mXOffset = kScale / 2;
        std::fill(glyph.mPixels.begin(), glyph.mPixels.end(), 0u);
        for (MtULong y = 7 * kScale; y < 8 * kScale; ++y)
            for (MtULong x = kScale; x < 2 * kScale; ++x)
                glyph.mPixels[y * font.mCharWidth + x] = 0xFFFFFFFFu;
    }
    return MrWriteTileFontArchive("QuarvineFont", font);
}
