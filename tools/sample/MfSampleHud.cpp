/*
 * Paints two pictures pixel by pixel and returns each as TGA bytes: a round face worked out by
 * arithmetic, and a font sheet filled from the shared glyph table.
 */
#include "tools/sample/MfSampleHud.h"

#include "tools/formats/MfTGAWriter.h"
#include "tools/sample/MfSampleGlyphs.h"

#include <cstdlib>

std::vector<MtUInt8> MrSampleHudFace()
{
    constexpr int kSize = 32;
    std::vector<MtULong> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Doubled coordinates keep the centre, 15.5, a whole number; 961 is 31 squared, so the
            // disc just reaches the picture's edges.
            const int dx = 2 * x - 31, dy = 2 * y - 31, r = dx * dx + dy * dy;
            const int eyeY = 2 * y - 22, mouthY = 2 * y - 40;
            const bool eye = (std::abs(2 * x - 20) < 4 || std::abs(2 * x - 42) < 4) && std::abs(eyeY) < 4;
            const bool mouth = std::abs(2 * x - 31) < 12 && std::abs(mouthY) < 3;
            pixels.push_back(r > 961 ? 0x00000000u : r > 780 || eye || mouth ? 0xFF203080u : 0xFFE0C060u);
        }
    return MrBuildTGA(kSize, kSize, pixels);
}

std::vector<MtUInt8> MrSampleHudFont()
{
    constexpr int kCell = 8, kSheet = 16 * kCell;
    // Cells without a glyph, the space's among them, stay transparent.
    std::vector<MtULong> pixels(kSheet * kSheet, 0u);
    for (const MtGlyph& glyph : kSampleGlyphs) {
        // The character's code picks the cell: 'A' is 65, so row 4, column 1, its glyph starting
        // at pixel (9, 32) after one blank column.
        const int cell = static_cast<unsigned char>(glyph.character);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                if (glyph.rows[y][x] == '#')
                    pixels[(cell / 16 * kCell + y) * kSheet + cell % 16 * kCell + 1 + x] = 0xFFFFFFFFu;
    }
    return MrBuildTGA(kSheet, kSheet, pixels);
}
