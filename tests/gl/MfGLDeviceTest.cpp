// The GL device under a display (Xvfb with Mesa in CI): a fixed scene is drawn, read back
// and compared with a reference picture (GLReference.h).

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <tuple>

#include "GLReference.h"
#include "platform/d3d/MfD3DXMath.h"
#include "platform/d3d/MfDirect3D8.h"
#include "platform/d3d/MfGLDevice.h"
#include "platform/input/MfCursor.h"
#include "platform/window/MfPictureFrame.h"
#include "platform/window/MfVideoBackend.h"
#include "platform/window/MfWindow.h"

namespace {

// Side of the fixture's square back buffer. At's row arithmetic depends on it, and sampled
// positions such as (64, 64) for the middle are written for 128.
constexpr UINT kSize = 128;

// Matches D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1: position, normal, one pair of texture
// coordinates, 32 bytes in all. The order of the fields must stay that of the vertex format, since
// draws pass the raw memory with sizeof as the stride.
struct MtLitVertex {
    float x, y, z, nx, ny, nz, u, v;
};

// Matches D3DFVF_XYZ | D3DFVF_DIFFUSE: three floats, then the colour packed as 0xAARRGGBB.
struct MtColourVertex {
    float x, y, z;
    D3DCOLOR colour;
};

using Pixels = std::vector<BYTE>;

// Rows run from the top and the bytes of a pixel are red, green, blue and a fourth, so (2, 2)
// starts at byte (2 * 128 + 2) * 4 = 1032. Nothing is checked: x and y must lie below kSize, and
// the picture must be kSize wide.
std::array<BYTE, 4> At(const Pixels& pixels, UINT x, UINT y)
{
    const BYTE* p = &pixels[(std::size_t(y) * kSize + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The tolerance is inclusive and applies to each channel alone: with 3, an expected 16 accepts 13
// to 19. The fourth byte is not compared.
bool Near(const std::array<BYTE, 4>& a, const std::array<int, 3>& rgb, int tolerance = 3)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(a[c]) - rgb[c]) > tolerance)
            return false;
    return true;
}

std::string Describe(const std::array<BYTE, 4>& p)
{
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

// An 8x8 checkerboard of white and orange, with a transparent 2x2 hole in its centre.
IDirect3DTexture8* Checkerboard(IDirect3DDevice8* device)
{
    // The caller owns the reference returned and must release it.
    IDirect3DTexture8* texture = nullptr;
    EXPECT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    D3DLOCKED_RECT locked{};
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // An even sum of the coordinates gives orange, an odd one white: (0, 0) is orange and
            // (1, 0) white.
            D3DCOLOR c = (x + y) % 2 ? 0xFFFFFFFF : 0xFFFF8000;
            // Alpha 0 makes these four texels fail the alpha test in DrawScene, so what lies
            // behind the quad shows through them.
            if ((x == 3 || x == 4) && (y == 3 || y == 4))
                c = 0x00000000;
            // Rows are stepped by the pitch the lock returned, which may be more than the 32 bytes
            // a row of eight texels fills.
            std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch + x * 4, &c, 4);
        }
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
    return texture;
}

// Looks from z = 4 at the origin with a 60 degree field of view and a square aspect. At the origin
// the view reaches 4 * tan(30 degrees), about 2.31, to each side, so DrawScene's quad of half side
// 1.5 fits.
void SetCamera(IDirect3DDevice8* device)
{
    D3DXMATRIX view, projection;
    const D3DXVECTOR3 eye{0, 0, 4}, at{0, 0, 0}, up{0, 1, 0};
    D3DXMatrixLookAtRH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovRH(&projection, 1.0471976f, 1.0f, 1.0f, 50.0f);
    device->SetTransform(D3DTS_VIEW, &view);
    device->SetTransform(D3DTS_PROJECTION, &projection);
}

// A lit, textured, fogged, alpha-tested quad leaning back from the camera, and a second
// viewport with its own clear and a clockwise and a counter-clockwise triangle.
void DrawScene(IDirect3DDevice8* device, IDirect3DTexture8* texture)
{
    // Lighting and the full viewport are taken from the device's defaults, and both are changed by
    // the end. The same picture therefore needs a new or a reset device, as in the lost-device
    // test. A failed ASSERT leaves this function but not the test that called it.
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF202040, 1.0f, 0);
    SetCamera(device);

    D3DMATRIX world{};
    // A turn about x. The top edge goes to z = 1.5 * sin(-0.9), about -1.18, and the bottom edge
    // to +1.18, so from the eye at z = 4 they lie at depths of about 5.2 and 2.8. The normal
    // becomes about (0, 0.78, 0.62).
    const float a = -0.9f;
    world._11 = 1.0f;
    world._22 = std::cos(a);
    world._23 = std::sin(a);
    world._32 = -std::sin(a);
    world._33 = std::cos(a);
    world._44 = 1.0f;
    device->SetTransform(D3DTS_WORLD, &world);

    D3DMATERIAL8 material{};
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    material.Ambient = {0.3f, 0.3f, 0.3f, 1.0f};
    device->SetMaterial(&material);
    device->SetRenderState(D3DRS_AMBIENT, 0xFF404040);
    D3DLIGHT8 point{};
    point.Type = D3DLIGHT_POINT;
    point.Diffuse = {0.2f, 1.0f, 0.2f, 0.0f};
    point.Position = {1.0f, 0.5f, 1.5f};
    point.Range = 3.0f;
    // With the other attenuation terms 0, the light is scaled by 0.45 / distance: 0.45 at 1 and
    // 0.15 at the range of 3.
    point.Attenuation1 = 1.0f / (0.15f * 3.0f);
    device->SetLight(0, &point);
    device->LightEnable(0, TRUE);
    D3DLIGHT8 sun{};
    sun.Type = D3DLIGHT_DIRECTIONAL;
    sun.Diffuse = {0.6f, 0.6f, 0.8f, 0.0f};
    // Not of unit length. Towards the light is (0, 1, 1) / sqrt(2), whose product with the leaning
    // quad's normal is about 0.99, so the sun lights it almost fully.
    sun.Direction = {0.0f, -1.0f, -1.0f};
    device->SetLight(1, &sun);
    device->LightEnable(1, TRUE);

    device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
    device->SetRenderState(D3DRS_FOGCOLOR, 0xFF808080);
    const float fogStart = 3.5f, fogEnd = 6.0f;
    // Render states are DWORDs, so a float goes in as its bits; a conversion would turn 3.5 into
    // the integer 3. In view depth the bottom edge at 2.8 lies before the fog, while the top edge
    // at 5.2 is about (5.2 - 3.5) / 2.5, two thirds, fogged.
    device->SetRenderState(D3DRS_FOGSTART, std::bit_cast<DWORD>(fogStart));
    device->SetRenderState(D3DRS_FOGEND, std::bit_cast<DWORD>(fogEnd));
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    device->SetRenderState(D3DRS_ALPHAREF, 0x80);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetTexture(0, texture);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    // Scroll the texture by a quarter across: the translation stands in _31 for 2D coordinates.
    D3DMATRIX scroll{};
    scroll._11 = scroll._22 = scroll._33 = scroll._44 = 1.0f;
    scroll._31 = 0.25f;
    device->SetTransform(D3DTS_TEXTURE0, &scroll);
    device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);

    const MtLitVertex quad[4] = {{-1.5f, 1.5f, 0, 0, 0, 1, 0, 0},
                                 {1.5f, 1.5f, 0, 0, 0, 1, 1, 0},
                                 {-1.5f, -1.5f, 0, 0, 0, 1, 0, 1},
                                 {1.5f, -1.5f, 0, 0, 0, 1, 1, 1}};
    device->SetVertexShader(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(MtLitVertex)), D3D_OK);

    // Second viewport: unlit, untextured, culling counter-clockwise faces.
    const D3DVIEWPORT8 corner{80, 80, 40, 40, 0.0f, 1.0f};
    // The viewport is given as position and size, the clear rectangle as two corners: 80 + 40 =
    // 120 makes them the same area. Clearing depth there too lets the triangles pass over whatever
    // depth the quad left.
    device->SetViewport(&corner);
    const D3DRECT rect{80, 80, 120, 120};
    device->Clear(1, &rect, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFC00000, 1.0f, 0);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    // The checkerboard is still bound; selecting the diffuse colour keeps it out of these
    // triangles, whose vertices carry no texture coordinates.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    D3DMATRIX identity{};
    identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
    // With three identity transforms the vertices are already in clip space, and the viewport
    // alone places them: x = -0.9 lands at 80 + (0.1 / 2) * 40 = 82, and y = 0.9 at 82 from the
    // top.
    device->SetTransform(D3DTS_WORLD, &identity);
    device->SetTransform(D3DTS_VIEW, &identity);
    device->SetTransform(D3DTS_PROJECTION, &identity);
    // Clockwise on screen (left half), and the same winding reversed (right half).
    const MtColourVertex triangles[6] = {{-0.9f, 0.9f, 0.5f, 0xFF00FF00},  {-0.1f, -0.9f, 0.5f, 0xFF00FF00},
                                         {-0.9f, -0.9f, 0.5f, 0xFF00FF00}, {0.1f, 0.9f, 0.5f, 0xFFFFFF00},
                                         {0.1f, -0.9f, 0.5f, 0xFFFFFF00},  {0.9f, -0.9f, 0.5f, 0xFFFFFF00}};
    device->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, triangles, sizeof(MtColourVertex)), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
}

