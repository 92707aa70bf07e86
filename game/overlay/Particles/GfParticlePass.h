#pragma once
// One update's particle process lists of an emitter: the lists of its class and the class's
// parents, root first, bound to the emitter once, every argument placed but the particle's own
// words, so that each particle only places those. A chain that is not built, or too long to
// bind, runs through GcEmitterFunc::RunList for each particle instead. A bound chain whose
// functions all have batch forms, write no word of the emitter and leave no particle die list
// to run runs each function over all the particles before the next: a particle's words are
// then its own alone, so the order gives the same results.

#include "overlay/Particles/GfEmitterFunc.h"

class GcParticlePass {
public:
    GcParticlePass(const GtEmitterClass* emitterClass, GcEmitter* emitter, double time, double step);
    GcParticlePass(const GcParticlePass&) = delete;
    GcParticlePass& operator=(const GcParticlePass&) = delete;

    // What RunList of the particle process list gives for the particle's data words.
    bool Run(MtULong* particle);
    bool IsBatched() const { return mBatched; }
    // For a batched pass, Run for each of count particles whose data words lie stride words
    // apart from first on, each function run over every particle still kept before the next.
    // True when every run gave true; else keep holds each particle's result.
    bool RunBatch(MtULong* first, MtULong stride, MtULong count, MtUInt8* keep);

private:
    static constexpr MtULong kMaxCalls = 32;
    static constexpr MtULong kMaxArgs = 128;
    static constexpr MtULong kMaxPlaces = 64;

    struct McCall {
        GtEmitterFn mFn;
        GtEmitterBatchFn mBatch;
        MtULong mFirstArg, mCount, mFirstPlace, mPlaces;
    };

    bool Bind();

    const GtEmitterClass* mpClass;
    GcEmitter* mpEmitter;
    double mTime, mStep;
    bool mBound;
    bool mBatched = true;
    MtULong mNumCalls = 0, mNumArgs = 0, mNumPlaces = 0;
    McCall mCalls[kMaxCalls];
    GtEmitterArg mArgs[kMaxArgs];
    GtEmitterPlace mPlaces[kMaxPlaces];
};
