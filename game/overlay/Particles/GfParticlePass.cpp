/*
 * Runs an emitter's particle process functions from a flat table made once, at construction. Bind
 * turns the class chain into calls, arguments and places; Run then writes one particle's word
 * addresses into that table and makes the calls until one gives false. RunBatch goes function by
 * function instead, narrowing its list of particles after each function that reports false
 * results. Bound arguments point into the emitter's data block, so that block must stay where it
 * is while the pass lives.
 */
#include "overlay/Particles/GfParticlePass.h"

#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterLoader.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// A batched pass's results of one function, and the places in the pass of the particles still
// kept.
struct McBatchScratch {
    std::vector<MtUInt8> mResults;
    std::vector<MtULong> mIndices;
};

// Shared by all passes so that the vectors keep their capacity; a batch function must therefore
// not start another RunBatch.
McBatchScratch& Scratch()
{
    static McBatchScratch scratch;
    return scratch;
}

} // namespace

GcParticlePass::GcParticlePass(const GtEmitterClass* emitterClass, GcEmitter* emitter, double time,
                               double step)
    : mpClass(emitterClass), mpEmitter(emitter), mTime(time), mStep(step)
{
    mBound = Bind();
    // Bind can give up while mBatched is still true, so a batched pass needs both.
    mBatched = mBound && mBatched;
}

bool GcParticlePass::Bind()
{
    if (!GcEmitterFunc::spFuncTable)
        return false;
    // The chain as RunList walks it, each parent run one level deeper; bound only when every
    // level would run.
    const GtEmitterClass* chain[GcEmitterFunc::kMaxNesting];
    int length = 0;
    for (const GtEmitterClass* c = mpClass; c;) {
        // Tested before the store, so chain never overflows, and parents that form a loop end here
        // as unbound.
        if (GcEmitterFunc::sNesting + length >= GcEmitterFunc::kMaxNesting || !c->program.mBuilt)
            return false;
        chain[length++] = c;
        mBatched = mBatched && c->program.mLists[GcEmitterFunc::kParticleDieList].mCalls.empty();
        const GtEmitterClass* parent =
            c->superClassId != c->classId ? GcEmitterLoader::GetClass(c->superClassId) : nullptr;
        c = parent != c ? parent : nullptr;
    }
    MtULong* const emitterData = mpEmitter->Data();
    // The chain was filled from the class up to its root, so taking it from the end runs the
    // root's list first.
    while (length > 0) {
        const GtEmitterProgram::List& list =
            chain[--length]->program.mLists[GcEmitterFunc::kParticleProcessList];
        for (const GtEmitterCall& call : list.mCalls) {
            // Subtracting keeps the unsigned test from wrapping: with 120 arguments placed, a call
            // of 8 still fits and one of 9 does not.
            if (mNumCalls == kMaxCalls || call.mCount > kMaxArgs - mNumArgs)
                return false;
            McCall& bound = mCalls[mNumCalls++];
            bound = {call.mFn, call.mBatch, mNumArgs, call.mCount, mNumPlaces, 0};
            mBatched = mBatched && call.mBatch;
            for (MtULong i = 0; i < call.mCount; ++i) {
                const GtEmitterCallArg& arg = list.mArgs[call.mFirstArg + i];
                GtEmitterArg& placed = mArgs[mNumArgs++];
                placed = {nullptr, arg.mValue};
                if (arg.mBlock == GtEmitterCallArg::kEmitterWord) {
                    placed.mpWord = emitterData + arg.mValue;
                    // An mWrites of 5 marks arguments 0 and 2 as written. A written emitter word
                    // would carry from one particle to the next, so the order of the runs would
                    // matter.
                    mBatched = mBatched && !(call.mWrites >> i & 1);
                } else if (arg.mBlock == GtEmitterCallArg::kParticleWord) {
                    if (mNumPlaces == kMaxPlaces)
                        return false;
                    // The place keeps the argument's position within its call; Run adds the call's
                    // first argument.
                    mPlaces[mNumPlaces++] = {i, arg.mValue};
                    ++bound.mPlaces;
                }
            }
        }
    }
    return true;
}

bool GcParticlePass::Run(MtULong* particle)
{
    if (!mBound)
        return GcEmitterFunc::RunList(mpClass, GcEmitterFunc::kParticleProcessList, mpEmitter, particle,
                                      mTime, mStep);
    ++GcEmitterFunc::sNesting;
    bool result = true;
    for (MtULong c = 0; c < mNumCalls && result; ++c) {
        const McCall& call = mCalls[c];
        GtEmitterArg* const args = &mArgs[call.mFirstArg];
        // These slots still point at the previous particle's words, so they are all placed again
        // before the call.
        for (MtULong p = call.mFirstPlace; p < call.mFirstPlace + call.mPlaces; ++p)
            args[mPlaces[p].mArg].mpWord = particle + mPlaces[p].mWord;
        result = call.mFn(mpEmitter, mTime, mStep, call.mCount, args);
    }
    --GcEmitterFunc::sNesting;
    return result;
}

// Call only when IsBatched() is true: otherwise a call may lack its batch form. When the result is
// true, keep has not been written.
bool GcParticlePass::RunBatch(MtULong* first, MtULong stride, MtULong count, MtUInt8* keep)
{
    McBatchScratch& scratch = Scratch();
    scratch.mResults.resize(count);
    // Every particle in a row until a run ends; then the places of those still kept.
    const MtULong* kept = nullptr;
    MtULong living = count;
    for (MtULong c = 0; c < mNumCalls && living > 0; ++c) {
        const McCall& call = mCalls[c];
        const GtEmitterBatch batch{mpEmitter,
                                   mTime,
                                   mStep,
                                   call.mCount,
                                   &mArgs[call.mFirstArg],
                                   &mPlaces[call.mFirstPlace],
                                   call.mPlaces,
                                   first,
                                   stride,
                                   kept,
                                   living,
                                   scratch.mResults.data()};
        if (call.mBatch(batch) == 0)
            continue;
        if (!kept) {
            std::fill(keep, keep + count, MtUInt8(1));
            scratch.mIndices.resize(count);
            std::iota(scratch.mIndices.begin(), scratch.mIndices.end(), MtULong(0));
            kept = scratch.mIndices.data();
        }
        // A particle whose run ended runs no more of the list.
        MtULong still = 0;
        // Results are numbered by place among the living, not by particle. Of four particles,
        // results 1, 0, 1, 1 leave indices 0, 2, 3; a next function's 1, 1, 0 then clears keep[3]
        // and leaves 0, 2. Packing in place works because still never passes i.
        for (MtULong i = 0; i < living; ++i) {
            if (scratch.mResults[i])
                scratch.mIndices[still++] = scratch.mIndices[i];
            else
                keep[scratch.mIndices[i]] = 0;
        }
        living = still;
    }
    return kept == nullptr;
}
