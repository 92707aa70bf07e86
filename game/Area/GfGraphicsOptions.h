#pragma once
// The game's graphics settings and what the device can do. Fog, antialiasing, the W-buffer and
// vertex processing live in the renderer's device options, which the renderer switches itself;
// this class keeps the player's choices, forwards those, and sets the gamma ramp.

#include "base/MfTypes.h"

class GcGraphicsOptions {
public:
    GcGraphicsOptions() = delete;

    // Switches fog and sets the fog states with the stored fog values; a device without fog
    // keeps fog off. Nothing is set when fog is already as asked.
    static void SetFog(bool on);
    static bool GetFog();
    static bool CanFog();
    // Stores the fog values; they reach the device at the next switch from off to on.
    static void SetFogValue(MtULong colour, float start, float end, float density);
    static void SetFSAA(bool on);
    static bool GetFSAA();
    // Stores the game camera's far clipping distance and hands it to the camera when there is one.
    static void SetDrawDistance(float distance);
    static float GetDrawDistance();
    // Stores the low 8 bits and has the drawing context rebuild a device that needs it.
    static void SetScreenResolution(int resolution);
    static int GetScreenResolution();
    static void SetSVP(bool on);
    // Software vertex processing is never asked of the device.
    static bool GetSVP();
    static void SetCanUseW(bool on);
    static bool CanUseW();
    static void SetParticleDetail(unsigned char detail);
    static unsigned char GetParticleDetail();
    // Stores the detail and has every registered character choose its shadow again within it.
    static void SetShadowDetail(unsigned char detail);
    static unsigned char GetShadowDetail();
    static void SetCharDetailHigh(bool on);
    static bool GetCharDetailHigh();
    // With a device that has a full-screen gamma ramp, sets a linear ramp with this step
    // (limited to 190..320); otherwise does nothing.
    static void SetGammaCorrection(short step);
    static short GetGammaCorrection();

private:
    inline static bool mCharDetailHigh = true;
    inline static float mDrawDistance = 4700.0f;
    inline static MtUInt8 mScreenResolution = 4;
    inline static MtUInt8 mParticleDetail = 100;
    inline static MtInt16 mGammaDiff = 256;
    inline static MtUInt8 mShadowDetail = 2;
};
