/*
 * Describes how texture formats lie in memory and converts their texels to and from 8-bit BGRA.
 * Two lookups carry the size questions: a format with bytes per texel is stored linearly, one with
 * block bytes is compressed, and one with neither is no texture format here. A new linear format
 * therefore needs its size, its alpha answer and a case in both conversions. Block formats go to
 * the DXT decoder and are only read, not written. No state is kept between calls, and the caller
 * must supply buffers that fit the pitch and size.
 */
#include "platform/image/MfPixelFormat.h"

#include <cstring>

#include "platform/image/MfDxtDecoder.h"

namespace {

// Scales a channel to 0..255, rounding to nearest, so 0 stays 0 and the highest value becomes 255.
// With 5 bits, 16 gives (16 * 255 + 15) / 31 = 132.
BYTE Expand(unsigned value, unsigned bits)
{
    const unsigned max = (1u << bits) - 1;
    return BYTE((value * 255 + max / 2) / max);
}

// The inverse of Expand, also rounded: 132 to 5 bits gives (132 * 31 + 127) / 255 = 16, so a value
// expanded and reduced again comes back unchanged.
unsigned Reduce(BYTE value, unsigned bits)
{
    return (unsigned(value) * ((1u << bits) - 1) + 127) / 255;
}

} // namespace

bool MrIsBlockFormat(D3DFORMAT format)
{
    return MrDxtBlockBytes(format) != 0;
}

UINT MrFormatBytesPerTexel(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return 4;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
    case D3DFMT_A8L8:
        return 2;
    case D3DFMT_L8:
    case D3DFMT_A8:
        return 1;
    default:
        return 0;
    }
}

bool MrIsTextureFormat(D3DFORMAT format)
{
    return MrFormatBytesPerTexel(format) != 0 || MrIsBlockFormat(format);
}

bool MrFormatHasAlpha(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A8L8:
    case D3DFMT_A8:
    case D3DFMT_DXT1:
    case D3DFMT_DXT2:
    case D3DFMT_DXT3:
    case D3DFMT_DXT4:
    case D3DFMT_DXT5:
        return true;
    default:
        return false;
    }
}

MtLevelLayout MrLevelLayout(D3DFORMAT format, UINT width, UINT height)
{
    MtLevelLayout layout;
    if (const UINT blockBytes = MrDxtBlockBytes(format)) {
        // A partly covered block is stored whole: a DXT1 level 5 texels wide needs (5 + 3) / 4 = 2
        // blocks, a pitch of 16 bytes, and a level 1 texel high still has one block row.
        layout.mPitch = ((width + 3) / 4) * blockBytes;
        layout.mRows = (height + 3) / 4;
    } else {
        // A format of neither sort gives a pitch of 0, and so a size of 0.
        layout.mPitch = width * MrFormatBytesPerTexel(format);
        layout.mRows = height;
    }
    // Widened before the multiplication, so the product is not cut to 32 bits where size_t is
    // wider.
    layout.mSize = std::size_t(layout.mPitch) * layout.mRows;
    return layout;
}