// Gives each test a new hidden device, so no state passes from one test to the next. Without a
// display the skip in SetUp keeps the test's body from running.
struct GLDeviceTest : ::testing::Test {
    McGLDevice* device = nullptr;
    void SetUp() override
    {
        device = McGLDevice::CreateHidden(kSize, kSize);
        if (device == nullptr)
            GTEST_SKIP() << "no display with OpenGL";
    }
    void TearDown() override
    {
        // TearDown runs even after SetUp has skipped, when there is no device to release.
        if (device == nullptr)
            return;
        // A bound texture holds the device, as every resource does: unbind before the last release.
        device->SetTexture(0, nullptr);
        device->Release();
    }
};

} // namespace

TEST_F(GLDeviceTest, DrawsTheFixedSceneLikeItsReference)
{
    IDirect3DTexture8* texture = Checkerboard(device);
    DrawScene(device, texture);
    const Pixels pixels = device->ReadBackBuffer();
    // The binding on stage 0 still holds the texture after this release; TearDown ends it.
    texture->Release();

    // Outside both viewports: the frame's clear colour.
    EXPECT_TRUE(Near(At(pixels, 2, 2), {0x20, 0x20, 0x40})) << Describe(At(pixels, 2, 2));
    // The second viewport's own clear shows around its triangles.
    EXPECT_TRUE(Near(At(pixels, 118, 82), {0xC0, 0, 0})) << Describe(At(pixels, 118, 82));
    // The clockwise triangle is drawn; the counter-clockwise one is culled.
    EXPECT_TRUE(Near(At(pixels, 84, 114), {0, 255, 0})) << Describe(At(pixels, 84, 114));
    // This pixel lies inside the right-hand triangle's outline, so the viewport's red here shows
    // that the triangle was culled, not merely that it missed the spot.
    EXPECT_TRUE(Near(At(pixels, 114, 114), {0xC0, 0, 0})) << Describe(At(pixels, 114, 114));
    CompareWithReference(pixels, kSize, "scene");
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

// Four squares cover the whole view at the default identity transforms, and the middle pixel tells
// which of them was kept: the blue one, drawn third.
TEST_F(GLDeviceTest, DepthBiasAndAlphaTestDecideWhatShows)
{
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    // The alpha test looks at the alpha the stages produce, so it has to come from the vertex
    // colour here instead of the default texture argument.
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    device->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    const auto square = [&](float z, D3DCOLOR colour) {
        const MtColourVertex v[4] = {
            {-1, 1, z, colour}, {1, 1, z, colour}, {-1, -1, z, colour}, {1, -1, z, colour}};
        return device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(MtColourVertex));
    };
    // Same depth: LESSEQUAL lets the second draw win; with depth writes on and a biased
    // third draw at the same depth, the bias pulls it in front.
    ASSERT_EQ(square(0.5f, 0xFFFF0000), D3D_OK);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
    // LESS rejects an equal depth, so green fails against the red at 0.5. Blue has the same 0.5
    // and passes because its bias of 16 brings it nearer.
    ASSERT_EQ(square(0.5f, 0xFF00FF00), D3D_OK);
    device->SetRenderState(D3DRS_ZBIAS, 16);
    ASSERT_EQ(square(0.5f, 0xFF0000FF), D3D_OK);
    device->SetRenderState(D3DRS_ZBIAS, 0);
    // A half-transparent square fails an alpha test of GREATER 0x80.
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    device->SetRenderState(D3DRS_ALPHAREF, 0x80);
    // With the depth test passing everything, the alpha test alone can reject the white square.
    // Its alpha equals the reference, and GREATER needs more than 0x80.
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    ASSERT_EQ(square(0.1f, 0x80FFFFFF), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    const Pixels pixels = device->ReadBackBuffer();
    EXPECT_TRUE(Near(At(pixels, 64, 64), {0, 0, 255})) << Describe(At(pixels, 64, 64));
}

// Walks the device through its states: lost, then ready to be reset, then working. While it is
// lost, scene calls still return D3D_OK, and the loss is reported by TestCooperativeLevel and
// Present.
TEST_F(GLDeviceTest, LostDeviceDrawsNothingThenResetsAndDrawsAgain)
{
    IDirect3DTexture8* texture = Checkerboard(device);
    device->LoseDevice();
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);

    device->MakeResettable();
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    // A reset with the device's own parameters keeps the size. It also brings back the default
    // states that DrawScene counts on.
    D3DPRESENT_PARAMETERS parameters = device->PresentParameters();
    ASSERT_EQ(device->Reset(&parameters), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    // The managed texture survived the reset; the scene draws as before.
    DrawScene(device, texture);
    texture->Release();
    CompareWithReference(device->ReadBackBuffer(), kSize, "scene");
}

namespace {

LRESULT IgnoreMessages(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

// A device on a program window of the class named: the window windowWidth x windowHeight, the
// back buffer width x height.
void MakeWindowDevice(IDirect3D8* d3d, const char* className, DWORD style, int windowWidth, int windowHeight,
                      UINT width, UINT height, HWND& window, IDirect3DDevice8*& device)
{
    // The window and device come back through the last two parameters. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE, since a failed ASSERT here returns to them without stopping the
    // test. Each caller uses a class name of its own, because registering a name a second time
    // fails.
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = IgnoreMessages;
    windowClass.lpszClassName = className;
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    window = CreateWindowExA(0, className, "Quarvine", style, 0, 0, windowWidth, windowHeight, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = width;
    parameters.BackBufferHeight = height;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = window;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    ASSERT_EQ(
        d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_MIXED_VERTEXPROCESSING, &parameters, &device),
        D3D_OK);
}

} // namespace

TEST(GLAdapterTest, CreatesTheDeviceOnAProgramWindow)
{
    // The backend has to be chosen before Direct3DCreate8, which makes its adapter for the backend
    // set at that time.
    MrSetVideoBackend(MeVideoBackend::kGL);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    if (d3d == nullptr)
        GTEST_SKIP() << "no display";
    EXPECT_EQ(d3d->Backend(), MeD3DBackend::kGL);
    ASSERT_GE(d3d->GetAdapterModeCount(0), 1u);
    D3DDISPLAYMODE desktop{};
    ASSERT_EQ(d3d->GetAdapterDisplayMode(0, &desktop), D3D_OK);
    EXPECT_EQ(desktop.Width, 1024u);

    HWND window = nullptr;
    IDirect3DDevice8* device = nullptr;
    ASSERT_NO_FATAL_FAILURE(
        MakeWindowDevice(d3d, "GL Device Test", WS_POPUP, 160, 120, 160, 120, window, device));
    // ReadBackBuffer is called through the GL class, and the cast also proves that the adapter
    // made a GL device.
    auto* gl = dynamic_cast<McGLDevice*>(device);
    ASSERT_NE(gl, nullptr);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF10E020, 1.0f, 0), D3D_OK);
    const std::vector<BYTE> pixels = gl->ReadBackBuffer();
    ASSERT_EQ(pixels.size(), 160u * 120u * 4u);
    // The green byte of the middle pixel, (80, 60) in rows of 160: 0xE0 from the clear colour
    // 0xFF10E020.
    EXPECT_EQ(pixels[(60 * 160 + 80) * 4 + 1], 0xE0);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    // The device shows its frames in the window, so it is released before the window is destroyed.
    device->Release();
    DestroyWindow(window);
    d3d->Release();
}

