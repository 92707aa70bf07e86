/*
 * Serialises tile fonts and draws a built-in one. The metrics writer turns a font into its header
 * and cell records; the archive writer stores that as the first member and adds a TGA for each
 * cell with pixels. The built-in font scales up a table of 5 by 7 bitmaps and returns an ordinary
 * font that either writer accepts. A cell's index in mGlyphs ties its metrics record to its tile
 * name.
 */
#include "tools/formats/MfTileFontWriter.h"

#include "tools/formats/MfCollectiveArchiveWriter.h"
#include "tools/formats/MfTGAWriter.h"

#include <iterator>

namespace {

// Shifts the value out byte by byte, so the file's order doesn't depend on the host's.
void PutLE32(std::vector<MtUInt8>& out, MtULong value)
{
    for (int b = 0; b < 4; ++b)
        out.push_back(MtUInt8(value >> (8 * b)));
}

} // namespace

// Writes eight header words, then one record for each element of mGlyphs, blank cells included.
// The header's counts are taken as given, so the caller keeps mGlyphs at rows times columns.
std::vector<MtUInt8> MrWriteFontMetrics(const MtTileFont& font)
{
    std::vector<MtUInt8> out;
    PutLE32(out, font.mRows);
    PutLE32(out, font.mColumns);
    PutLE32(out, font.mNumberOfCharacters);
    PutLE32(out, font.mCharWidth);
    PutLE32(out, font.mCharHeight);
    // The cast keeps a negative value's bits, so -1 is stored as FF FF FF FF.
    PutLE32(out, MtULong(font.mKerning));
    PutLE32(out, font.mBaseline);
    PutLE32(out, MtULong(font.mSpaceWidth));
    for (const MtTileFontGlyph& glyph : font.mGlyphs) {
        // The code takes two bytes and the four metrics sixteen, which makes the 18-byte record.
        out.push_back(MtUInt8(glyph.mCode));
        out.push_back(MtUInt8(glyph.mCode >> 8));
        PutLE32(out, glyph.mWidth);
        PutLE32(out, glyph.mHeight);
        PutLE32(out, glyph.mXOffset);
        PutLE32(out, glyph.mYOffset);
    }
    return out;
}

std::vector<MtUInt8> MrWriteTileFontArchive(const std::string& name, const MtTileFont& font)
{
    // Tile names outgrow the name directory's 19 characters.
    McCollectiveArchiveWriter archive(McCollectiveArchiveWriter::Directory::kHash);
    archive.Add(name + ".fnt", MrWriteFontMetrics(font));
    for (std::size_t k = 0; k < font.mGlyphs.size(); ++k) {
        const MtTileFontGlyph& glyph = font.mGlyphs[k];
        // Cells without pixels get no tile. The column test also keeps the divisions below from
        // dividing by zero.
        if (glyph.mPixels.empty() || font.mColumns == 0)
            continue;
        // k counts skipped cells too, so names keep the grid position: with 16 columns, cell 17 is
        // row 1, column 1 and its name ends in "1_1.tga".
        const std::string tile =
            name + std::to_string(k / font.mColumns) + "_" + std::to_string(k % font.mColumns) + ".tga";
        // The pixels must match the font's cell size, which the tile's header declares for every
        // glyph.
        archive.Add(tile, MrBuildTGA(MtUInt16(font.mCharWidth), MtUInt16(font.mCharHeight), glyph.mPixels));
    }
    return archive.Bytes();
}

