#pragma once
// The headless device: it keeps every state and counts every call like the GL device and
// draws nothing. Asked to, it also logs each call with its leading arguments so tests can
// check the exact sequence the renderer sent (the most recent half million calls at least;
// counts are never dropped).

#include <span>

#include "platform/d3d/MfDirect3DDevice8.h"

class McRecordingDevice : public IDirect3DDevice8 {
public:
    explicit McRecordingDevice(const D3DPRESENT_PARAMETERS& parameters);

    // Logs every call from now on. A headless run of the game reads only the counts, and the
    // log would cost it a large part of every frame, so a device keeps none until asked.
    void RecordCalls() { mKeepLog = true; }
    std::span<const MtDeviceCall> Calls() const { return mLog; }
    // The values sent to one render state, in order.
    std::vector<DWORD> RenderStateWrites(D3DRENDERSTATETYPE state) const;
    std::vector<DWORD> StageStateWrites(DWORD stage, D3DTEXTURESTAGESTATETYPE type) const;
    std::uint32_t Presents() const { return mPresents; }
    std::uint32_t GammaRamps() const { return mGammaRamps; }

protected:
    HRESULT BackendPresent() override;
    void BackendGammaRamp(const D3DGAMMARAMP& ramp) override;

private:
    std::uint32_t mPresents = 0;
    std::uint32_t mGammaRamps = 0;
};
