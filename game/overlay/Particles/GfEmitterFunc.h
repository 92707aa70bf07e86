#pragma once
// The table of emitter functions by id and the running of an emitter class's lists: the parent
// class's list first, then the class's own, each entry's parameters decoded into arguments
// once, when the class is read. The table also knows what each function reads, so that a
// class table can be checked against it before any list runs.

#include "base/MfTypes.h"
#include "overlay/Particles/GtEmitterProgram.h"

#include <bit>

class GcEmitter;
struct GtEmitterClass;

// One argument: a place (the address of a data word, and the word's index) or a constant (its
// 32 bits). A type-3 parameter of 0, which switches an optional place off, has no address.
struct GtEmitterArg {
    MtULong* mpWord;
    MtULong mValue;

    bool IsPlace() const { return mpWord != nullptr; }
    float AsFloat() const { return std::bit_cast<float>(mValue); }
    MtLong AsInt() const { return MtLong(mValue); }
};

// A function and what its argument positions read, one character each: 'w' a one-word place
// (word, float, integer or colour), 'v' a vector place, 'f' a float-range place, 'c' a
// colour-range place, 'r' a vector-range place, 'o' and 'p' an optional one-word or vector
// place, 'k' a constant and '*' anything. A final '+' lets any number of one-word places
// follow, a final '=' any number of pairs of a one-word place and a constant.
//
// A function whose only effects are on the places it writes (mWrites, a bit for each argument
// position) also has a batch form.
struct GtEmitterFuncEntry {
    GtEmitterFn mFn = nullptr;
    const char* mReads = nullptr;
    GtEmitterBatchFn mBatch = nullptr;
    MtULong mWrites = 0;
};

// An argument that names a word of the particle: its position among the call's arguments.
struct GtEmitterPlace {
    MtULong mArg;
    MtULong mWord;
};

// One function run over many particles, each in turn as a list run for it alone would: the
// arguments placed but for the particle's words, which each particle places for itself, and
// each particle's result in mpResults. The particles' data words lie mStride words apart from
// mpFirst on; the run takes mNumParticles of them in a row, or those mpIndices counts off.
struct GtEmitterBatch {
    GcEmitter* mpEmitter;
    double mTime, mStep;
    MtULong mCount;
    const GtEmitterArg* mpArgs;
    const GtEmitterPlace* mpPlaces;
    MtULong mNumPlaces;
    MtULong* mpFirst;
    MtULong mStride;
    const MtULong* mpIndices;
    MtULong mNumParticles;
    MtUInt8* mpResults;
};

class GcEmitterFunc {
public:
    static constexpr MtULong kTableSize = 256;
    static constexpr MtULong kMaxArgs = 32;
    // Lists may place child emitters whose init lists place others; deeper than this is a loop.
    static constexpr int kMaxNesting = 16;
    // A longer chain of parents is a loop.
    static constexpr MtULong kMaxParents = 64;

    enum : MtULong {
        kInitList,
        kProcessList,
        kDieList,
        kParticleInitList,
        kParticleProcessList,
        kParticleDieList,
    };

    static void Init();
    static void Exit();
    // Runs the numbered list (any number above 4 is the particle die list) of the class and its
    // parents for the emitter, with the particle's data words in the particle lists. False as soon as a
    // function returns false. An entry whose id has no function, or whose particle words are
    // asked for without a particle, is passed over, as is a run nested deeper than kMaxNesting.
    static bool RunList(const GtEmitterClass* emitterClass, MtULong list, GcEmitter* emitter,
                        MtULong* particle, double time, double step);
    // Decodes the class's lists into its program.
    static void Build(GtEmitterClass& emitterClass);
    // Whether every entry of the class and of its parents (found by lookup) names a function,
    // gives it the arguments it reads within blocks of the given sizes, uses particle words only
    // in the particle lists, and whether the parent chain ends at a root. lookup(id) gives the
    // class or null.
    template <class Lookup>
    static bool CheckChain(const GtEmitterClass& leaf, MtULong emitterWords, MtULong particleWords,
                           Lookup&& lookup);
    static bool CheckClass(const GtEmitterClass& emitterClass, MtULong emitterWords, MtULong particleWords);

    static const GtEmitterFuncEntry* spFuncTable;
    // List runs under way, one inside another.
    static int sNesting;
};

// Puts the entry into the table at id. A taken id or one past the table is refused with
// kOutOfRange, so that two groups cannot claim one id and the later silently win.
void GrAddEmitterFunc(GtEmitterFuncEntry* table, MtULong id, const GtEmitterFuncEntry& entry);

// The functions of each group put themselves into the table, each through GrAddEmitterFunc.
void GrAddEmitterSettingFuncs(GtEmitterFuncEntry* table);
void GrAddEmitterMotionFuncs(GtEmitterFuncEntry* table);
void GrAddEmitterStoreFuncs(GtEmitterFuncEntry* table);
void GrAddEmitterEffectFuncs(GtEmitterFuncEntry* table);
void GrAddEmitterRandomFuncs(GtEmitterFuncEntry* table);
void GrAddEmitterVectorFuncs(GtEmitterFuncEntry* table);
void GrAddEmitterAnimateFuncs(GtEmitterFuncEntry* table);
void GrAddEmitterWorldFuncs(GtEmitterFuncEntry* table);

#include "overlay/Particles/GtEmitterClass.h"

template <class Lookup>
bool GcEmitterFunc::CheckChain(const GtEmitterClass& leaf, MtULong emitterWords, MtULong particleWords,
                               Lookup&& lookup)
{
    const GtEmitterClass* current = &leaf;
    for (MtULong depth = 0;; ++depth) {
        if (depth > kMaxParents || !CheckClass(*current, emitterWords, particleWords))
            return false;
        if (current->superClassId == current->classId)
            return true;
        current = lookup(current->superClassId);
        if (!current)
            return false;
    }
}