void MrFormatToBGRA8(D3DFORMAT format, const BYTE* src, UINT pitch, UINT width, UINT height, BYTE* dst)
{
    if (MrIsBlockFormat(format)) {
        // Here pitch counts from one row of blocks to the next, not from one row of texels.
        MrDecodeDxt(format, src, pitch, width, height, dst);
        return;
    }
    for (UINT y = 0; y < height; ++y) {
        const BYTE* row = src + std::size_t(y) * pitch;
        BYTE* out = dst + std::size_t(y) * width * 4;
        for (UINT x = 0; x < width; ++x, out += 4) {
            const unsigned w16 = unsigned(row[2 * x]) | unsigned(row[2 * x + 1]) << 8;
            switch (format) {
            case D3DFMT_A8R8G8B8:
                std::memcpy(out, row + 4 * x, 4);
                break;
            case D3DFMT_X8R8G8B8:
                // The X byte of the source has no defined content, so it is replaced by full
                // opacity.
                std::memcpy(out, row + 4 * x, 3);
                out[3] = 255;
                break;
            case D3DFMT_R5G6B5:
                out[0] = Expand(w16 & 31, 5);
                out[1] = Expand((w16 >> 5) & 63, 6);
                out[2] = Expand(w16 >> 11, 5);
                out[3] = 255;
                break;
            case D3DFMT_X1R5G5B5:
            case D3DFMT_A1R5G5B5:
                out[0] = Expand(w16 & 31, 5);
                out[1] = Expand((w16 >> 5) & 31, 5);
                out[2] = Expand((w16 >> 10) & 31, 5);
                // One bit of alpha is either fully opaque or fully clear; the X form ignores the
                // bit.
                out[3] = format == D3DFMT_X1R5G5B5 || (w16 & 0x8000) ? 255 : 0;
                break;
            case D3DFMT_A4R4G4B4:
            case D3DFMT_X4R4G4B4:
                out[0] = Expand(w16 & 15, 4);
                out[1] = Expand((w16 >> 4) & 15, 4);
                out[2] = Expand((w16 >> 8) & 15, 4);
                out[3] = format == D3DFMT_X4R4G4B4 ? 255 : Expand(w16 >> 12, 4);
                break;
            case D3DFMT_A8L8:
                out[0] = out[1] = out[2] = row[2 * x];
                out[3] = row[2 * x + 1];
                break;
            case D3DFMT_L8:
                out[0] = out[1] = out[2] = row[x];
                out[3] = 255;
                break;
            case D3DFMT_A8:
                // An alpha-only texel has no colour, so it becomes black with the stored alpha.
                out[0] = out[1] = out[2] = 0;
                out[3] = row[x];
                break;
            default:
                std::memset(out, 0, 4);
                break;
            }
        }
    }
}

void MrBGRA8ToFormat(D3DFORMAT format, const BYTE* src, UINT width, UINT height, BYTE* dst, UINT pitch)
{
    for (UINT y = 0; y < height; ++y) {
        const BYTE* in = src + std::size_t(y) * width * 4;
        BYTE* row = dst + std::size_t(y) * pitch;
        for (UINT x = 0; x < width; ++x, in += 4) {
            unsigned w16 = 0;
            switch (format) {
            case D3DFMT_A8R8G8B8:
            case D3DFMT_X8R8G8B8:
                std::memcpy(row + 4 * x, in, 4);
                if (format == D3DFMT_X8R8G8B8)
                    row[4 * x + 3] = 255;
                // The cases that write their own bytes continue with the next texel; the 16-bit
                // cases break instead, to reach the shared store below the switch.
                continue;
            case D3DFMT_L8:
                // Luminance is taken from green alone, with no weighting of the channels. That is
                // exact for grey input, where all three are equal.
                row[x] = in[1];
                continue;
            case D3DFMT_A8:
                row[x] = in[3];
                continue;
            case D3DFMT_A8L8:
                row[2 * x] = in[1];
                row[2 * x + 1] = in[3];
                continue;
            case D3DFMT_R5G6B5:
                w16 = Reduce(in[0], 5) | Reduce(in[1], 6) << 5 | Reduce(in[2], 5) << 11;
                break;
            case D3DFMT_X1R5G5B5:
            case D3DFMT_A1R5G5B5:
                // Alpha is cut at the middle: 127 clears the bit and 128 sets it. The X form
                // always sets it.
                w16 = Reduce(in[0], 5) | Reduce(in[1], 5) << 5 | Reduce(in[2], 5) << 10 |
                      (format == D3DFMT_X1R5G5B5 || in[3] >= 128 ? 0x8000u : 0u);
                break;
            case D3DFMT_A4R4G4B4:
            case D3DFMT_X4R4G4B4:
                w16 = Reduce(in[0], 4) | Reduce(in[1], 4) << 4 | Reduce(in[2], 4) << 8 |
                      (format == D3DFMT_X4R4G4B4 ? 15u : Reduce(in[3], 4)) << 12;
                break;
            default:
                break;
            }
            // Low byte first, whatever the host's byte order: pure red in R5G6B5 is 31 << 11 =
            // 0xF800, stored as 00 F8.
            row[2 * x] = BYTE(w16);
            row[2 * x + 1] = BYTE(w16 >> 8);
        }
    }
}
