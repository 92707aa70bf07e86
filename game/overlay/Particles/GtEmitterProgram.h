#pragma once
// A class's lists as they run: each entry's function and its parameters decoded once, when the
// class is read, into the block and word each argument names or the constant it carries.

#include "base/MfTypes.h"

#include <array>
#include <vector>

class GcEmitter;
struct GtEmitterArg;
struct GtEmitterBatch;

using GtEmitterFn = bool (*)(GcEmitter* emitter, double time, double step, MtULong count,
                             const GtEmitterArg* args);
// A function run over many particles (see GtEmitterBatch): the number of false results.
using GtEmitterBatchFn = MtULong (*)(const GtEmitterBatch& batch);

// One argument: a word of the emitter's or the particle's block, or a constant's 32 bits.
struct GtEmitterCallArg {
    enum : MtULong { kConstant, kEmitterWord, kParticleWord };
    MtULong mBlock = kConstant;
    MtULong mValue = 0;
};

// One entry whose id has a function: its arguments are mCount in a row of its list's mArgs.
struct GtEmitterCall {
    GtEmitterFn mFn = nullptr;
    MtULong mFirstArg = 0;
    MtULong mCount = 0;
    bool mParticleWords = false;
    // The function's batch form and the argument positions it writes, a bit each.
    GtEmitterBatchFn mBatch = nullptr;
    MtULong mWrites = 0;
};

struct GtEmitterProgram {
    struct List {
        std::vector<GtEmitterCall> mCalls;
        std::vector<GtEmitterCallArg> mArgs;
    };
    // In list order: init, process, die, particle init, particle process, particle die.
    std::array<List, 6> mLists;
    bool mBuilt = false;
};
