// BMP: Windows and OS/2 bitmaps of 1, 4, 8, 16, 24 and 32 bits, uncompressed or with bit
// fields.

#include <bit>
#include <cstring>

#include "platform/image/MfDecodedImage.h"
#include "platform/image/MfImageBytes.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr DWORD kRgb = 0;
constexpr DWORD kBitFields = 3;

// One channel's bit field within a pixel value: mShift is the position of its lowest bit and mBits
// the number of bits set. A zero mask leaves mBits at 0, which marks a channel the file does not
// have.
struct MtMask {
    DWORD mMask = 0;
    unsigned mShift = 0;
    unsigned mBits = 0;

    explicit MtMask(DWORD mask) : mMask(mask)
    {
        if (mask != 0) {
            mShift = unsigned(std::countr_zero(mask));
            mBits = unsigned(std::popcount(mask));
        }
    }
    BYTE Extract(DWORD value, BYTE absent) const
    {
        if (mBits == 0)
            return absent;
        const DWORD v = (value & mMask) >> mShift;
        // Shifting a 32-bit one by 32 is undefined, so a mask of all 32 bits gets its maximum
        // directly.
        const DWORD max = mBits >= 32 ? 0xFFFFFFFFu : (1u << mBits) - 1;
        // Adding half of max rounds to the nearest value: 16 in a 5-bit field gives (4080 + 15) /
        // 31 = 132. The product needs 64 bits because v can fill all 32 by itself.
        return BYTE((std::uint64_t(v) * 255 + max / 2) / max);
    }
};

// The length of the info header, once it and the file header are checked against the file.
MeImageError ReadInfoSize(const BYTE* data, std::size_t size, DWORD& infoSize)
{
    // Twelve bytes is the smallest info header accepted, so passing this also makes the length
    // field at offset 14 readable.
    if (size < kFileHeaderSize + 12)
        return MeImageError::kTruncated;
    if (data[0] != 'B' || data[1] != 'M')
        return MeImageError::kBadHeader;
    infoSize = MrReadLE32(data + kFileHeaderSize);
    if (infoSize != 12 && infoSize < 40)
        return MeImageError::kBadHeader;
    if (kFileHeaderSize + std::size_t(infoSize) > size)
        return MeImageError::kTruncated;
    return MeImageError::kNone;
}

// Width and height as stored: a negative height stands for rows stored top first.
void StoredSize(const BYTE* info, DWORD infoSize, std::int64_t& width, std::int64_t& height)
{
    // The 12-byte header has unsigned 16-bit sizes, so its rows are always taken as bottom first;
    // the longer ones have signed 32-bit sizes.
    if (infoSize == 12) {
        width = MrReadLE16(info + 4);
        height = MrReadLE16(info + 6);
    } else {
        width = std::int32_t(MrReadLE32(info + 4));
        height = std::int32_t(MrReadLE32(info + 8));
    }
}

} // namespace

MeImageError MrReadBmpSize(const BYTE* data, std::size_t size, UINT& width, UINT& height)
{
    width = height = 0;
    DWORD infoSize = 0;
    if (const MeImageError error = ReadInfoSize(data, size, infoSize); error != MeImageError::kNone)
        return error;
    std::int64_t w = 0, h = 0;
    StoredSize(data + kFileHeaderSize, infoSize, w, h);
    // In 64 bits even the lowest stored height, -2147483648, can be negated, and the result still
    // fits a UINT.
    if (h < 0)
        h = -h;
    if (w <= 0 || h <= 0)
        return MeImageError::kBadHeader;
    width = UINT(w);
    height = UINT(h);
    return MeImageError::kNone;
}

