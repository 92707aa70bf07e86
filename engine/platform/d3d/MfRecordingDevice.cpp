/*
 * Stands in for a drawing backend by counting presents and gamma ramps, and answers queries by
 * filtering the call log the base class holds.
 */
#include "platform/d3d/MfRecordingDevice.h"

McRecordingDevice::McRecordingDevice(const D3DPRESENT_PARAMETERS& parameters) : IDirect3DDevice8(parameters)
{
}

// Scans the whole log, oldest first, and keeps repeated values; the result is empty if nothing was
// recorded.
std::vector<DWORD> McRecordingDevice::RenderStateWrites(D3DRENDERSTATETYPE state) const
{
    std::vector<DWORD> values;
    for (const MtDeviceCall& call : mLog)
        if (call.mCall == MeDeviceCall::kSetRenderState && call.mArgs[0] == state)
            values.push_back(call.mArgs[1]);
    return values;
}

std::vector<DWORD> McRecordingDevice::StageStateWrites(DWORD stage, D3DTEXTURESTAGESTATETYPE type) const
{
    std::vector<DWORD> values;
    for (const MtDeviceCall& call : mLog)
        if (call.mCall == MeDeviceCall::kSetTextureStageState && call.mArgs[0] == stage &&
            call.mArgs[1] == type)
            values.push_back(call.mArgs[2]);
    return values;
}

HRESULT McRecordingDevice::BackendPresent()
{
    ++mPresents;
    return D3D_OK;
}

void McRecordingDevice::BackendGammaRamp(const D3DGAMMARAMP&)
{
    ++mGammaRamps;
}
