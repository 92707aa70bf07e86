/*
 * Gives a texture group its storage: the texture is made from a whole file held in memory only
 * during construction, and the destructor releases it.
 */
#include "overlay/Particles/GfParticleGroup.h"

#include "base/MfError.h"
#include "foundation/MfBlockFileLoad.h"
#include "overlay/Particles/GfParticle.h"
#include "platform/d3d/MfD3DXTexture.h"
#include "render/MfGraphicsDriver.h"

// The vector takes its full size here, so mNumVertices, not size(), tells how many entries are in
// use.
GcParticleGroup::GcParticleGroup(const char* path) : mVertices(GcParticle::kMaxParticles)
{
    IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
    if (!device || !MrBlockFileExists(path))
        return;
    void* bytes = nullptr;
    MtULong size = 0;
    const McCatchMessage failure = MrGuard([&] { MrBlockFileLoad(path, &bytes, &size); });
    if (failure.mError != _kNoException || !bytes)
        return;
    D3DXCreateTextureFromFileInMemoryEx(
        device, bytes, size, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
        D3DX_FILTER_TRIANGLE | D3DX_FILTER_MIRROR, D3DX_FILTER_TRIANGLE | D3DX_FILTER_MIRROR, 0, nullptr,
        nullptr, &mpTexture);
    // The texture keeps nothing of the file's bytes, so they go whether or not it was created.
    MrBlockFileRelease(bytes);
}

GcParticleGroup::~GcParticleGroup()
{
    if (mpTexture)
        mpTexture->Release();
}
