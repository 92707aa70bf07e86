#pragma once
// The game's debug switches. Nothing in the game turns them on; only tests do.

#include "foundation/MfReferenceCountable.h"

class GcDebugOptions : public MxReferenceCountable {
public:
    // Draw the scene's groups as wire frames.
    static bool IsWireframe() { return sWireframe; }

    static bool sWireframe;
    // Draw the motion probes and collision volumes (the developer's collision boxes).
    static bool sCollisionBoxes;
};
