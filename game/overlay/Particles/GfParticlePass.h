#pragma once
// One update's particle process lists of an emitter: the lists of its class and the class's
// parents, root first, bound to the emitter once, every argument placed but the particle's own
// words, so that each particle only places those. A chain that is not built, or too long to
// bind, runs through GcEmitterFunc::RunList for each particle instead.

#include "overlay/Particles/GfEmitterFunc.h"

class GcParticlePass {
public:
    GcParticlePass(const GtEmitterClass* emitterClass, GcEmitter* emitter, double time, double step);
    GcParticlePass(const GcParticlePass&) = delete;
    GcParticlePass& operator=(const GcParticlePass&) = delete;

    // What RunList of the particle process list gives for the particle.
    bool Run(GtParticle* particle);

private:
    static constexpr MtULong kMaxCalls = 32;
    static constexpr MtULong kMaxArgs = 128;
    static constexpr MtULong kMaxPlaces = 64;

    struct McCall {
        GtEmitterFn mFn;
        MtULong mFirstArg, mCount, mFirstPlace, mPlaces;
    };
    // An argument that names a word of the particle.
    struct McPlace {
        MtULong mArg, mWord;
    };

    bool Bind();

    const GtEmitterClass* mpClass;
    GcEmitter* mpEmitter;
    double mTime, mStep;
    bool mBound;
    MtULong mNumCalls = 0, mNumArgs = 0, mNumPlaces = 0;
    McCall mCalls[kMaxCalls];
    GtEmitterArg mArgs[kMaxArgs];
    McPlace mPlaces[kMaxPlaces];
};
