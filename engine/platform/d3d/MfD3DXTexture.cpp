/*
 * Turns an image file in memory into a filled texture. The header is checked first, then the whole
 * image decoded, and only then the texture made, in one of two ways: block-compressed levels
 * copied as they are, or the top level brought to BGRA8, keyed, resampled and halved down the
 * chain. Fill writes either kind into a level. The caller's pointer stays null until the last
 * level is in.
 */
#include "platform/d3d/MfD3DXTexture.h"

#include <algorithm>
#include <cstring>

#include "platform/image/MfDecodedImage.h"
#include "platform/image/MfPixelFormat.h"

namespace {

using MtPixels = std::vector<BYTE>;

// Brings 4-byte texels from sw x sh to dw x dh. The source sides must be at least 1, since sw - 1
// and sh - 1 wrap at 0.
MtPixels Resample(const MtPixels& src, UINT sw, UINT sh, UINT dw, UINT dh, bool point)
{
    MtPixels dst(std::size_t(dw) * dh * 4);
    for (UINT y = 0; y < dh; ++y)
        for (UINT x = 0; x < dw; ++x) {
            BYTE* out = &dst[(std::size_t(y) * dw + x) * 4];
            if (point) {
                // Halving a width of 4 takes columns 0 and 2, the second from 1 x 4 / 2.
                const std::size_t sx = std::size_t(x) * sw / dw, sy = std::size_t(y) * sh / dh;
                std::memcpy(out, &src[(sy * sw + sx) * 4], 4);
                continue;
            }
            // Texel centres are matched, hence the halves: from width 2 to 4, x = 1 lands at 1.5 x
            // 2 / 4 - 0.5 = 0.25. The first column's -0.25 is held at 0, as a negative value must
            // not be cast to UINT.
            const float fx = std::max(0.0f, (x + 0.5f) * sw / dw - 0.5f);
            const float fy = std::max(0.0f, (y + 0.5f) * sh / dh - 0.5f);
            const UINT x0 = std::min(UINT(fx), sw - 1), y0 = std::min(UINT(fy), sh - 1);
            // At the right and bottom edges the neighbour is the edge texel itself, which keeps
            // the reads inside src.
            const UINT x1 = std::min(x0 + 1, sw - 1), y1 = std::min(y0 + 1, sh - 1);
            const float ax = fx - float(x0), ay = fy - float(y0);
            for (int c = 0; c < 4; ++c) {
                const auto at = [&](UINT px, UINT py) {
                    return float(src[(std::size_t(py) * sw + px) * 4 + c]);
                };
                const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * ax;
                const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * ax;
                out[c] = BYTE(top + (bottom - top) * ay + 0.5f);
            }
        }
    return dst;
}

// The next level of a chain: each texel the average of the (up to) 2x2 texels above it.
MtPixels HalveBox(const MtPixels& src, UINT sw, UINT sh, UINT dw, UINT dh)
{
    MtPixels dst(std::size_t(dw) * dh * 4);
    for (UINT y = 0; y < dh; ++y)
        for (UINT x = 0; x < dw; ++x)
            for (int c = 0; c < 4; ++c) {
                // A side already down to 1 reads its one row or column twice: 4x1 to 2x1 averages
                // two pairs, each counted double.
                const UINT x0 = std::min(2 * x, sw - 1), x1 = std::min(2 * x + 1, sw - 1);
                const UINT y0 = std::min(2 * y, sh - 1), y1 = std::min(2 * y + 1, sh - 1);
                const unsigned sum =
                    src[(std::size_t(y0) * sw + x0) * 4 + c] + src[(std::size_t(y0) * sw + x1) * 4 + c] +
                    src[(std::size_t(y1) * sw + x0) * 4 + c] + src[(std::size_t(y1) * sw + x1) * 4 + c];
                // Rounds to nearest, halves up: a sum of 10 gives 3.
                dst[(std::size_t(y) * dw + x) * 4 + c] = BYTE((sum + 2) / 4);
            }
    return dst;
}

void ApplyColourKey(MtPixels& pixels, D3DCOLOR key)
{
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // Bytes lie as blue, green, red, alpha, so they are packed in reverse to compare with the
        // key.
        const D3DCOLOR texel = D3DCOLOR_ARGB(pixels[i + 3], pixels[i + 2], pixels[i + 1], pixels[i]);
        if (texel == key)
            std::memset(&pixels[i], 0, 4);
    }
}

// Writes one level under a lock: blocks go in as they are, while other data is taken as width x
// height BGRA8 texels and converted to the texture's format at the locked pitch.
HRESULT Fill(IDirect3DTexture8* texture, UINT level, const BYTE* bytes, std::size_t size, bool blocks)
{
    D3DLOCKED_RECT locked{};
    if (FAILED(texture->LockRect(level, &locked, nullptr, 0)))
        return D3DERR_INVALIDCALL;
    const UINT width = texture->Width(level), height = texture->Height(level);
    // The copy stops at the level's layout or at the end of the file's bytes, whichever comes
    // first.
    if (blocks)
        std::memcpy(locked.pBits, bytes,
                    std::min(size, MrLevelLayout(texture->Format(), width, height).mSize));
    else
        MrBGRA8ToFormat(texture->Format(), bytes, width, height, static_cast<BYTE*>(locked.pBits),
                        UINT(locked.Pitch));
    return texture->UnlockRect(level);
}

} // namespace

