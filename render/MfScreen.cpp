#include "render/MfScreen.h"

#include "platform/d3d/MfDirect3D8.h"
#include "platform/window/MfMessageBox.h"
#include "render/MfGraphicsDriver.h"

#include <cstdlib>

McScreen* McScreenManager::sPrimaryScreen = nullptr;

namespace {

constexpr MtULong kWindowedFlags = 0x2 | 0x80;

D3DFORMAT BackBufferFormat(MtUInt8 colourDepth)
{
    switch (colourDepth) {
    case 1:
        return D3DFMT_P8;
    case 2:
        return D3DFMT_R5G6B5;
    case 3:
        return D3DFMT_R8G8B8;
    default:
        return D3DFMT_X8R8G8B8;
    }
}

[[noreturn]] void NoDevice()
{
    MessageBoxA(nullptr,
                "Could not create compatible DirectX 8 device.  Please ensure that you are using the latest "
                "drivers for your display adapter.",
                "Unable to Create Video Display", MB_OK);
    std::_Exit(1);
}

} // namespace

void McScreen::Reset(const McScreenData& data)
{
    mScreenData = data;
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    if (!d3d)
        NoDevice();
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = UINT(data.mResolution.mX);
    parameters.BackBufferHeight = UINT(data.mResolution.mY);
    parameters.BackBufferFormat = BackBufferFormat(data.mColourDepth);
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = data.mWindow;
    parameters.Windowed = (data.mFlags & kWindowedFlags) == kWindowedFlags;
    parameters.EnableAutoDepthStencil = 1;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    IDirect3DDevice8* device = nullptr;
    if (FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, data.mWindow, 0, &parameters, &device)))
        NoDevice();
    McGraphicsDriver::mpD3D = d3d;
    McGraphicsDriver::mpDevice = device;
}

void McScreen::Display(bool show)
{
    if (show != mDisplayed)
        mDisplayed = show;
}

void McScreen::RenderLoop()
{
    IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
    if (!device)
        return;
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_ARGB(0, 0, 0, 0), 1.0f, 0);
    device->BeginScene();
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
}

void MrInitScreenManager(bool stop)
{
    if (!stop) {
        McScreenManager::sPrimaryScreen = new McScreen(0);
        return;
    }
    delete McScreenManager::sPrimaryScreen;
    McScreenManager::sPrimaryScreen = nullptr;
}
