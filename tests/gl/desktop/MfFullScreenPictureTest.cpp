// The picture on the program's full-screen window: shown as large as the desktop holds it with its
// own shape, the rest black. Each case needs a display of its desktop's size; the others skip.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/d3d/MfDirect3D8.h"
#include "platform/d3d/MfGLDevice.h"
#include "platform/window/MfVideoBackend.h"
#include "platform/window/MfWindow.h"

namespace {

LRESULT IgnoreMessages(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

using Colour = std::array<int, 3>;

// The picture's corners, each of its own colour, on green.
constexpr Colour kGreen{0x10, 0xE0, 0x20}, kTopLeft{0xE0, 0x10, 0x20}, kTopRight{0x20, 0x10, 0xE0},
    kBottomLeft{0xF0, 0xF0, 0xF0}, kBottomRight{0xE0, 0xE0, 0x10}, kBlack{0, 0, 0};

D3DCOLOR Packed(const Colour& c)
{
    return 0xFF000000u | D3DCOLOR(c[0] << 16) | D3DCOLOR(c[1] << 8) | D3DCOLOR(c[2]);
}

struct MtDesktopCase {
    int mDesktopWidth, mDesktopHeight;
    UINT mPictureWidth, mPictureHeight;
    // Where the picture shows, from the desktop's top left.
    int mX, mY, mWidth, mHeight;
};

void ExpectShown(const MtDesktopCase& c)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = IgnoreMessages;
    windowClass.lpszClassName = "Full Screen Picture Test";
    RegisterClassA(&windowClass);
    // As the program makes it: a visible pop-up of the desktop's size is a full-screen window.
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "Quarvine", WS_POPUP | WS_VISIBLE, 0, 0,
                                  c.mDesktopWidth, c.mDesktopHeight, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = c.mPictureWidth;
    parameters.BackBufferHeight = c.mPictureHeight;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = window;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(
        d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_MIXED_VERTEXPROCESSING, &parameters, &device),
        D3D_OK);
    auto* gl = dynamic_cast<McGLDevice*>(device);
    ASSERT_NE(gl, nullptr);

    // Two frames: the first Present finds the window at its full-screen size.
    int width = 0, height = 0;
    std::vector<BYTE> shown;
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, Packed(kGreen), 1.0f, 0),
                  D3D_OK);
        const auto w = std::int32_t(c.mPictureWidth), h = std::int32_t(c.mPictureHeight);
        const std::pair<D3DRECT, Colour> corners[] = {{{0, 0, 8, 8}, kTopLeft},
                                                      {{w - 8, 0, w, 8}, kTopRight},
                                                      {{0, h - 8, 8, h}, kBottomLeft},
                                                      {{w - 8, h - 8, w, h}, kBottomRight}};
        for (const auto& [rect, colour] : corners)
            ASSERT_EQ(device->Clear(1, &rect, D3DCLEAR_TARGET, Packed(colour), 1.0f, 0), D3D_OK);
        shown = gl->ReadWindow(width, height);
        ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    }
    ASSERT_EQ(width, c.mDesktopWidth);
    ASSERT_EQ(height, c.mDesktopHeight);
    // x from the left and y from the top (the rows come bottom first).
    const auto expectAt = [&](int x, int y, const Colour& colour, const char* what) {
        const BYTE* p = &shown[(std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 4];
        for (int k = 0; k < 3; ++k)
            if (std::abs(int(p[k]) - colour[k]) > 8) {
                ADD_FAILURE() << what << " at " << x << ", " << y << " is " << int(p[0]) << "," << int(p[1])
                              << "," << int(p[2]);
                return;
            }
    };
    const int left = c.mX, top = c.mY, right = c.mX + c.mWidth - 1, bottom = c.mY + c.mHeight - 1;
    expectAt(left + 1, top + 1, kTopLeft, "the top left corner");
    expectAt(right - 1, top + 1, kTopRight, "the top right corner");
    expectAt(left + 1, bottom - 1, kBottomLeft, "the bottom left corner");
    expectAt(right - 1, bottom - 1, kBottomRight, "the bottom right corner");
    expectAt((left + right) / 2, (top + bottom) / 2, kGreen, "the middle");
    // Bars at the sides, or above and below: black from the desktop's edges to the picture's.
    if (left > 0)
        for (const int x : {0, left / 2, left - 1, right + 1, c.mDesktopWidth - 1})
            for (const int y : {0, height / 2, height - 1})
                expectAt(x, y, kBlack, "a side bar");
    if (top > 0)
        for (const int y : {0, top / 2, top - 1, bottom + 1, c.mDesktopHeight - 1})
            for (const int x : {0, width / 2, width - 1})
                expectAt(x, y, kBlack, "a bar above or below");

    device->Release();
    d3d->Release();
    DestroyWindow(window);
    UnregisterClassA(windowClass.lpszClassName, nullptr);
}

TEST(FullScreenPicture, KeepsItsShapeWithBlackBarsAndFillsADesktopOfItsShape)
{
    MrSetVideoBackend(MeVideoBackend::kGL);
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    const int desktopWidth = GetSystemMetrics(SM_CXSCREEN), desktopHeight = GetSystemMetrics(SM_CYSCREEN);
    const MtDesktopCase cases[] = {
        {1920, 1080, 640, 480, 240, 0, 1440, 1080}, // 4:3 on 16:9: bars at the sides
        {1920, 1080, 1280, 720, 0, 0, 1920, 1080},  // 16:9 on 16:9: filled
        {1024, 768, 1280, 720, 0, 96, 1024, 576},   // 16:9 on 4:3: bars above and below
        {1024, 768, 640, 480, 0, 0, 1024, 768},     // 4:3 on 4:3: filled
        {1024, 768, 1280, 1024, 32, 0, 960, 768},   // 5:4 on 4:3: narrow bars at the sides
    };
    bool ran = false;
    for (const MtDesktopCase& c : cases) {
        if (c.mDesktopWidth != desktopWidth || c.mDesktopHeight != desktopHeight)
            continue;
        SCOPED_TRACE(std::to_string(c.mPictureWidth) + "x" + std::to_string(c.mPictureHeight));
        ExpectShown(c);
        ran = true;
    }
    if (!ran)
        GTEST_SKIP() << "no case for a desktop of " << desktopWidth << "x" << desktopHeight;
}

} // namespace