HRESULT D3DXCreateTextureFromFileInMemory(IDirect3DDevice8* device, const void* data, UINT size,
                                          IDirect3DTexture8** texture)
{
    return D3DXCreateTextureFromFileInMemoryEx(device, data, size, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT,
                                               0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT,
                                               0, nullptr, nullptr, texture);
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, const void* data, UINT size, UINT width,
                                            UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                            D3DPOOL pool, DWORD filter, DWORD, D3DCOLOR colourKey,
                                            D3DXIMAGE_INFO* sourceInfo, PALETTEENTRY*,
                                            IDirect3DTexture8** texture)
{
    if (texture == nullptr)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (device == nullptr || data == nullptr)
        return D3DERR_INVALIDCALL;
    // The texture's size and the file's are known from the header: either past what the device
    // takes is refused before the file is decoded, which for the largest files takes gigabytes.
    // The file's own size counts even when the texture is asked smaller, as the whole file is
    // decoded before it is resampled.
    UINT fileWidth = 0, fileHeight = 0;
    if (MrReadImageSize(static_cast<const BYTE*>(data), size, fileWidth, fileHeight) != MeImageError::kNone)
        return D3DXERR_INVALIDDATA;
    const UINT w = width == 0 || width == D3DX_DEFAULT ? fileWidth : width;
    const UINT h = height == 0 || height == D3DX_DEFAULT ? fileHeight : height;
    const D3DCAPS8 caps = MrQuarvineDeviceCaps(D3DDEVTYPE_HAL);
    if (std::max(w, fileWidth) > caps.MaxTextureWidth || std::max(h, fileHeight) > caps.MaxTextureHeight)
        return D3DERR_INVALIDCALL;

    McDecodedImage image;
    if (MrDecodeImage(static_cast<const BYTE*>(data), size, image) != MeImageError::kNone)
        return D3DXERR_INVALIDDATA;
    if (sourceInfo != nullptr)
        *sourceInfo = {image.Width(), image.Height(), 1, UINT(image.mLevels.size()), image.mFormat};
    D3DFORMAT chosen = format == D3DFMT_UNKNOWN || format == D3DX_DEFAULT ? image.mFormat : format;
    const bool sourceBlocks = MrIsBlockFormat(image.mFormat);
    // Blocks can be copied only when nothing about the texels changes; a new size, another format
    // or a colour key needs them unpacked.
    const bool keepBlocks = sourceBlocks && chosen == image.mFormat && w == image.Width() &&
                            h == image.Height() && colourKey == 0;
    if (MrIsBlockFormat(chosen) && !keepBlocks)
        chosen = D3DFMT_A8R8G8B8;
    UINT count = levels == 0 || levels == D3DX_DEFAULT ? MrFullLevelCount(w, h) : levels;
    // The file's blocks are the only source on this path, so a full chain of 9 for a file with 4
    // levels is cut to 4.
    if (keepBlocks)
        count = std::min<UINT>(count, UINT(image.mLevels.size()));

    IDirect3DTexture8* made = nullptr;
    const HRESULT created = device->CreateTexture(w, h, count, usage, chosen, pool, &made);
    if (FAILED(created))
        return created;

    if (keepBlocks) {
        for (UINT i = 0; i < made->GetLevelCount(); ++i)
            if (FAILED(Fill(made, i, image.mLevels[i].mBytes.data(), image.mLevels[i].mBytes.size(), true))) {
                // The caller gets no pointer to this texture, so the reference has to be given up
                // here.
                made->Release();
                return D3DERR_INVALIDCALL;
            }
        *texture = made;
        return D3D_OK;
    }

    MtPixels pixels;
    if (sourceBlocks) {
        pixels.resize(std::size_t(image.Width()) * image.Height() * 4);
        // Only the top level is unpacked; the smaller ones are made anew below, so that key and
        // resampling reach them.
        const MtImageLevel& top = image.mLevels[0];
        MrFormatToBGRA8(image.mFormat, top.mBytes.data(),
                        MrLevelLayout(image.mFormat, top.mWidth, top.mHeight).mPitch, top.mWidth, top.mHeight,
                        pixels.data());
    } else {
        pixels = std::move(image.mLevels[0].mBytes);
    }
    // Keyed before resampling, because a blended texel would no longer equal the key exactly.
    if (colourKey != 0)
        ApplyColourKey(pixels, colourKey);
    if (w != image.Width() || h != image.Height()) {
        // The low byte holds the filter kind and the higher bits flags; D3DX_DEFAULT gives 0xFF
        // here and so bilinear.
        const DWORD kind = filter & 0xFF;
        pixels = Resample(pixels, image.Width(), image.Height(), w, h,
                          kind == D3DX_FILTER_NONE || kind == D3DX_FILTER_POINT);
    }
    UINT lw = w, lh = h;
    // Past the top, pixels holds level i - 1 on entry and lw x lh is its size: an 8x8 top becomes
    // 4x4, and that 2x2.
    for (UINT i = 0; i < made->GetLevelCount(); ++i) {
        if (i > 0) {
            const UINT nw = made->Width(i), nh = made->Height(i);
            pixels = HalveBox(pixels, lw, lh, nw, nh);
            lw = nw;
            lh = nh;
        }
        if (FAILED(Fill(made, i, pixels.data(), pixels.size(), false))) {
            made->Release();
            return D3DERR_INVALIDCALL;
        }
    }
    *texture = made;
    return D3D_OK;
}
