/*
 * Brings up Direct3D 8 for a screen and presents its frames. McScreen::Reset stores the requested
 * size and window, then CreateDirectXWindow makes the Direct3D object, has BuildDeviceList fill
 * the adapter tables and takes the current adapter, device and mode from them. That choice fills
 * the shared presentation parameters the device is created from, and the back-buffer size the
 * device reports is written back to the owner's screen data. The owner must be set before
 * creation, and presenting needs the device. Start-up failures go through sFatalExit, with
 * std::abort behind it.
 */
#include "render/MfPlatformScreen.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/MfReleaseLog.h"
#include "platform/d3d/MfDirect3D8.h"
#include "platform/window/MfMessageBox.h"
#include "platform/window/MfWindow.h"
#include "render/MfDeviceOptions.h"
#include "render/MfDrawableContext.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfScreen.h"

void (*McPlatformScreen::sFatalExit)() = &std::abort;

namespace {

// Both bits must be set for a windowed device; with only one of them the screen is opened
// full-screen.
constexpr MtULong kWindowedFlags = 0x2 | 0x80;
constexpr const char* kCaption = "Quarvine";

// One pixel format under trial. The format is collected once per adapter, while the verdict,
// vertex processing and depth format are worked out afresh for each device type.
struct MtFormatChoice {
    D3DFORMAT mFormat = D3DFMT_UNKNOWN;
    bool mConfirmed = false;
    DWORD mBehavior = 0;
    D3DFORMAT mDepth = D3DFMT_UNKNOWN;
};

// The refresh rate is left out, so 800x600 at 60 Hz and at 75 Hz in one format count as one mode.
bool SameMode(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b)
{
    return a.Width == b.Width && a.Height == b.Height && a.Format == b.Format;
}

// A side of the screen's size in back-buffer pixels; 0 (the device's choice) when it is none.
UINT BackBufferSide(float side)
{
    // The upper bound keeps the conversion to UINT defined, and a NaN fails both comparisons and
    // gives 0. Fractions are cut off: 1023.9 gives 1023, 0.5 gives 0.
    return side >= 1.0f && side < 4294967296.0f ? UINT(side) : 0;
}

// A picture of more pixels than four times the largest display mode (the desktop's included) is
// drawn at the desktop's size, the full-screen window's, and named in the log. Up to that bound a
// picture is drawn as asked and smoothed down to the screen; past it, each frame costs the software
// renderer seconds and its back buffer gigabytes for detail the screen cannot show.
void KeepNearTheScreen(const MtAdapterInfo& adapter, const MtDeviceInfo& device, D3DPRESENT_PARAMETERS& pp)
{
    const D3DDISPLAYMODE& desktop = adapter.mDesktopDisplayMode;
    // The desktop is the starting value because the device's mode list need not contain it, for
    // instance when it is smaller than BuildDeviceList accepts.
    MtULong largestWidth = desktop.Width, largestHeight = desktop.Height;
    // The product is taken in 64 bits; in 32 bits 65536x65536 would wrap to 0 and pass as a tiny
    // picture.
    const auto pixels = [](MtULong width, MtULong height) { return std::uint64_t(width) * height; };
    for (MtULong m = 0; m < device.mNumModes; ++m) {
        const MtModeInfo& mode = device.mModes[m];
        if (pixels(mode.mWidth, mode.mHeight) > pixels(largestWidth, largestHeight)) {
            largestWidth = mode.mWidth;
            largestHeight = mode.mHeight;
        }
    }
    // With a largest mode of 1920x1080 the bound is 8294400 pixels: 3840x2160 just meets it and is
    // kept, one more row is not. A side of 0 makes the product 0, so the request for the device's
    // own choice passes through.
    if (pixels(pp.BackBufferWidth, pp.BackBufferHeight) <= 4 * pixels(largestWidth, largestHeight))
        return;
    __MrDebugMessageRelease("A picture of %ux%u pixels is more than four times the largest display mode "
                            "(%ux%u); it is drawn at the desktop's size, %ux%u",
                            pp.BackBufferWidth, pp.BackBufferHeight, largestWidth, largestHeight,
                            desktop.Width, desktop.Height);
    pp.BackBufferWidth = desktop.Width;
    pp.BackBufferHeight = desktop.Height;
}

// These are the candidates of FindDepthStencilFormat that carry stencil bits; the other three hold
// depth alone.
bool HasStencil(D3DFORMAT depth)
{
    return depth == D3DFMT_D24S8 || depth == D3DFMT_D24X4S4 || depth == D3DFMT_D15S1;
}

std::string ErrorText(HRESULT code)
{
    // HRESULT is signed and failure codes are negative, so the value is made unsigned to match the
    // labels.
    switch (MtULong(code)) {
    case 0x82000001:
        return "Could not initialize Direct3D. You may\nwant to check that the latest version of\nDirectX is "
               "correctly installed on your\nsystem.  Also make sure that this program\nwas compiled with "
               "header files that match\nthe installed DirectX DLLs.";
    case 0x82000003:
        return "Could not find any compatible Direct3D\ndevices.";
    case 0x82000004:
        return "This application cannot run in a desktop\nwindow with the current display settings.\nPlease "
               "change your desktop settings to a\n16- or 32-bit display mode and re-run this\napplication.";
    case 0x82000005:
        return "No hardware-accelerated Direct3D devices\nwere found.";
    case 0x82000006:
        return "This sample requires functionality that is\nnot available on your Direct3D hardware\n"
               "accelerator.";
    case 0x82000007:
        return "Your Direct3D hardware accelerator cannot\nrender into a window.\n";
    case 0x82000008:
        return "Your Direct3D hardware accelerator cannot\nrender into a window with the current\ndesktop "
               "display settings.\n";
    case 0x82000009:
        return "This sample requires functionality that is\nnot available on your Direct3D hardware\n"
               "accelerator with the current desktop display\nsettings.\n";
    case 0x8200000A:
        return "A D3D object has a non-zero reference\ncount (meaning things were not properly\ncleaned up).";
    case 0x8200000B:
        return "Could not load required media.";
    case 0x8200000C:
        return "Could not reset the Direct3D device.";
    // This code and the next are the out-of-memory results of Windows and Direct3D, not constants
    // of this class.
    case 0x8007000E:
        return "Not enough memory.";
    case 0x8876017C:
        return "Not enough video memory.";
    default:
        return "Generic application error.\n";
    }
}

} // namespace

