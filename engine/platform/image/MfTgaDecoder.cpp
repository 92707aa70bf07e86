// TGA: colour-mapped, true-colour and grey images, raw or run-length encoded.

#include <algorithm>
#include <cstring>

#include "platform/image/MfDecodedImage.h"
#include "platform/image/MfImageBytes.h"

namespace {

constexpr std::size_t kHeaderSize = 18;

// One stored pixel (a colour-map entry or a true-colour value) of 15, 16, 24 or 32 bits
// to BGRA.
void StoredToBGRA(const BYTE* p, unsigned bits, bool alphaBit, BYTE* out)
{
    // These depths are already stored in blue, green, red order, so only a missing alpha has to be
    // filled in.
    if (bits == 24 || bits == 32) {
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
        out[3] = bits == 32 ? p[3] : 255;
        return;
    }
    const unsigned w = MrReadLE16(p);
    // Repeats the top bits in the low ones so that the range is filled: 31 gives 248 | 7 = 255,
    // and 16 gives 128 | 4 = 132.
    const auto expand = [](unsigned v) { return BYTE((v << 3) | (v >> 2)); };
    out[0] = expand(w & 31);
    out[1] = expand((w >> 5) & 31);
    out[2] = expand((w >> 10) & 31);
    // Without alpha the top bit means nothing and the pixel is opaque.
    out[3] = !alphaBit || (w & 0x8000) ? 255 : 0;
}

} // namespace

MeImageError MrReadTgaSize(const BYTE* data, std::size_t size, UINT& width, UINT& height)
{
    width = height = 0;
    if (size < kHeaderSize)
        return MeImageError::kTruncated;
    const unsigned kind = data[2] & ~8u; // 1 colour-mapped, 2 true-colour, 3 grey; +8 run-length
    const unsigned mapType = data[1];
    const unsigned descriptor = data[17];
    const UINT w = MrReadLE16(data + 12), h = MrReadLE16(data + 14);
    // With no signature to test, these checks are what turns away data that is not TGA. The
    // dispatcher relies on kBadHeader from here to report an unknown format.
    if ((kind != 1 && kind != 2 && kind != 3) || mapType > 1 || w == 0 || h == 0 || (descriptor & 0xC0) != 0)
        return MeImageError::kBadHeader;
    width = w;
    height = h;
    return MeImageError::kNone;
}

