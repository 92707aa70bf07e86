#pragma once
// The one gateway for render and texture-stage states changed for the length of one draw:
// a set sends only what differs from the device's current value and remembers that value,
// a restore sends the remembered value back.

#include "base/MfTypes.h"
#include "platform/d3d/MfD3D8Types.h"

class McDxStates {
public:
    McDxStates() = delete;

    static void GetRenderState(D3DRENDERSTATETYPE state, MtULong* value);
    static void GetTextureStageState(MtUInt8 stage, D3DTEXTURESTAGESTATETYPE type, MtULong* value);
    // Device result code, or 0 when nothing was sent.
    static MtLong SetRenderState(D3DRENDERSTATETYPE state, MtULong value);
    static MtLong SetTextureStageState(MtUInt8 stage, D3DTEXTURESTAGESTATETYPE type, MtULong value);
    static MtLong RestoreRenderState(D3DRENDERSTATETYPE state);
    static MtLong RestoreTextureStageState(MtUInt8 stage, D3DTEXTURESTAGESTATETYPE type);

    static constexpr int kRenderStates = 255;
    static constexpr int kTextureStates = 30;

    static MtULong sRenderStates[kRenderStates];
    static MtULong sPrevRenderStates[kRenderStates];
    static MtULong sTextureStates0[kTextureStates];
    static MtULong sPrevTextureStates0[kTextureStates];
    // Every stage other than 0 shares these.
    static MtULong sTextureStates1[kTextureStates];
    static MtULong sPrevTextureStates1[kTextureStates];
};
