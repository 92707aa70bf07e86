#pragma once
// The graphics options the renderer reads and switches: whether the W-buffer may be used,
// whether the depth buffer has stencil bits, the device's fog and anti-aliasing. The game's
// graphics options keep the player's choices and forward here; the engine never reaches up
// to the game for them.

#include "base/MfTypes.h"

class McDeviceOptions {
public:
    McDeviceOptions() = delete;

    static bool CanUseW() { return sCanUseW; }
    static void SetCanUseW(bool on) { sCanUseW = on; }
    // True when the device has table or vertex fog.
    static bool CanFog() { return sFogTableCaps || sFogVertexCaps; }
    // Switches fog on or off through the render-state cache, with the stored fog values;
    // without fog support it records fog off and switches the device's fog off.
    static void SetFog(bool on);
    static void SetFSAA(bool on);
    static void SetSVP(bool on) { sSVP = on; }
    // Software vertex processing is never asked of the device.
    static bool GetSVP() { return false; }

    static bool sStencilCaps;
    static bool sCanUseW;
    static bool sFogTableCaps;
    static bool sFogVertexCaps;
    static bool sFog;
    static bool sFSAA;
    static bool sSVP;
    static MtULong sFogColour;
    static float sFogStart;
    static float sFogEnd;
    static float sFogDensity;
};
