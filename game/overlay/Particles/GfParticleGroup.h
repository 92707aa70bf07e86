#pragma once
// One texture group: a particle texture and the point vertices the visible emitters hand it
// during a render pass, up to GcParticle::kMaxParticles, drawn together and emptied once per
// pass.

#include "base/MfTypes.h"

#include <vector>

class IDirect3DTexture8;

// A particle as the group keeps it: world position, size in world units, and the colour as
// Direct3D packs it (alpha, red, green, blue from the high byte down).
struct MtParticleVertex {
    float mX, mY, mZ;
    float mSize;
    MtULong mColour;
};

class GcParticleGroup {
public:
    // Loads the texture from the file when a device is there to take it; a file that is missing
    // or unreadable leaves the group without one (its particles are drawn untextured).
    explicit GcParticleGroup(const char* path);
    ~GcParticleGroup();
    GcParticleGroup(const GcParticleGroup&) = delete;
    GcParticleGroup& operator=(const GcParticleGroup&) = delete;

    bool HasTexture() const { return mpTexture != nullptr; }

    IDirect3DTexture8* mpTexture = nullptr;
    std::vector<MtParticleVertex> mVertices;
    MtULong mNumVertices = 0;
};
