/*
 * Turns the function ids and parameters in an emitter class's lists into calls and runs them.
 * CheckClass tests the parameters against the sizes of the data blocks, and Build decodes the
 * lists into the class's program. RunList runs the parent class's list first, then the class's
 * own, from the program if it is built and otherwise by decoding each entry as it goes. Both ways
 * share Decode and Invoke, so they treat an entry alike. Until Init sets the table pointer, and
 * again after Exit, RunList does nothing and reports success.
 */
#include "overlay/Particles/GfEmitterFunc.h"

#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterFuncArgs.h"
#include "overlay/Particles/GfEmitterLoader.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

// The functions by id, filled once: class tables are checked against it before Init.
const GtEmitterFuncEntry* Entries()
{
    // A function-local static is filled on first use, whichever caller comes first. The order of
    // the add functions does not matter, since GrAddEmitterFunc refuses an id that is already
    // taken.
    static const std::array<GtEmitterFuncEntry, GcEmitterFunc::kTableSize> table = [] {
        std::array<GtEmitterFuncEntry, GcEmitterFunc::kTableSize> filled{};
        for (auto add : {GrAddEmitterSettingFuncs, GrAddEmitterMotionFuncs, GrAddEmitterStoreFuncs,
                         GrAddEmitterEffectFuncs, GrAddEmitterRandomFuncs, GrAddEmitterVectorFuncs,
                         GrAddEmitterAnimateFuncs, GrAddEmitterWorldFuncs})
            add(filled.data());
        return filled;
    }();
    return table.data();
}

const std::vector<GtEmitterClass::Func>& List(const GtEmitterClass& emitterClass, MtULong list)
{
    switch (list) {
    case GcEmitterFunc::kInitList:
        return emitterClass.initList;
    case GcEmitterFunc::kProcessList:
        return emitterClass.processList;
    case GcEmitterFunc::kDieList:
        return emitterClass.dieList;
    case GcEmitterFunc::kParticleInitList:
        return emitterClass.particleInitList;
    case GcEmitterFunc::kParticleProcessList:
        return emitterClass.particleProcessList;
    default:
        return emitterClass.particleDieList;
    }
}

// Words a place of the kind reads, 0 for a constant, -1 for an unknown kind.
int PlaceWords(char kind)
{
    switch (kind) {
    case 'w':
    case 'o':
        return 1;
    case 'f':
    case 'c':
        return 2;
    case 'v':
    case 'p':
        return 3;
    case 'r':
        return 6;
    case 'k':
    case '*':
        return 0;
    default:
        return -1;
    }
}

// The functions read and write through bare pointers, so this is where a place is shown to fit its
// block and a constant is kept out of an argument that needs a place.
bool CheckEntry(const GtEmitterClass::Func& func, MtULong list, MtULong emitterWords, MtULong particleWords)
{
    if (func.id >= GcEmitterFunc::kTableSize || !Entries()[func.id].mFn)
        return false;
    const GtEmitterFuncEntry* entry = &Entries()[func.id];
    const char* reads = entry->mReads;
    // Splits the letters into a fixed part and a repeat mark, if there is one. For "wk=" fixed is
    // 2, so positions 2 and 4 must be words and 3 and 5 constants.
    const std::size_t fixed = std::strcspn(reads, "+=");
    const char repeat = reads[fixed];
    MtULong position = 0;
    for (const GtEmitterClass::Parm& parm : func.parmList) {
        // Other types take no position, just as Decode skips them, so the letters stay lined up
        // with the arguments the function receives.
        if (parm.type > 3)
            continue;
        if (position == GcEmitterFunc::kMaxArgs)
            return false;
        const char kind = position < fixed ? reads[position]
                          : repeat == '+'  ? 'w'
                          : repeat == '='  ? ((position - fixed) % 2 == 0 ? 'w' : 'k')
                                           : '*';
        ++position;
        if (kind == '*')
            continue;
        // Types 0 and 1 name a word in the emitter's or the particle's block; 2 and 3 carry a
        // float or an integer constant.
        const bool place = parm.type <= 1;
        const bool optional = kind == 'o' || kind == 'p';
        if (!place) {
            // A constant stands where a constant is read, or switches an optional place off.
            if (kind == 'k' || (optional && parm.type == 3 && GrTruncToLong(parm.val) == 0))
                continue;
            return false;
        }
        if (kind == 'k')
            continue;
        // Written as a negated range so that NaN fails too; the cast below is defined only for
        // values that fit 32 bits.
        if (!(parm.val >= 0.0f && parm.val < 4294967296.0f))
            return false;
        const MtULong index = MtULong(parm.val);
        const int words = PlaceWords(kind);
        // The lists before kParticleInitList belong to the emitter and have no particle whose
        // words could be read.
        if (parm.type == 1 && list < GcEmitterFunc::kParticleInitList)
            return false;
        const MtULong size = parm.type == 0 ? emitterWords : particleWords;
        // Subtracting from size, once index is known to be below it, avoids the overflow that
        // index + words could have. In a block of 6 words a vector fits at index 3 but not at 4.
        if (words < 0 || index >= size || MtULong(words) > size - index)
            return false;
    }
    // Too few arguments would leave the function reading entries that were never filled; a
    // repeated part may be empty.
    return position >= fixed;
}

