/*
 * Writes both sound tables through one routine that differs only in the cells after the name. Each
 * row first gets a zero name offset, and the names are laid down and the offsets patched after the
 * last row, which keeps the rows at a fixed stride.
 */
#include "tools/audio/MfSoundTableWriter.h"

#include "tools/formats/MfSLKImageBuilder.h"

namespace {

// A vector of rows whose first cell is a name reference; names follow the rows, each with the
// leading character the readers skip.
template <class Row, class PutRest>
std::vector<MtUInt8> WriteRows(const std::vector<Row>& rows, PutRest putRest)
{
    McSLKImageBuilder image;
    image.PutVector(MtULong(rows.size()), 8);
    std::vector<MtULong> names;
    for (const Row& row : rows) {
        // Keeps the cell's position, as the name's place is unknown until all rows are down.
        names.push_back(image.PutOffset(0));
        putRest(image, row);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        image.SetU32(names[r], image.Size());
        image.PutText(("\"" + rows[r].mName).c_str());
        image.Align(4);
    }
    return image.Bytes();
}

} // namespace

// Name offset, variety and volume make the 12 bytes of a row.
std::vector<MtUInt8> MrWriteSoundTable(const std::vector<MtSoundTableRow>& rows)
{
    return WriteRows(rows, [](McSLKImageBuilder& image, const MtSoundTableRow& row) {
        image.PutU32(row.mVariety);
        image.PutFloat(row.mVolume);
    });
}

// The order of the calls is the row's layout: the name offset and sixteen more 4-byte cells, 68
// bytes.
std::vector<MtUInt8> MrWriteAreaSoundTable(const std::vector<MtAreaSoundRow>& rows)
{
    return WriteRows(rows, [](McSLKImageBuilder& image, const MtAreaSoundRow& row) {
        image.PutU32(row.mIdentifier);
        image.PutU32(row.mVariety);
        image.PutU32(row.mPriority);
        image.PutFloat(row.mVolume);
        image.PutU32(MtULong(row.mPitch));
        for (float value : row.mPosition)
            image.PutFloat(value);
        for (float value : row.mFront)
            image.PutFloat(value);
        image.PutU32(MtULong(row.mInsideAngle));
        image.PutU32(MtULong(row.mOutsideAngle));
        image.PutFloat(row.mOutsideVolume);
        image.PutFloat(row.mMinDistance);
        image.PutFloat(row.mMaxDistance);
    });
}
