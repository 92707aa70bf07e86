/*
 * Holds the graphics options as shared static state and pushes fog and anti-aliasing changes
 * through McDxStates. SetFog relies on the capability flags being filled in beforehand and on sFog
 * matching the device, since a repeated request returns early.
 */
#include "render/MfDeviceOptions.h"

#include <bit>

#include "render/MfDxStates.h"

bool McDeviceOptions::sStencilCaps = false;
bool McDeviceOptions::sCanUseW = true;
bool McDeviceOptions::sFogTableCaps = false;
bool McDeviceOptions::sFogVertexCaps = false;
bool McDeviceOptions::sFog = false;
bool McDeviceOptions::sFSAA = true;
bool McDeviceOptions::sSVP = false;
// The game's fog values until it sets its own: opaque white, starting beyond the default draw
// distance of 4700, so fog switched on before them shows nothing.
MtULong McDeviceOptions::sFogColour = 0xFFFFFFFF;
float McDeviceOptions::sFogStart = 4701.0f;
float McDeviceOptions::sFogEnd = 4702.0f;
float McDeviceOptions::sFogDensity = 0.001f;

void McDeviceOptions::SetFog(bool on)
{
    if (!CanFog()) {
        sFog = false;
        McDxStates::SetRenderState(D3DRS_FOGENABLE, FALSE);
        return;
    }
    // Changed fog values are therefore not sent while fog stays on; they go out at the next switch
    // from off to on.
    if (sFog == on)
        return;
    sFog = on;
    if (!on) {
        McDxStates::SetRenderState(D3DRS_FOGENABLE, FALSE);
        return;
    }
    McDxStates::SetRenderState(D3DRS_FOGENABLE, TRUE);
    // Table fog is preferred when the device has it. The other mode is set to none so that only
    // one of the two computes fog.
    if (sFogTableCaps) {
        McDxStates::SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
        McDxStates::SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
    } else {
        McDxStates::SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_NONE);
        McDxStates::SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    }
    McDxStates::SetRenderState(D3DRS_RANGEFOGENABLE, FALSE);
    McDxStates::SetRenderState(D3DRS_FOGCOLOR, sFogColour);
    // Render states carry 32-bit integers, so the float's bits are passed unchanged: 4701.0f goes
    // as 0x4592E800, not as the integer 4701.
    McDxStates::SetRenderState(D3DRS_FOGSTART, std::bit_cast<MtULong>(sFogStart));
    McDxStates::SetRenderState(D3DRS_FOGEND, std::bit_cast<MtULong>(sFogEnd));
    // Direct3D uses density only in the exponential modes, so it has no effect on the linear fog
    // chosen above.
    McDxStates::SetRenderState(D3DRS_FOGDENSITY, std::bit_cast<MtULong>(sFogDensity));
}

void McDeviceOptions::SetFSAA(bool on)
{
    sFSAA = on;
    McDxStates::SetRenderState(D3DRS_MULTISAMPLEANTIALIAS, on ? TRUE : FALSE);
}