TEST(GLAdapterTest, TheBackBufferFillsALargerWindowAndTheCursorFollowsItsScale)
{
    MrSetVideoBackend(MeVideoBackend::kGL);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    if (d3d == nullptr)
        GTEST_SKIP() << "no display";
    HWND window = nullptr;
    IDirect3DDevice8* device = nullptr;
    ASSERT_NO_FATAL_FAILURE(
        MakeWindowDevice(d3d, "GL Stretch Test", WS_POPUP | WS_VISIBLE, 320, 240, 160, 120, window, device));
    auto* gl = dynamic_cast<McGLDevice*>(device);
    ASSERT_NE(gl, nullptr);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF10E020, 1.0f, 0), D3D_OK);
    // The last 10 x 10 pixels of the 160 x 120 back buffer. Doubled, they fill the window's
    // bottom-right 20 x 20, x from 300 and rows 0 to 19 from the bottom, where (317, 2) is
    // sampled.
    const D3DRECT corner{150, 110, 160, 120};
    ASSERT_EQ(device->Clear(1, &corner, D3DCLEAR_TARGET, 0xFFE01020, 1.0f, 0), D3D_OK);
    int width = 0, height = 0;
    const std::vector<BYTE> shown = gl->ReadWindow(width, height);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 240);
    // Rows bottom first: the back buffer's bottom-right corner lands on the window's.
    const auto pixel = [&](int x, int row) { return &shown[(std::size_t(row) * 320 + std::size_t(x)) * 4]; };
    EXPECT_EQ(pixel(2, 0)[1], 0xE0);
    EXPECT_EQ(pixel(317, 2)[0], 0xE0);
    EXPECT_EQ(pixel(317, 237)[1], 0xE0);
    EXPECT_EQ(pixel(160, 120)[1], 0xE0);

    // Without a display the device still draws, but there is no pointer to move.
    const bool pointer = std::getenv("DISPLAY") != nullptr;
    if (pointer) {
        // The game moves and reads the pointer in back-buffer pixels about the screen's centre
        // (512, 384), where it keeps it.
        POINT cursor{};
        ASSERT_TRUE(SetCursorPos(500, 380));
        ASSERT_TRUE(GetCursorPos(&cursor));
        EXPECT_EQ(cursor.x, 500);
        EXPECT_EQ(cursor.y, 380);
        // With no shown picture set, the pointer is read in plain screen pixels. The position
        // (500, 380) is 12 and 4 picture pixels from the centre, doubled by the window's scale:
        // 512 - 24 = 488 and 384 - 8 = 376.
        MrSetShownPicture({});
        ASSERT_TRUE(GetCursorPos(&cursor));
        EXPECT_EQ(cursor.x, 488);
        EXPECT_EQ(cursor.y, 376);
    }
    device->Release();
    DestroyWindow(window);
    d3d->Release();
    // Skipping returns from the test, so it comes after the releases. The picture checks above
    // have run by then, and their failures still count.
    if (!pointer)
        GTEST_SKIP() << "no display: the pointer cannot be moved";
}

// A window of the back buffer's own size is drawn into straight; once it is resized the frames
// after the next Present are shown in it as large as it holds them with their own shape, black
// bars round them where the window's shape differs, and the pointer is read in the picture's pixels
// by that frame; drawn straight again when it is resized back.
TEST(GLAdapterTest, TheWindowShowsEveryFrameInItsOwnShapeWhileItIsResized)
{
    MrSetVideoBackend(MeVideoBackend::kGL);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    if (d3d == nullptr)
        GTEST_SKIP() << "no display";
    HWND window = nullptr;
    IDirect3DDevice8* device = nullptr;
    ASSERT_NO_FATAL_FAILURE(
        MakeWindowDevice(d3d, "GL Resize Test", WS_POPUP | WS_VISIBLE, 160, 120, 160, 120, window, device));
    auto* gl = dynamic_cast<McGLDevice*>(device);
    ASSERT_NE(gl, nullptr);
    const bool pointer = std::getenv("DISPLAY") != nullptr;
    // The window's size, and the picture's place in it from the top left.
    const struct {
        // The picture takes the smaller of the two scales and is centred. At 320 x 120 the scales
        // are 2 and 1, so it stays 160 wide with (320 - 160) / 2 = 80 on each side; at 160 x 240
        // it has 60 above and below. The last entry returns to the first size, to see the device
        // go back to drawing straight into the window.
        int mWidth, mHeight, mX, mY, mShownWidth, mShownHeight;
    } sizes[] = {{160, 120, 0, 0, 160, 120},  {320, 240, 0, 0, 320, 240},   {320, 120, 80, 0, 160, 120},
                 {160, 240, 0, 60, 160, 120}, {400, 120, 120, 0, 160, 120}, {160, 120, 0, 0, 160, 120}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.mWidth) + "x" + std::to_string(size.mHeight));
        ASSERT_TRUE(
            SetWindowPos(window, nullptr, 0, 0, size.mWidth, size.mHeight, SWP_NOMOVE | SWP_NOZORDER));
        // The new window size takes effect at this Present, so the frame checked below is the
        // first one drawn after it.
        ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        EXPECT_EQ(gl->DrawsIntoWindow(), size.mWidth == 160 && size.mHeight == 120);
        ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF10E020, 1.0f, 0), D3D_OK);
        const D3DRECT corner{150, 110, 160, 120};
        ASSERT_EQ(device->Clear(1, &corner, D3DCLEAR_TARGET, 0xFFE01020, 1.0f, 0), D3D_OK);
        // The back buffer keeps its 160 x 120 pixels whatever the window's size: (155, 115) lies
        // in the red corner.
        EXPECT_EQ(gl->ReadBackBuffer()[(115 * 160 + 155) * 4], 0xE0);
        int width = 0, height = 0;
        const std::vector<BYTE> shown = gl->ReadWindow(width, height);
        ASSERT_EQ(width, size.mWidth);
        ASSERT_EQ(height, size.mHeight);
        // x from the left and y from the top of the window (its rows come bottom first).
        const auto pixel = [&](int x, int y) {
            // Turns a row counted from the top into one counted from the bottom: in a window 240
            // high, y = 0 is row 239. The fourth byte is a fixed 255, as Near ignores it.
            const BYTE* p = &shown[(std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 4];
            return std::array<BYTE, 4>{p[0], p[1], p[2], 255};
        };
        const int left = size.mX, top = size.mY;
        const int right = left + size.mShownWidth - 1, bottom = top + size.mShownHeight - 1;
        EXPECT_TRUE(Near(pixel(left + 2, top + 2), {0x10, 0xE0, 0x20})) << Describe(pixel(left + 2, top + 2));
        EXPECT_TRUE(Near(pixel(right - 2, top + 2), {0x10, 0xE0, 0x20}));
        EXPECT_TRUE(Near(pixel(left + 2, bottom - 2), {0x10, 0xE0, 0x20}));
        EXPECT_TRUE(Near(pixel(right - 2, bottom - 2), {0xE0, 0x10, 0x20}))
            << Describe(pixel(right - 2, bottom - 2));
        // The bars, where there are any: black to their edges.
        for (const auto& [x, y] :
             {std::pair{0, 0}, std::pair{width - 1, height - 1}, std::pair{left - 1, top},
              std::pair{right + 1, bottom}, std::pair{left, top - 1}, std::pair{right, bottom + 1}}) {
            // Drops the points that fall outside the window or on the picture, so the list serves
            // all the sizes. At 320 x 120, x = 79 and x = 240 are checked while y = -1 and y = 120
            // are dropped; where the picture fills the window nothing is left to check.
            if (x >= 0 && y >= 0 && x < width && y < height &&
                (x < left || x > right || y < top || y > bottom)) {
                EXPECT_TRUE(Near(pixel(x, y), {0, 0, 0}, 0))
                    << x << ", " << y << ": " << Describe(pixel(x, y));
            }
        }
        if (pointer) {
            // Moved 12 and 4 picture pixels from the screen's centre (512, 384), the pointer is that many
            // window pixels away as the picture is scaled, the same along both axes.
            POINT cursor{};
            ASSERT_TRUE(SetCursorPos(500, 380));
            MrSetShownPicture({});
            ASSERT_TRUE(GetCursorPos(&cursor));
            // Both axes use the one scale, since the picture keeps its shape. At 320 x 240 it is
            // 2, giving (488, 376); at 320 x 120 it is 1, giving (500, 380) in spite of the bars.
            const float scale = float(size.mShownWidth) / 160.0f;
            EXPECT_EQ(cursor.x, 512 - std::lround(12.0f * scale));
            EXPECT_EQ(cursor.y, 384 - std::lround(4.0f * scale));
        }
    }
    device->Release();
    DestroyWindow(window);
    d3d->Release();
}

