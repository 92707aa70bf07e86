/*
 * Picks a decoder for an image held in memory by its leading bytes, either to read the size alone
 * or to decode the pixels. Both entry points clear their outputs, refuse null or empty data and
 * then switch on the same signature test, so the same bytes reach the same format in either call.
 * Data without a known signature goes to the TGA reader.
 */
#include <cstring>

#include "platform/image/MfDecodedImage.h"

namespace {

enum class MeImageKind : std::uint8_t { kDds, kPng, kJpeg, kBmp, kTga };

// The kind by its signature; TGA has none, so anything else is tried as TGA.
MeImageKind KindOf(const BYTE* data, std::size_t size)
{
    // Each length test comes before its comparison, so short data is not read past its end and
    // falls through to the next kind.
    if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0)
        return MeImageKind::kDds;
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0)
        return MeImageKind::kPng;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return MeImageKind::kJpeg;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        return MeImageKind::kBmp;
    return MeImageKind::kTga;
}

// Bytes that are not even a TGA header are of no kind read.
MeImageError AsTga(MeImageError error)
{
    // Only kBadHeader is translated; unrecognised data too short for a TGA header keeps
    // kTruncated.
    return error == MeImageError::kBadHeader ? MeImageError::kUnknownFormat : error;
}

} // namespace

MeImageError MrReadImageSize(const BYTE* data, std::size_t size, UINT& width, UINT& height)
{
    width = height = 0;
    if (data == nullptr || size == 0)
        return MeImageError::kUnknownFormat;
    switch (KindOf(data, size)) {
    case MeImageKind::kDds:
        return MrReadDdsSize(data, size, width, height);
    case MeImageKind::kPng:
        return MrReadPngSize(data, size, width, height);
    case MeImageKind::kJpeg:
        return MrReadJpegSize(data, size, width, height);
    case MeImageKind::kBmp:
        return MrReadBmpSize(data, size, width, height);
    case MeImageKind::kTga:
        break;
    }
    return AsTga(MrReadTgaSize(data, size, width, height));
}

MeImageError MrDecodeImage(const BYTE* data, std::size_t size, McDecodedImage& image)
{
    image = {};
    if (data == nullptr || size == 0)
        return MeImageError::kUnknownFormat;
    switch (KindOf(data, size)) {
    case MeImageKind::kDds:
        return MrDecodeDds(data, size, image);
    case MeImageKind::kPng:
        return MrDecodePng(data, size, image);
    case MeImageKind::kJpeg:
        return MrDecodeJpeg(data, size, image);
    case MeImageKind::kBmp:
        return MrDecodeBmp(data, size, image);
    case MeImageKind::kTga:
        break;
    }
    return AsTga(MrDecodeTga(data, size, image));
}
