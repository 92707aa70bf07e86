#include "platform/image/MfJpegDib.h"

// The Win32 types and constants come first: jpeglib.h then defines TRUE and FALSE only as macros
// of the same values, also for a source compiled after this one in a unity batch.
#include "platform/d3d/MfD3D8Types.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int kFailed = 1;

struct MtJpegError {
    jpeg_error_mgr mManager;
    std::jmp_buf mJump;
};

void ExitByJump(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<MtJpegError*>(info->err)->mJump, 1);
}

void IgnoreMessage(j_common_ptr) {}

// Owns one decompressor whose errors return to the frame that set the jump.
struct McJpegReader {
    jpeg_decompress_struct mInfo{};
    MtJpegError mError{};

    McJpegReader()
    {
        mInfo.err = jpeg_std_error(&mError.mManager);
        mError.mManager.error_exit = ExitByJump;
        mError.mManager.output_message = IgnoreMessage;
        jpeg_create_decompress(&mInfo);
    }
    ~McJpegReader() { jpeg_destroy_decompress(&mInfo); }
};

bool LooksLikeJpeg(const BYTE* data, std::size_t size)
{
    return data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

int ReadHeader(McJpegReader& reader, const BYTE* data, std::size_t size)
{
    if (setjmp(reader.mError.mJump))
        return kFailed;
    jpeg_mem_src(&reader.mInfo, data, static_cast<unsigned long>(size));
    return jpeg_read_header(&reader.mInfo, TRUE) == JPEG_HEADER_OK ? 0 : kFailed;
}

// Decodes the rows of the rectangle; row holds one output row of the cropped width. This
// frame owns nothing with a destructor, so the error jump skips nothing.
int DecodeRows(McJpegReader& reader, int left, int top, int right, int bottom, std::vector<BYTE>& row,
               BYTE* pixels)
{
    jpeg_decompress_struct& info = reader.mInfo;
    if (setjmp(reader.mError.mJump))
        return kFailed;
    const int channels = info.num_components;
    info.out_color_space = channels == 4 ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    JDIMENSION cropLeft = JDIMENSION(left), cropWidth = JDIMENSION(right - left);
    if (cropWidth != info.output_width)
        jpeg_crop_scanline(&info, &cropLeft, &cropWidth);
    if (top > 0 && jpeg_skip_scanlines(&info, JDIMENSION(top)) != JDIMENSION(top))
        return kFailed;
    const int outputChannels = info.output_components;
    row.resize(std::size_t(info.output_width) * std::size_t(outputChannels));
    const std::size_t width = std::size_t(right - left);
    const std::size_t stride = MrDibStride(UINT(width));
    const std::size_t skip = std::size_t(JDIMENSION(left) - cropLeft);
    for (int y = top; y < bottom; ++y) {
        JSAMPROW line = row.data();
        if (jpeg_read_scanlines(&info, &line, 1) != 1)
            return kFailed;
        BYTE* to = pixels + std::size_t(bottom - 1 - y) * stride;
        const BYTE* from = row.data() + skip * std::size_t(outputChannels);
        for (std::size_t x = 0; x < width; ++x, to += 3, from += outputChannels)
            std::memcpy(to, from, 3);
        std::memset(to, 0, stride - width * 3);
    }
    return 0;
}

} // namespace

int MrJpegReadInfo(const BYTE* data, std::size_t size, McJpegInfo& info)
{
    info = {};
    if (!LooksLikeJpeg(data, size))
        return kFailed;
    McJpegReader reader;
    if (ReadHeader(reader, data, size) != 0)
        return kFailed;
    info.mWidth = reader.mInfo.image_width;
    info.mHeight = reader.mInfo.image_height;
    info.mChannels = reader.mInfo.num_components;
    return 0;
}

int MrJpegDecodeDib(const BYTE* data, std::size_t size, int left, int top, int right, int bottom,
                    BYTE* pixels)
{
    if (!LooksLikeJpeg(data, size) || !pixels)
        return kFailed;
    McJpegReader reader;
    if (ReadHeader(reader, data, size) != 0)
        return kFailed;
    const auto width = std::int64_t(reader.mInfo.image_width),
               height = std::int64_t(reader.mInfo.image_height);
    if (left == 0 && top == 0 && right == 0 && bottom == 0) {
        right = int(width);
        bottom = int(height);
    }
    if (left < 0 || top < 0 || left >= right || top >= bottom || right > width || bottom > height)
        return kFailed;
    if (reader.mInfo.num_components != 1 && reader.mInfo.num_components != 3 &&
        reader.mInfo.num_components != 4)
        return kFailed;
    std::vector<BYTE> row;
    if (DecodeRows(reader, left, top, right, bottom, row, pixels) != 0)
        return kFailed;
    // libjpeg only warns of cut or damaged data, and fills in what is missing.
    return reader.mError.mManager.num_warnings == 0 ? 0 : kFailed;
}