// A back buffer the context cannot make (a side of 0, or past its largest) has the window's size,
// at creation and at a reset; one it can make has the size asked for. The default viewport covers
// the back buffer made, and what is drawn into it shows (one of another shape between black bars).
// Where the window's own buffer has the back buffer's format and size, frames go straight into it; a
// window with alpha differs, so frames go into the back buffer remade at the window's size and are
// copied over at Present.
TEST(GLAdapterTest, ABackBufferTheContextCannotMakeHasTheWindowsSize)
{
    MrSetVideoBackend(MeVideoBackend::kGL);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    if (d3d == nullptr)
        GTEST_SKIP() << "no display";
    // One device at a time: each makes its context current.
    const struct {
        const char* mName;
        bool mWindowLikeTheBackBuffer;
    } devices[] = {{"a window like the back buffer, made at a size past its largest", true},
                   {"a window with alpha", false}};
    for (const auto& made : devices) {
        SCOPED_TRACE(made.mName);
        HWND window = nullptr;
        IDirect3DDevice8* device = nullptr;
        // Asks for a width of 65535, which the context cannot make, so the first check below
        // expects the window's 160 x 120. The other device is hidden and leaves window null.
        if (made.mWindowLikeTheBackBuffer)
            ASSERT_NO_FATAL_FAILURE(MakeWindowDevice(d3d, "GL Size Test", WS_POPUP | WS_VISIBLE, 160, 120,
                                                     65535, 120, window, device));
        else
            device = McGLDevice::CreateHidden(160, 120, MeWindowBuffer::kWithAlpha);
        auto* gl = dynamic_cast<McGLDevice*>(device);
        ASSERT_NE(gl, nullptr);
        // The window's pixel of the picture's top right (its rows bottom first), and whether the
        // window's corners are in bars.
        struct MtShown {
            // The defaults describe a picture that fills the 160 x 120 window: last column 159,
            // top row 119 counted from the bottom.
            std::size_t mRight = 159, mTop = 119;
            bool mBars = false;
        };
        // Checks one back buffer by its reported size, its default viewport, a green clear read
        // back from it, and the same clear seen in the window. A failed ASSERT leaves just this
        // lambda, so the later sizes are still tried.
        const auto expectMade = [&](UINT width, UINT height, MtShown picture) {
            EXPECT_EQ(device->PresentParameters().BackBufferWidth, width);
            EXPECT_EQ(device->PresentParameters().BackBufferHeight, height);
            EXPECT_EQ(device->State().mViewport.Width, width);
            EXPECT_EQ(device->State().mViewport.Height, height);
            EXPECT_EQ(gl->DrawsIntoWindow(), width == 160 && height == 120 && made.mWindowLikeTheBackBuffer);
            ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF10E020, 1.0f, 0),
                      D3D_OK);
            const Pixels drawn = gl->ReadBackBuffer();
            ASSERT_EQ(drawn.size(), std::size_t(width) * height * 4);
            // The top right, which lies past any smaller buffer made before.
            EXPECT_EQ(drawn[(width - 1) * 4 + 1], 0xE0);
            int shownWidth = 0, shownHeight = 0;
            const Pixels shown = gl->ReadWindow(shownWidth, shownHeight);
            ASSERT_EQ(shownWidth, 160);
            ASSERT_EQ(shownHeight, 120);
            // The picture's top right, and the window's corners, black in bars that were green in the
            // frames before.
            EXPECT_EQ(shown[(picture.mTop * 160 + picture.mRight) * 4 + 1], 0xE0);
            // Top right, bottom right, bottom left and top left, in rows counted from the bottom.
            for (const std::size_t corner :
                 {std::size_t(119) * 160 + 159, std::size_t(159), std::size_t(0), std::size_t(119) * 160})
                EXPECT_EQ(shown[corner * 4 + 1], picture.mBars ? 0 : 0xE0) << "pixel " << corner;
            EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        };
        expectMade(160, 120, {});
        const struct {
            // One side that cannot be made replaces both: {1, 70000} becomes 160 x 120, not 1 x
            // 120. A 160 x 60 picture stays at scale 1 with 30 rows of bar below it, so its top
            // row is 30 + 60 - 1 = 89. A 1 x 1 picture grows to 120 x 120 with 20 columns on each
            // side, so its right column is 20 + 120 - 1 = 139.
            UINT mWidth, mHeight, mMadeWidth, mMadeHeight;
            MtShown mShown;
        } resets[] = {
            {80, 60, 80, 60, {}},       {0, 0, 160, 120, {}},           {160, 60, 160, 60, {159, 89, true}},
            {1, 70000, 160, 120, {}},   {1, 1, 1, 1, {139, 119, true}}, {160, 0, 160, 120, {}},
            {65535, 120, 160, 120, {}}, {80, 60, 80, 60, {}},           {65535, 1, 160, 120, {}}};
        for (const auto& reset : resets) {
            SCOPED_TRACE(std::to_string(reset.mWidth) + "x" + std::to_string(reset.mHeight));
            // After a replaced size these parameters hold the size made, not the one asked for, so
            // both sides are set anew for each reset.
            D3DPRESENT_PARAMETERS parameters = device->PresentParameters();
            parameters.BackBufferWidth = reset.mWidth;
            parameters.BackBufferHeight = reset.mHeight;
            ASSERT_EQ(device->Reset(&parameters), D3D_OK);
            expectMade(reset.mMadeWidth, reset.mMadeHeight, reset.mShown);
        }
        device->Release();
        if (window != nullptr)
            DestroyWindow(window);
    }
    d3d->Release();
}

