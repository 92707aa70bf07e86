/*
 * Plays the part of Direct3D's adapter object, with one adapter, number 0. Direct3DCreate8 picks
 * the backend: a recording one with a fixed list of modes, or a GL one whose modes come from SDL.
 * The object keeps that choice with the modes and the desktop mode, answers questions from them
 * and from fixed rules on formats, and CreateDevice makes the device that fits the backend.
 */
#include "platform/d3d/MfDirect3D8.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/d3d/MfGLDevice.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "platform/image/MfPixelFormat.h"
#include "platform/window/MfSDLWindow.h"
#include "platform/window/MfVideoBackend.h"

namespace {

bool IsDisplayFormat(D3DFORMAT format)
{
    return format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5;
}

bool IsDepthFormat(D3DFORMAT format)
{
    return format == D3DFMT_D24S8 || format == D3DFMT_D24X8 || format == D3DFMT_D16;
}

} // namespace

IDirect3D8::IDirect3D8(MeD3DBackend backend, std::vector<D3DDISPLAYMODE> modes, const D3DDISPLAYMODE& desktop)
    : mBackend(backend), mModes(std::move(modes)), mDesktop(desktop)
{
    // Holds the limit whatever list comes in; the first modes are the ones kept.
    if (mModes.size() > kD3DMaxDisplayModes)
        mModes.resize(kD3DMaxDisplayModes);
}

HRESULT IDirect3D8::GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER8* identifier) const
{
    if (adapter != 0 || identifier == nullptr)
        return D3DERR_INVALIDCALL;
    *identifier = {};
    // The driver name tells the backends apart; the fields not set here stay zero.
    std::strcpy(identifier->Driver, mBackend == MeD3DBackend::kGL ? "quarvine-gl" : "quarvine-null");
    std::strcpy(identifier->Description, "Quarvine display device");
    return D3D_OK;
}

UINT IDirect3D8::GetAdapterModeCount(UINT adapter) const
{
    // Another adapter simply has no modes, as a plain count cannot carry an error code.
    return adapter == 0 ? UINT(mModes.size()) : 0;
}

HRESULT IDirect3D8::EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* displayMode) const
{
    if (adapter != 0 || mode >= mModes.size() || displayMode == nullptr)
        return D3DERR_INVALIDCALL;
    *displayMode = mModes[mode];
    return D3D_OK;
}

HRESULT IDirect3D8::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* displayMode) const
{
    if (adapter != 0 || displayMode == nullptr)
        return D3DERR_INVALIDCALL;
    *displayMode = mDesktop;
    return D3D_OK;
}

HRESULT IDirect3D8::CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat,
                                    D3DFORMAT backBufferFormat, BOOL) const
{
    if (adapter != 0 || type != D3DDEVTYPE_HAL || !IsDisplayFormat(displayFormat))
        return D3DERR_NOTAVAILABLE;
    // An X8R8G8B8 display also takes a back buffer with alpha, whose texels are as wide; R5G6B5
    // takes only itself.
    const bool matches = backBufferFormat == displayFormat ||
                         (displayFormat == D3DFMT_X8R8G8B8 && backBufferFormat == D3DFMT_A8R8G8B8);
    return matches ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D8::CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT, DWORD usage, D3DRESOURCETYPE,
                                      D3DFORMAT format) const
{
    if (adapter != 0 || type != D3DDEVTYPE_HAL)
        return D3DERR_NOTAVAILABLE;
    // The usage picks the question: depth formats for a depth-stencil surface, texture formats
    // otherwise. The display format and resource type play no part.
    if (usage & D3DUSAGE_DEPTHSTENCIL)
        return IsDepthFormat(format) ? D3D_OK : D3DERR_NOTAVAILABLE;
    return MrIsTextureFormat(format) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D8::CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT, BOOL,
                                               D3DMULTISAMPLE_TYPE samples) const
{
    if (adapter != 0 || type != D3DDEVTYPE_HAL)
        return D3DERR_NOTAVAILABLE;
    return samples == D3DMULTISAMPLE_NONE ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D8::CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT, D3DFORMAT,
                                           D3DFORMAT depthFormat) const
{
    if (adapter != 0 || type != D3DDEVTYPE_HAL)
        return D3DERR_NOTAVAILABLE;
    // The display and target formats are not compared, so a depth format that passes here passes
    // with all of them.
    return IsDepthFormat(depthFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D8::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) const
{
    if (adapter != 0 || caps == nullptr)
        return D3DERR_INVALIDCALL;
    *caps = MrQuarvineDeviceCaps(type);
    return D3D_OK;
}

// Makes the device for the backend and hands it to the caller. Gaps in the parameters are filled
// in a copy, so the caller's struct keeps its zeros.
HRESULT IDirect3D8::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND window, DWORD,
                                 D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice8** device)
{
    if (device == nullptr)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (adapter != 0 || type != D3DDEVTYPE_HAL || parameters == nullptr)
        return D3DERR_INVALIDCALL;
    D3DPRESENT_PARAMETERS chosen = *parameters;
    if (chosen.hDeviceWindow == nullptr)
        chosen.hDeviceWindow = window;
    // One missing side replaces both: 800x0 on a 1024x768 desktop gives 1024x768, not 800x768.
    if (chosen.BackBufferWidth == 0 || chosen.BackBufferHeight == 0) {
        chosen.BackBufferWidth = mDesktop.Width;
        chosen.BackBufferHeight = mDesktop.Height;
    }
    if (mBackend == MeD3DBackend::kRecording) {
        *device = new McRecordingDevice(chosen);
        return D3D_OK;
    }
    *device = McGLDevice::Create(MrGetSDLWindow(chosen.hDeviceWindow), chosen);
    return *device != nullptr ? D3D_OK : D3DERR_NOTAVAILABLE;
}

