/*
 * Builds the tables of a cut-scene as images whose variable-length parts are reached through
 * vector headers, each a count and an offset. Where the data follows directly, the offset is a
 * known constant. Where it comes later, the header's position is remembered and its offset word is
 * filled in once the data's place is known.
 */
#include "tools/formats/MfCinemaTablesWriter.h"

#include "tools/formats/MfSLKImageBuilder.h"

namespace {

void PutKeys(McSLKImageBuilder& image, const std::vector<MtCinemaKey>& keys)
{
    for (const MtCinemaKey& key : keys) {
        image.PutFloat(key.mTime);
        for (float value : key.mFirst)
            image.PutFloat(value);
        for (float value : key.mSecond)
            image.PutFloat(value);
    }
}

// Rows of a head and a vector of keys; every row's keys follow the rows.
template <class Row, class PutHead>
std::vector<MtUInt8> NestedImage(const std::vector<Row>& rows, PutHead putHead)
{
    McSLKImageBuilder image;
    image.PutVector(MtULong(rows.size()), 8);
    std::vector<MtULong> vectors;
    for (const Row& row : rows) {
        putHead(image, row);
        // The key vector closes every row, so putHead must write only the columns before it.
        vectors.push_back(image.PutVector(MtULong(row.mKeys.size()), 0));
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The offset is the second word of the vector header. It must be set before the keys are
        // appended; a row without keys gets the place where they would have started.
        image.SetU32(vectors[r] + 4, image.Size());
        PutKeys(image, rows[r].mKeys);
    }
    return image.Bytes();
}

} // namespace

std::vector<MtUInt8> MrCinemaCameraImage(const MtCinemaCamera& camera)
{
    McSLKImageBuilder image;
    image.PutFloat(camera.mViewAngle);
    for (float spin : camera.mSpinTimes)
        image.PutFloat(spin);
    // The keys start at 24: view angle (4), three spin times (12) and this vector header (8).
    image.PutVector(MtULong(camera.mKeys.size()), 24);
    PutKeys(image, camera.mKeys);
    return image.Bytes();
}

std::vector<MtUInt8> MrCinemaCharacterImage(const std::vector<MtCinemaCharacterRow>& rows)
{
    return NestedImage(rows, [](McSLKImageBuilder& image, const MtCinemaCharacterRow& row) {
        image.PutU32(row.mControllerID);
        image.PutU32(row.mCharacterID);
        image.PutU32(row.mAnimID);
        image.PutFloat(row.mMaskOffTime);
        image.PutFloat(row.mMaskOnTime);
    });
}

std::vector<MtUInt8> MrCinemaObjectImage(const std::vector<MtCinemaObjectEntry>& entries)
{
    return NestedImage(entries, [](McSLKImageBuilder& image, const MtCinemaObjectEntry& entry) {
        image.PutU32(entry.mObjectID);
        image.PutU32(entry.mModelID);
    });
}

std::vector<MtUInt8> MrCinemaSoundImage(const std::vector<std::string>& names)
{
    McSLKImageBuilder image;
    image.PutVector(MtULong(names.size()), 8);
    std::vector<MtULong> references;
    // All the references come first as one array; each is pointed at its string below.
    for (std::size_t n = 0; n < names.size(); ++n)
        references.push_back(image.PutOffset(0));
    for (std::size_t n = 0; n < names.size(); ++n) {
        image.SetU32(references[n], image.Size());
        image.PutText(("_" + names[n]).c_str());
        // Padding makes the next string start on a multiple of four.
        image.Align(4);
    }
    return image.Bytes();
}

std::vector<MtUInt8> MrCinemaTextImage(MtULong label, MtULong index,
                                       const std::vector<MtCinemaSubtitle>& records)
{
    McSLKImageBuilder image;
    image.PutU32(label);
    image.PutU32(index);
    // The records start at 16, after label, index and this vector header.
    image.PutVector(MtULong(records.size()), 16);
    for (const MtCinemaSubtitle& record : records) {
        image.PutFloat(record.mTime);
        image.PutU32(record.mStrOffset);
    }
    return image.Bytes();
}
