#pragma once
// D3DX's texture loaders: a texture made from an image file's bytes (TGA, BMP, PNG, JPEG
// or DDS). The file is decoded completely before a texture exists, so a damaged file
// never becomes a texture: the result is D3DXERR_INVALIDDATA and no texture. A size the
// device cannot take is refused from the file's header, before anything is decoded:
// D3DERR_INVALIDCALL, as the device gives.

#include "platform/d3d/MfDirect3DDevice8.h"

constexpr UINT D3DX_DEFAULT = 0xFFFFFFFFu;
constexpr DWORD D3DX_FILTER_NONE = 1;
constexpr DWORD D3DX_FILTER_POINT = 2;
constexpr DWORD D3DX_FILTER_LINEAR = 3;
constexpr DWORD D3DX_FILTER_TRIANGLE = 4;
constexpr DWORD D3DX_FILTER_BOX = 5;
constexpr DWORD D3DX_FILTER_MIRROR_U = 0x10000;
constexpr DWORD D3DX_FILTER_MIRROR_V = 0x20000;
constexpr DWORD D3DX_FILTER_MIRROR = 0x70000;
constexpr DWORD D3DX_FILTER_DITHER = 0x80000;

struct D3DXIMAGE_INFO {
    UINT Width, Height, Depth, MipLevels;
    D3DFORMAT Format;
};

struct PALETTEENTRY {
    BYTE peRed, peGreen, peBlue, peFlags;
};

// Size and format from the file, a full chain of levels, the managed pool.
HRESULT D3DXCreateTextureFromFileInMemory(IDirect3DDevice8* device, const void* data, UINT size,
                                          IDirect3DTexture8** texture);
// width, height and levels of 0 or D3DX_DEFAULT come from the file (levels: the full
// chain); a format of D3DFMT_UNKNOWN is the file's. A size other than the file's resamples
// the image (point sampling with D3DX_FILTER_NONE or POINT, bilinear otherwise). Texels
// equal to a non-zero colour key (A8R8G8B8, alpha included) become transparent black. A
// block format asked of an image that is not already in it gives A8R8G8B8. The palette
// argument is not used: no palettised texture format is made.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, const void* data, UINT size, UINT width,
                                            UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                            D3DPOOL pool, DWORD filter, DWORD mipFilter, D3DCOLOR colourKey,
                                            D3DXIMAGE_INFO* sourceInfo, PALETTEENTRY* palette,
                                            IDirect3DTexture8** texture);
