#pragma once
// Builds binary table files (".slb"): the image, little-endian, then the relocation trailer
// (the relocated field offsets, the one nearest the count first, the count, 0x00C0FFEE).

#include "base/MfTypes.h"

#include <span>
#include <vector>

class McSLKImageBuilder {
public:
    static constexpr MtULong kMarker = 0x00C0FFEE;

    MtULong Size() const { return MtULong(mImage.size()); }

    // Each Put appends at the end of the image and returns the offset it wrote at.
    MtULong PutU32(MtULong value);
    MtULong PutFloat(float value);
    MtULong PutBytes(std::span<const MtUInt8> bytes);
    MtULong PutText(const char* text); // with its NUL
    // A 32-bit field holding an image offset, listed in the relocation trailer.
    MtULong PutOffset(MtULong target);
    // A vector field: count, then the offset of the first element (relocated).
    MtULong PutVector(MtULong count, MtULong target);

    void SetU32(MtULong at, MtULong value);
    void Relocate(MtULong at);
    void Align(MtULong multiple);

    // The image followed by its trailer; with trailer false, the image alone.
    std::vector<MtUInt8> Bytes(bool trailer = true) const;

private:
    std::vector<MtUInt8> mImage;
    std::vector<MtULong> mRelocations;
};