namespace {

// One set of states to try on the test square, and the colour its middle pixel must have. The
// setup is a plain function pointer, so its lambdas can capture nothing and read file-level
// constants instead.
struct MtPipelineCase {
    const char* mName;
    void (*mSetUp)(IDirect3DDevice8*);
    std::array<int, 3> mExpected;
};

// Stands at z = -1.5 and points along +z at the square, which lies at z = 0.5 with its normals
// towards the light. A constant attenuation of 1 and a range of 100 take nothing away, so the
// cases change only what they test.
D3DLIGHT8 RedLight(D3DLIGHTTYPE type)
{
    D3DLIGHT8 light{};
    light.Type = type;
    light.Diffuse = {1.0f, 0.0f, 0.0f, 0.0f};
    light.Position = {0.0f, 0.0f, -1.5f};
    light.Direction = {0.0f, 0.0f, 1.0f};
    light.Range = 100.0f;
    light.Attenuation0 = 1.0f;
    return light;
}

void UseLight(IDirect3DDevice8* device, const D3DLIGHT8& light)
{
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
}

// Vectors are rows here, so the product applies a first and then b.
D3DMATRIX Times(const D3DMATRIX& a, const D3DMATRIX& b)
{
    D3DMATRIX r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                r.m[i][j] += a.m[i][k] * b.m[k][j];
    return r;
}

// For a pure turn this is the inverse. It would not undo a matrix that also moves.
D3DMATRIX Transposed(const D3DMATRIX& m)
{
    D3DMATRIX r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m.m[j][i];
    return r;
}

// Row vectors take their translation from the fourth row. Moved(0, 0, 0) is the identity, which
// Turned starts from.
D3DMATRIX Moved(float x, float y, float z)
{
    D3DMATRIX r{};
    r._11 = r._22 = r._33 = r._44 = 1.0f;
    r._41 = x;
    r._42 = y;
    r._43 = z;
    return r;
}

// Turned about x, then y, then z: every entry of the 3x3 part other than 0.
D3DMATRIX Turned(float x, float y, float z)
{
    D3DMATRIX rx = Moved(0, 0, 0), ry = Moved(0, 0, 0), rz = Moved(0, 0, 0);
    rx._22 = rx._33 = std::cos(x);
    rx._23 = std::sin(x);
    rx._32 = -std::sin(x);
    ry._11 = ry._33 = std::cos(y);
    ry._31 = std::sin(y);
    ry._13 = -std::sin(y);
    rz._11 = rz._22 = std::cos(z);
    rz._12 = std::sin(z);
    rz._21 = -std::sin(z);
    return Times(Times(rx, ry), rz);
}

// v as a row vector through m; with w 1 a point, with w 0 a direction.
D3DVECTOR Through(const D3DVECTOR& v, const D3DMATRIX& m, float w)
{
    // The point (0, 0, -1.5) through Moved(0.3, -0.2, 0.4) becomes (0.3, -0.2, -1.1) with w 1 and
    // stays as it was with w 0.
    return {v.x * m._11 + v.y * m._21 + v.z * m._31 + w * m._41,
            v.x * m._12 + v.y * m._22 + v.z * m._32 + w * m._42,
            v.x * m._13 + v.y * m._23 + v.z * m._33 + w * m._43};
}

// A view turned every way and moved, and the world matrix that undoes it: what the view sees
// is the scene of an untransformed world.
const D3DMATRIX kTurnedView = Times(Turned(0.4f, 0.7f, 1.1f), Moved(0.3f, -0.2f, 0.4f));
// The view turns and then moves, so undoing it moves back first and then turns back, by the
// transposed turn. The angles and offsets must stay those of kTurnedView, or the cases that use
// both no longer cancel out.
const D3DMATRIX kUndoView = Times(Moved(-0.3f, 0.2f, -0.4f), Transposed(Turned(0.4f, 0.7f, 1.1f)));

// Every corner of the test square lies sqrt(6) from the light at (0, 0, -1.5), with
// N.L = 2 / sqrt(6) = 0.8165, so the square is lit evenly.
const MtPipelineCase kPipelineCases[] = {
    {"point light", [](IDirect3DDevice8* d) { UseLight(d, RedLight(D3DLIGHT_POINT)); }, {208, 0, 0}},
    {"point light placed in a turned world seen through a turned view",
     [](IDirect3DDevice8* d) {
         // Lights are placed in the world, so the position goes through the same matrix as the
         // square. The view then brings both back to where the plain point light case has them,
         // hence the same 0.8165 * 255 = 208.
         const D3DMATRIX world = kUndoView;
         d->SetTransform(D3DTS_WORLD, &world);
         d->SetTransform(D3DTS_VIEW, &kTurnedView);
         D3DLIGHT8 light = RedLight(D3DLIGHT_POINT);
         light.Position = Through(light.Position, world, 1.0f);
         // Just reaching the corners, sqrt(6) away: a light a little out of place leaves some
         // of them beyond its range.
         light.Range = 2.5f;
         UseLight(d, light);
     },
     {208, 0, 0}},
    {"directional light at 0.8 to the normal of a square turned about its middle",
     [](IDirect3DDevice8* d) {
         const D3DMATRIX turn = Turned(0.3f, -0.5f, 0.2f);
         // Moves the square's middle from z = 0.5 to the origin, turns it and moves it back, so
         // the sampled middle pixel stays on the square.
         const D3DMATRIX worldView = Times(Times(Moved(0, 0, -0.5f), turn), Moved(0, 0, 0.5f));
         const D3DMATRIX world = Times(worldView, kUndoView);
         d->SetTransform(D3DTS_WORLD, &world);
         d->SetTransform(D3DTS_VIEW, &kTurnedView);
         // In the view: the square's normal, a direction across it, and the light's direction
         // from 0.8 of the normal and 0.6 across, three times as long (the device makes it one).
         const D3DVECTOR normal = Through({0, 0, -1}, turn, 0.0f), across = Through({1, 0, 0}, turn, 0.0f);
         // The length is sqrt(2.4 * 2.4 + 1.8 * 1.8) = 3. Made a unit vector, it meets the normal
         // at 2.4 / 3 = 0.8, and 0.8 * 255 = 204. Left at its length, it would saturate the red
         // channel.
         const D3DVECTOR direction{-2.4f * normal.x - 1.8f * across.x, -2.4f * normal.y - 1.8f * across.y,
                                   -2.4f * normal.z - 1.8f * across.z};
         D3DLIGHT8 light = RedLight(D3DLIGHT_DIRECTIONAL);
         light.Direction = Through(direction, kUndoView, 0.0f);
         UseLight(d, light);
     },
     {204, 0, 0}},
    {"beyond the range",
     [](IDirect3DDevice8* d) {
         D3DLIGHT8 light = RedLight(D3DLIGHT_POINT);
         // Less than the sqrt(6), about 2.45, to each corner, so no vertex is lit. The middle is
         // only 2 away, but light is worked out at the vertices.
         light.Range = 2.0f;
         UseLight(d, light);
     },
     {0, 0, 0}},
    {"linear attenuation, unclamped",
     [](IDirect3DDevice8* d) {
         D3DLIGHT8 light = RedLight(D3DLIGHT_POINT);
         light.Attenuation0 = 0.0f;
         // At sqrt(6) the factor is 1 / (0.5 * 2.449) = 0.8165. Multiplied by the same value for
         // N.L it gives 0.667, or 170.
         light.Attenuation1 = 0.5f;
         UseLight(d, light);
     },
     {170, 0, 0}},
    {"inside the spot cone",
     [](IDirect3DDevice8* d) {
         D3DLIGHT8 light = RedLight(D3DLIGHT_SPOT);
         // Theta and Phi are full angles, so full light reaches 40 degrees from the axis. The
         // corners lie acos(0.8165), about 35.3 degrees, off it and lose nothing.
         light.Theta = 80.0f * 0.017453292f;
         light.Phi = 100.0f * 0.017453292f;
         light.Falloff = 1.0f;
         UseLight(d, light);
     },
     {208, 0, 0}},
    {"outside the spot cone",
     [](IDirect3DDevice8* d) {
         D3DLIGHT8 light = RedLight(D3DLIGHT_SPOT);
         light.Theta = 40.0f * 0.017453292f;
         // Half of it is 30 degrees, less than the corners' 35.3, so they lie outside the outer
         // cone.
         light.Phi = 60.0f * 0.017453292f;
         light.Falloff = 1.0f;
         UseLight(d, light);
     },
     {0, 0, 0}},
    {"global ambient and emissive",
     [](IDirect3DDevice8* d) {
         // No light is on. Red and blue are 0x40 times an ambient of 1, which is 64; green has an
         // ambient of 0 and gets its 128 from the emissive 0.5 alone.
         d->SetRenderState(D3DRS_AMBIENT, 0x00404040);
         D3DMATERIAL8 material{};
         material.Diffuse = {1, 1, 1, 1};
         material.Ambient = {1, 0, 1, 1};
         material.Emissive = {0, 0.5f, 0, 0};
         d->SetMaterial(&material);
     },
     {64, 128, 64}},
    {"texture factor, then doubled on stage 1",
     [](IDirect3DDevice8* d) {
         d->SetRenderState(D3DRS_LIGHTING, FALSE);
         d->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF336680);
         d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
         d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
         // Stage 1 has no texture bound, and its texture argument counts as white, so the factor
         // is simply doubled: 0x33 to 0x66, 0x66 to 0xCC, and 0x80 to 0x100, held at 0xFF.
         d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
         d->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
         d->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
     },
     {0x66, 0xCC, 0xFF}},
    {"vertex fog halfway",
     [](IDirect3DDevice8* d) {
         d->SetRenderState(D3DRS_LIGHTING, FALSE);
         d->SetRenderState(D3DRS_FOGENABLE, TRUE);
         d->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
         d->SetRenderState(D3DRS_FOGCOLOR, 0xFF000000);
         // The square lies at depth 0.5 between a start of 0 and an end of 1, so its white is
         // mixed half and half with the black fog.
         d->SetRenderState(D3DRS_FOGSTART, std::bit_cast<DWORD>(0.0f));
         d->SetRenderState(D3DRS_FOGEND, std::bit_cast<DWORD>(1.0f));
     },
     {128, 128, 128}},
    {"range-based vertex fog: 1.5 from the eye at every corner, a quarter of the way in",
     [](IDirect3DDevice8* d) {
         d->SetRenderState(D3DRS_LIGHTING, FALSE);
         d->SetRenderState(D3DRS_FOGENABLE, TRUE);
         d->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
         d->SetRenderState(D3DRS_RANGEFOGENABLE, TRUE);
         d->SetRenderState(D3DRS_FOGCOLOR, 0xFF000000);
         d->SetRenderState(D3DRS_FOGSTART, std::bit_cast<DWORD>(0.0f));
         // The corners are sqrt(1 + 1 + 0.25) = 1.5 from the eye, which leaves (2 - 1.5) / 2 =
         // 0.25 of the white, or 64. Fog by depth alone would leave 0.75, about 191.
         d->SetRenderState(D3DRS_FOGEND, std::bit_cast<DWORD>(2.0f));
     },
     {64, 64, 64}},
};

} // namespace

