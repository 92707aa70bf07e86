#pragma once
// A particle emitter taken from the pool of its class: placed in the scene under the game's
// emitter group, started, stopped and given back. The pools are kept per class id and only
// grow; an emitter's data block begins with its position. The particles themselves and the
// running of the class's function lists belong to the particle system proper.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfPoint3d.h"
#include "render/MfRenderObject.h"

#include <vector>

struct GtEmitterClass;

class GcEmitter : public McRenderObject {
public:
    static constexpr MtULong kMaxPools = 64;
    // The position takes data words 0 to 2, so a block never has fewer.
    static constexpr MtULong kPositionWords = 3;

    enum : MtULong {
        kEmitterRunning = 0x01,
        kEmitterVisible = 0x02,
        kEmitterDying = 0x08,
    };

    // Empties every pool; emitters still placed leave the scene.
    static void Exit();
    // Adds count emitters to the pool of the class, each with a data block of the class's
    // emitter size; a class that is not loaded gives blocks of the position alone. kOutOfRange
    // for a class id of kMaxPools or more.
    static void AddPool(MtULong classId, MtULong count);
    // A free emitter of the class; an empty pool first grows by twice its block count plus
    // two. Never null; kOutOfRange for a class id of kMaxPools or more.
    static GcEmitter* Create(MtULong classId);
    // Marks the emitter dying and nulls the caller's pointer; with clear, first clears it and
    // puts it back in its pool. An emitter already back in its pool is not put back twice.
    static void Release(GcEmitter** emitter, bool clear);
    // The number of emitters the class's pool ever received.
    static MtULong PoolSize(MtULong classId);

    // Takes the given class, whose sizes become those of the pool's class, or without one the
    // pool's class; places the emitter at the position under the game's emitter group and,
    // with start, starts it.
    void Set(const McPoint3d& position, bool start, GtEmitterClass* emitterClass);
    // Stops the emitter and takes it out of the scene.
    void Clear();
    void Start() { mFlags |= kEmitterRunning | kEmitterVisible; }
    void Stop() { mFlags &= ~(kEmitterRunning | kEmitterVisible); }

    McPoint3d GetPosition() const;
    // A float in data word `word`; nothing beyond the block.
    void SetDataFloat(MtULong word, float value);
    float GetDataFloat(MtULong word) const;
    MtULong GetDataWords() const { return MtULong(mData.size()); }

    MtULong mID = 0xFFFFFFFF;
    MtULong mFlags = 0;
    const GtEmitterClass* mpClass = nullptr;
    McRenderNode* mpNode = nullptr;

private:
    explicit GcEmitter(MtULong dataWords) : mData(dataWords) {}

    std::vector<MtULong> mData;
    GcEmitter* mpNext = nullptr;
    bool mInPool = false;
};
