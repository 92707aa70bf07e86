// The renderer's back end on the GL device: a lit, textured, fogged, alpha-tested quad in
// the main viewport and a HUD viewport with blended, depth-free drawing, all set through
// render modes, the state cache, the engine's lights and the drawable texture; compared with
// a reference picture, before and after a lost device is reset.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "GLReference.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "platform/d3d/MfD3DXMath.h"
#include "platform/d3d/MfGLDevice.h"
#include "render/MfAmbientLight.h"
#include "render/MfDeviceOptions.h"
#include "render/MfDrawableContext.h"
#include "render/MfDrawableTexture.h"
#include "render/MfDxStates.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfPointLight.h"
#include "render/MfRenderer.h"
#include "tests/support/MfScratchRoot.h"

namespace {

constexpr unsigned kSize = 128;

// An 8x8 checkerboard of white and orange with a transparent 2x2 hole in its centre, as a
// 32-bit TGA (rows bottom first, bytes blue, green, red, alpha).
std::vector<char> CheckerboardTga()
{
    std::vector<char> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 8, 0, 32, 8};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool hole = (x == 3 || x == 4) && (y == 3 || y == 4);
            const bool white = (x + y) % 2 != 0;
            bytes.insert(bytes.end(),
                         {char(white ? 255 : 0), char(white ? 255 : 128), char(255), char(hole ? 0 : 255)});
        }
    return bytes;
}

McMatrix FromD3D(const D3DMATRIX& d)
{
    McMatrix m;
    std::memcpy(&m, &d, sizeof(m));
    return m;
}

McFastMatrix World(float scale, float lean, float z)
{
    McFastMatrix w;
    for (auto& row : w.m)
        for (float& e : row)
            e = 0.0f;
    w._11 = scale;
    w._22 = scale * std::cos(lean);
    w._23 = scale * std::sin(lean);
    w._32 = -scale * std::sin(lean);
    w._33 = scale * std::cos(lean);
    w._43 = z;
    w._44 = 1.0f;
    return w;
}

struct RenderSceneTest : ::testing::Test {
    McGLDevice* device = nullptr;
    McScratchRoot root;

    void SetUp() override
    {
        device = McGLDevice::CreateHidden(kSize, kSize);
        if (device == nullptr)
            GTEST_SKIP() << "no display with OpenGL";
        McGraphicsDriver::mpDevice = device;
        McDrawableContext::mD3DDevice = device;
        McDrawableContext::mD3Dpp = device->PresentParameters();
        gLastRenderMode = 0;
        MrInitRenderer(false);
        McDeviceOptions::sCanUseW = true;
        McDeviceOptions::sFogTableCaps = true;
        McDeviceOptions::sFog = false;
        McDeviceOptions::sFogColour = 0xFF808080;
        McDeviceOptions::sFogStart = 3.5f;
        McDeviceOptions::sFogEnd = 6.0f;
        ASSERT_TRUE(root.Mount("quarvine"));
        const std::vector<char> tga = CheckerboardTga();
        std::ofstream(root / "check.tga", std::ios::binary).write(tga.data(), std::streamsize(tga.size()));
    }
    void TearDown() override
    {
        if (device == nullptr)
            return;
        McDrawableTexture::FlushCache();
        MrInitFileManager(true);
        root.Release();
        McGraphicsDriver::mpDevice = nullptr;
        McDrawableContext::mD3DDevice = nullptr;
        // What is bound holds the device, as every resource does: unbind before the last release.
        for (DWORD stage = 0; stage < 8; ++stage)
            device->SetTexture(stage, nullptr);
        device->SetStreamSource(0, nullptr, 0);
        device->SetIndices(nullptr, 0);
        device->Release();
    }

