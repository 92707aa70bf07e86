// DDS: 2D textures with their mip levels, in the DXT block formats (kept as blocks) or in
// uncompressed RGB, luminance or alpha layouts described by bit masks.

#include <algorithm>
#include <bit>

#include "platform/image/MfDecodedImage.h"
#include "platform/image/MfDxtDecoder.h"
#include "platform/image/MfImageBytes.h"
#include "platform/image/MfPixelFormat.h"

namespace {

// The four signature bytes and the 124-byte header. Field offsets in the functions below count
// from the signature, and pixel data starts right after this size.
constexpr std::size_t kHeaderSize = 4 + 124;
constexpr DWORD kMipMapCount = 0x20000;
constexpr DWORD kAlphaPixels = 0x1;
constexpr DWORD kAlphaOnly = 0x2;
constexpr DWORD kFourCC = 0x4;
constexpr DWORD kRgb = 0x40;
constexpr DWORD kLuminance = 0x20000;
constexpr DWORD kCubeMap = 0x200;
constexpr DWORD kVolume = 0x200000;

// Scales the masked bits to 0..255, rounding to nearest, or returns absent for a zero mask. With
// mask 0x07E0, value 0x0400 gives v = 32 and max = 63, so (8160 + 31) / 63 = 130.
BYTE Channel(DWORD value, DWORD mask, BYTE absent)
{
    if (mask == 0)
        return absent;
    const unsigned bits = unsigned(std::popcount(mask));
    const DWORD v = (value & mask) >> std::countr_zero(mask);
    const std::uint64_t max = (std::uint64_t(1) << bits) - 1;
    return BYTE((std::uint64_t(v) * 255 + max / 2) / max);
}

// The format the loader reports for an uncompressed layout.
D3DFORMAT MaskedFormat(DWORD flags, unsigned bits, DWORD r, DWORD g, DWORD a)
{
    if (flags & kLuminance)
        return bits == 8 && !(flags & kAlphaPixels) ? D3DFMT_L8 : D3DFMT_A8L8;
    if (flags & kAlphaOnly)
        return D3DFMT_A8;
    // Alpha counts only when the flag is set and the mask is not empty; either one alone gives an
    // X format.
    const bool alpha = (flags & kAlphaPixels) && a != 0;
    if (bits == 16) {
        // The 16-bit layouts are told apart by a single mask each: six-bit green first, then
        // four-bit red, and whatever remains is taken as 5-5-5.
        if (g == 0x07E0)
            return D3DFMT_R5G6B5;
        if (r == 0x0F00)
            return alpha ? D3DFMT_A4R4G4B4 : D3DFMT_X4R4G4B4;
        return alpha ? D3DFMT_A1R5G5B5 : D3DFMT_X1R5G5B5;
    }
    return alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
}

} // namespace

MeImageError MrReadDdsSize(const BYTE* data, std::size_t size, UINT& width, UINT& height)
{
    width = height = 0;
    if (size < kHeaderSize)
        return MeImageError::kTruncated;
    if (MrReadLE32(data) != MAKEFOURCC('D', 'D', 'S', ' ') || MrReadLE32(data + 4) != 124 ||
        MrReadLE32(data + 76) != 32)
        return MeImageError::kBadHeader;
    // The height is stored before the width.
    const UINT h = MrReadLE32(data + 12), w = MrReadLE32(data + 16);
    if (w == 0 || h == 0)
        return MeImageError::kBadHeader;
    width = w;
    height = h;
    return MeImageError::kNone;
}