TEST_F(GLDeviceTest, PipelineFollowsDirect3DRules)
{
    for (const MtPipelineCase& test : kPipelineCases) {
        // Resetting before each case puts the states, transforms and lights of the case before
        // back to their defaults, so the cases do not depend on their order.
        D3DPRESENT_PARAMETERS parameters = device->PresentParameters();
        ASSERT_EQ(device->Reset(&parameters), D3D_OK);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        D3DMATERIAL8 material{};
        material.Diffuse = {1, 1, 1, 1};
        device->SetMaterial(&material);
        // Runs after the common states and the white diffuse material, so that a case can replace
        // them, as the ambient one does with its own material.
        test.mSetUp(device);
        const MtLitVertex square[4] = {{-1, 1, 0.5f, 0, 0, -1, 0, 0},
                                       {1, 1, 0.5f, 0, 0, -1, 1, 0},
                                       {-1, -1, 0.5f, 0, 0, -1, 0, 1},
                                       {1, -1, 0.5f, 0, 0, -1, 1, 1}};
        device->SetVertexShader(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, square, sizeof(MtLitVertex)), D3D_OK);
        ASSERT_EQ(device->EndScene(), D3D_OK);
        const Pixels pixels = device->ReadBackBuffer();
        EXPECT_TRUE(Near(At(pixels, 64, 64), test.mExpected, 2))
            << test.mName << ": " << Describe(At(pixels, 64, 64));
    }
}

// Draws a blue square from the second half of both buffers, so a start index or base vertex that
// is ignored shows as red or as nothing.
TEST_F(GLDeviceTest, IndexedDrawsReadTheirBuffersFromTheBaseVertex)
{
    IDirect3DVertexBuffer8* vertices = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(8 * sizeof(MtColourVertex), D3DUSAGE_WRITEONLY,
                                         D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPOOL_MANAGED, &vertices),
              D3D_OK);
    IDirect3DIndexBuffer8* indices = nullptr;
    ASSERT_EQ(device->CreateIndexBuffer(16, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices),
              D3D_OK);
    BYTE* bytes = nullptr;
    ASSERT_EQ(vertices->Lock(0, 0, &bytes, 0), D3D_OK);
    // Four red vertices the draw must skip, then the blue square it draws.
    const MtColourVertex data[8] = {{-1, 1, 0.5f, 0xFFFF0000},  {1, 1, 0.5f, 0xFFFF0000},
                                    {-1, -1, 0.5f, 0xFFFF0000}, {1, -1, 0.5f, 0xFFFF0000},
                                    {-1, 1, 0.5f, 0xFF0000FF},  {1, 1, 0.5f, 0xFF0000FF},
                                    {-1, -1, 0.5f, 0xFF0000FF}, {1, -1, 0.5f, 0xFF0000FF}};
    std::memcpy(bytes, data, sizeof data);
    ASSERT_EQ(vertices->Unlock(), D3D_OK);
    ASSERT_EQ(indices->Lock(0, 0, &bytes, 0), D3D_OK);
    // A draw from index 2 reads 0, 2, 1, 3, and the base of 4 makes them vertices 4, 6, 5 and 7,
    // the blue square. The leading 9s serve the refused draw: 9 + 4 = 13.
    const WORD strip[8] = {9, 9, 0, 2, 1, 3, 0, 0};
    std::memcpy(bytes, strip, sizeof strip);
    ASSERT_EQ(indices->Unlock(), D3D_OK);

    ASSERT_EQ(device->BeginScene(), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    device->SetStreamSource(0, vertices, sizeof(MtColourVertex));
    device->SetIndices(indices, 4);
    // After the lowest index and the number of vertices come the start index 2 and two triangles,
    // which take four indices in a strip.
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 4, 2, 2), D3D_OK);
    // The first two indices name vertex 13 of an eight-vertex buffer: refused, nothing drawn.
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 4, 0, 2), D3DERR_INVALIDCALL);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    const Pixels pixels = device->ReadBackBuffer();
    EXPECT_TRUE(Near(At(pixels, 64, 64), {0, 0, 255})) << Describe(At(pixels, 64, 64));
    // Bound buffers are held by the device, so they are unbound before the test gives up its own
    // references.
    device->SetStreamSource(0, nullptr, 0);
    device->SetIndices(nullptr, 0);
    vertices->Release();
    indices->Release();
}

