/*
 * Changes device states for a short time and puts them back. A set reads the device's current
 * value into the cached slot, copies it to the previous slot, and then sends the new value; a
 * restore compares the two slots and sends the previous one. Each slot pair remembers a single
 * step, so sets of one state do not nest: restore before setting it again, or the first value is
 * lost.
 */
#include "render/MfDxStates.h"

#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfGraphicsDriver.h"

// Static storage starts at zero, so until the first get or set of a state its two slots are equal
// and a restore sends nothing.
MtULong McDxStates::sRenderStates[kRenderStates];
MtULong McDxStates::sPrevRenderStates[kRenderStates];
MtULong McDxStates::sTextureStates0[kTextureStates];
MtULong McDxStates::sPrevTextureStates0[kTextureStates];
MtULong McDxStates::sTextureStates1[kTextureStates];
MtULong McDxStates::sPrevTextureStates1[kTextureStates];

namespace {

struct MtStateSlot {
    MtULong* cached;
    MtULong* previous;
};

// A state number beyond the tables has no slot; such a state goes to the device uncached.
MtStateSlot RenderSlot(D3DRENDERSTATETYPE state)
{
    const auto index = static_cast<MtULong>(state);
    if (index >= McDxStates::kRenderStates)
        return {nullptr, nullptr};
    return {&McDxStates::sRenderStates[index], &McDxStates::sPrevRenderStates[index]};
}

MtStateSlot StageSlot(MtUInt8 stage, D3DTEXTURESTAGESTATETYPE type)
{
    const auto index = static_cast<MtULong>(type);
    if (index >= McDxStates::kTextureStates)
        return {nullptr, nullptr};
    if (stage == 0)
        return {&McDxStates::sTextureStates0[index], &McDxStates::sPrevTextureStates0[index]};
    // Stages 1 and 2 land in the same slots, so a set on one must be restored before the other
    // sets the same type.
    return {&McDxStates::sTextureStates1[index], &McDxStates::sPrevTextureStates1[index]};
}

} // namespace

void McDxStates::GetRenderState(D3DRENDERSTATETYPE state, MtULong* value)
{
    McGraphicsDriver::mpDevice->GetRenderState(state, value);
    if (const MtStateSlot slot = RenderSlot(state); slot.cached)
        *slot.cached = *value;
}

void McDxStates::GetTextureStageState(MtUInt8 stage, D3DTEXTURESTAGESTATETYPE type, MtULong* value)
{
    McGraphicsDriver::mpDevice->GetTextureStageState(stage, type, value);
    // A read from stage 2 or higher would overwrite what is cached for stage 1, so it is not kept.
    if (stage > 1)
        return;
    if (const MtStateSlot slot = StageSlot(stage, type); slot.cached)
        *slot.cached = *value;
}

MtLong McDxStates::SetRenderState(D3DRENDERSTATETYPE state, MtULong value)
{
    IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
    const MtStateSlot slot = RenderSlot(state);
    if (!slot.cached)
        return device->SetRenderState(state, value);
    // Always re-read: other code may have sent this state to the device directly.
    device->GetRenderState(state, slot.cached);
    *slot.previous = *slot.cached;
    // Both slots are equal here, so the matching restore sends nothing. Otherwise, with the device
    // at 1 and a set of 5, previous keeps 1 and cached becomes 5.
    if (*slot.cached == value)
        return 0;
    *slot.cached = value;
    return device->SetRenderState(state, value);
}

MtLong McDxStates::SetTextureStageState(MtUInt8 stage, D3DTEXTURESTAGESTATETYPE type, MtULong value)
{
    IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
    const MtStateSlot slot = StageSlot(stage, type);
    if (!slot.cached)
        return device->SetTextureStageState(stage, type, value);
    device->GetTextureStageState(stage, type, slot.cached);
    *slot.previous = *slot.cached;
    if (*slot.cached == value)
        return 0;
    *slot.cached = value;
    return device->SetTextureStageState(stage, type, value);
}

MtLong McDxStates::RestoreRenderState(D3DRENDERSTATETYPE state)
{
    const MtStateSlot slot = RenderSlot(state);
    // The slots stay as they are after a restore, so a second one sends the previous value again.
    if (!slot.cached || *slot.previous == *slot.cached)
        return 0;
    return McGraphicsDriver::mpDevice->SetRenderState(state, *slot.previous);
}

MtLong McDxStates::RestoreTextureStageState(MtUInt8 stage, D3DTEXTURESTAGESTATETYPE type)
{
    const MtStateSlot slot = StageSlot(stage, type);
    if (!slot.cached || *slot.previous == *slot.cached)
        return 0;
    return McGraphicsDriver::mpDevice->SetTextureStageState(stage, type, *slot.previous);
}
