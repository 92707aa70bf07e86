#pragma once
// Sounds raised by characters' animation events. The hero's footsteps follow the surface under
// it (with footprints or dust), and it has take-off, landing and attack sounds; other characters
// have footsteps by surface and a shuffle, each played where the character stands so that
// several can sound the same slot at once. All come from the sound table.

#include "Object/Events/GfEventHandler.h"
#include "base/MfTypes.h"

struct _GtSurfaceSound {
    // Added to the first footstep slot of the hero type's block.
    MtULong mOffset;
    bool mFootprint;
    bool mDust;
};

class GcCharacterSoundSpawnEvent : public GcEventHandler {
public:
    // Always true.
    bool HandleEvent(GcEvent* event) override;

    // The surface of a material's flags: one of twelve kinds by the upper 16 bits, any other
    // upper half as bit 17.
    static _GtSurfaceSound SurfaceOf(MtULong flags);
};