// Coordinates in this format are already screen pixels, so no transform is set. Points just inside
// and just outside the square from 32 to 96 are sampled, and the edge pixels themselves are left
// out.
TEST_F(GLDeviceTest, PretransformedVerticesLandOnTheirPixels)
{
    struct MtScreenVertex {
        float x, y, z, rhw;
        D3DCOLOR colour;
    };
    const MtScreenVertex square[4] = {{32, 32, 0.5f, 1, 0xFF0000FF},
                                      {96, 32, 0.5f, 1, 0xFF0000FF},
                                      {32, 96, 0.5f, 1, 0xFF0000FF},
                                      {96, 96, 0.5f, 1, 0xFF0000FF}};
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, square, sizeof(MtScreenVertex)), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    const Pixels pixels = device->ReadBackBuffer();
    for (const auto& [x, y, inside] : {std::tuple{33u, 33u, true},
                                       {95u, 95u, true},
                                       {31u, 64u, false},
                                       {64u, 97u, false},
                                       {64u, 20u, false}})
        EXPECT_EQ(Near(At(pixels, x, y), {0, 0, 255}), inside)
            << x << "," << y << ": " << Describe(At(pixels, x, y));
}

// Counted pixels are those that pass the depth test, a pixel drawn over counting again, added up
// at each Present; nothing counts while counting is off.
TEST_F(GLDeviceTest, FilledPixelsCountWhatPassesTheDepthTest)
{
    struct MtScreenVertex {
        float x, y, z, rhw;
        D3DCOLOR colour;
    };
    // Quarter-pixel edges: each square covers 64x64 pixel centres whatever the fill rule.
    const auto square = [](float left, float top, float z) {
        const float right = left + 64.0f, bottom = top + 64.0f;
        return std::array<MtScreenVertex, 4>{{{left, top, z, 1, 0xFF0000FF},
                                              {right, top, z, 1, 0xFF0000FF},
                                              {left, bottom, z, 1, 0xFF0000FF},
                                              {right, bottom, z, 1, 0xFF0000FF}}};
    };
    // In front's overlap with the other two, 32 x 32 pixels, behind is farther away at 0.8 and
    // over is nearer at 0.2.
    const auto front = square(32.25f, 32.25f, 0.5f), behind = square(0.25f, 0.25f, 0.8f),
               over = square(0.25f, 0.25f, 0.2f);
    // Each frame ends in Present, since that is where the count is added up; FilledPixels is read
    // after it.
    const auto frame = [&](std::initializer_list<const std::array<MtScreenVertex, 4>*> squares) {
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
        for (const auto* quad : squares)
            ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad->data(), sizeof(MtScreenVertex)),
                      D3D_OK);
        ASSERT_EQ(device->EndScene(), D3D_OK);
        ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    };
    constexpr std::uint64_t kSquare = 64 * 64, kOverlap = 32 * 32;
    frame({&front});
    EXPECT_EQ(device->FilledPixels(), 0u);
    device->CountFilledPixels(true);
    frame({&front, &behind});
    // The farther square loses the overlap: 4096 + 4096 - 1024 = 7168.
    EXPECT_EQ(device->FilledPixels(), kSquare + kSquare - kOverlap);
    frame({&front, &over});
    // The nearer square passes everywhere, so the overlap counts twice and 8192 more bring the
    // total to 15360. The count runs on over frames and does not start again at Present.
    EXPECT_EQ(device->FilledPixels(), (kSquare + kSquare - kOverlap) + 2 * kSquare);
    device->CountFilledPixels(false);
    frame({&front});
    EXPECT_EQ(device->FilledPixels(), (kSquare + kSquare - kOverlap) + 2 * kSquare);
}

// A stencil-tested quad over the whole screen, kept to the pixels the marking draws could
// cover, still darkens every marked pixel: the same shapes drawn straight in its colour give
// the same picture. The marks lean back in perspective, run off the screen and come from a
// pretransformed strip too.
TEST_F(GLDeviceTest, AQuadTestedOnTheStencilShowsWhereverTheMarksAre)
{
    struct MtScreenVertex {
        float x, y, z, rhw;
        D3DCOLOR colour;
    };
    constexpr D3DCOLOR kShade = 0xFFC02040;
    const MtColourVertex leaning[6] = {{-2.5f, 1.0f, 0.0f, kShade},  {0.6f, 1.2f, -3.0f, kShade},
                                       {-0.4f, -0.9f, 1.5f, kShade}, {0.2f, -0.2f, 0.0f, kShade},
                                       {1.9f, 0.3f, -1.0f, kShade},  {0.9f, -1.4f, 2.0f, kShade}};
    const MtScreenVertex strip[4] = {{100.5f, 10.25f, 0.5f, 1, kShade},
                                     {120.75f, 12, 0.5f, 1, kShade},
                                     {98, 30.5f, 0.5f, 1, kShade},
                                     {119, 33.4f, 0.5f, 1, kShade}};
    const MtScreenVertex whole[4] = {{0, 0, 0, 1, kShade},
                                     {float(kSize), 0, 0, 1, kShade},
                                     {0, float(kSize), 0, 1, kShade},
                                     {float(kSize), float(kSize), 0, 1, kShade}};
    // Draws the shapes in one of two ways. Without marking they are coloured directly; with
    // marking they only set the stencil to 1, and a quad over the whole screen then colours the
    // marked pixels. The quad stands at depth 0, so the depth the marks wrote does not hide it.
    const auto draw = [&](bool marking) {
        EXPECT_EQ(device->BeginScene(), D3D_OK);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
        SetCamera(device);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        if (marking) {
            device->SetRenderState(D3DRS_STENCILENABLE, TRUE);
            device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
            device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
            device->SetRenderState(D3DRS_STENCILREF, 1);
            device->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
        }
        device->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);
        EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, leaning, sizeof(MtColourVertex)), D3D_OK);
        device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
        EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(MtScreenVertex)), D3D_OK);
        if (marking) {
            device->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
            // The reference is compared with the stored value: 1 <= 1 passes on a mark and 1 <= 0
            // fails on the cleared stencil. KEEP leaves the marks as they are.
            device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_LESSEQUAL);
            device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
            EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, whole, sizeof(MtScreenVertex)), D3D_OK);
            device->SetRenderState(D3DRS_STENCILENABLE, FALSE);
        }
        EXPECT_EQ(device->EndScene(), D3D_OK);
        return device->ReadBackBuffer();
    };
    const Pixels straight = draw(false);
    const Pixels shaded = draw(true);
    ASSERT_EQ(shaded.size(), straight.size());
    std::size_t differing = 0, drawn = 0;
    for (std::size_t i = 0; i < straight.size(); i += 4) {
        differing += std::memcmp(&shaded[i], &straight[i], 3) != 0;
        // The shade's red is 0xC0 and the background's 0, so a red byte other than 0 marks a drawn
        // pixel.
        drawn += straight[i] != 0;
    }
    EXPECT_EQ(differing, 0u);
    // At least an eighth of the screen, over 2048 pixels, must be drawn, or two empty pictures
    // would pass as equal.
    EXPECT_GT(drawn, std::size_t(kSize) * kSize / 8);
}