namespace {

D3DFORMAT DisplayFormat(Uint32 format)
{
    // SDL counts 24 bits for a 32-bit texel without alpha and 32 for one with it, hence the 24. A
    // 15-bit format falls through to D3DFMT_UNKNOWN.
    if (SDL_BITSPERPIXEL(format) >= 24)
        return D3DFMT_X8R8G8B8;
    if (SDL_BITSPERPIXEL(format) == 16)
        return D3DFMT_R5G6B5;
    return D3DFMT_UNKNOWN;
}

IDirect3D8* CreateRecordingAdapter()
{
    // Fixed figures, so the modes do not depend on the machine's display.
    const D3DDISPLAYMODE desktop{1024, 768, 60, D3DFMT_X8R8G8B8};
    std::vector<D3DDISPLAYMODE> modes;
    for (const auto& [width, height] :
         {std::pair{640u, 480u}, {800u, 600u}, {1024u, 768u}, {1280u, 720u}, {1280u, 1024u}, {1920u, 1080u}})
        modes.push_back({width, height, 60, D3DFMT_X8R8G8B8});
    return new IDirect3D8(MeD3DBackend::kRecording, std::move(modes), desktop);
}

// The modes of the first display as SDL lists them, in the formats a device can show.
IDirect3D8* CreateGLAdapter()
{
    // SDL answers questions about displays only once its video part runs.
    if (!MrStartSDLVideo())
        return nullptr;
    SDL_DisplayMode sdl{};
    if (SDL_GetDesktopDisplayMode(0, &sdl) != 0)
        return nullptr;
    // SDL gives a refresh rate of 0 when it does not know it; a negative one is raised to 0, as
    // the cast to UINT would make it huge. A desktop in another depth is taken as X8R8G8B8,
    // whereas listed modes in such depths are left out.
    const D3DDISPLAYMODE desktop{UINT(sdl.w), UINT(sdl.h), UINT(std::max(sdl.refresh_rate, 0)),
                                 DisplayFormat(sdl.format) == D3DFMT_UNKNOWN ? D3DFMT_X8R8G8B8
                                                                             : DisplayFormat(sdl.format)};
    std::vector<D3DDISPLAYMODE> modes;
    const int count = SDL_GetNumDisplayModes(0);
    // SDL reports failure as a negative count: the loop then does nothing and the desktop mode is
    // put in below.
    for (int i = 0; i < count && modes.size() < kD3DMaxDisplayModes; ++i) {
        if (SDL_GetDisplayMode(0, i, &sdl) != 0 || DisplayFormat(sdl.format) == D3DFMT_UNKNOWN)
            continue;
        modes.push_back(
            {UINT(sdl.w), UINT(sdl.h), UINT(std::max(sdl.refresh_rate, 0)), DisplayFormat(sdl.format)});
    }
    if (modes.empty())
        modes.push_back(desktop);
    // As a display driver does, the adapter offers the usual smaller modes too: a device made in
    // one draws at that size and is stretched over the screen.
    for (const auto& size : {std::pair<UINT, UINT>{320, 240},
                             {400, 300},
                             {512, 384},
                             {640, 480},
                             {800, 600},
                             {1024, 768},
                             {1280, 960},
                             {1280, 1024},
                             {1600, 1200}}) {
        const UINT w = size.first, h = size.second;
        // The refresh rate is not compared, so a size SDL lists at 75 Hz is not added again at 60.
        const bool listed = std::any_of(modes.begin(), modes.end(), [&](const D3DDISPLAYMODE& m) {
            return m.Width == w && m.Height == h && m.Format == desktop.Format;
        });
        // A size must fit the desktop both ways: 1366x768 takes in 1024x768 but not 1280x960.
        if (!listed && w <= desktop.Width && h <= desktop.Height && modes.size() < kD3DMaxDisplayModes)
            modes.push_back({w, h, desktop.RefreshRate, desktop.Format});
    }
    return new IDirect3D8(MeD3DBackend::kGL, std::move(modes), desktop);
}

} // namespace

IDirect3D8* Direct3DCreate8(UINT sdkVersion)
{
    // A wrong version and a GL adapter that cannot be set up both give null, so callers have to
    // test for it.
    if (sdkVersion != D3D_SDK_VERSION)
        return nullptr;
    return MrVideoBackend() == MeVideoBackend::kNull ? CreateRecordingAdapter() : CreateGLAdapter();
}
