#pragma once
// One emitter class: its parent, the sizes of its emitters' and particles' data blocks, its
// particle limit and its six lists of numbered emitter functions with their parameters. A
// plain record, copied whole. Its program, built from the lists when a class table is read,
// is how the lists run, so a built record's lists do not change; a record never built runs
// its lists decoding each entry as it goes.

#include "base/MfTypes.h"
#include "overlay/Particles/GtEmitterProgram.h"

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
    GtEmitterProgram program;

    // The program follows from the lists, so it takes no part.
    bool operator==(const GtEmitterClass& other) const
    {
        return classId == other.classId && superClassId == other.superClassId &&
               emitterSize == other.emitterSize && particleSize == other.particleSize &&
               maxParticles == other.maxParticles && initList == other.initList &&
               processList == other.processList && dieList == other.dieList &&
               particleInitList == other.particleInitList &&
               particleProcessList == other.particleProcessList && particleDieList == other.particleDieList;
    }
};