// The entry's function and arguments as they run; false when its id has no function.
bool Decode(const GtEmitterClass::Func& func, GtEmitterCall& call, GtEmitterCallArg* args)
{
    if (func.id >= GcEmitterFunc::kTableSize || !Entries()[func.id].mFn)
        return false;
    const GtEmitterFuncEntry& entry = Entries()[func.id];
    call = {entry.mFn, 0, 0, false, entry.mBatch, entry.mWrites};
    for (const GtEmitterClass::Parm& parm : func.parmList) {
        // Arguments beyond kMaxArgs are dropped, which keeps the writes inside the caller's array.
        if (parm.type > 3 || call.mCount == GcEmitterFunc::kMaxArgs)
            continue;
        GtEmitterCallArg& arg = args[call.mCount++];
        switch (parm.type) {
        case 0:
            arg = {GtEmitterCallArg::kEmitterWord, MtULong(GrTruncToLong(parm.val))};
            break;
        case 1:
            arg = {GtEmitterCallArg::kParticleWord, MtULong(GrTruncToLong(parm.val))};
            call.mParticleWords = true;
            break;
        case 2:
            // A float constant keeps its bit pattern in the word, while type 3 below is truncated
            // to an integer, so 2.9 becomes 2.
            arg = {GtEmitterCallArg::kConstant, std::bit_cast<MtULong>(parm.val)};
            break;
        default:
            arg = {GtEmitterCallArg::kConstant, MtULong(GrTruncToLong(parm.val))};
            break;
        }
    }
    return true;
}

// Calls the entry with its arguments placed in the blocks (null, the emitter's, the
// particle's); an entry that reads particle words runs only with a particle.
bool Invoke(const GtEmitterCall& call, const GtEmitterCallArg* decoded, MtULong* const* blocks,
            GtEmitterArg* args, GcEmitter* emitter, double time, double step)
{
    // Returning true skips the entry and lets the rest of the list run.
    if (call.mParticleWords && !blocks[GtEmitterCallArg::kParticleWord])
        return true;
    for (MtULong i = 0; i < call.mCount; ++i) {
        // A constant selects the null block, so its mpWord is null and just the value is usable.
        // Emitter word 5 becomes Data() + 5.
        MtULong* const block = blocks[decoded[i].mBlock];
        args[i] = {block ? block + decoded[i].mValue : nullptr, decoded[i].mValue};
    }
    return call.mFn(emitter, time, step, call.mCount, args);
}

} // namespace

void GrAddEmitterFunc(GtEmitterFuncEntry* table, MtULong id, const GtEmitterFuncEntry& entry)
{
    // Throwing on a taken id keeps two functions from silently sharing one number.
    if (id >= GcEmitterFunc::kTableSize || table[id].mFn)
        MrThrow(kOutOfRange, kNoQualifier);
    table[id] = entry;
}

