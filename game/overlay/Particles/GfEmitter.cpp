/*
 * Runs particle emitters out of per-class pools. Create takes an emitter from its class's free
 * list, Set places it in the scene, and Process runs the class's function lists on it and its
 * particles at each update until it is dying and empty, when it returns to the pool. A particle's
 * data is copied from its pooled record into the emitter's own blocks by ParticleAdd and back by
 * Retire. Ended particles leave holes in the slots, which Compact closes after the walk.
 */
#include "overlay/Particles/GfEmitter.h"

#include "Area/GfGame.h"
#include "Directors/GfNodeRegistry.h"
#include "base/MfError.h"
#include "foundation/MfElapsedStep.h"
#include "overlay/Particles/GfEmitterFunc.h"
#include "overlay/Particles/GfEmitterLoader.h"
#include "overlay/Particles/GfParticle.h"
#include "overlay/Particles/GfParticlePass.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

namespace {

constexpr MtULong kNodeFlags = 0x11;

// The pool owns its emitters and particle blocks; the two free lists are bare pointers threaded
// through mpNext into that storage.
struct McEmitterPool {
    std::vector<McAutoRefPtr<GcEmitter>> mEmitters;
    std::vector<std::unique_ptr<std::byte[]>> mParticleBlocks;
    // Counts AddPool calls and sets how many emitters Create adds next.
    MtULong mBlocks = 0;
    GcEmitter* mFree = nullptr;
    GtParticle* mParticleFree = nullptr;
    // The data words of a record.
    MtULong mWords = GtParticle::kMinDataWords;
};

std::array<McEmitterPool, GcEmitter::kMaxPools> sPools;
// Every emitter ever pooled, by its place in handles less 1: pools only grow until Exit.
std::vector<GcEmitter*> sByHandle;

// Raises on a class number out of range. Code that indexes sPools by mID directly relies on this
// check having been made when the emitter was pooled.
McEmitterPool& Pool(MtULong classId)
{
    if (classId >= GcEmitter::kMaxPools)
        MrThrow(kOutOfRange, kNoQualifier);
    return sPools[classId];
}

} // namespace

void GcEmitter::Exit()
{
    // Clear gives records back to the pools, so every emitter is cleared while all pools still
    // stand.
    for (McEmitterPool& pool : sPools)
        for (const McAutoRefPtr<GcEmitter>& emitter : pool.mEmitters)
            emitter->Clear();
    // Emitters go before the particle blocks their lists point into.
    for (McEmitterPool& pool : sPools)
        pool.mEmitters.clear();
    for (McEmitterPool& pool : sPools)
        pool = McEmitterPool{};
    sByHandle.clear();
}

void GcEmitter::AddPool(MtULong classId, MtULong count)
{
    McEmitterPool& pool = Pool(classId);
    const GtEmitterClass* emitterClass = GcEmitterLoader::GetClass(classId);
    // At least the position's words, so that SetPosition has room even for a class that is unknown
    // or asks for less.
    const MtULong words = std::max(emitterClass ? emitterClass->emitterSize : 0, kPositionWords);
    for (MtULong i = 0; i < count; ++i) {
        // The place is taken first, so the new size serves as the emitter's number. Numbers start
        // at 1, which leaves 0 free to mean no emitter.
        sByHandle.push_back(nullptr);
        GcEmitter* emitter = new GcEmitter(words, MtULong(sByHandle.size()));
        sByHandle.back() = emitter;
        pool.mEmitters.emplace_back(emitter);
        emitter->mID = classId;
        emitter->mpNext = pool.mFree;
        emitter->mInPool = true;
        pool.mFree = emitter;
    }
    ++pool.mBlocks;

    // Enough for every emitter of this call to be full at once: 4 emitters of 50 particles need
    // 200 records.
    const std::size_t records = emitterClass ? std::size_t(count) * emitterClass->maxParticles : 0;
    if (records == 0)
        return;
    const std::size_t stride = GtParticle::Stride(emitterClass->particleSize);
    pool.mWords = std::max(emitterClass->particleSize, GtParticle::kMinDataWords);
    std::unique_ptr<std::byte[]>& block = pool.mParticleBlocks.emplace_back(new std::byte[records * stride]);
    for (std::size_t j = 0; j < records; ++j) {
        auto* particle = reinterpret_cast<GtParticle*>(block.get() + j * stride);
        // Only the link is written; the data words hold nothing meaningful until a creator fills
        // them.
        particle->mpNext = pool.mParticleFree;
        pool.mParticleFree = particle;
    }
}

