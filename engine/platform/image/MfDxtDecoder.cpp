/*
 * Expands 4x4 DXT blocks into 8-bit BGRA texels. MrDecodeDxt walks a surface block by block, has
 * each one expanded into a 64-byte buffer, and copies out the texels that lie inside the image.
 * Within a block the colours must come first: that step writes all four bytes of a texel, and the
 * alpha step then replaces the fourth.
 */
#include "platform/image/MfDxtDecoder.h"

#include <cstring>

namespace {

DWORD ReadLE32(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}
WORD ReadLE16(const BYTE* p)
{
    return WORD(p[0] | p[1] << 8);
}

// Repeats the top bits in the low ones so that the full range is reached: 31 becomes 248 | 7 =
// 255, and 16 becomes 128 | 4 = 132.
void Expand565(WORD c, BYTE* bgr)
{
    const unsigned r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    bgr[0] = BYTE(b << 3 | b >> 2);
    bgr[1] = BYTE(g << 2 | g >> 4);
    bgr[2] = BYTE(r << 3 | r >> 2);
}

// The colour half of every block; DXT1 alone knows the three-colour mode with black
// transparency, the others always interpolate four colours.
void DecodeColours(const BYTE* block, bool allowThreeColour, BYTE* texels)
{
    const WORD c0 = ReadLE16(block), c1 = ReadLE16(block + 2);
    BYTE palette[4][4];
    Expand565(c0, palette[0]);
    Expand565(c1, palette[1]);
    palette[0][3] = palette[1][3] = 255;
    // The order of the two stored colours selects the mode, so swapping them changes the block's
    // meaning even with adjusted indices.
    if (c0 > c1 || !allowThreeColour) {
        for (int k = 0; k < 3; ++k) {
            palette[2][k] = BYTE((2 * palette[0][k] + palette[1][k]) / 3);
            palette[3][k] = BYTE((palette[0][k] + 2 * palette[1][k]) / 3);
        }
        palette[2][3] = palette[3][3] = 255;
    } else {
        for (int k = 0; k < 3; ++k) {
            palette[2][k] = BYTE((palette[0][k] + palette[1][k]) / 2);
            palette[3][k] = 0;
        }
        palette[2][3] = 255;
        palette[3][3] = 0;
    }
    // Two bits per texel, the first texel in the lowest ones.
    const DWORD indices = ReadLE32(block + 4);
    for (int t = 0; t < 16; ++t)
        std::memcpy(texels + 4 * t, palette[(indices >> (2 * t)) & 3], 4);
}

void DecodeExplicitAlpha(const BYTE* block, BYTE* texels)
{
    for (int t = 0; t < 16; ++t) {
        // The even texel of each pair is in the low nibble. Multiplying by 17 maps 0..15 onto
        // 0..255 exactly.
        const unsigned nibble = (block[t / 2] >> (4 * (t & 1))) & 15;
        texels[4 * t + 3] = BYTE(nibble * 17);
    }
}

void DecodeInterpolatedAlpha(const BYTE* block, BYTE* texels)
{
    const unsigned a0 = block[0], a1 = block[1];
    BYTE alpha[8] = {BYTE(a0), BYTE(a1)};
    // A larger first value gives six steps between the two; otherwise there are four, plus fixed 0
    // and 255. For 255 and 0, alpha[2] is 6 * 255 / 7 = 218.
    if (a0 > a1) {
        for (unsigned i = 1; i < 7; ++i)
            alpha[i + 1] = BYTE(((7 - i) * a0 + i * a1) / 7);
    } else {
        for (unsigned i = 1; i < 5; ++i)
            alpha[i + 1] = BYTE(((5 - i) * a0 + i * a1) / 5);
        alpha[6] = 0;
        alpha[7] = 255;
    }
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= std::uint64_t(block[2 + i]) << (8 * i);
    for (int t = 0; t < 16; ++t)
        texels[4 * t + 3] = alpha[(bits >> (3 * t)) & 7];
}

} // namespace

UINT MrDxtBlockBytes(D3DFORMAT format)
{
    if (format == D3DFMT_DXT1)
        return 8;
    if (format == D3DFMT_DXT2 || format == D3DFMT_DXT3 || format == D3DFMT_DXT4 || format == D3DFMT_DXT5)
        return 16;
    return 0;
}

void MrDecodeDxtBlock(D3DFORMAT format, const BYTE* block, BYTE* texels)
{
    if (format == D3DFMT_DXT1) {
        DecodeColours(block, true, texels);
        return;
    }
    // In the 16-byte formats the alpha half comes first and the colour half starts at byte 8.
    DecodeColours(block + 8, false, texels);
    if (format == D3DFMT_DXT2 || format == D3DFMT_DXT3)
        DecodeExplicitAlpha(block, texels);
    else
        DecodeInterpolatedAlpha(block, texels);
}

// pitch is the distance in bytes between rows of blocks, while dst is packed at width * 4 bytes
// per row. A width of 5 takes two blocks across, the second giving only its first column.
void MrDecodeDxt(D3DFORMAT format, const BYTE* src, UINT pitch, UINT width, UINT height, BYTE* dst)
{
    const UINT blockBytes = MrDxtBlockBytes(format);
    BYTE texels[64];
    for (UINT by = 0; by < (height + 3) / 4; ++by) {
        for (UINT bx = 0; bx < (width + 3) / 4; ++bx) {
            MrDecodeDxtBlock(format, src + std::size_t(by) * pitch + std::size_t(bx) * blockBytes, texels);
            for (UINT y = 0; y < 4 && by * 4 + y < height; ++y)
                for (UINT x = 0; x < 4 && bx * 4 + x < width; ++x)
                    std::memcpy(dst + (std::size_t(by * 4 + y) * width + bx * 4 + x) * 4,
                                texels + (y * 4 + x) * 4, 4);
        }
    }
}
