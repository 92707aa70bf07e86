/*
 * Writes the entries first, then for each one its array of text offsets and the texts themselves,
 * patching each offset when its target is reached.
 */
#include "tools/formats/MfStringTableWriter.h"

#include "tools/formats/MfSLKImageBuilder.h"

std::vector<MtUInt8> MrBuildStringTable(const std::vector<McStringTableEntry>& entries)
{
    McSLKImageBuilder image;
    image.PutVector(MtULong(entries.size()), 8);
    std::vector<MtULong> arrays;
    for (const McStringTableEntry& entry : entries) {
        image.PutU32(entry.mGroup);
        image.PutU32(entry.mItem);
        arrays.push_back(image.PutVector(MtULong(entry.mTexts.size()), 0) + 4);
    }
    for (std::size_t e = 0; e < entries.size(); ++e) {
        image.Align(4); // relocated fields lie at multiples of 4
        image.SetU32(arrays[e], image.Size());
        std::vector<MtULong> pointers;
        // All cells are reserved before any text is written, so the array stays contiguous.
        for (std::size_t s = 0; s < entries[e].mTexts.size(); ++s)
            pointers.push_back(image.PutOffset(0));
        for (std::size_t s = 0; s < entries[e].mTexts.size(); ++s) {
            // Texts follow each other unpadded; just the next entry's array is aligned.
            image.SetU32(pointers[s], image.Size());
            image.PutText(("@" + entries[e].mTexts[s]).c_str());
        }
    }
    return image.Bytes();
}
