/*
 * Packs a floating-point colour into one 32-bit device colour and sets it as the ambient render
 * state.
 */
#include "render/MfAmbientLight.h"

#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfGraphicsDriver.h"

namespace {
// The cast drops the fraction: 1.0 gives 255, 0.5 gives 127 (from 127.5).
DWORD ToByte(float channel)
{
    return DWORD(channel * 255.0f) & 0xFF;
}
} // namespace

void MrSetGlobalAmbientLight(const McRGBAFloats& colour, float)
{
    // Without a device the colour is dropped, not kept for later.
    if (IDirect3DDevice8* device = McGraphicsDriver::mpDevice)
        device->SetRenderState(D3DRS_AMBIENT, D3DCOLOR_ARGB(ToByte(colour.mAlpha), ToByte(colour.mRed),
                                                            ToByte(colour.mGreen), ToByte(colour.mBlue)));
}