GcEmitter* GcEmitter::Create(MtULong classId)
{
    McEmitterPool& pool = Pool(classId);
    // Growth rises with each call: 2 emitters, then 4, then 6 when only Create adds them.
    if (!pool.mFree)
        AddPool(classId, (pool.mBlocks + 1) * 2);
    GcEmitter* emitter = pool.mFree;
    pool.mFree = emitter->mpNext;
    emitter->mpNext = nullptr;
    emitter->mInPool = false;
    ++emitter->mUse;
    emitter->mFlags &= ~MtULong(kEmitterDying);
    return emitter;
}

// With clear set the emitter goes back to the pool at once. Otherwise it is only marked dying, and
// a running emitter's remaining particles live out their time under Process. The caller's pointer
// becomes null either way.
void GcEmitter::Release(GcEmitter** emitter, bool clear)
{
    GcEmitter* released = *emitter;
    // Linking an emitter that is already free would make the free list loop.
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

// Null when the records are used up; unlike Create, this does not grow the pool.
GtParticle* GcEmitter::CreateParticle(MtULong classId)
{
    McEmitterPool& pool = Pool(classId);
    GtParticle* particle = pool.mParticleFree;
    if (particle)
        pool.mParticleFree = particle->mpNext;
    return particle;
}

bool GcEmitter::CanCreateParticle(MtULong classId)
{
    return Pool(classId).mParticleFree != nullptr;
}

void GcEmitter::ReleaseParticle(GcEmitter* emitter, GtParticle** particle)
{
    McEmitterPool& pool = sPools[emitter->mID];
    (*particle)->mpNext = pool.mParticleFree;
    pool.mParticleFree = *particle;
    *particle = nullptr;
}

// The low bits give the place and the whole handle must match, so a handle from an earlier use of
// the same emitter gives null.
GcEmitter* GcEmitter::FromHandle(MtULong handle)
{
    const MtULong index = handle & ((MtULong(1) << kUseShift) - 1);
    if (index == 0 || index > sByHandle.size())
        return nullptr;
    GcEmitter* emitter = sByHandle[index - 1];
    return !emitter->mInPool && emitter->GetHandle() == handle ? emitter : nullptr;
}

void GcEmitter::Set(const McPoint3d& position, bool start, GtEmitterClass* emitterClass)
{
    const GtEmitterClass* pooled = GcEmitterLoader::GetClass(mID);
    // The caller's class is changed: it takes the pooled sizes, because the emitter and its
    // records were allocated to those.
    if (emitterClass && pooled) {
        emitterClass->emitterSize = pooled->emitterSize;
        emitterClass->particleSize = pooled->particleSize;
        emitterClass->maxParticles = pooled->maxParticles;
    }
    // A second placing moves the emitter rather than hanging it twice.
    Clear();
    mpClass = emitterClass ? emitterClass : pooled;
    SetPosition(position);
    // Flags and position are set before the init list runs, so the list sees the position and what
    // it sets in the flags is kept.
    mFlags = 0;
    if (mpClass)
        GcEmitterFunc::RunList(mpClass, GcEmitterFunc::kInitList, this, nullptr, 0.0, 0.0);
    if (GcGame::sMainEmitterNode) {
        mpNode = new McRenderNode(this, nullptr, kNoIdentifier, kNodeFlags);
        GrAttachNode(*GcGame::sMainEmitterNode, mpNode);
    }
    if (start)
        Start();
}

void GcEmitter::Clear()
{
    Stop();
    ClearParticles();
    if (mpNode && GcGame::sMainEmitterNode)
        GrDetachNode(*GcGame::sMainEmitterNode, mpNode);
    mpNode = nullptr;
}

// Unlike Clear, this leaves the node attached, so the emitter keeps its place in the scene.
void GcEmitter::Reset(bool restart)
{
    Stop();
    ClearParticles();
    if (restart)
        Start();
}

bool GcEmitter::Process(double time, double frameStep, McRenderNode*)
{
    const double step = MrElapsedStep(frameStep);
    if (!(mFlags & kEmitterRunning))
        return true;
    // Without a class nothing would ever end it, and its pool would grow with each use.
    if (!mpClass) {
        // Release nulls the pointer it is given, so it gets a copy of this. The pool still holds
        // the emitter, so returning through it is valid.
        GcEmitter* self = this;
        Release(&self, true);
        return true;
    }
    // A false answer from the process list ends the emitter's own life: the die list runs once,
    // and the flag keeps both lists from running again while the particles finish.
    if (!(mFlags & kEmitterDying) &&
        !GcEmitterFunc::RunList(mpClass, GcEmitterFunc::kProcessList, this, nullptr, time, step)) {
        GcEmitterFunc::RunList(mpClass, GcEmitterFunc::kDieList, this, nullptr, time, step);
        mFlags |= kEmitterDying;
    }
    // Tested before the particle pass, so an emitter whose last particle ends in this update is
    // released in the next one.
    if ((mFlags & kEmitterDying) && mNumParticles == 0) {
        GcEmitter* self = this;
        Release(&self, true);
        return true;
    }
    GcParticlePass pass(mpClass, this, time, step);
    if (pass.IsBatched())
        ProcessBatched(pass, time, step);
    else
        ProcessOneByOne(pass, time, step);
    Compact();
    return true;
}

void GcEmitter::ProcessOneByOne(GcParticlePass& pass, double time, double step)
{
    // Particles born during the walk sit above it and wait for the next update; a list that
    // clears the emitter ends the walk.
    const MtULong clears = mClears;
    // The newest particles are the ones visited: with 10 slots and half visited, slots 9 to 5 run
    // and 4 to 0 are left.
    const MtULong bottom = mSlots - GetVisitedCount();
    for (MtULong top = mSlots; top > bottom && mClears == clears;) {
        const MtULong start = BlockStart(top, bottom);
        // Slots are contiguous only within a block, so the pointer is stepped inside one and
        // fetched anew for the next. Particles added meanwhile may bring new blocks but do not
        // move this one.
        MtULong* particle = Slot(start) + (top - start) * mWords;
        for (MtULong slot = top; slot-- > start && mClears == clears;) {
            particle -= mWords;
            if (!pass.Run(particle) && mClears == clears)
                EndParticle(slot, time, step);
        }
        top = start;
    }
}

void GcEmitter::ProcessBatched(GcParticlePass& pass, double time, double step)
{
    // Blocks newest first, so that ended particles go back to the pool in the walk's order.
    const MtULong bottom = mSlots - GetVisitedCount();
    // As large as the largest block, so one block's answers always fit.
    MtUInt8 keep[MtULong(1) << kMaxBlockShift];
    for (MtULong top = mSlots; top > bottom;) {
        const MtULong start = BlockStart(top, bottom);
        const MtULong count = top - start;
        // A true answer means that the whole block lives on, and keep is not read.
        if (!pass.RunBatch(Slot(start), mWords, count, keep))
            for (MtULong i = count; i-- > 0;)
                if (!keep[i])
                    EndParticle(start + i, time, step);
        top = start;
    }
}

void GcEmitter::EndParticle(MtULong slot, double time, double step)
{
    const MtULong clears = mClears;
    GcEmitterFunc::RunList(mpClass, GcEmitterFunc::kParticleDieList, this, Slot(slot), time, step);
    // If the die list cleared the emitter, the record is already back in the pool, and retiring it
    // again would link it twice.
    if (mClears == clears)
        Retire(slot);
}

// Leaves a null record as a hole and does not lower mSlots, so slot numbers stay valid for a walk
// in progress.
void GcEmitter::Retire(MtULong slot)
{
    GtParticle* record = mRecords[slot];
    std::memcpy(record->Data(), Slot(slot), mWords * sizeof(MtULong));
    ReleaseParticle(this, &record);
    mRecords[slot] = nullptr;
    --mNumParticles;
}

void GcEmitter::Compact()
{
    if (mSlots == mNumParticles)
        return;
    // Keeps the order, oldest first: A, hole, C, D becomes A, C, D, with mSlots 3. The target
    // never passes the source, so no live particle is overwritten before it is moved.
    MtULong kept = 0;
    for (MtULong slot = 0; slot < mSlots; ++slot) {
        if (!mRecords[slot])
            continue;
        if (kept != slot) {
            std::memcpy(Slot(kept), Slot(slot), mWords * sizeof(MtULong));
            mRecords[kept] = mRecords[slot];
        }
        ++kept;
    }
    mSlots = kept;
}

int GcEmitter::Render(McRenderNode*)
{
    if (mFlags & kEmitterVisible)
        GcParticle::AddParticles(mTextureID, this);
    return -1;
}

MtULong* GcEmitter::ParticleAdd(GtParticle* record, double time, double step)
{
    const MtULong words = sPools[mID].mWords;
    // The word size and block size may change only while no particle is held, since Slot depends
    // on both.
    if (mSlots == 0 && words != mWords) {
        // Blocks of a size for the class's limit, up to a batch.
        mBlocks.clear();
        mWords = words;
        const MtULong limit = std::max<MtULong>(GetMaxParticles(), 1);
        // Rounds the limit up to a power of two: 50 gives bit_width(49) = 6 and blocks of 64,
        // unless the batch limit is lower.
        mBlockShift = std::min<MtULong>(MtULong(std::bit_width(limit - 1)), kMaxBlockShift);
    }
    // Slots grow by one, so equality is enough: with blocks of 64, slot 64 asks for the second
    // block. Blocks outlast ClearParticles and are used again.
    if (mSlots >> mBlockShift == mBlocks.size())
        mBlocks.emplace_back(new MtULong[std::size_t(mWords) << mBlockShift]);
    if (mSlots == mRecords.size())
        mRecords.push_back(nullptr);
    const MtULong slot = mSlots++;
    mRecords[slot] = record;
    MtULong* particle = Slot(slot);
    std::memcpy(particle, record->Data(), mWords * sizeof(MtULong));
    ++mNumParticles;
    if (mpClass)
        GcEmitterFunc::RunList(mpClass, GcEmitterFunc::kParticleInitList, this, particle, time, step);
    // Points into a block, so it holds only until Compact moves the particle or the emitter is
    // cleared.
    return particle;
}

void GcEmitter::ClearParticles()
{
    // Newest first, as the records went back when they were linked.
    for (MtULong slot = mSlots; slot-- > 0;)
        if (mRecords[slot])
            Retire(slot);
    mSlots = 0;
    mNumParticles = 0;
    // Tells a walk in progress that its slots are gone.
    ++mClears;
}

MtULong GcEmitter::GetMaxParticles() const
{
    return mpClass ? mpClass->maxParticles : 0;
}

MtULong GcEmitter::GetVisitedCount() const
{
    // The level of detail is a fraction from 0 to 1; anything else visits every particle or none.
    const float visited = float(mNumParticles) * mLOD;
    // 7 particles at 0.5 give 3.5, cut to 3. A NaN fails both tests and gives 0.
    return visited >= float(mNumParticles) ? mNumParticles : visited > 0.0f ? MtULong(visited) : 0;
}

McPoint3d GcEmitter::GetPosition() const
{
    return {GetDataFloat(0), GetDataFloat(1), GetDataFloat(2)};
}

void GcEmitter::SetPosition(const McPoint3d& position)
{
    SetDataFloat(0, position.mX);
    SetDataFloat(1, position.mY);
    SetDataFloat(2, position.mZ);
}

void GcEmitter::SetDataFloat(MtULong word, float value)
{
    // Words past the end are ignored here and read as 0 by GetDataFloat; the float is stored by
    // its bits, not converted.
    if (word < mData.size())
        mData[word] = std::bit_cast<MtULong>(value);
}

float GcEmitter::GetDataFloat(MtULong word) const
{
    return word < mData.size() ? std::bit_cast<float>(mData[word]) : 0.0f;
}
