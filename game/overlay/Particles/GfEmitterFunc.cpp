#include "overlay/Particles/GfEmitterFunc.h"

#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterFuncArgs.h"
#include "overlay/Particles/GfEmitterLoader.h"

#include <array>
#include <cstring>

namespace {

int sNesting = 0;

// The functions by id, filled once: class tables are checked against it before Init.
const GtEmitterFuncEntry* Entries()
{
    static const std::array<GtEmitterFuncEntry, GcEmitterFunc::kTableSize> table = [] {
        std::array<GtEmitterFuncEntry, GcEmitterFunc::kTableSize> filled{};
        for (auto add : {MrAddEmitterSettingFuncs, MrAddEmitterMotionFuncs, MrAddEmitterStoreFuncs,
                         MrAddEmitterEffectFuncs, MrAddEmitterRandomFuncs, MrAddEmitterVectorFuncs,
                         MrAddEmitterAnimateFuncs, MrAddEmitterWorldFuncs})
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

bool CheckEntry(const GtEmitterClass::Func& func, MtULong list, MtULong emitterWords, MtULong particleWords)
{
    if (func.id >= GcEmitterFunc::kTableSize || !Entries()[func.id].mFn)
        return false;
    const GtEmitterFuncEntry* entry = &Entries()[func.id];
    const char* reads = entry->mReads;
    const std::size_t fixed = std::strcspn(reads, "+=");
    const char repeat = reads[fixed];
    MtULong position = 0;
    for (const GtEmitterClass::Parm& parm : func.parmList) {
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
        const bool place = parm.type <= 1;
        const bool optional = kind == 'o' || kind == 'p';
        if (!place) {
            // A constant stands where a constant is read, or switches an optional place off.
            if (kind == 'k' || (optional && parm.type == 3 && MrTruncToLong(parm.val) == 0))
                continue;
            return false;
        }
        if (kind == 'k')
            continue;
        if (!(parm.val >= 0.0f && parm.val < 4294967296.0f))
            return false;
        const MtULong index = MtULong(parm.val);
        const int words = PlaceWords(kind);
        if (parm.type == 1 && list < GcEmitterFunc::kParticleInitList)
            return false;
        const MtULong size = parm.type == 0 ? emitterWords : particleWords;
        if (words < 0 || index >= size || MtULong(words) > size - index)
            return false;
    }
    return position >= fixed;
}

} // namespace

const GtEmitterFuncEntry* GcEmitterFunc::spFuncTable = nullptr;

void GcEmitterFunc::Init()
{
    spFuncTable = Entries();
}

void GcEmitterFunc::Exit()
{
    spFuncTable = nullptr;
}

const GtEmitterFuncEntry* GcEmitterFunc::Find(MtULong id)
{
    if (!spFuncTable || id >= kTableSize || !spFuncTable[id].mFn)
        return nullptr;
    return &spFuncTable[id];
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

bool GcEmitterFunc::RunList(const GtEmitterClass* emitterClass, MtULong list, GcEmitter* emitter,
                            GtParticle* particle, double time, double step)
{
    if (sNesting >= kMaxNesting)
        return true;
    struct McNesting {
        McNesting() { ++sNesting; }
        ~McNesting() { --sNesting; }
    } nesting;

    if (emitterClass->superClassId != emitterClass->classId) {
        const GtEmitterClass* parent = GcEmitterLoader::GetClass(emitterClass->superClassId);
        if (parent && parent != emitterClass && !RunList(parent, list, emitter, particle, time, step))
            return false;
    }
    MtULong* const emitterData = emitter->Data();
    MtULong* const particleData = particle ? particle->Data() : nullptr;
    std::array<GtEmitterArg, kMaxArgs> args;
    for (const GtEmitterClass::Func& func : List(*emitterClass, list)) {
        const GtEmitterFuncEntry* entry = Find(func.id);
        if (!entry)
            continue;
        MtULong count = 0;
        bool usable = true;
        for (const GtEmitterClass::Parm& parm : func.parmList) {
            if (parm.type > 3 || count == kMaxArgs)
                continue;
            GtEmitterArg& arg = args[count++];
            switch (parm.type) {
            case 0:
            case 1: {
                arg.mValue = MtULong(MrTruncToLong(parm.val));
                MtULong* block = parm.type == 0 ? emitterData : particleData;
                usable = usable && block;
                arg.mpWord = block ? block + arg.mValue : nullptr;
                break;
            }
            case 2:
                arg = {nullptr, std::bit_cast<MtULong>(parm.val)};
                break;
            default:
                arg = {nullptr, MtULong(MrTruncToLong(parm.val))};
                break;
            }
        }
        if (usable && !entry->mFn(emitter, time, step, count, args.data()))
            return false;
    }
    return true;
}
