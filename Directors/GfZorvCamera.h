#pragma once
// The game camera, as far as input reaches it: its behaviour mode and whether it turns with
// the mouse.

#include "Directors/GfLookatCamera.h"
#include "foundation/MfTypes.h"

class GcZorvCamera : public GcLookatCamera {
public:
    // The behaviour modes input cares about.
    enum CameraAIModes : MtUInt8 {
        kSplineMode = 2,
        kSplineLookMode = 3,
        kInterpolateMode = 8,
        kScriptMode = 9,
        kFollowMode = 11,
        kManualMode = 13,
        kFixedMode = 14,
    };

    MtUInt8 mMode = kFollowMode;

    // While true the camera turns with the mouse motion and ignores its own turning keys.
    inline static bool sCameraUseMouse = true;
};
