// The ".fnt" metrics file, little-endian and packed: a 32-byte header (rows, columns, number of
// characters, cell width and height, kerning, base line, space width), then rows x columns
// records of 18 bytes (code, width, height, x and y offset in the cell).
#include "foundation/MfLittleEndian.h"
#include "overlay/Fonts/MfTileFont.h"

namespace {

constexpr MtUInt64 kHeaderSize = 32;
constexpr MtUInt64 kRecordSize = 18;

} // namespace

bool GrReadFontMetrics(const MtUInt8* bytes, MtUInt64 size, MsFontHeader& header,
                       std::vector<MsFontCharacter>& characters, MtULong& rows, MtULong& columns,
                       const char*& reason)
{
    if (size < kHeaderSize) {
        reason = "its header is cut short";
        return false;
    }
    rows = MrLoadLE32(bytes);
    columns = MrLoadLE32(bytes + 4);
    const MtUInt64 cells = MtUInt64(rows) * columns;
    if (size - kHeaderSize < cells * kRecordSize) {
        reason = "its character records are cut short";
        return false;
    }
    header = MsFontHeader{};
    header.numberOfCharacters = MrLoadLE32(bytes + 8);
    header.charWidth = MrLoadLE32(bytes + 12);
    header.charHeight = MrLoadLE32(bytes + 16);
    // The file keeps the kerning before the base line.
    header.kerning = MtLong(MrLoadLE32(bytes + 20));
    header.baseline = MrLoadLE32(bytes + 24);
    header.spaceWidth = MtLong(MrLoadLE32(bytes + 28));
    if (header.numberOfCharacters > cells) {
        reason = "it counts more characters than cells";
        return false;
    }
    characters.assign(std::size_t(cells), MsFontCharacter{});
    for (std::size_t k = 0; k < characters.size(); ++k) {
        const MtUInt8* record = bytes + kHeaderSize + k * kRecordSize;
        MsFontCharacter& character = characters[k];
        character.ascii = MrLoadLE16(record);
        character.width = MrLoadLE32(record + 2);
        character.height = MrLoadLE32(record + 6);
        character.xOffset = MrLoadLE32(record + 10);
        character.yOffset = MrLoadLE32(record + 14);
        // A glyph reaching beyond its tile would be drawn from outside the picture.
        if (MtUInt64(character.xOffset) + character.width > header.charWidth ||
            MtUInt64(character.yOffset) + character.height > header.charHeight) {
            reason = "a glyph lies outside its cell";
            return false;
        }
        header.maxWidth = std::max(header.maxWidth, character.width);
        header.minWidth = std::min(header.minWidth, character.width);
    }
    return true;
}
