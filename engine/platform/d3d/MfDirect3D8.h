#pragma once
// The Direct3D object: one adapter with one hardware device type, the display modes the
// display offers, and device creation on a window. Its identity is neutral (no vendor or
// device number that the renderer treats as a special case), so the W-buffer stays allowed.

#include <vector>

#include "platform/d3d/MfDirect3DDevice8.h"

enum class MeD3DBackend : std::uint8_t { kGL, kRecording };

// Display modes kept per adapter; a display that offers more has the rest dropped.
constexpr std::size_t kD3DMaxDisplayModes = 150;

class IDirect3D8 : public IUnknown {
public:
    UINT GetAdapterCount() const { return 1; }
    HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* identifier) const;
    UINT GetAdapterModeCount(UINT adapter) const;
    HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* displayMode) const;
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* displayMode) const;
    HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat,
                            D3DFORMAT backBufferFormat, BOOL windowed) const;
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE resource, D3DFORMAT format) const;
    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT format, BOOL windowed,
                                       D3DMULTISAMPLE_TYPE samples) const;
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                   D3DFORMAT targetFormat, D3DFORMAT depthFormat) const;
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) const;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND window, DWORD behaviour,
                         D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice8** device);

    // Platform side: an adapter with the given modes (at most kD3DMaxDisplayModes kept).
    IDirect3D8(MeD3DBackend backend, std::vector<D3DDISPLAYMODE> modes, const D3DDISPLAYMODE& desktop);
    MeD3DBackend Backend() const { return mBackend; }

private:
    MeD3DBackend mBackend;
    std::vector<D3DDISPLAYMODE> mModes;
    D3DDISPLAYMODE mDesktop;
};

// The Direct3D object of the video backend (MfVideoBackend.h: the recording device for the
// headless backend, OpenGL otherwise); null when the display cannot be opened.
IDirect3D8* Direct3DCreate8(UINT sdkVersion);
