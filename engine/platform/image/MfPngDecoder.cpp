// PNG through libpng, expanded to 8-bit BGRA.

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/image/MfDecodedImage.h"

namespace {

// A read cursor over the caller's bytes; mPos never passes mSize, which the subtraction in
// ReadFromMemory relies on.
struct MtPngSource {
    const BYTE* mData;
    std::size_t mSize;
    std::size_t mPos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<MtPngSource*>(png_get_io_ptr(png));
    // Comparing with what is left avoids the overflow that mPos + length could have. png_error
    // does not return, so the copy below is not reached on a short read.
    if (length > source->mSize - source->mPos)
        png_error(png, "truncated");
    std::memcpy(out, source->mData + source->mPos, length);
    source->mPos += length;
}

void IgnoreWarning(png_structp, png_const_charp) {}

// libpng reports errors by a long jump; this frame holds no object with a destructor, so
// the jump skips nothing. The caller owns the pixel and row buffers.
MeImageError Decode(png_structp png, png_infop info, MtPngSource& source, std::vector<BYTE>& pixels,
                    std::vector<png_bytep>& rows, UINT& width, UINT& height, bool& alpha, bool& grey)
{
    // Errors from the libpng calls below come back here. They count as truncation only when the
    // reads so far have used every byte.
    if (setjmp(png_jmpbuf(png)))
        return source.mPos >= source.mSize ? MeImageError::kTruncated : MeImageError::kCorrupt;
    png_set_read_fn(png, &source, ReadFromMemory);
    // Set before png_read_info, which checks the header against these limits and raises an error
    // for a larger picture before any pixel memory is sized.
    png_set_user_limits(png, kMaxImageDimension, kMaxImageDimension);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    // A tRNS chunk counts as alpha, because the expansion below turns it into a real alpha
    // channel.
    alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
    grey = (colourType & PNG_COLOR_MASK_COLOR) == 0 && !alpha;
    // Together these steps bring each colour type to four 8-bit channels: palettes and low bit
    // depths are expanded, 16-bit samples cut to 8, grey spread over three channels, and an opaque
    // fourth byte added where there is no alpha.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Checked after the transformations took effect and before the buffer is sized: rows of
    // another length would not fit the row pointers set up below.
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4)
        return MeImageError::kUnsupported;
    pixels.resize(std::size_t(width) * height * 4);
    rows.resize(height);
    for (UINT y = 0; y < height; ++y)
        rows[y] = pixels.data() + std::size_t(y) * width * 4;
    png_read_image(png, rows.data());
    // Reads the chunks after the pixels too, so an error there still fails the whole decode.
    png_read_end(png, nullptr);
    return MeImageError::kNone;
}

} // namespace

MeImageError MrReadPngSize(const BYTE* data, std::size_t size, UINT& width, UINT& height)
{
    width = height = 0;
    // The signature, then the IHDR chunk: its length (13), its name, the width and the height.
    constexpr std::size_t kSizeEnd = 8 + 8 + 8;
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return MeImageError::kBadHeader;
    if (size < kSizeEnd)
        return MeImageError::kTruncated;
    // The chunk length stands at byte 8, its name at 12, the width at 16 and the height at 20, all
    // numbers big-endian. Only these 24 bytes are needed.
    if (png_get_uint_32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return MeImageError::kCorrupt;
    const UINT w = png_get_uint_32(data + 16), h = png_get_uint_32(data + 20);
    if (w == 0 || h == 0)
        return MeImageError::kCorrupt;
    width = w;
    height = h;
    return MeImageError::kNone;
}

MeImageError MrDecodePng(const BYTE* data, std::size_t size, McDecodedImage& image)
{
    image = {};
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return MeImageError::kBadHeader;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
    if (png == nullptr)
        return MeImageError::kUnsupported;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return MeImageError::kUnsupported;
    }
    MtPngSource source{data, size, 0};
    std::vector<BYTE> pixels;
    std::vector<png_bytep> rows;
    UINT width = 0, height = 0;
    bool alpha = false, grey = false;
    const MeImageError error = Decode(png, info, source, pixels, rows, width, height, alpha, grey);
    png_destroy_read_struct(&png, &info, nullptr);
    if (error != MeImageError::kNone)
        return error;
    // Alpha takes precedence over grey. The format describes the source; the level holds BGRA in
    // all three cases.
    image.mFormat = alpha ? D3DFMT_A8R8G8B8 : (grey ? D3DFMT_L8 : D3DFMT_X8R8G8B8);
    image.mLevels.push_back({width, height, std::move(pixels)});
    return MeImageError::kNone;
}
