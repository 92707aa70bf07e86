#pragma once
// The node under the game's particle group that draws every texture group once per render
// pass, after the emitter group has filled them.

#include "overlay/Particles/GfParticle.h"
#include "render/MfRenderNode.h"

class GcParticleRender : public McRenderNode {
public:
    static constexpr MtULong kNodeFlags = 0x11;

    GcParticleRender() : McRenderNode(nullptr, nullptr, kNoIdentifier, kNodeFlags) {}

    int Render() override
    {
        GcParticle::Render();
        return -1;
    }
};
