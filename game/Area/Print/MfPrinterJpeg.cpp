// The poster printer's pictures: their size, and their tiles decoded into bitmaps.
#include "Area/Print/MfPrinter.h"

#include "foundation/MfMemory.h"
#include "foundation/MfReleaseLog.h"
#include "platform/image/MfJpegDib.h"

#include <cstring>

namespace {

// A tile bitmap larger than this is refused rather than allocated.
constexpr std::uint64_t kMaxTileBitmap = 64u << 20;

// The picture file's bytes, freed when it goes.
struct McPictureBytes {
    void* mData = nullptr;
    MtULong mSize = 0;
    // LoadFile hands over ownership of the bytes, and this frees them on every return path of the
    // two methods below.
    ~McPictureBytes() { MrFree(mData); }
    const BYTE* Bytes() const { return static_cast<const BYTE*>(mData); }
};

} // namespace

int McPrinter::GetJPEGSize(const char* name, unsigned int* width, unsigned int* height)
{
    *width = *height = 0;
    McPictureBytes picture;
    LoadFile(name, &picture.mData, &picture.mSize);
    McJpegInfo info;
    if (!picture.mData || MrJpegReadInfo(picture.Bytes(), picture.mSize, info) != 0)
        return 0;
    *width = info.mWidth;
    *height = info.mHeight;
    return 1;
}

int McPrinter::GetDibFromJPEG(const char* name, int left, int top, int right, int bottom)
{
    // The whole file is loaded again on each call, so a picture cut into regions is read once per
    // region drawn.
    McPictureBytes picture;
    LoadFile(name, &picture.mData, &picture.mSize);
    if (!picture.mData)
        return -2;
    McJpegInfo info;
    if (MrJpegReadInfo(picture.Bytes(), picture.mSize, info) != 0) {
        __MrDebugMessageRelease("Error reading JPEG file");
        return -1;
    }
    // The first region starts at 0, 0 but still counts as one, because its right and bottom are
    // not zero.
    const bool region = left != 0 || top != 0 || right != 0 || bottom != 0;
    const std::int64_t width = region ? std::int64_t(right) - left : info.mWidth;
    const std::int64_t height = region ? std::int64_t(bottom) - top : info.mHeight;
    // An empty or reversed rectangle is given a size just over the cap, so the check below refuses
    // it before a negative side can be converted to unsigned.
    const std::uint64_t bytes =
        width > 0 && height > 0 ? MrDibStride(UINT(width)) * std::uint64_t(height) : kMaxTileBitmap + 1;
    if (bytes > kMaxTileBitmap)
        return -2;
    auto* block = static_cast<MtUInt8*>(MrMalloc(sizeof(BITMAPINFOHEADER) + std::size_t(bytes)));
    if (!block)
        return -2;
    // Header and pixels share one block, which DoPrint relies on to find the pixels. The old
    // pointer is overwritten, so a previous bitmap must have been released first.
    mBuffer = block;
    mDib = reinterpret_cast<BITMAPINFOHEADER*>(block);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = std::int32_t(width);
    // A positive height means bottom-up rows, the order GrPosterTileDraw computes its source row
    // for.
    header.biHeight = std::int32_t(height);
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    std::memcpy(block, &header, sizeof header);
    if (MrJpegDecodeDib(picture.Bytes(), picture.mSize, left, top, right, bottom, block + sizeof header) !=
        0) {
        __MrDebugMessageRelease("Error reading JPEG file ");
        ReleaseBuffer();
        return -1;
    }
    return 0;
}
