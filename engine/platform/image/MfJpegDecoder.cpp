// JPEG through libjpeg-turbo, decoded straight to 8-bit BGRA.

// The device types come first: jpeglib.h then defines TRUE and FALSE only as macros of
// the same values.
#include "platform/image/MfDecodedImage.h"
#include "platform/image/MfJpegDib.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// mManager must stay the first member: libjpeg only holds a pointer to it, and ExitByJump casts
// that pointer back to the whole struct to reach mJump.
struct MtJpegError {
    jpeg_error_mgr mManager;
    std::jmp_buf mJump;
};

// libjpeg does not expect error_exit to return, so control goes back to the setjmp in Decode.
void ExitByJump(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<MtJpegError*>(info->err)->mJump, 1);
}

void IgnoreMessage(j_common_ptr) {}

// libjpeg reports errors by a long jump; this frame holds no object with a destructor, so
// the jump skips nothing. The caller owns the pixel buffer.
MeImageError Decode(jpeg_decompress_struct& info, MtJpegError& error, const BYTE* data, std::size_t size,
                    std::vector<BYTE>& pixels, bool& grey)
{
    // A libjpeg error in the calls below returns here a second time, so a header that libjpeg
    // rejects by an error gives kCorrupt, not kBadHeader.
    if (setjmp(error.mJump))
        return MeImageError::kCorrupt;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return MeImageError::kBadHeader;
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxImageDimension ||
        info.image_height > kMaxImageDimension)
        return MeImageError::kBadHeader;
    // Records the colours of the file, since the output below has four channels even for a grey
    // picture.
    grey = info.jpeg_color_space == JCS_GRAYSCALE;
    // This libjpeg-turbo colour space writes 255 as the fourth byte. A CMYK file has no conversion
    // to it, so the start call fails by the jump.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    // output_width and output_height are set by jpeg_start_decompress, so the buffer cannot be
    // sized earlier.
    const std::size_t stride = std::size_t(info.output_width) * 4;
    pixels.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + std::size_t(info.output_scanline) * stride;
        // Each call advances output_scanline, which both ends the loop and places the next row.
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return MeImageError::kNone;
}

} // namespace

MeImageError MrReadJpegSize(const BYTE* data, std::size_t size, UINT& width, UINT& height)
{
    width = height = 0;
    if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF)
        return MeImageError::kBadHeader;
    McJpegInfo info;
    if (MrJpegReadInfo(data, size, info) != 0 || info.mWidth == 0 || info.mHeight == 0)
        return MeImageError::kCorrupt;
    width = info.mWidth;
    height = info.mHeight;
    return MeImageError::kNone;
}

MeImageError MrDecodeJpeg(const BYTE* data, std::size_t size, McDecodedImage& image)
{
    image = {};
    if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF)
        return MeImageError::kBadHeader;
    jpeg_decompress_struct info{};
    MtJpegError error{};
    info.err = jpeg_std_error(&error.mManager);
    error.mManager.error_exit = ExitByJump;
    error.mManager.output_message = IgnoreMessage;
    jpeg_create_decompress(&info);
    std::vector<BYTE> pixels;
    bool grey = false;
    const MeImageError result = Decode(info, error, data, size, pixels, grey);
    const UINT width = info.output_width, height = info.output_height;
    // Reached after success and failure alike, because Decode turns the jump into a normal return.
    jpeg_destroy_decompress(&info);
    if (result != MeImageError::kNone)
        return result;
    // L8 tells that the source was grey; the bytes stay BGRA, four a pixel.
    image.mFormat = grey ? D3DFMT_L8 : D3DFMT_X8R8G8B8;
    image.mLevels.push_back({width, height, std::move(pixels)});
    return MeImageError::kNone;
}
