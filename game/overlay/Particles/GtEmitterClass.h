#pragma once
// One emitter class: its parent, the sizes of its emitters' and particles' data blocks, its
// particle limit and its six lists of numbered emitter functions with their parameters. A
// plain record, copied whole.

#include "base/MfTypes.h"

#include <vector>

struct GtEmitterClass {
    struct Parm {
        MtULong type = 0;
        float val = 0.0f;
        bool operator==(const Parm&) const = default;
    };
    struct Func {
        MtULong id = 0;
        std::vector<Parm> parmList;
        bool operator==(const Func&) const = default;
    };

    MtULong classId = 0;
    MtULong superClassId = 0;
    MtULong emitterSize = 0;
    MtULong particleSize = 0;
    MtULong maxParticles = 0;
    std::vector<Func> initList;
    std::vector<Func> processList;
    std::vector<Func> dieList;
    std::vector<Func> particleInitList;
    std::vector<Func> particleProcessList;
    std::vector<Func> particleDieList;

    bool operator==(const GtEmitterClass&) const = default;
};
