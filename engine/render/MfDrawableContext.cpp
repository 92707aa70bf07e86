/*
 * Owns the shared Direct3D 8 device pointers and presentation parameters, recovers the device
 * after it is lost, and manages a fixed set of light slots. Valid polls the device and calls Reset
 * once it can be restored; Reset resizes the window, resets the device and then sets up viewport,
 * render and texture stage states again. AddLight and ClearAllLights keep the slot flags in step
 * with the lights enabled on the device, and both need a device to exist. ErrorHandler turns
 * result codes into debug output.
 */
#include "render/MfDrawableContext.h"

#include <iterator>

#include "platform/d3d/MfDirect3D8.h"
#include "platform/win32/MfDebugOutput.h"
#include "platform/window/MfWindow.h"
#include "render/MfDeviceOptions.h"
#include "render/MfDxStates.h"
#include "render/MfScreen.h"

IDirect3D8* McDrawableContext::mpD3D = nullptr;
IDirect3DDevice8* McDrawableContext::mD3DDevice = nullptr;
D3DPRESENT_PARAMETERS McDrawableContext::mD3Dpp{};
// Both hooks are optional and tested for null before use. This one may overwrite the width and
// height it is given; sSetMainView receives the sizes finally settled on.
void (*McDrawableContext::sSettingsScreenSize)(MtULong& width, MtULong& height) = nullptr;
void (*McDrawableContext::sSetMainView)(MtULong width, MtULong height) = nullptr;

namespace {

// Only this bit decides whether a slot is free. The filled bit records that the slot has held a
// light and survives ClearAllLights.
constexpr MtUInt8 kSlotInUse = 0x1;
constexpr MtUInt8 kSlotFilled = 0x2;

struct MtErrorText {
    MtULong mCode;
    const char* mText;
};

// Searched from the top by exact code, so each code needs just one entry.
constexpr MtErrorText kErrorTexts[] = {
    {0x8876026C, "A device context (DC) has already been returned for this surface. Only one DC can be "
                 "retrieved for each surface.\n"},
    {0x80004005, "There is an undefined error condition.  (DDERR_GENERIC)\n"},
    {0x8876005F, "The primary surface creation request does not match the existing primary surface.\n"},
    {0x88760064, "One or more of the capability bits passed to the callback function are incorrect.\n"},
    {0x88760082, "DirectDraw received a pointer that was an invalid DirectDraw object.\n"},
    {0x80070057, "One or more of the parameters passed to the method are incorrect.\n"},
    {0x88760091, "The pixel format was invalid as specified.\n"},
    {0x88760250, "The surface was of the wrong type.\n"},
    {0x887600B4, "No alpha-acceleration hardware is present or available, causing the failure of the "
                 "requested operation.\n"},
    {0x887600D4, "The CreateSurface() function was called without the IDirectDraw7::SetCooperativeLevel() "
                 "method.\n"},
    {0x88760233, "Hardware-only DirectDraw object creation is not possible; the driver does not support any "
                 "hardware.\n"},
    {0x88760235, "Software emulation is not available.\n"},
    {0x887600E1, "This call to CreateSurface() requires the application to have exclusive mode, but the "
                 "application does not have exclusive mode.\n"},
    {0x887600E6, "Flipping visible surfaces is not supported.\n"},
    {0x8876024F, "No mipmap-capable texture mapping hardware is present or available.\n"},
    {0x88760104, "No overlay hardware is present or available.\n"},
    {0x88760154, "The operation to perform a blit using a z-buffer cannot be carried out because there is no "
                 "hardware support for z-buffers.\n"},
    {0x8007000E, "DirectDraw does not have enough memory to perform CreateSurface().\n"},
    {0x8876017C, "DirectDraw does not have enough display memory to perform CreateSurface().\n"},
    {0x88760234, "This process has already created a primary surface.\n"},
    {0x80004001, "The operation is not supported.\n"},
    {0x8876024E, "The display is currently in an unsupported mode for CreateSurface().\n"},
    {0x8876021C, "The previous blit operation that is transferring information to or from this surface is "
                 "incomplete.\n"},
};

// Kept out of the table because its message is written in two pieces.
constexpr MtULong kSurfaceLost = 0x887601C2;

} // namespace

// Tells the caller whether to go on using the context. With no device there is nothing to lose, so
// the answer is true; a lost device that cannot be reset yet gives false, and one ready for
// resetting goes through Reset first.
bool McDrawableContext::Valid()
{
    if (mD3DDevice == nullptr)
        return true;
    const HRESULT level = mD3DDevice->TestCooperativeLevel();
    if (level == D3DERR_DEVICELOST)
        return false;
    if (level == D3DERR_DEVICENOTRESET)
        Reset();
    return true;
}