MeImageError MrDecodeBmp(const BYTE* data, std::size_t size, McDecodedImage& image)
{
    image = {};
    UINT w = 0, h = 0;
    if (const MeImageError error = MrReadBmpSize(data, size, w, h); error != MeImageError::kNone)
        return error;
    if (w > kMaxImageDimension || h > kMaxImageDimension)
        return MeImageError::kBadHeader;
    const DWORD pixelOffset = MrReadLE32(data + 10);
    const BYTE* info = data + kFileHeaderSize;
    const DWORD infoSize = MrReadLE32(info);
    std::int64_t width = 0, height = 0;
    // Read a second time for the sign of the height, which MrReadBmpSize drops.
    StoredSize(info, infoSize, width, height);
    const bool topFirst = height < 0;
    if (topFirst)
        height = -height;

    unsigned bits = 0;
    DWORD compression = kRgb, colours = 0;
    std::size_t paletteEntry = 4;
    // The short header has neither a compression field nor a colour count, so the defaults above
    // stand, and its palette entries are three bytes instead of four.
    if (infoSize == 12) {
        bits = MrReadLE16(info + 10);
        paletteEntry = 3;
    } else {
        bits = MrReadLE16(info + 14);
        compression = MrReadLE32(info + 16);
        colours = MrReadLE32(info + 32);
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return MeImageError::kBadHeader;
    if (compression != kRgb && !(compression == kBitFields && (bits == 16 || bits == 32)))
        return MeImageError::kUnsupported;

    DWORD red = 0, green = 0, blue = 0, alpha = 0;
    if (compression == kBitFields) {
        // The three masks follow a 40-byte header, or stand inside a longer one.
        if (kFileHeaderSize + 40 + 12 > size)
            return MeImageError::kTruncated;
        red = MrReadLE32(info + 40);
        green = MrReadLE32(info + 44);
        blue = MrReadLE32(info + 48);
        // Only a header of at least 56 bytes holds an alpha mask. Otherwise alpha stays 0 and
        // Extract returns 255, an opaque pixel.
        if (infoSize >= 56)
            alpha = MrReadLE32(info + 52);
    } else if (bits == 16) {
        red = 0x7C00, green = 0x03E0, blue = 0x001F;
    } else if (bits == 32) {
        red = 0xFF0000, green = 0xFF00, blue = 0xFF;
    }

    std::vector<BYTE> palette;
    if (bits <= 8) {
        // A count of zero means the full palette for the depth, for instance 16 entries at 4 bits.
        const std::size_t entries = colours == 0 ? (std::size_t(1) << bits) : colours;
        if (entries > 256)
            return MeImageError::kBadHeader;
        const std::size_t start = kFileHeaderSize + infoSize + (compression == kBitFields ? 12 : 0);
        if (start + entries * paletteEntry > size)
            return MeImageError::kTruncated;
        // Room for 256 entries whatever the file supplies: an index past its own colours then
        // finds zeros here, not memory beyond the vector.
        palette.assign(256 * 4, 0);
        for (std::size_t i = 0; i < entries; ++i) {
            std::memcpy(&palette[4 * i], data + start + i * paletteEntry, 3);
            palette[4 * i + 3] = 255;
        }
    }

    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes, and (120 +
    // 31) / 32 * 4 gives 16.
    const std::size_t stride = ((std::size_t(width) * bits + 31) / 32) * 4;
    // The offset is compared first so that the subtraction cannot wrap. Passing this keeps every
    // row read below inside the file.
    if (pixelOffset > size || std::uint64_t(stride) * std::uint64_t(height) > size - pixelOffset)
        return MeImageError::kTruncated;

    const MtMask r(red), g(green), b(blue), a(alpha);
    MtImageLevel level{UINT(width), UINT(height),
                       std::vector<BYTE>(std::size_t(width) * std::size_t(height) * 4)};
    for (std::int64_t y = 0; y < height; ++y) {
        // The output is top first, so a bottom-first file is read from its last row: with height
        // 3, y = 0 takes stored row 2.
        const BYTE* row = data + pixelOffset + std::size_t(topFirst ? y : height - 1 - y) * stride;
        BYTE* out = level.mBytes.data() + std::size_t(y) * std::size_t(width) * 4;
        for (std::int64_t x = 0; x < width; ++x, out += 4) {
            if (bits <= 8) {
                const std::size_t bit = std::size_t(x) * bits;
                // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 1 gives
                // bit 4 and a shift of 8 - 4 - 4 = 0, the low nibble.
                const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                std::memcpy(out, &palette[4 * index], 4);
                continue;
            }
            if (bits == 24) {
                std::memcpy(out, row + 3 * x, 3);
                out[3] = 255;
                continue;
            }
            const DWORD value = bits == 16 ? MrReadLE16(row + 2 * x) : MrReadLE32(row + 4 * x);
            out[0] = b.Extract(value, 0);
            out[1] = g.Extract(value, 0);
            out[2] = r.Extract(value, 0);
            out[3] = a.Extract(value, 255);
        }
    }
    // The format only records what the file's layout corresponds to; the level's bytes are 8-bit
    // BGRA in every case. A six-bit green mask decides for R5G6B5 before alpha is considered.
    if (bits == 16)
        image.mFormat = green == 0x07E0 ? D3DFMT_R5G6B5 : (alpha != 0 ? D3DFMT_A1R5G5B5 : D3DFMT_X1R5G5B5);
    else
        image.mFormat = alpha != 0 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    image.mLevels.push_back(std::move(level));
    return MeImageError::kNone;
}
