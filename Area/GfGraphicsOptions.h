#pragma once
// The graphics options the settings and the device's capabilities decide.

class GcGraphicsOptions {
public:
    static void SetShadowDetail(unsigned char detail);
    static void SetParticleDetail(unsigned char detail);
    // With a device that has a full-screen gamma ramp, sets a linear ramp with this step
    // (limited to 190..320); otherwise does nothing.
    static void SetGammaCorrection(short step);

    // The game camera's far clipping distance.
    static float GetDrawDistance() { return mDrawDistance; }

    static unsigned char sShadowDetail;
    static unsigned char sParticleDetail;
    // The device's fog capabilities, set at start-up.
    static bool mFogTableCaps;
    static bool mFogVertexCaps;
    inline static float mDrawDistance = 4700.0f;
};