    void DrawScene()
    {
        const McAutoRefPtr<McDrawableContext> context = new McDrawableContext(18);
        const McAutoRefPtr<McDrawableTexture> texture = McDrawableTexture::Create("Root/check");
        ASSERT_NE(texture->mTexture, nullptr);
        ASSERT_EQ(device->BeginScene(), D3D_OK);

        // Main view: lit, fogged, depth-tested, no culling.
        const McAutoRefPtr<McRenderer> main = new McRenderer;
        main->SetRenderMode(kRenderModeLighting | kRenderModeFog | kRenderModeSolid | kRenderModeWBuffer,
                            false);
        main->Start();
        main->PlatformViewSet(McBoundingRect({0, 0}, {float(kSize), float(kSize)}));
        main->ClearRect(McBoundingRect({0, 0}, {float(kSize), float(kSize)}), {0.125f, 0.125f, 0.25f, 1.0f});
        D3DXMATRIX view, projection;
        const D3DXVECTOR3 eye{0, 0, 4}, at{0, 0, 0}, up{0, 1, 0};
        D3DXMatrixLookAtRH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovRH(&projection, 1.0471976f, 1.0f, 1.0f, 50.0f);
        main->SetViewTransform(FromD3D(view));
        main->SetProjectionTransform(FromD3D(projection));
        D3DMATERIAL8 material{};
        material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
        material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
        device->SetMaterial(&material);
        MrSetGlobalAmbientLight({0.25f, 0.25f, 0.25f, 1.0f}, 0.0f);
        // The engine's point light stands at the origin, in front of the quad.
        const McAutoRefPtr<McPointLight> lamp =
            new McPointLight(1.0f, {0.3f, 1.0f, 0.3f, 1.0f}, kWhiteRGBAFloats, kBlackRGBAFloats, true, true,
                             1.0f, 6.0f, kAttenuationLinear);
        lamp->Render(nullptr);
        McDxStates::SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
        McDxStates::SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
        McDxStates::SetRenderState(D3DRS_ALPHAREF, 0x80);
        // Scroll the texture a quarter across.
        D3DMATRIX scroll{};
        scroll._11 = scroll._22 = scroll._33 = scroll._44 = 1.0f;
        scroll._31 = 0.25f;
        device->SetTransform(D3DTS_TEXTURE0, &scroll);
        McDxStates::SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
        McFastMatrix world = World(3.0f, -0.9f, -1.0f);
        EXPECT_EQ(texture->Draw(context, &world, 1, 0.0f, 0), 0u);
        McDxStates::RestoreTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS);
        McDxStates::RestoreRenderState(D3DRS_ALPHATESTENABLE);
        McDxStates::RestoreRenderState(D3DRS_ALPHAFUNC);
        McDxStates::RestoreRenderState(D3DRS_ALPHAREF);
        main->Finish();

        // HUD view: blended, unlit, no depth test; the texture's hole shows the view's clear.
        const McAutoRefPtr<McRenderer> hud = new McRenderer;
        hud->SetRenderMode(kRenderModeAlphaBlend | kRenderModeNoZ, false);
        hud->Start();
        const McBoundingRect corner({80, 80}, {120, 120});
        hud->PlatformViewSet(corner);
        hud->ClearRect(corner, {0.75f, 0.0f, 0.0f, 1.0f});
        hud->SetViewTransform(kIdentityMatrix);
        hud->SetProjectionTransform(kIdentityMatrix);
        world = World(1.6f, 0.0f, 0.5f);
        EXPECT_EQ(texture->Draw(context, &world, 1, 0.0f, 0), 0u);
        McPoint3d triangle[3] = {{-0.9f, -0.9f, 0.9f}, {-0.5f, -0.9f, 0.9f}, {-0.9f, -0.5f, 0.9f}};
        hud->DrawTriangles(triangle, 3, {0.0f, 1.0f, 0.0f, 1.0f}, 0.0f, true);
        hud->Finish();
        ASSERT_EQ(device->EndScene(), D3D_OK);
    }
};

TEST_F(RenderSceneTest, BackEndDrawsTheFixedSceneLikeItsReference)
{
    DrawScene();
    CompareWithReference(device->ReadBackBuffer(), kSize, "render_scene");
}

TEST_F(RenderSceneTest, LostDeviceSkipsFramesThenResetsAndDrawsTheSameScene)
{
    DrawScene();
    device->LoseDevice();
    EXPECT_FALSE(McDrawableContext::Valid());
    device->MakeResettable();
    EXPECT_TRUE(McDrawableContext::Valid());
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    // The reset put fog back on with the stored values.
    DWORD fog = FALSE;
    device->GetRenderState(D3DRS_FOGENABLE, &fog);
    EXPECT_EQ(fog, DWORD(TRUE));
    DrawScene();
    CompareWithReference(device->ReadBackBuffer(), kSize, "render_scene");
}

} // namespace
