/*
 * Grows a little-endian image by appending, and notes which fields hold image offsets. Callers
 * that don't yet know a target write 0 and patch the field later with SetU32; its relocation entry
 * stays valid because the field doesn't move.
 */
#include "tools/formats/MfSLKImageBuilder.h"

#include "foundation/MfLittleEndian.h"

#include <cstring>

MtULong McSLKImageBuilder::PutU32(MtULong value)
{
    const MtULong at = Size();
    mImage.resize(mImage.size() + 4);
    MrStoreLE32(&mImage[at], value);
    return at;
}

MtULong McSLKImageBuilder::PutFloat(float value)
{
    MtULong bits;
    std::memcpy(&bits, &value, sizeof bits);
    return PutU32(bits);
}

MtULong McSLKImageBuilder::PutBytes(std::span<const MtUInt8> bytes)
{
    const MtULong at = Size();
    mImage.insert(mImage.end(), bytes.begin(), bytes.end());
    return at;
}

MtULong McSLKImageBuilder::PutText(const char* text)
{
    return PutBytes({reinterpret_cast<const MtUInt8*>(text), std::strlen(text) + 1});
}

MtULong McSLKImageBuilder::PutOffset(MtULong target)
{
    const MtULong at = PutU32(target);
    Relocate(at);
    return at;
}

// Returns the count's offset; the relocated field lies 4 bytes after it.
MtULong McSLKImageBuilder::PutVector(MtULong count, MtULong target)
{
    const MtULong at = PutU32(count);
    PutOffset(target);
    return at;
}

// Writing past the end grows the image, with zeros in between.
void McSLKImageBuilder::SetU32(MtULong at, MtULong value)
{
    if (at + 4 > Size())
        mImage.resize(at + 4);
    MrStoreLE32(&mImage[at], value);
}

// Only lists the field; its value is left as it is.
void McSLKImageBuilder::Relocate(MtULong at)
{
    mRelocations.push_back(at);
}

void McSLKImageBuilder::Align(MtULong multiple)
{
    while (mImage.size() % multiple)
        mImage.push_back(0);
}

std::vector<MtUInt8> McSLKImageBuilder::Bytes(bool trailer) const
{
    // The trailer goes onto a copy, so the builder can be extended and asked again.
    McSLKImageBuilder copy = *this;
    if (trailer) {
        copy.Align(4);
        // Reversed, so the field relocated first ends up next to the count.
        for (auto it = mRelocations.rbegin(); it != mRelocations.rend(); ++it)
            copy.PutU32(*it);
        copy.PutU32(MtULong(mRelocations.size()));
        copy.PutU32(kMarker);
    }
    return copy.mImage;
}