// Larger format values come first, so D3DFMT_R5G6B5 (23) precedes D3DFMT_X8R8G8B8 (22).
// BuildDeviceList relies on this order when it picks the current mode, and mode 0, the fallback,
// is the narrowest of the highest format value.
int SortModesCallback(const void* a, const void* b)
{
    const auto& m1 = *static_cast<const D3DDISPLAYMODE*>(a);
    const auto& m2 = *static_cast<const D3DDISPLAYMODE*>(b);
    if (m1.Format > m2.Format)
        return -1;
    if (m1.Format < m2.Format)
        return 1;
    if (m1.Width < m2.Width)
        return -1;
    if (m1.Width > m2.Width)
        return 1;
    if (m1.Height < m2.Height)
        return -1;
    if (m1.Height > m2.Height)
        return 1;
    return 0;
}

void McPlatformScreen::SwapFrameBuffers()
{
    // Null arguments mean the whole buffer, the window given at creation and no dirty region.
    // Under the discard swap effect the back buffer's contents are undefined afterwards, so the
    // next frame must be drawn in full.
    McGraphicsDriver::mpDevice->Present(nullptr, nullptr, nullptr, nullptr);
}

// Acts on mWindow alone; the window that the device draws in comes from the owner's screen data.
// Clearing the handle makes a repeated call do nothing.
void McPlatformScreen::DestroyDirectXWindow()
{
    if (mWindow != nullptr) {
        DestroyWindow(mWindow);
        mWindow = nullptr;
    }
}

