#include "overlay/Particles/GfEmitter.h"

#include "Area/GfGame.h"
#include "Directors/GfNodeRegistry.h"
#include "base/MfError.h"
#include "overlay/Particles/GfEmitterLoader.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

constexpr MtULong kNodeFlags = 0x11;

struct McEmitterPool {
    std::vector<McAutoRefPtr<GcEmitter>> mEmitters;
    MtULong mBlocks = 0;
    GcEmitter* mFree = nullptr;
};

std::array<McEmitterPool, GcEmitter::kMaxPools> sPools;

McEmitterPool& Pool(MtULong classId)
{
    if (classId >= GcEmitter::kMaxPools)
        MrThrow(kOutOfRange, kNoQualifier);
    return sPools[classId];
}

} // namespace

void GcEmitter::Exit()
{
    for (McEmitterPool& pool : sPools) {
        for (const McAutoRefPtr<GcEmitter>& emitter : pool.mEmitters)
            emitter->Clear();
        pool = McEmitterPool{};
    }
}

void GcEmitter::AddPool(MtULong classId, MtULong count)
{
    McEmitterPool& pool = Pool(classId);
    const GtEmitterClass* emitterClass = GcEmitterLoader::GetClass(classId);
    const MtULong words = std::max(emitterClass ? emitterClass->emitterSize : 0, kPositionWords);
    for (MtULong i = 0; i < count; ++i) {
        GcEmitter* emitter = new GcEmitter(words);
        pool.mEmitters.emplace_back(emitter);
        emitter->mID = classId;
        emitter->mpNext = pool.mFree;
        emitter->mInPool = true;
        pool.mFree = emitter;
    }
    ++pool.mBlocks;
}

GcEmitter* GcEmitter::Create(MtULong classId)
{
    McEmitterPool& pool = Pool(classId);
    if (!pool.mFree)
        AddPool(classId, (pool.mBlocks + 1) * 2);
    GcEmitter* emitter = pool.mFree;
    pool.mFree = emitter->mpNext;
    emitter->mpNext = nullptr;
    emitter->mInPool = false;
    emitter->mFlags &= ~MtULong(kEmitterDying);
    return emitter;
}

void GcEmitter::Release(GcEmitter** emitter, bool clear)
{
    GcEmitter* released = *emitter;
    if (clear && !released->mInPool) {
        released->Clear();
        McEmitterPool& pool = sPools[released->mID];
        released->mpNext = pool.mFree;
        released->mInPool = true;
        pool.mFree = released;
    }
    released->mFlags |= kEmitterDying;
    *emitter = nullptr;
}

MtULong GcEmitter::PoolSize(MtULong classId)
{
    return MtULong(Pool(classId).mEmitters.size());
}

void GcEmitter::Set(const McPoint3d& position, bool start, GtEmitterClass* emitterClass)
{
    const GtEmitterClass* pooled = GcEmitterLoader::GetClass(mID);
    if (emitterClass && pooled) {
        emitterClass->emitterSize = pooled->emitterSize;
        emitterClass->particleSize = pooled->particleSize;
        emitterClass->maxParticles = pooled->maxParticles;
    }
    mpClass = emitterClass ? emitterClass : pooled;
    SetDataFloat(0, position.mX);
    SetDataFloat(1, position.mY);
    SetDataFloat(2, position.mZ);
    mFlags = 0;
    // A second placing moves the emitter rather than hanging it twice.
    Clear();
    if (GcGame::sMainEmitterNode) {
        mpNode = new McRenderNode(this, nullptr, kNoIdentifier, kNodeFlags);
        MrAttachNode(*GcGame::sMainEmitterNode, mpNode);
    }
    if (start)
        Start();
}

void GcEmitter::Clear()
{
    Stop();
    if (mpNode && GcGame::sMainEmitterNode)
        MrDetachNode(*GcGame::sMainEmitterNode, mpNode);
    mpNode = nullptr;
}

McPoint3d GcEmitter::GetPosition() const
{
    return {GetDataFloat(0), GetDataFloat(1), GetDataFloat(2)};
}

void GcEmitter::SetDataFloat(MtULong word, float value)
{
    if (word < mData.size())
        mData[word] = std::bit_cast<MtULong>(value);
}

float GcEmitter::GetDataFloat(MtULong word) const
{
    return word < mData.size() ? std::bit_cast<float>(mData[word]) : 0.0f;
}
