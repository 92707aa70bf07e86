#pragma once
// The particle system: its start and end (the texture groups, the emitter classes from the
// class table, the first emitter pools, the function table and the node that draws), and the
// drawing itself: visible emitters hand their particles to their texture group during the
// render pass, and the particle node then draws each group that received any as one batch of
// camera-facing textured quads, blended over the frame.

#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"

class GcEmitter;
class GcParticleGroup;
class McRenderNode;

class GcParticle {
public:
    static constexpr const char* kClassTable = "Root/Data/Particles/emitter.all.slb";
    static constexpr MtULong kMaxParticles = 4096;
    static constexpr MtULong kMaxGroups = 16;
    static constexpr MtULong kTexturedGroups = 14;

    // Makes the texture groups, loads the class table (a missing one leaves no classes, a
    // damaged one is refused whole with a line in the release log), makes the first pools and
    // hangs the particle node under the game's particle group. Textures that are missing are
    // named in one release-log line.
    static void Init();
    static void Exit();

    // Makes groups 0 to 13 from their textures, and frees every group.
    static void create();
    static void release();
    // Appends the emitter's visited particles with some alpha, a finite position and a size
    // that is a number to the group, unless they would not all fit in it this pass or the group
    // does not exist.
    static void AddParticles(MtULong group, GcEmitter* emitter);
    // Draws and empties every group that holds particles; touches no device state when none do.
    static void Render();

    static bool sEnabled;
    static GcParticleGroup* spGroups[kMaxGroups];
    static McAutoRefPtr<McRenderNode> spNode;
};
