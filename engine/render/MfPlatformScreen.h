#pragma once
// The Direct3D 8 half of the screen: it enumerates the adapters, their device types and
// display modes, chooses a mode, vertex processing, a depth/stencil format and
// multisampling, creates the Direct3D object and the one device of the run on the screen's
// window, sets the device's default states and presents frames. Start-up failures end the
// program after a message box.

#include <array>

#include "base/MfTypes.h"
#include "foundation/MfMessageRegistry.h"
#include "platform/d3d/MfD3D8Types.h"

class McScreen;

struct MtModeInfo {
    MtULong mWidth = 0;
    MtULong mHeight = 0;
    D3DFORMAT mFormat = D3DFMT_UNKNOWN;
    MtULong mBehavior = 0;
    D3DFORMAT mDepthStencilFormat = D3DFMT_UNKNOWN;
};

struct MtDeviceInfo {
    static constexpr MtULong kMaxModes = 150;

    D3DDEVTYPE mDeviceType = D3DDEVTYPE_HAL;
    D3DCAPS8 mCaps{};
    const char* mDesc = nullptr;
    MtULong mCanDoWindowed = 0;
    MtULong mNumModes = 0;
    std::array<MtModeInfo, kMaxModes> mModes{};
    MtULong mCurrentMode = 0;
    MtULong mWindowed = 0;
    D3DMULTISAMPLE_TYPE mMultiSampleType = D3DMULTISAMPLE_NONE;
};

struct MtAdapterInfo {
    static constexpr MtULong kMaxDevices = 5;

    D3DADAPTER_IDENTIFIER8 mAdapterIdentifier{};
    D3DDISPLAYMODE mDesktopDisplayMode{};
    MtULong mNumDevices = 0;
    std::array<MtDeviceInfo, kMaxDevices> mDevices{};
    MtULong mCurrentDevice = 0;
};

// The display-mode order: format descending, then width, then height ascending.
int SortModesCallback(const void* a, const void* b);

class McPlatformScreen : public McMessageHandler {
public:
    static constexpr MtULong kMaxAdapters = 10;
    static constexpr MtULong kMaxDistinctModes = 100;
    static constexpr MtULong kMaxFormats = 20;

    // Result codes of the start-up messages.
    static constexpr HRESULT kNoDirect3D = MrHResult(0x82000001u);
    static constexpr HRESULT kNoCompatibleDevices = MrHResult(0x82000003u);
    static constexpr HRESULT kNoWindowableDevices = MrHResult(0x82000004u);
    static constexpr HRESULT kNoHardwareDevice = MrHResult(0x82000005u);
    static constexpr HRESULT kHalLacksFeature = MrHResult(0x82000006u);
    static constexpr HRESULT kHalNotWindowable = MrHResult(0x82000007u);
    static constexpr HRESULT kHalNotOnDesktop = MrHResult(0x82000008u);
    static constexpr HRESULT kHalLacksFeatureInMode = MrHResult(0x82000009u);
    static constexpr HRESULT kNonZeroRefCount = MrHResult(0x8200000Au);
    static constexpr HRESULT kMediaNotFound = MrHResult(0x8200000Bu);
    static constexpr HRESULT kResetFailed = MrHResult(0x8200000Cu);
    static constexpr int kMessageFatal = 1;
    static constexpr int kMessageWarning = 2;

    McPlatformScreen() = default;
    McPlatformScreen(const McPlatformScreen&) = delete;
    McPlatformScreen& operator=(const McPlatformScreen&) = delete;

    void SetScreen(McScreen* owner) { mOwner = owner; }
    // The window is shown by start-up.
    void Display(bool) {}
    // Presents the whole back buffer; the result is not looked at.
    void SwapFrameBuffers();
    void DestroyDirectXWindow();
    void CreateDirectXWindow();
    HRESULT BuildDeviceList();
    bool FindDepthStencilFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT target, D3DFORMAT* depth);
    HRESULT ConfirmDevice(const D3DCAPS8& caps, DWORD behavior, D3DFORMAT format);
    // Shows the message for the code; a fatal one (kind 1) ends the program.
    HRESULT DisplayErrorMsg(HRESULT code, int kind);
    // Draws one frame of the owner, unless a frame is already being drawn.
    void HandleMessage() override;

    // What ends the program after a fatal message; tests put in one that throws.
    static void (*sFatalExit)();

    McScreen* mOwner = nullptr;
    HWND mWindow = nullptr;
    MtLong mRenderDepth = 0;
    std::array<MtAdapterInfo, kMaxAdapters> mAdapters{};
    MtULong mNumAdapters = 0;
    MtULong mCurrentAdapter = 0;

private:
    // Whether the mode has the size the owner's screen data asks for.
    bool IsRequested(const D3DDISPLAYMODE& mode) const;
    [[noreturn]] void FailCreation(HRESULT code);
    // The owner's screen and the stored presentation parameters take the size of the back
    // buffer the device made; one it could not make as asked is named in the log.
    void UseBackBufferSize(const D3DPRESENT_PARAMETERS& made);
};
