#include "overlay/Particles/GfParticlePass.h"

#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterLoader.h"

GcParticlePass::GcParticlePass(const GtEmitterClass* emitterClass, GcEmitter* emitter, double time,
                               double step)
    : mpClass(emitterClass), mpEmitter(emitter), mTime(time), mStep(step)
{
    mBound = Bind();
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
        if (GcEmitterFunc::sNesting + length >= GcEmitterFunc::kMaxNesting || !c->program.mBuilt)
            return false;
        chain[length++] = c;
        const GtEmitterClass* parent =
            c->superClassId != c->classId ? GcEmitterLoader::GetClass(c->superClassId) : nullptr;
        c = parent != c ? parent : nullptr;
    }
    MtULong* const emitterData = mpEmitter->Data();
    while (length > 0) {
        const GtEmitterProgram::List& list =
            chain[--length]->program.mLists[GcEmitterFunc::kParticleProcessList];
        for (const GtEmitterCall& call : list.mCalls) {
            if (mNumCalls == kMaxCalls || call.mCount > kMaxArgs - mNumArgs)
                return false;
            McCall& bound = mCalls[mNumCalls++];
            bound = {call.mFn, mNumArgs, call.mCount, mNumPlaces, 0};
            for (MtULong i = 0; i < call.mCount; ++i) {
                const GtEmitterCallArg& arg = list.mArgs[call.mFirstArg + i];
                GtEmitterArg& placed = mArgs[mNumArgs++];
                placed = {nullptr, arg.mValue};
                if (arg.mBlock == GtEmitterCallArg::kEmitterWord) {
                    placed.mpWord = emitterData + arg.mValue;
                } else if (arg.mBlock == GtEmitterCallArg::kParticleWord) {
                    if (mNumPlaces == kMaxPlaces)
                        return false;
                    mPlaces[mNumPlaces++] = {bound.mFirstArg + i, arg.mValue};
                    ++bound.mPlaces;
                }
            }
        }
    }
    return true;
}

bool GcParticlePass::Run(GtParticle* particle)
{
    if (!mBound)
        return GcEmitterFunc::RunList(mpClass, GcEmitterFunc::kParticleProcessList, mpEmitter, particle,
                                      mTime, mStep);
    MtULong* const data = particle->Data();
    ++GcEmitterFunc::sNesting;
    bool result = true;
    for (MtULong c = 0; c < mNumCalls && result; ++c) {
        const McCall& call = mCalls[c];
        for (MtULong p = call.mFirstPlace; p < call.mFirstPlace + call.mPlaces; ++p)
            mArgs[mPlaces[p].mArg].mpWord = data + mPlaces[p].mWord;
        result = call.mFn(mpEmitter, mTime, mStep, call.mCount, &mArgs[call.mFirstArg]);
    }
    --GcEmitterFunc::sNesting;
    return result;
}
