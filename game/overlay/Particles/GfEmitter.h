#pragma once
// A particle emitter taken from the pool of its class: placed in the scene under the game's
// emitter group, started, stopped, processed once per update and drawn through its texture
// group. Emitters and particle records come from per-class pools that only grow; an emitter's
// data block begins with its position. A live particle's words sit in the emitter's own blocks,
// oldest first and packed, so that a list runs over them in a row; the record it was made from
// keeps its words again when it ends.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfPoint3d.h"
#include "overlay/Particles/GtParticle.h"
#include "render/MfRenderObject.h"

#include <algorithm>
#include <memory>
#include <vector>

class GcParticlePass;
struct GtEmitterClass;

class GcEmitter : public McRenderObject {
public:
    static constexpr MtULong kMaxPools = 64;
    // The position takes data words 0 to 2, so a block never has fewer.
    static constexpr MtULong kPositionWords = 3;
    static constexpr MtULong kNoTexture = 0xFFFFFFFF;

    enum : MtULong {
        kEmitterRunning = 0x01,
        kEmitterVisible = 0x02,
        kEmitterDying = 0x08,
        kEmitterRelative = 0x10,
    };

    // Empties every pool; emitters still placed leave the scene.
    static void Exit();
    // Adds count emitters to the pool of the class, each with a data block of the class's
    // emitter size, and count times the class's particle limit particle records; a class that
    // is not loaded gives blocks of the position alone and no records. kOutOfRange for a class
    // id of kMaxPools or more.
    static void AddPool(MtULong classId, MtULong count);
    // A free emitter of the class; an empty pool first grows by twice its block count plus
    // two. Never null; kOutOfRange for a class id of kMaxPools or more.
    static GcEmitter* Create(MtULong classId);
    // Marks the emitter dying and nulls the caller's pointer; with clear, first clears it and
    // puts it back in its pool. An emitter already back in its pool is not put back twice.
    static void Release(GcEmitter** emitter, bool clear);
    // The number of emitters the class's pool ever received.
    static MtULong PoolSize(MtULong classId);
    // A free particle record of the class (last freed first), or null.
    static GtParticle* CreateParticle(MtULong classId);
    // Whether CreateParticle would give a record.
    static bool CanCreateParticle(MtULong classId);
    // Puts the record back in the free list of the emitter's class and nulls the pointer.
    static void ReleaseParticle(GcEmitter* emitter, GtParticle** particle);
    // The emitter a data word names (see GetHandle), or null for 0, for a name no emitter has,
    // and for the name of an earlier use of an emitter.
    static GcEmitter* FromHandle(MtULong handle);

    // Takes the given class, whose sizes become those of the pool's class, or without one the
    // pool's class; places the emitter at the position under the game's emitter group, runs the
    // class's init list and, with start, starts it.
    void Set(const McPoint3d& position, bool start, GtEmitterClass* emitterClass);
    // Stops the emitter, gives its particles back and takes it out of the scene.
    void Clear();
    // Stops the emitter and gives its particles back; it stays placed. Starts it again with
    // restart.
    void Reset(bool restart);
    void Start() { mFlags |= kEmitterRunning | kEmitterVisible; }
    void Stop() { mFlags &= ~MtULong(kEmitterRunning | kEmitterVisible); }
    void Show(bool show) { show ? mFlags |= kEmitterVisible : mFlags &= ~MtULong(kEmitterVisible); }

    // One update: the process list (its false result runs the die list and marks the emitter
    // dying), then the particle process list of every visited particle, newest first, whose
    // false result runs the particle die list and gives the particle back. A dying emitter without
    // particles, and a running emitter without a class, goes back to its pool. A step that is
    // not a number, infinite or negative lets no time pass. Always true.
    bool Process(double time, double step, McRenderNode* node) override;
    // Hands the visited particles to the emitter's texture group while visible; always -1.
    int Render(McRenderNode* node) override;

    // Makes the newest particle from the record's words and runs the particle init list for
    // it; the particle's words, which stay where they are until the emitter's next update ends.
    MtULong* ParticleAdd(GtParticle* record, double time, double step);
    // Gives every particle back without running the particle die list.
    void ClearParticles();
    MtULong GetMaxParticles() const;
    MtULong GetNumParticles() const { return mNumParticles; }
    // The particles a walk visits: the newest whole part of mNumParticles x mLOD.
    MtULong GetVisitedCount() const;
    // The words of the particle `newest` places after the newest (0 the newest itself).
    MtULong* GetParticle(MtULong newest) { return Slot(mSlots - 1 - newest); }

    McPoint3d GetPosition() const;
    void SetPosition(const McPoint3d& position);
    // A float in data word `word`; nothing beyond the block.
    void SetDataFloat(MtULong word, float value);
    float GetDataFloat(MtULong word) const;
    MtULong GetDataWords() const { return MtULong(mData.size()); }
    MtULong* Data() { return mData.data(); }
    // A 32-bit name of this use of the emitter that a data word can hold (never 0).
    MtULong GetHandle() const { return (mUse & kUseMask) << kUseShift | mIndex; }
    // Counts the emitter's uses: changes each time the emitter leaves its pool.
    MtULong GetUse() const { return mUse; }
    bool IsInPool() const { return mInPool; }

    MtULong mID = 0xFFFFFFFF;
    MtULong mTextureID = kNoTexture;
    MtULong mFlags = 0;
    float mTransparency = 1.0f;
    float mLOD = 1.0f;
    const GtEmitterClass* mpClass = nullptr;
    McRenderNode* mpNode = nullptr;
    MtULong mNumParticles = 0;

private:
    // A block holds at most this many particles: as many as a batch runs at once.
    static constexpr MtULong kMaxBlockShift = 7;

    // The particle process lists, for each visited particle in turn or as batches over blocks.
    void ProcessOneByOne(GcParticlePass& pass, double time, double step);
    void ProcessBatched(GcParticlePass& pass, double time, double step);
    // Runs the particle die list for the particle and gives it back; its slot stays, empty,
    // until Compact.
    void EndParticle(MtULong slot, double time, double step);
    // Puts the particle's words back into its record and the record into the pool.
    void Retire(MtULong slot);
    // Closes up the slots of ended particles, keeping the order of the rest.
    void Compact();
    // The first slot of the walk from bottom that shares a block with the slot below top.
    MtULong BlockStart(MtULong top, MtULong bottom) const
    {
        return std::max(bottom, (top - 1) & ~((MtULong(1) << mBlockShift) - 1));
    }
    MtULong* Slot(MtULong slot)
    {
        return mBlocks[slot >> mBlockShift].get() + (slot & ((MtULong(1) << mBlockShift) - 1)) * mWords;
    }

    // A handle keeps the emitter's place in the low bits and the low bits of its use above.
    static constexpr MtULong kUseShift = 20;
    static constexpr MtULong kUseMask = 0xFFF;

    GcEmitter(MtULong dataWords, MtULong index) : mData(dataWords), mIndex(index) {}

    std::vector<MtULong> mData;
    // Slots of particles' words, oldest first, and the record of each (null once the particle
    // has ended). Blocks are only added, so a particle's words never move while lists run for
    // it.
    std::vector<std::unique_ptr<MtULong[]>> mBlocks;
    std::vector<GtParticle*> mRecords;
    MtULong mWords = 0;
    MtULong mBlockShift = 0;
    MtULong mSlots = 0;
    // Counts ClearParticles, so that a walk notices its particles have gone.
    MtULong mClears = 0;
    GcEmitter* mpNext = nullptr;
    MtULong mIndex;
    MtULong mUse = 0;
    bool mInPool = false;
};