// Refusing pure devices sends BuildDeviceList on to its next vertex-processing choice. Beyond that
// the behaviour and the format have no say: either one of the two alpha texture capabilities is
// enough.
HRESULT McPlatformScreen::ConfirmDevice(const D3DCAPS8& caps, DWORD behavior, D3DFORMAT)
{
    if (behavior & D3DCREATE_PUREDEVICE)
        return E_FAIL;
    if (caps.TextureCaps & (D3DPTEXTURECAPS_ALPHAPALETTE | D3DPTEXTURECAPS_ALPHA))
        return S_OK;
    return E_FAIL;
}

// Takes the first candidate that exists as a depth surface and also works with the target format.
// Formats with stencil bits are listed first, so D3DFMT_D16 is the last resort. When none fits,
// *depth is left as it was.
bool McPlatformScreen::FindDepthStencilFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT target,
                                              D3DFORMAT* depth)
{
    IDirect3D8* d3d = McGraphicsDriver::mpD3D;
    for (D3DFORMAT candidate :
         {D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D15S1, D3DFMT_D24X8, D3DFMT_D32, D3DFMT_D16}) {
        if (SUCCEEDED(d3d->CheckDeviceFormat(adapter, type, target, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                             candidate)) &&
            SUCCEEDED(d3d->CheckDepthStencilMatch(adapter, type, target, target, candidate))) {
            *depth = candidate;
            return true;
        }
    }
    return false;
}

bool McPlatformScreen::IsRequested(const D3DDISPLAYMODE& mode) const
{
    // The match is exact, in floating point: a requested width of 800.5 matches no mode. Without
    // an owner nothing is requested.
    return mOwner != nullptr && float(mode.Width) == mOwner->mScreenData.mResolution.mX &&
           float(mode.Height) == mOwner->mScreenData.mResolution.mY;
}

