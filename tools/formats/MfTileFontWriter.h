#pragma once
// Writes tile fonts: the ".fnt" metrics file (little-endian: a 32-byte header, then one 18-byte
// record per cell, row by row) and the ".col" archive that holds it with one TGA tile per cell
// named <name><row>_<column>.

#include "base/MfTypes.h"

#include <string>
#include <vector>

struct MtTileFontGlyph {
    MtUInt16 mCode = 0;
    MtULong mWidth = 0;
    MtULong mHeight = 0;
    MtULong mXOffset = 0;
    MtULong mYOffset = 0;
    // The tile, cell width x cell height colours 0xAARRGGBB from the top row; empty: no tile.
    std::vector<MtULong> mPixels;
};

struct MtTileFont {
    MtULong mRows = 0;
    MtULong mColumns = 0;
    MtULong mNumberOfCharacters = 0;
    MtULong mCharWidth = 0;
    MtULong mCharHeight = 0;
    MtLong mKerning = 0;
    MtULong mBaseline = 0;
    MtLong mSpaceWidth = 0;
    // Rows x columns cells, row by row.
    std::vector<MtTileFontGlyph> mGlyphs;
};

std::vector<MtUInt8> MrWriteFontMetrics(const MtTileFont& font);
// The archive of the font named name (the text after the path's last separator).
std::vector<MtUInt8> MrWriteTileFontArchive(const std::string& name, const MtTileFont& font);

// A font of block capitals, digits and a few signs drawn 5 by 7 in cells of 6 by 9, every
// pixel scale x scale, in the colour given: 4 rows of 16 cells, the characters first.
MtTileFont MrPixelFont(MtULong scale, MtULong colour);