MeImageError MrDecodeTga(const BYTE* data, std::size_t size, McDecodedImage& image)
{
    image = {};
    UINT width = 0, height = 0;
    // Success also proves that the 18 header bytes are there, so the field reads below need no
    // check of their own.
    if (const MeImageError error = MrReadTgaSize(data, size, width, height); error != MeImageError::kNone)
        return error;
    if (width > kMaxImageDimension || height > kMaxImageDimension)
        return MeImageError::kBadHeader;
    const unsigned idLength = data[0];
    const unsigned mapType = data[1];
    const unsigned type = data[2];
    const unsigned mapFirst = MrReadLE16(data + 3);
    const unsigned mapLength = MrReadLE16(data + 5);
    const unsigned mapBits = data[7];
    const unsigned bits = data[16];
    const unsigned descriptor = data[17];
    const unsigned alphaBits = descriptor & 15;

    const unsigned kind = type & ~8u;
    const bool rle = (type & 8) != 0;
    // Only one-byte indexes are read, though the map entries themselves may have any of the four
    // depths.
    if (kind == 1 && (mapType != 1 || bits != 8 || mapLength == 0 ||
                      (mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32)))
        return MeImageError::kBadHeader;
    if (kind == 2 && bits != 15 && bits != 16 && bits != 24 && bits != 32)
        return MeImageError::kBadHeader;
    if (kind == 3 && bits != 8)
        return MeImageError::kBadHeader;

    // Counted for every image that carries a map, also a true-colour one that does not use it, so
    // that the pixels are found behind it. Rounding up gives a 15-bit entry 2 bytes.
    const std::size_t mapBytes = mapType == 1 ? std::size_t(mapLength) * ((mapBits + 7) / 8) : 0;
    std::size_t pos = kHeaderSize + idLength;
    // Must come before left is computed, since size - pos would wrap around if the map ran past
    // the end.
    if (pos + mapBytes > size)
        return MeImageError::kTruncated;
    const BYTE* map = data + pos;
    pos += mapBytes;

    const std::size_t pixelBytes = (bits + 7) / 8;
    const std::uint64_t pixels = std::uint64_t(width) * height;
    const std::size_t left = size - pos;
    // A raw image needs all its bytes; a run-length packet of 1 + pixelBytes bytes gives at
    // most 128 pixels. Both bounds hold before the pixel buffer is sized.
    if (!rle && pixels * pixelBytes > left)
        return MeImageError::kTruncated;
    // With 100 bytes left and 24-bit pixels there is room for 100 / 4 = 25 packets, so at most
    // 3200 pixels; a header that claims more is refused before memory is taken for it.
    if (rle && pixels > std::uint64_t(left / (1 + pixelBytes)) * 128)
        return MeImageError::kTruncated;

    std::vector<BYTE> bgra(std::size_t(pixels) * 4);
    const BYTE* src = data + pos;
    const BYTE* end = data + size;
    BYTE value[4] = {};
    // Turns one stored pixel into BGRA. It fails only for an index outside the colour map; the
    // caller must have checked that pixelBytes bytes are there.
    const auto convert = [&](const BYTE* p, BYTE* out) -> bool {
        if (kind == 2) {
            StoredToBGRA(p, bits, alphaBits > 0, out);
        } else if (kind == 3) {
            out[0] = out[1] = out[2] = p[0];
            out[3] = 255;
        } else {
            // The map may start at an index above 0: with mapFirst 16 and mapLength 16, indexes 16
            // to 31 are valid and index 20 reads entry 4.
            if (p[0] < mapFirst || p[0] - mapFirst >= mapLength)
                return false;
            StoredToBGRA(map + std::size_t(p[0] - mapFirst) * ((mapBits + 7) / 8), mapBits, mapBits == 16,
                         out);
        }
        return true;
    };
    std::size_t written = 0;
    while (written < pixels) {
        if (!rle) {
            // No bounds test is needed here, because the size of raw data was checked in full
            // before the loop.
            if (!convert(src, bgra.data() + 4 * written))
                return MeImageError::kCorrupt;
            src += pixelBytes;
            ++written;
            continue;
        }
        if (src >= end)
            return MeImageError::kTruncated;
        const unsigned packet = *src++;
        // The low seven bits hold the count less one: 0x83 repeats one value 4 times, 0x03 is
        // followed by 4 separate pixels. The count is cut to the pixels still missing, so a packet
        // that runs beyond the image cannot write past the buffer.
        const std::size_t count = std::min<std::size_t>((packet & 0x7F) + 1, pixels - written);
        if (packet & 0x80) {
            if (std::size_t(end - src) < pixelBytes)
                return MeImageError::kTruncated;
            // The value is converted once and then copied, so a bad index is found before anything
            // of the run is written.
            if (!convert(src, value))
                return MeImageError::kCorrupt;
            src += pixelBytes;
            for (std::size_t i = 0; i < count; ++i)
                std::memcpy(bgra.data() + 4 * (written + i), value, 4);
        } else {
            if (std::size_t(end - src) < count * pixelBytes)
                return MeImageError::kTruncated;
            for (std::size_t i = 0; i < count; ++i, src += pixelBytes)
                if (!convert(src, bgra.data() + 4 * (written + i)))
                    return MeImageError::kCorrupt;
        }
        written += count;
    }

    // Rows are stored bottom first unless the descriptor says top first; a right-to-left
    // image is mirrored.
    MtImageLevel level{width, height, std::vector<BYTE>(bgra.size())};
    const bool topFirst = (descriptor & 0x20) != 0;
    const bool rightToLeft = (descriptor & 0x10) != 0;
    for (UINT y = 0; y < height; ++y) {
        // Output is top row first: for a bottom-first image of height 4, output row 0 comes from
        // stored row 3.
        const BYTE* row = bgra.data() + std::size_t(topFirst ? y : height - 1 - y) * width * 4;
        BYTE* out = level.mBytes.data() + std::size_t(y) * width * 4;
        if (!rightToLeft) {
            std::memcpy(out, row, std::size_t(width) * 4);
            continue;
        }
        // Mirrors whole pixels, not bytes, so the channel order within each one stays as it is.
        for (UINT x = 0; x < width; ++x)
            std::memcpy(out + 4 * x, row + 4 * (width - 1 - x), 4);
    }

    // Names the format nearest to what the file stored; the level itself is 32-bit BGRA whichever
    // is chosen.
    if (kind == 3)
        image.mFormat = D3DFMT_L8;
    else if (kind == 1)
        image.mFormat = mapBits == 32 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    else if (bits == 32)
        image.mFormat = D3DFMT_A8R8G8B8;
    else if (bits == 24)
        image.mFormat = D3DFMT_X8R8G8B8;
    else
        image.mFormat = bits == 16 && alphaBits > 0 ? D3DFMT_A1R5G5B5 : D3DFMT_X1R5G5B5;
    image.mLevels.push_back(std::move(level));
    return MeImageError::kNone;
}