// For each adapter this gathers modes and formats, tests the formats on each device type, then
// joins the two into that device's mode list. It fails only when no adapter has a device with a
// usable mode; falling back to the reference device is a warning and still succeeds.
HRESULT McPlatformScreen::BuildDeviceList()
{
    IDirect3D8* d3d = McGraphicsDriver::mpD3D;
    // These gather over all adapters and serve only to choose the warning at the end.
    bool halExists = false, halIsWindowedCompatible = false, halHasModes = false;
    mNumAdapters = 0;
    const UINT adapterCount = d3d->GetAdapterCount();
    for (UINT a = 0; a < adapterCount && mNumAdapters < kMaxAdapters; ++a) {
        // The entry is filled in place and kept by raising the count later; an adapter without
        // usable devices is overwritten by the next one.
        MtAdapterInfo& adapter = mAdapters[mNumAdapters];
        d3d->GetAdapterIdentifier(a, 0, &adapter.mAdapterIdentifier);
        d3d->GetAdapterDisplayMode(a, &adapter.mDesktopDisplayMode);
        adapter.mNumDevices = 0;
        adapter.mCurrentDevice = 0;

        // Distinct modes (refresh rates collapse) and their formats, both bounded: a
        // display that lists more has the rest dropped.
        std::array<D3DDISPLAYMODE, kMaxDistinctModes> modes{};
        MtULong modeCount = 0;
        std::array<MtFormatChoice, kMaxFormats> formats{};
        MtULong formatCount = 1;
        // The desktop's format must stay at index 0: the windowed test below recognises it by that
        // index.
        formats[0].mFormat = adapter.mDesktopDisplayMode.Format;
        const UINT adapterModes = d3d->GetAdapterModeCount(a);
        for (UINT m = 0; m < adapterModes; ++m) {
            D3DDISPLAYMODE mode{};
            d3d->EnumAdapterModes(a, m, &mode);
            // Falling short on either side is enough: 640x350 is dropped, 512x384 stays. A dropped
            // mode does not add its format either.
            if (mode.Width < 512 || mode.Height < 384)
                continue;
            bool known = false;
            for (MtULong i = 0; i < modeCount && !known; ++i)
                known = SameMode(modes[i], mode);
            if (known)
                continue;
            // The entry stands for every refresh rate of this size and format, so it names none.
            mode.RefreshRate = 0;
            if (modeCount < kMaxDistinctModes) {
                modes[modeCount++] = mode;
            } else if (IsRequested(mode)) {
                // A full table still takes the size the screen asks for, in place of another.
                for (MtULong i = modeCount; i-- > 0;)
                    if (!IsRequested(modes[i])) {
                        // The search runs from the end, so the last entry of another size gives
                        // way. If every entry already has the requested size, the new mode is
                        // dropped.
                        modes[i] = mode;
                        break;
                    }
            }
            // The format is noted even when the mode found no room. A format beyond the twentieth
            // is dropped, and modes that use it are then never joined to a device.
            bool formatKnown = false;
            for (MtULong f = 0; f < formatCount && !formatKnown; ++f)
                formatKnown = formats[f].mFormat == mode.Format;
            if (!formatKnown && formatCount < kMaxFormats)
                formats[formatCount++].mFormat = mode.Format;
        }
        // Only the filled part is sorted, and before the device lists are built, since they copy
        // this order.
        std::qsort(modes.data(), modeCount, sizeof(D3DDISPLAYMODE), SortModesCallback);

        // HAL goes first and so takes slot 0 whenever it has modes; REF becomes the current device
        // only if HAL has none.
        for (const auto& [type, name] :
             {std::pair{D3DDEVTYPE_HAL, "HAL"}, std::pair{D3DDEVTYPE_REF, "REF"}}) {
            // The slot is not counted until it has modes, so REF reuses the one HAL left empty;
            // the reset below clears what was there.
            MtDeviceInfo& device = adapter.mDevices[adapter.mNumDevices];
            device = MtDeviceInfo{};
            device.mDeviceType = type;
            d3d->GetDeviceCaps(a, type, &device.mCaps);
            device.mDesc = name;
            for (MtULong f = 0; f < formatCount; ++f) {
                MtFormatChoice& choice = formats[f];
                // The HAL pass leaves its verdicts in the same table, so they are cleared before
                // REF is tested.
                choice.mConfirmed = false;
                choice.mDepth = D3DFMT_UNKNOWN;
                if (FAILED(d3d->CheckDeviceType(a, type, choice.mFormat, choice.mFormat, FALSE)))
                    continue;
                if (type == D3DDEVTYPE_HAL) {
                    halExists = true;
                    // A windowed device has to work in the desktop's format, which is entry 0.
                    if ((device.mCaps.Caps2 & D3DCAPS2_CANRENDERWINDOWED) && f == 0)
                        halIsWindowedCompatible = true;
                }
                // Each try overwrites the behaviour and the verdict, so the last one made stands;
                // the guards below stop trying after the first success.
                const auto tryBehavior = [&](DWORD behavior) {
                    choice.mBehavior = behavior;
                    choice.mConfirmed = SUCCEEDED(ConfirmDevice(device.mCaps, behavior, choice.mFormat));
                };
                // With hardware transform the pure device is refused by ConfirmDevice, and plain
                // hardware processing is taken if the texture capabilities allow it.
                if (device.mCaps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) {
                    if (device.mCaps.DevCaps & D3DDEVCAPS_PUREDEVICE)
                        tryBehavior(D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE);
                    if (!choice.mConfirmed)
                        tryBehavior(D3DCREATE_HARDWARE_VERTEXPROCESSING);
                    if (!choice.mConfirmed)
                        tryBehavior(D3DCREATE_MIXED_VERTEXPROCESSING);
                }
                if (!choice.mConfirmed)
                    tryBehavior(D3DCREATE_SOFTWARE_VERTEXPROCESSING);
                // A format without a matching depth format is withdrawn, so every mode stored
                // below has one.
                if (choice.mConfirmed && !FindDepthStencilFormat(a, type, choice.mFormat, &choice.mDepth))
                    choice.mConfirmed = false;
            }
            // The formats are distinct, so a mode is stored at most once per device, and at most
            // 100 modes go into its 150 places. The sorted order carries over.
            for (MtULong m = 0; m < modeCount; ++m)
                for (MtULong f = 0; f < formatCount; ++f) {
                    const MtFormatChoice& choice = formats[f];
                    if (choice.mFormat != modes[m].Format || !choice.mConfirmed ||
                        device.mNumModes == MtDeviceInfo::kMaxModes)
                        continue;
                    device.mModes[device.mNumModes++] = {modes[m].Width, modes[m].Height, modes[m].Format,
                                                         choice.mBehavior, choice.mDepth};
                    if (type == D3DDEVTYPE_HAL)
                        halHasModes = true;
                }
            // A 32-bit mode of the display size wins; else the last 16-bit one of that size.
            for (MtULong m = 0; m < device.mNumModes; ++m) {
                const MtModeInfo& mode = device.mModes[m];
                // If 800x600 exists as format 23 and format 22, the sort puts 23 first: it is
                // taken, then replaced by 22, which is 32-bit and ends the search. With no mode of
                // the requested size the current mode stays 0.
                if (IsRequested({mode.mWidth, mode.mHeight, 0, mode.mFormat})) {
                    device.mCurrentMode = m;
                    if (mode.mFormat == D3DFMT_A8R8G8B8 || mode.mFormat == D3DFMT_X8R8G8B8)
                        break;
                }
            }
            if (device.mNumModes > 0)
                ++adapter.mNumDevices;
        }
        if (adapter.mNumDevices > 0)
            ++mNumAdapters;
    }
    if (mNumAdapters == 0)
        return kNoCompatibleDevices;
    mAdapters[0].mCurrentDevice = 0;
    mCurrentAdapter = 0;
    // REF in slot 0 means HAL gave this adapter no usable mode. The tests run from the most basic
    // reason to the most specific, and the first that applies is reported.
    if (mAdapters[0].mDevices[0].mDeviceType == D3DDEVTYPE_REF) {
        if (!halExists)
            DisplayErrorMsg(kNoHardwareDevice, kMessageWarning);
        else if (!halHasModes)
            DisplayErrorMsg(kHalLacksFeature, kMessageWarning);
        else if (!halIsWindowedCompatible)
            DisplayErrorMsg(kHalNotOnDesktop, kMessageWarning);
        else
            DisplayErrorMsg(kHalLacksFeatureInMode, kMessageWarning);
    }
    return S_OK;
}

