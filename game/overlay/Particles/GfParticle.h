#pragma once
// The particle system's start and end: the emitter classes come from the class table when the
// game's scene is built, and the emitter pools and classes go when it is taken down.

class GcParticle {
public:
    static constexpr const char* kClassTable = "Root/Data/Particles/emitter.all.slb";

    // Loads the class table; without one there are no classes, and a damaged one is refused
    // whole with a line in the release log.
    static void Init();
    static void Exit();
};
