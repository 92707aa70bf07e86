#include <cstring>

#include "platform/image/MfDecodedImage.h"

MeImageError MrDecodeImage(const BYTE* data, std::size_t size, McDecodedImage& image)
{
    image = {};
    if (data == nullptr || size == 0)
        return MeImageError::kUnknownFormat;
    if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0)
        return MrDecodeDds(data, size, image);
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0)
        return MrDecodePng(data, size, image);
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return MrDecodeJpeg(data, size, image);
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        return MrDecodeBmp(data, size, image);
    const MeImageError error = MrDecodeTga(data, size, image);
    return error == MeImageError::kBadHeader ? MeImageError::kUnknownFormat : error;
}