namespace {

// One character: its code and seven rows of five pixels, the leftmost in bit 4.
struct MtPixelGlyph {
    char mCode;
    // Top row first; for a column x counted from the left, the pixel is bit 4 - x.
    MtUInt8 mRows[7];
};

// A glyph's place here is its cell index in the font: 'A' comes after ten digits and lands in cell
// 10, 'G' in cell 16, the first of the second row. Reordering the table moves tiles and records;
// adding to it must stay within the 64 cells.
constexpr MtPixelGlyph kPixelGlyphs[] = {
    {'0', {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110}},
    {'1', {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'2', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}},
    {'3', {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}},
    {'4', {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}},
    {'5', {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}},
    {'6', {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}},
    {'7', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}},
    {'8', {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}},
    {'9', {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}},
    {'A', {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'B', {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}},
    {'C', {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
    {'D', {0b11100, 0b10010, 0b10001, 0b10001, 0b10001, 0b10010, 0b11100}},
    {'E', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}},
    {'F', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'G', {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111}},
    {'H', {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'I', {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'J', {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100}},
    {'K', {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}},
    {'L', {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}},
    {'M', {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}},
    {'N', {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001}},
    {'O', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'P', {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'Q', {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101}},
    {'R', {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}},
    {'S', {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}},
    {'T', {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'U', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'V', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}},
    {'W', {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010}},
    {'X', {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}},
    {'Y', {0b10001, 0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100}},
    {'Z', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111}},
    {'-', {0b00000, 0b00000, 0b00000, 0b11111, 0b00000, 0b00000, 0b00000}},
    {'.', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b01100}},
    {':', {0b00000, 0b01100, 0b01100, 0b00000, 0b01100, 0b01100, 0b00000}},
    {'!', {0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00000, 0b00100}},
    {'?', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b00000, 0b00100}},
    {'/', {0b00000, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b00000}},
    {',', {0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b00100, 0b01000}},
    {'\'', {0b00100, 0b00100, 0b01000, 0b00000, 0b00000, 0b00000, 0b00000}},
};

} // namespace

// Builds the font by copying each table entry into its own cell and enlarging its bits into a full
// tile. A scale of 0 gives empty tiles, and the loops then never reach the divisions by scale.
MtTileFont MrPixelFont(MtULong scale, MtULong colour)
{
    constexpr MtULong kColumns = 16, kRows = 4;
    MtTileFont font;
    font.mRows = kRows;
    font.mColumns = kColumns;
    // Counts the drawn characters, not the cells.
    font.mNumberOfCharacters = MtULong(std::size(kPixelGlyphs));
    // One column more than the glyph's five and two rows more than its seven leave a blank margin
    // at the right, top and bottom.
    font.mCharWidth = 6 * scale;
    font.mCharHeight = 9 * scale;
    font.mKerning = MtLong(scale);
    font.mBaseline = scale;
    font.mSpaceWidth = MtLong(3 * scale);
    // Cells past the table keep code 0 and no pixels, so they get a metrics record but no tile.
    font.mGlyphs.resize(kRows * kColumns);
    for (std::size_t k = 0; k < std::size(kPixelGlyphs); ++k) {
        MtTileFontGlyph& glyph = font.mGlyphs[k];
        // Going through unsigned char keeps a code above 127 from being sign-extended where char
        // is signed.
        glyph.mCode = MtUInt16(static_cast<unsigned char>(kPixelGlyphs[k].mCode));
        glyph.mWidth = 5 * scale;
        glyph.mHeight = 7 * scale;
        // Matches the blank row above the glyph in the tile.
        glyph.mYOffset = scale;
        // Clears the whole tile to transparent black, so only the lit pixels need writing.
        glyph.mPixels.assign(font.mCharWidth * font.mCharHeight, 0u);
        for (MtULong y = 0; y < font.mCharHeight; ++y)
            for (MtULong x = 0; x < font.mCharWidth; ++x) {
                // Division maps each scale by scale block of the tile to one glyph pixel. At scale
                // 2, x = 5 and y = 3 give column 2, row 1.
                const MtULong row = y / scale, column = x / scale;
                // Row 0, row 8 and column 5 are margin; testing them first keeps the table index
                // and the shift in range. For '1', column 2 of row 1 reads 0b00100 >> 2, whose low
                // bit is set, so the pixel takes the colour.
                if (row >= 1 && row <= 7 && column < 5 &&
                    (kPixelGlyphs[k].mRows[row - 1] >> (4 - column) & 1))
                    glyph.mPixels[y * font.mCharWidth + x] = colour;
            }
    }
    return font;
}
