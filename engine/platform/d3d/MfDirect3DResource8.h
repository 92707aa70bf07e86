#pragma once
// What every device resource shares: the device that made it (held counted, as Direct3D
// does) and the backend's handle to its copy of the data, refreshed when the data changed.

#include "platform/d3d/MfUnknown.h"

class IDirect3DDevice8;

// The backend's copy of a resource: a GL object name, and whether the bytes changed
// since it was last uploaded.
struct MtBackendHandle {
    std::uint32_t mName = 0;
    bool mStale = true;
    bool mTexture = false; // the name is a texture's, else a buffer's
    bool mOpaque = false;  // a texture whose every texel of every level has alpha 255 as uploaded
};

class IDirect3DResource8 : public IUnknown {
public:
    IDirect3DDevice8* Device() const { return mDevice; }
    MtBackendHandle& Backend() { return mBackend; }

protected:
    explicit IDirect3DResource8(IDirect3DDevice8* device);
    ~IDirect3DResource8() override;

private:
    IDirect3DDevice8* mDevice;
    MtBackendHandle mBackend;
};
