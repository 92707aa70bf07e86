// Point lists through the GL device: with point sprites on, each point is drawn as a square of
// the state's size (or the vertex's own, when the vertices carry one), held to the largest size
// the state allows, with the whole texture across it, its top left corner at the square's top
// left; a point of the world with point scaling on is sized in world units by its distance;
// with sprites off, a point stays one pixel. The draws run in a row on one device, so the
// sprites are switched off and on again between them.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "platform/d3d/MfGLDevice.h"

namespace {

constexpr UINT kSize = 64;
constexpr float kCentre = 32.0f;

constexpr std::array<BYTE, 3> kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
    kWhite{255, 255, 255};

struct MtSpriteCase {
    const char* mName;
    bool mSprites;
    float mStateSize, mVertexSize, mLargest; // a vertex size of 0: the vertices carry none
    // A point of the world, 0.5 in front of the eye, rather than one on the screen; scaled, its
    // size is in world units: 64 pixels high x size / sqrt(A + B d + C d^2), with C 1 here.
    bool mWorld, mScaled;
    // Half the width of the square drawn, in pixels; 0 for a single pixel.
    int mHalf;
};

const MtSpriteCase kCases[] = {
    {"a sprite of the state's size", true, 16.0f, 0.0f, 64.0f, false, false, 8},
    {"a sprite of the vertex's own size", true, 16.0f, 8.0f, 64.0f, false, false, 4},
    {"a sprite held to the largest size", true, 16.0f, 0.0f, 6.0f, false, false, 3},
    {"a plain point", false, 16.0f, 0.0f, 64.0f, false, false, 0},
    {"a sprite again after a plain point", true, 12.0f, 0.0f, 64.0f, false, false, 6},
    {"a sprite in the world, in pixels", true, 16.0f, 0.0f, 64.0f, true, false, 8},
    {"a sprite in the world, scaled by its distance", true, 0.125f, 0.0f, 64.0f, true, true, 8},
};

// A 2x2 texture: red, green on top; blue, white below.
IDirect3DTexture8* Quadrants(IDirect3DDevice8* device)
{
    IDirect3DTexture8* texture = nullptr;
    EXPECT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    D3DLOCKED_RECT locked{};
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    const D3DCOLOR texels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    for (int y = 0; y < 2; ++y)
        std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, &texels[2 * y], 8);
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
    return texture;
}

std::array<BYTE, 3> At(const std::vector<BYTE>& pixels, int x, int y)
{
    const BYTE* p = &pixels[(std::size_t(y) * kSize + std::size_t(x)) * 4];
    return {p[0], p[1], p[2]};
}

std::string Describe(const std::array<BYTE, 3>& p)
{
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

void Draw(IDirect3DDevice8* device, const MtSpriteCase& c)
{
    struct MtPoint {
        float x, y, z, rhw;
    };
    struct MtSizedPoint {
        float x, y, z, rhw, size;
    };
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->SetRenderState(D3DRS_POINTSPRITEENABLE, c.mSprites);
    device->SetRenderState(D3DRS_POINTSIZE, std::bit_cast<DWORD>(c.mStateSize));
    device->SetRenderState(D3DRS_POINTSIZE_MAX, std::bit_cast<DWORD>(c.mLargest));
    device->SetRenderState(D3DRS_POINTSCALEENABLE, c.mScaled);
    device->SetRenderState(D3DRS_POINTSCALE_A, std::bit_cast<DWORD>(0.0f));
    device->SetRenderState(D3DRS_POINTSCALE_B, std::bit_cast<DWORD>(0.0f));
    device->SetRenderState(D3DRS_POINTSCALE_C, std::bit_cast<DWORD>(1.0f));
    if (c.mWorld) {
        const float point[3] = {0.0f, 0.0f, 0.5f};
        device->SetVertexShader(D3DFVF_XYZ);
        EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_POINTLIST, 1, point, sizeof point), D3D_OK);
    } else if (c.mVertexSize > 0.0f) {
        const MtSizedPoint point{kCentre, kCentre, 0.5f, 1.0f, c.mVertexSize};
        device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_PSIZE);
        EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_POINTLIST, 1, &point, sizeof point), D3D_OK);
    } else {
        const MtPoint point{kCentre, kCentre, 0.5f, 1.0f};
        device->SetVertexShader(D3DFVF_XYZRHW);
        EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_POINTLIST, 1, &point, sizeof point), D3D_OK);
    }
    ASSERT_EQ(device->EndScene(), D3D_OK);
}

TEST(GLPointSprites, APointListDrawsSquaresOfTheirSizeWithTheTextureAcross)
{
    McGLDevice* device = McGLDevice::CreateHidden(kSize, kSize);
    if (device == nullptr)
        GTEST_SKIP() << "no display with OpenGL";
    D3DCAPS8 caps{};
    ASSERT_EQ(device->GetDeviceCaps(&caps), D3D_OK);
    if (caps.MaxPointSize < 16.0f) {
        device->Release();
        GTEST_SKIP() << "the device draws no point sprites of 16 pixels";
    }
    IDirect3DTexture8* texture = Quadrants(device);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetTexture(0, texture);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    const int centre = int(kCentre);
    for (const MtSpriteCase& c : kCases) {
        SCOPED_TRACE(c.mName);
        Draw(device, c);
        const std::vector<BYTE> pixels = device->ReadBackBuffer();
        // Just inside and just outside the square's edges, in each quarter.
        const int in = c.mHalf - 2, out = c.mHalf + 2;
        if (c.mHalf > 0) {
            const std::array<std::array<BYTE, 3>, 4> quarters{kRed, kGreen, kBlue, kWhite};
            const int signs[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
            for (int q = 0; q < 4; ++q) {
                const int x = centre + signs[q][0] * in - (signs[q][0] < 0),
                          y = centre + signs[q][1] * in - (signs[q][1] < 0);
                EXPECT_EQ(At(pixels, x, y), quarters[q])
                    << "at " << x << "," << y << ": " << Describe(At(pixels, x, y));
            }
        }
        for (const auto& [x, y] : {std::pair{centre - out - 1, centre}, std::pair{centre + out, centre},
                                   std::pair{centre, centre - out - 1}, std::pair{centre, centre + out}})
            EXPECT_EQ(At(pixels, x, y), kBlack)
                << "at " << x << "," << y << ": " << Describe(At(pixels, x, y));
    }
    device->SetTexture(0, nullptr);
    texture->Release();
    device->Release();
}

} // namespace