// Serves as the on/off switch for RunList; Decode and CheckEntry go through Entries() instead, so
// they work before Init.
const GtEmitterFuncEntry* GcEmitterFunc::spFuncTable = nullptr;
// Depth of RunList calls in progress, shared by all emitters; a parent class's list counts as one
// level.
int GcEmitterFunc::sNesting = 0;

void GcEmitterFunc::Init()
{
    spFuncTable = Entries();
}

void GcEmitterFunc::Exit()
{
    spFuncTable = nullptr;
}

bool GcEmitterFunc::CheckClass(const GtEmitterClass& emitterClass, MtULong emitterWords,
                               MtULong particleWords)
{
    for (MtULong list = kInitList; list <= kParticleDieList; ++list)
        for (const GtEmitterClass::Func& func : List(emitterClass, list))
            if (!CheckEntry(func, list, emitterWords, particleWords))
                return false;
    return true;
}

void GcEmitterFunc::Build(GtEmitterClass& emitterClass)
{
    // This loop needs the list constants to run in a row from kInitList to kParticleDieList.
    for (MtULong list = kInitList; list <= kParticleDieList; ++list) {
        GtEmitterProgram::List& built = emitterClass.program.mLists[list];
        built = {};
        for (const GtEmitterClass::Func& func : List(emitterClass, list)) {
            GtEmitterCallArg args[kMaxArgs];
            GtEmitterCall call;
            if (!Decode(func, call, args))
                continue;
            // An index rather than a pointer, because mArgs may move as it grows. Calls with 3 and
            // 6 arguments start at 0 and 3, and the next at 9.
            call.mFirstArg = MtULong(built.mArgs.size());
            built.mArgs.insert(built.mArgs.end(), args, args + call.mCount);
            built.mCalls.push_back(call);
        }
    }
    // Set last, so that RunList keeps decoding from the class's own lists until all the built ones
    // are complete.
    emitterClass.program.mBuilt = true;
}

bool GcEmitterFunc::RunList(const GtEmitterClass* emitterClass, MtULong list, GcEmitter* emitter,
                            MtULong* particle, double time, double step)
{
    // At the limit the list counts as successful without running, which also ends a loop of
    // classes that name each other as parents.
    if (sNesting >= kMaxNesting || !spFuncTable)
        return true;
    // The destructor takes the level back on each return below, and also when a function throws.
    struct McNesting {
        McNesting() { ++sNesting; }
        ~McNesting() { --sNesting; }
    } nesting;

    // A class that names itself as its parent has none. A false from the parent's list stops here,
    // before the class's own entries.
    if (emitterClass->superClassId != emitterClass->classId) {
        const GtEmitterClass* parent = GcEmitterLoader::GetClass(emitterClass->superClassId);
        if (parent && parent != emitterClass && !RunList(parent, list, emitter, particle, time, step))
            return false;
    }
    MtULong* const blocks[] = {nullptr, emitter->Data(), particle};
    GtEmitterArg args[kMaxArgs];
    // Any number past the last list means the particle die list, as in List, and keeps the index
    // into mLists in bounds.
    const MtULong number = list < kParticleDieList ? list : MtULong(kParticleDieList);
    if (emitterClass->program.mBuilt) {
        const GtEmitterProgram::List& built = emitterClass->program.mLists[number];
        for (const GtEmitterCall& call : built.mCalls)
            if (!Invoke(call, built.mArgs.data() + call.mFirstArg, blocks, args, emitter, time, step))
                return false;
        return true;
    }
    for (const GtEmitterClass::Func& func : List(*emitterClass, number)) {
        GtEmitterCallArg decoded[kMaxArgs];
        GtEmitterCall call;
        if (Decode(func, call, decoded) && !Invoke(call, decoded, blocks, args, emitter, time, step))
            return false;
    }
    return true;
}
