#pragma once
// JPEG pictures decoded into the pixel rows of a 24-bit device-independent bitmap: rows
// bottom first, three bytes a pixel in blue, green, red order, each row padded to a multiple
// of four bytes. A rectangle of a picture decodes on its own, without the rows above or
// below it.

#include "platform/win32/MfWin32Types.h"

#include <cstddef>

struct McJpegInfo {
    UINT mWidth = 0;
    UINT mHeight = 0;
    int mChannels = 0;
};

// 0 with the picture's size and channel count; non-zero when its header cannot be read.
int MrJpegReadInfo(const BYTE* data, std::size_t size, McJpegInfo& info);

// The bytes of one bitmap row of the given width.
inline std::size_t MrDibStride(UINT width)
{
    return (std::size_t(width) * 3 + 3) & ~std::size_t(3);
}

// Decodes the picture's columns left to right (exclusive) and rows top to bottom (exclusive),
// or the whole picture when all four are 0, into pixels, which must hold MrDibStride(w) * h
// bytes. Greyscale and colour pictures are converted to blue, green, red; a picture of any
// other channel count gives its first three channels unconverted. 0 on success, non-zero when
// the rectangle lies outside the picture or the data are damaged.
int MrJpegDecodeDib(const BYTE* data, std::size_t size, int left, int top, int right, int bottom,
                    BYTE* pixels);
