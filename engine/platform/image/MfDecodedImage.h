#pragma once
// An image file decoded for texture creation: the texture format Direct3D's loader would
// choose for the file, and its levels top first. A level's bytes are 8-bit BGRA texels,
// rows top first, except for the block formats, whose levels keep the file's 4x4 blocks.

#include <cstddef>
#include <vector>

#include "platform/d3d/MfD3D8Types.h"

// The largest width or height a decoder accepts; larger headers are refused before any
// buffer is sized from them.
constexpr UINT kMaxImageDimension = 16384;

enum class MeImageError : std::uint8_t {
    kNone,
    kUnknownFormat, // no decoder recognises the bytes
    kBadHeader,     // a header field is out of range or contradicts another
    kTruncated,     // the file ends before the data its header promises
    kUnsupported,   // a valid file of a kind the decoders do not read
    kCorrupt        // the compressed data is damaged
};

struct MtImageLevel {
    UINT mWidth = 0;
    UINT mHeight = 0;
    std::vector<BYTE> mBytes;
};

struct McDecodedImage {
    D3DFORMAT mFormat = D3DFMT_UNKNOWN;
    std::vector<MtImageLevel> mLevels;

    UINT Width() const { return mLevels.empty() ? 0 : mLevels[0].mWidth; }
    UINT Height() const { return mLevels.empty() ? 0 : mLevels[0].mHeight; }
};

// The width and height a file of each kind gives in its header, read without decoding or
// taking memory for any pixel: kNone with both set, or the error the decoder would give for a
// header that cannot be read. The limit of kMaxImageDimension is the decoders', not applied here.
MeImageError MrReadTgaSize(const BYTE* data, std::size_t size, UINT& width, UINT& height);
MeImageError MrReadBmpSize(const BYTE* data, std::size_t size, UINT& width, UINT& height);
MeImageError MrReadPngSize(const BYTE* data, std::size_t size, UINT& width, UINT& height);
MeImageError MrReadJpegSize(const BYTE* data, std::size_t size, UINT& width, UINT& height);
MeImageError MrReadDdsSize(const BYTE* data, std::size_t size, UINT& width, UINT& height);
// The size of a file of any kind, recognised as MrDecodeImage recognises it.
MeImageError MrReadImageSize(const BYTE* data, std::size_t size, UINT& width, UINT& height);

// Decoders of each file kind; on failure the image is left empty.
MeImageError MrDecodeTga(const BYTE* data, std::size_t size, McDecodedImage& image);
MeImageError MrDecodeBmp(const BYTE* data, std::size_t size, McDecodedImage& image);
MeImageError MrDecodePng(const BYTE* data, std::size_t size, McDecodedImage& image);
MeImageError MrDecodeJpeg(const BYTE* data, std::size_t size, McDecodedImage& image);
MeImageError MrDecodeDds(const BYTE* data, std::size_t size, McDecodedImage& image);
// Recognises the kind by its signature (DDS, PNG, JPEG, BMP); anything else is tried as
// TGA, which has none.
MeImageError MrDecodeImage(const BYTE* data, std::size_t size, McDecodedImage& image);