MeImageError MrDecodeDds(const BYTE* data, std::size_t size, McDecodedImage& image)
{
    image = {};
    UINT width = 0, height = 0;
    // Success here also means that the whole header is present, which the fixed-offset reads below
    // depend on.
    if (const MeImageError error = MrReadDdsSize(data, size, width, height); error != MeImageError::kNone)
        return error;
    const DWORD flags = MrReadLE32(data + 8);
    const DWORD mipCount = MrReadLE32(data + 28);
    const DWORD pixelFlags = MrReadLE32(data + 80);
    const DWORD fourCC = MrReadLE32(data + 84);
    const unsigned bits = MrReadLE32(data + 88);
    const DWORD r = MrReadLE32(data + 92), g = MrReadLE32(data + 96), b = MrReadLE32(data + 100),
                a = MrReadLE32(data + 104);
    const DWORD caps2 = MrReadLE32(data + 112);
    if (width > kMaxImageDimension || height > kMaxImageDimension)
        return MeImageError::kBadHeader;
    if (caps2 & (kCubeMap | kVolume))
        return MeImageError::kUnsupported;

    D3DFORMAT format = D3DFMT_UNKNOWN;
    if (pixelFlags & kFourCC) {
        // A block size of 0 means the code is not a DXT one. An accepted code serves directly as
        // the D3DFORMAT value.
        if (MrDxtBlockBytes(fourCC) == 0)
            return MeImageError::kUnsupported;
        format = fourCC;
    } else if (pixelFlags & (kRgb | kLuminance | kAlphaOnly)) {
        if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
            return MeImageError::kBadHeader;
        format = MaskedFormat(pixelFlags, bits, r, g, a);
    } else {
        return MeImageError::kUnsupported;
    }

    // Without the flag, or with a count of zero, the file is read as a single level.
    UINT levels = (flags & kMipMapCount) && mipCount > 0 ? mipCount : 1;
    // Counts the levels down to 1x1, so 256x64 has 9. Capping the file's count at this also keeps
    // the shifts by i below the width of a UINT.
    UINT full = 1;
    for (UINT s = std::max(width, height); s > 1; s >>= 1)
        ++full;
    levels = std::min(levels, full);

    const std::size_t bytesPerTexel = bits / 8;
    std::size_t pos = kHeaderSize;
    for (UINT i = 0; i < levels; ++i) {
        // Each side halves per level but stops at 1: level 7 of a 256x64 texture is 2x1.
        MtImageLevel level{std::max(1u, width >> i), std::max(1u, height >> i), {}};
        if (MrIsBlockFormat(format)) {
            const MtLevelLayout layout = MrLevelLayout(format, level.mWidth, level.mHeight);
            // pos moves on only after a check like this one, so it never exceeds size and the
            // subtraction cannot wrap.
            if (layout.mSize > size - pos)
                return image = {}, MeImageError::kTruncated;
            level.mBytes.assign(data + pos, data + pos + layout.mSize);
            pos += layout.mSize;
        } else {
            // Uncompressed rows are read as tightly packed, with no padding between them; the
            // header's pitch is not consulted.
            const std::size_t texels = std::size_t(level.mWidth) * level.mHeight;
            if (texels * bytesPerTexel > size - pos)
                return image = {}, MeImageError::kTruncated;
            level.mBytes.resize(texels * 4);
            const BYTE* src = data + pos;
            for (std::size_t t = 0; t < texels; ++t, src += bytesPerTexel) {
                // The bytes are joined lowest first into one value, so the same masks work for
                // texels of one to four bytes.
                DWORD value = 0;
                for (std::size_t k = 0; k < bytesPerTexel; ++k)
                    value |= DWORD(src[k]) << (8 * k);
                BYTE* out = &level.mBytes[4 * t];
                if (pixelFlags & kLuminance) {
                    // Luminance is described by the red mask and repeated in all three colours.
                    // Alpha is opaque unless the flag says the file has it.
                    out[0] = out[1] = out[2] = Channel(value, r, 0);
                    out[3] = Channel(value, (pixelFlags & kAlphaPixels) ? a : 0, 255);
                } else if (pixelFlags & kAlphaOnly) {
                    out[0] = out[1] = out[2] = 0;
                    out[3] = Channel(value, a, 255);
                } else {
                    out[0] = Channel(value, b, 0);
                    out[1] = Channel(value, g, 0);
                    out[2] = Channel(value, r, 0);
                    out[3] = Channel(value, (pixelFlags & kAlphaPixels) ? a : 0, 255);
                }
            }
            pos += texels * bytesPerTexel;
        }
        image.mLevels.push_back(std::move(level));
    }
    image.mFormat = format;
    return MeImageError::kNone;
}
