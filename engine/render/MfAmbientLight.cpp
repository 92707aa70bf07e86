/*
 * Writes the colour to the device's D3DRS_AMBIENT render state; while there is no device the call
 * does nothing.
 */
#include "render/MfAmbientLight.h"

#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfD3DColour.h"
#include "render/MfGraphicsDriver.h"

void MrSetGlobalAmbientLight(const McRGBAFloats& colour, float)
{
    if (IDirect3DDevice8* device = McGraphicsDriver::mpDevice)
        device->SetRenderState(D3DRS_AMBIENT, MrD3DColour(colour));
}