// Any kind other than fatal or warning shows nothing and just returns the code. A fatal one does
// not return.
HRESULT McPlatformScreen::DisplayErrorMsg(HRESULT code, int kind)
{
    std::string message = ErrorText(code);
    if (kind == kMessageFatal) {
        message += "\n\nThis application will now exit.";
        MessageBoxA(nullptr, message.c_str(), kCaption, MB_ICONERROR);
        // A handler that throws leaves through here; one that returns meets the abort below.
        sFatalExit();
        std::abort();
    }
    if (kind == kMessageWarning) {
        message +=
            "\n\nSwitching to the reference rasterizer,\na software device that implements the entire\n"
            "Direct3D feature set, but runs very slowly.";
        MessageBoxA(nullptr, message.c_str(), kCaption, MB_ICONWARNING);
    }
    return code;
}

// The Direct3D object is released and its pointer cleared before the message, so a fatal handler
// that throws leaves no stale pointer. The closing abort upholds the promise not to return.
void McPlatformScreen::FailCreation(HRESULT code)
{
    McGraphicsDriver::mpD3D->Release();
    McGraphicsDriver::mpD3D = nullptr;
    DisplayErrorMsg(code, kMessageFatal);
    std::abort();
}

// Needs the owner set by SetScreen, with its screen data already holding the window, flags and
// size. The order matters: the mode must be chosen before the parameters are filled, and those
// before the window is sized and the device made.
void McPlatformScreen::CreateDirectXWindow()
{
    const McScreenData& data = mOwner->mScreenData;
    const HWND window = data.mWindow;
    mOwner->Display(false);
    McGraphicsDriver::mpD3D = Direct3DCreate8(D3D_SDK_VERSION);
    if (McGraphicsDriver::mpD3D == nullptr)
        DisplayErrorMsg(kNoDirect3D, kMessageFatal);
    IDirect3D8* d3d = McGraphicsDriver::mpD3D;
    // This is the shared static copy, which outlives the call and is read again by
    // UseBackBufferSize. Clearing it first drops values from an earlier creation, and fields not
    // set below stay zero.
    D3DPRESENT_PARAMETERS& pp = McDrawableContext::mD3Dpp;
    pp = {};
    const bool windowed = (data.mFlags & kWindowedFlags) == kWindowedFlags;
    if (const HRESULT hr = BuildDeviceList(); FAILED(hr))
        FailCreation(hr);
    MtAdapterInfo& adapter = mAdapters[mCurrentAdapter];
    MtDeviceInfo& device = adapter.mDevices[adapter.mCurrentDevice];
    MtModeInfo& mode = device.mModes[device.mCurrentMode];
    // The counts rise and a later success overwrites an earlier one, so the highest supported
    // wins: if 2 and 4 pass but 3 fails, 4 is used. In a window the type stays at none.
    if (!windowed)
        for (D3DMULTISAMPLE_TYPE samples :
             {D3DMULTISAMPLE_2_SAMPLES, D3DMULTISAMPLE_3_SAMPLES, D3DMULTISAMPLE_4_SAMPLES})
            if (SUCCEEDED(d3d->CheckDeviceMultiSampleType(mCurrentAdapter, device.mDeviceType, mode.mFormat,
                                                          FALSE, samples)))
                device.mMultiSampleType = samples;

    // The device shows its back buffer stretched over the whole screen: it draws at the size the
    // engine's views cover, whether or not a display mode has that size.
    pp.BackBufferWidth = BackBufferSide(data.mResolution.mX);
    pp.BackBufferHeight = BackBufferSide(data.mResolution.mY);
    // Must follow the two sizes and precede the window sizing, which uses the result.
    KeepNearTheScreen(adapter, device, pp);
    pp.BackBufferFormat = mode.mFormat;
    pp.BackBufferCount = 1;
    pp.MultiSampleType = device.mMultiSampleType;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = window;
    pp.Windowed = windowed ? TRUE : FALSE;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = mode.mDepthStencilFormat;
    pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    if (windowed) {
        RECT rect{0, 0, std::int32_t(pp.BackBufferWidth), std::int32_t(pp.BackBufferHeight)};
        // Grows the rectangle from the drawing area to the whole window, so that the area inside
        // the frame matches the back buffer. Left and top may go negative: with a 4-pixel border,
        // 800 wide becomes -4 to 804, hence the width is taken as 808 by subtraction.
        AdjustWindowRect(&rect, DWORD(GetWindowLongA(window, GWL_STYLE)), GetMenu(window) != nullptr);
        SetWindowPos(window, HWND_TOP, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    // Mixed processing lets the device switch between hardware and software vertex work while
    // running. The change is stored in the mode table itself.
    if (mode.mBehavior == D3DCREATE_HARDWARE_VERTEXPROCESSING)
        mode.mBehavior = D3DCREATE_MIXED_VERTEXPROCESSING;

    D3DADAPTER_IDENTIFIER8 identifier{};
    d3d->GetAdapterIdentifier(mCurrentAdapter, D3DENUM_NO_WHQL_LEVEL, &identifier);
    DWORD behavior = mode.mBehavior;
    // The upper end of the range depends on the screen: device 0x514A gets software processing
    // full-screen but not in a window. The override goes into the local copy, so the mode table
    // keeps its own choice.
    const DWORD lastSoftwareDevice = windowed ? 0x5147 : 0x514C;
    if (identifier.DeviceId >= 0x5144 && identifier.DeviceId <= lastSoftwareDevice)
        behavior = D3DCREATE_SOFTWARE_VERTEXPROCESSING;

    IDirect3DDevice8* created = nullptr;
    // This failure has its own text and so bypasses DisplayErrorMsg, but it gives up the Direct3D
    // object and ends the program as FailCreation does.
    if (FAILED(d3d->CreateDevice(mCurrentAdapter, device.mDeviceType, window, behavior, &pp, &created))) {
        MessageBoxA(
            nullptr,
            "Could not create compatible DirectX 8 device.  Please ensure that you are using the latest "
            "drivers for your display adapter.",
            "Unable to Create Video Display", MB_ICONERROR | MB_SYSTEMMODAL);
        d3d->Release();
        McGraphicsDriver::mpD3D = nullptr;
        sFatalExit();
        std::abort();
    }
    McGraphicsDriver::mpDevice = created;
    // The device's own parameters are read back because it may have made a back buffer of another
    // size than asked for, above all when a side was 0.
    UseBackBufferSize(created->PresentParameters());
    McDeviceOptions::sStencilCaps = HasStencil(created->PresentParameters().AutoDepthStencilFormat);
    if (!windowed && device.mMultiSampleType != D3DMULTISAMPLE_NONE)
        McDeviceOptions::SetFSAA(true);
    // Tests the behaviour actually used, including the override by device number.
    if (behavior == D3DCREATE_SOFTWARE_VERTEXPROCESSING)
        McDeviceOptions::SetSVP(true);
    if (identifier.VendorId == 0x8086 || identifier.VendorId == 0x1F96 || identifier.VendorId == 0x1002)
        McDeviceOptions::SetCanUseW(false);

    created->SetRenderState(D3DRS_ZENABLE, D3DZB_USEW);
    created->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    // Only the factors for ordinary transparency are set here; blending itself is not switched on.
    created->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    created->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    created->SetRenderState(D3DRS_DITHERENABLE, FALSE);
    // Stage 0 multiplies the texture by the vertex colour: 0.5 times 0.5 gives 0.25.
    created->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    created->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    created->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    created->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
    // Stage 1 reads the same texture coordinates as stage 0, and its second argument is stage 0's
    // result.
    created->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
    created->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    created->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    D3DVIEWPORT8 viewport{};
    // The viewport is read first so that its position and size stay and only the depth range is
    // set.
    created->GetViewport(&viewport);
    viewport.MinZ = 0.0f;
    viewport.MaxZ = 1.0f;
    created->SetViewport(&viewport);
}

void McPlatformScreen::UseBackBufferSize(const D3DPRESENT_PARAMETERS& made)
{
    McScreenData& data = mOwner->mScreenData;
    D3DPRESENT_PARAMETERS& pp = McDrawableContext::mD3Dpp;
    // Compares with the parameters as asked, so a size already lowered by KeepNearTheScreen is not
    // reported twice. The message must come before the assignments below, which overwrite the
    // requested size it prints.
    if (made.BackBufferWidth != pp.BackBufferWidth || made.BackBufferHeight != pp.BackBufferHeight)
        __MrDebugMessageRelease("The display device cannot draw a picture of %gx%g pixels; %ux%u is used",
                                double(data.mResolution.mX), double(data.mResolution.mY),
                                made.BackBufferWidth, made.BackBufferHeight);
    pp.BackBufferWidth = made.BackBufferWidth;
    pp.BackBufferHeight = made.BackBufferHeight;
    data.mResolution = McPoint2d(float(made.BackBufferWidth), float(made.BackBufferHeight));
}

// The data is copied first because creation reads the window, flags and size from mScreenData.
// Creation may then change the stored resolution, so it can differ from what the caller passed.
void McScreen::Reset(const McScreenData& data)
{
    mScreenData = data;
    mPlatformScreen.DestroyDirectXWindow();
    mPlatformScreen.CreateDirectXWindow();
}

void McScreen::SwapFrameBuffers()
{
    mPlatformScreen.SwapFrameBuffers();
}

void McScreen::DeleteBuffers() {}

void McScreen::InitOSScreen() {}

void McPlatformScreen::HandleMessage()
{
    // The first call raises the depth to 1 and draws. A call arriving during that drawing raises
    // it to 2, skips the drawing and lowers it to 1 again, yet still marks the owner as repainted.
    if (++mRenderDepth < 2)
        mOwner->RenderLoop();
    --mRenderDepth;
    mOwner->mRepainted = true;
}