void McDrawableContext::Reset()
{
    // The cooperative level is tested again here, so a direct call does nothing unless the device
    // is waiting for a reset.
    IDirect3DDevice8* device = mD3DDevice;
    if (device == nullptr || device->TestCooperativeLevel() != D3DERR_DEVICENOTRESET)
        return;
    const HWND window =
        McScreenManager::sPrimaryScreen ? McScreenManager::sPrimaryScreen->GetScreenData().mWindow : nullptr;
    device->EndScene();
    // The back buffer's size is the starting value and stands when no settings hook is installed.
    MtULong width = mD3Dpp.BackBufferWidth, height = mD3Dpp.BackBufferHeight;
    if (sSettingsScreenSize)
        sSettingsScreenSize(width, height);
    // A settings size the device was made at another size for (too large to draw, or far past the
    // screen) would give views and a viewport outside the back buffer: they take the buffer's.
    if (width > mD3Dpp.BackBufferWidth || height > mD3Dpp.BackBufferHeight) {
        // Both sides are replaced even if only one is too large: a 1280x720 setting on a 1024x768
        // buffer becomes 1024x768, not 1024x720.
        width = mD3Dpp.BackBufferWidth;
        height = mD3Dpp.BackBufferHeight;
    }
    SetWindowPos(window, HWND_TOP, 0, 0, int(width), int(height), 0);
    // Support for either four or two samples is enough; the second query runs only if the first
    // fails.
    if (mpD3D != nullptr && (SUCCEEDED(mpD3D->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_A8R8G8B8,
                                                                         FALSE, D3DMULTISAMPLE_4_SAMPLES)) ||
                             SUCCEEDED(mpD3D->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_A8R8G8B8,
                                                                         FALSE, D3DMULTISAMPLE_2_SAMPLES))))
        McDeviceOptions::SetFSAA(true);
    if (sSetMainView)
        sSetMainView(width, height);
    device->Reset(&mD3Dpp);
    // The viewport is read back first so that its origin and depth range are kept and only the
    // size changes. The size can be smaller than the back buffer, but not larger.
    D3DVIEWPORT8 viewport{};
    device->GetViewport(&viewport);
    viewport.Width = width;
    viewport.Height = height;
    device->SetViewport(&viewport);
    // Resetting a Direct3D 8 device returns its states to their defaults, so this setup has to
    // follow the reset.
    McDxStates::SetRenderState(D3DRS_ZENABLE, D3DZB_USEW);
    McDxStates::SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    McDxStates::SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // The reset put the device's fog back to its default: the recorded switch must not
    // make SetFog believe fog is already on.
    McDeviceOptions::sFog = false;
    McDeviceOptions::SetFog(true);
    // Stage 0 multiplies the texture colour by the diffuse colour.
    McDxStates::SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    McDxStates::SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    McDxStates::SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    McDxStates::SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
    // Stage 1 shares texture coordinate set 0 with the first stage. Its colour arguments are
    // prepared here, but no colour operation is chosen for it.
    McDxStates::SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
    McDxStates::SetTextureStageState(1, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    McDxStates::SetTextureStageState(1, D3DTSS_MINFILTER, D3DTEXF_ANISOTROPIC);
    McDxStates::SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    McDxStates::SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
}

// Puts the light in the lowest free slot, using the same index in mLights and on the device: with
// slots 0 and 1 taken, it becomes device light 2. When every slot is in use the light is dropped
// without notice.
void McDrawableContext::AddLight(const McFastLight& light)
{
    for (int slot = 0; slot < kLightSlots; ++slot) {
        if (mLightFlags[slot] & kSlotInUse)
            continue;
        mLights[slot].mLight = light.mLight;
        mLightFlags[slot] |= kSlotInUse | kSlotFilled;
        mD3DDevice->SetLight(DWORD(slot), &mLights[slot].mLight);
        mD3DDevice->LightEnable(DWORD(slot), TRUE);
        return;
    }
}

void McDrawableContext::ClearAllLights()
{
    for (int slot = 0; slot < kLightSlots; ++slot) {
        // A flag value of 0x3 becomes 0x2. The light data stays in mLights, but the slot counts as
        // free and the next AddLight may overwrite it.
        mLightFlags[slot] &= MtUInt8(~kSlotInUse);
        mD3DDevice->LightEnable(DWORD(slot), FALSE);
    }
}

void McDrawableContext::ErrorHandler(MtLong code)
{
    // Failure codes have the top bit set and are negative as a signed 32-bit value; unsigned,
    // -2147467259 becomes 0x80004005 and matches its table entry.
    const MtULong value = MtULong(code);
    if (value == kSurfaceLost) {
        OutputDebugStringA("Access to the surface is refused because the surface memory is gone. Call the "
                           "IDirectDrawSurface7::Restore method on\n");
        OutputDebugStringA("this surface to restore the memory associated with it.\n");
        return;
    }
    for (const MtErrorText& entry : kErrorTexts)
        if (entry.mCode == value) {
            OutputDebugStringA(entry.mText);
            return;
        }
    // Any code not listed ends here, 0 included, so the handler is meaningful only for failures.
    OutputDebugStringA("An unknown error has been returned. Sorry no other information is available.\n");
}