// Clears that follow one another with nothing drawn between: a later clear stands in for an
// earlier one only where it clears every pixel and every buffer the earlier one did.
TEST_F(GLDeviceTest, EachOfTheClearsInARowLeavesWhatItCleared)
{
    const D3DVIEWPORT8 whole{0, 0, kSize, kSize, 0.0f, 1.0f}, corner{80, 80, 40, 40, 0.0f, 1.0f};
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    // Reading the picture back makes this blue clear take effect, so a red clear lost below would
    // show as blue.
    device->ReadBackBuffer();

    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    device->SetViewport(&corner);
    // Limited to the viewport, from 80 to 120, so the red clear before it must still show at (20,
    // 20).
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    Pixels pixels = device->ReadBackBuffer();
    EXPECT_TRUE(Near(At(pixels, 20, 20), {255, 0, 0})) << Describe(At(pixels, 20, 20));
    EXPECT_TRUE(Near(At(pixels, 100, 100), {0, 255, 0})) << Describe(At(pixels, 100, 100));

    device->SetViewport(&whole);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFFFF00, 1.0f, 0);
    // The colour passed here must have no effect, as only depth is cleared. The yellow of the
    // clear before it has to stay.
    device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0xFF00FFFF, 1.0f, 0);
    pixels = device->ReadBackBuffer();
    EXPECT_TRUE(Near(At(pixels, 20, 20), {255, 255, 0})) << Describe(At(pixels, 20, 20));

    const D3DRECT left{0, 0, 64, kSize}, right{64, 0, kSize, kSize};
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->Clear(1, &left, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    // Together the two halves cover the black clear, but this one does not cover the white half,
    // so both must be carried out.
    device->Clear(1, &right, D3DCLEAR_TARGET, 0xFF808080, 1.0f, 0);
    pixels = device->ReadBackBuffer();
    EXPECT_TRUE(Near(At(pixels, 20, 20), {255, 255, 255})) << Describe(At(pixels, 20, 20));
    EXPECT_TRUE(Near(At(pixels, 100, 20), {128, 128, 128})) << Describe(At(pixels, 100, 20));
}

// A stencil-tested draw that passes on the cleared stencil shows outside the marks too: only
// a draw that fails there is kept to them. Reference 0 against the cleared 0 passes.
TEST_F(GLDeviceTest, AStencilTestThatPassesOnTheClearedValueIsNotKeptToTheMarks)
{
    struct MtScreenVertex {
        float x, y, z, rhw;
        D3DCOLOR colour;
    };
    constexpr D3DCOLOR kShade = 0xFFC02040;
    // Covers 100 to 120 across and 10 to 30 down, so (110, 20) lies on the mark and (20, 100) far
    // from it.
    const MtScreenVertex mark[4] = {{100, 10, 0.5f, 1, kShade},
                                    {120, 10, 0.5f, 1, kShade},
                                    {100, 30, 0.5f, 1, kShade},
                                    {120, 30, 0.5f, 1, kShade}};
    const MtScreenVertex whole[4] = {{0, 0, 0, 1, kShade},
                                     {float(kSize), 0, 0, 1, kShade},
                                     {0, float(kSize), 0, 1, kShade},
                                     {float(kSize), float(kSize), 0, 1, kShade}};
    EXPECT_EQ(device->BeginScene(), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    device->SetRenderState(D3DRS_STENCILENABLE, TRUE);
    device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
    device->SetRenderState(D3DRS_STENCILREF, 1);
    device->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, mark, sizeof(MtScreenVertex)), D3D_OK);
    device->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
    // With a reference of 0 the test passes where the stencil is still 0 and fails on the mark's
    // 1, the reverse of the test before. The shade must fill the screen around the mark, and the
    // mark itself stays black, since its own draw wrote no colour.
    device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
    device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    device->SetRenderState(D3DRS_STENCILREF, 0);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, whole, sizeof(MtScreenVertex)), D3D_OK);
    device->SetRenderState(D3DRS_STENCILENABLE, FALSE);
    EXPECT_EQ(device->EndScene(), D3D_OK);
    const Pixels pixels = device->ReadBackBuffer();
    EXPECT_TRUE(Near(At(pixels, 20, 100), {0xC0, 0x20, 0x40})) << Describe(At(pixels, 20, 100));
    EXPECT_TRUE(Near(At(pixels, 110, 20), {0, 0, 0})) << Describe(At(pixels, 110, 20));
}

// A blend that keeps the source and an alpha test that 255 passes are left out where every
// pixel comes out opaque: the picture stays that of the blend. A texel made translucent
// afterwards, or a translucent vertex colour, blends again.
TEST_F(GLDeviceTest, AnOpaqueDrawBlendsAsBeforeAndATranslucentOneStillBlends)
{
    struct MtTexturedVertex {
        float x, y, z;
        D3DCOLOR colour;
        float u, v;
    };
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    // Rewrites the texture, changing only its top-left texel; the other three are opaque.
    const auto fill = [&](D3DCOLOR first) {
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        const D3DCOLOR texels[4] = {first, 0xFF30C060, 0xFFE0E0E0, 0xFF102030};
        for (int y = 0; y < 2; ++y)
            std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, &texels[2 * y], 8);
        ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    };
    const auto draw = [&](bool blend, D3DCOLOR colour) {
        EXPECT_EQ(device->BeginScene(), D3D_OK);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF2060A0, 1.0f, 0);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        // One flag switches both the blend and the alpha test, so two pictures drawn with the same
        // colour differ in nothing else.
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, blend);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device->SetRenderState(D3DRS_ALPHATESTENABLE, blend);
        device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
        device->SetRenderState(D3DRS_ALPHAREF, 1);
        device->SetTexture(0, texture);
        // Point filtering keeps the texels apart. The square runs from about pixel 13 to 115, so
        // (20, 20) and (40, 40) both show the first texel alone.
        device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
        device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        // The texture's alpha is multiplied by the vertex colour's, so either of them can make the
        // pixel translucent.
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        const MtTexturedVertex square[4] = {{-0.8f, 0.8f, 0.5f, colour, 0, 0},
                                            {0.8f, 0.8f, 0.5f, colour, 1, 0},
                                            {-0.8f, -0.8f, 0.5f, colour, 0, 1},
                                            {0.8f, -0.8f, 0.5f, colour, 1, 1}};
        device->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, square, sizeof(MtTexturedVertex)), D3D_OK);
        EXPECT_EQ(device->EndScene(), D3D_OK);
        return device->ReadBackBuffer();
    };
    fill(0xFFC04020);
    // The pictures must be the same to the byte, with no tolerance.
    EXPECT_EQ(draw(true, 0xFFFFFFFF), draw(false, 0xFFFFFFFF));
    // The vertex alpha 0x80 is about one half, so red comes to (192 + 32) / 2 = 112, green to 80
    // and blue to 96.
    const Pixels translucentVertices = draw(true, 0x80FFFFFF);
    const Pixels opaqueTexture = draw(false, 0xFFFFFFFF);
    // Half the background and half the texture.
    EXPECT_TRUE(
        Near(At(translucentVertices, 40, 40), {(0xC0 + 0x20) / 2, (0x40 + 0x60) / 2, (0x20 + 0xA0) / 2}))
        << Describe(At(translucentVertices, 40, 40));
    // The same texture and colour, with just the alpha lowered. A device that still took the
    // texture for opaque after this write would fail the checks below.
    fill(0x80C04020);
    const Pixels translucentTexel = draw(true, 0xFFFFFFFF);
    EXPECT_NE(translucentTexel, opaqueTexture);
    EXPECT_TRUE(Near(At(translucentTexel, 20, 20), {(0xC0 + 0x20) / 2, (0x40 + 0x60) / 2, (0x20 + 0xA0) / 2}))
        << Describe(At(translucentTexel, 20, 20));
    device->SetTexture(0, nullptr);
    texture->Release();
}
