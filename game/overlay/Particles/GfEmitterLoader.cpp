/*
 * Copies emitter tables into classes, checks them, and keeps them either in one shared class list
 * or in an area's own list, whose classes are started as emitters. LoadClasses and Load both get
 * their rows through GetClasses and McClassReader, and check the whole table before storing a
 * class, so a throw from the checks leaves the lists as they were. Load finds parents in the
 * shared list, so LoadClasses has to come first. Unload and Remove reach an area's emitters
 * through Alive, because an emitter may meanwhile have gone back to its pool and been taken again.
 */
#include "overlay/Particles/GfEmitterLoader.h"

#include "Area/Loading/GfReportedFailure.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterFunc.h"
#include "overlay/Particles/GtParticle.h"

#include <algorithm>

namespace {

constexpr MtULong kListHeaderSize = 12;
// A function entry is its id (4 bytes) and the 12-byte header of its parameter list.
constexpr MtULong kFuncSize = 16;
constexpr MtULong kParmSize = 8;
// Five words come before the first list header, and six headers of 12 bytes follow: 20 + 72 = 92,
// which is kRowSize.
constexpr MtULong kFirstListAt = 20;
constexpr MtULong kListCount = 6;

// Reads the rows' lists, counting every entry and parameter against what the image can hold:
// lists may share their entries, so the counts alone bound the copies.
class McClassReader {
public:
    // The budget is one element for every 4 bytes of image, so 4000 bytes allow 1000. Elements
    // take 8 or 16 bytes, so lists that don't share entries stay below it.
    explicit McClassReader(const McSLKFile& table) : mTable(table), mBudget(table.GetImageSize() / 4) {}

    GtEmitterClass Read(const McSLKRecord& row)
    {
        GtEmitterClass read;
        read.classId = row.U32(0);
        read.superClassId = row.U32(4);
        read.emitterSize = row.U32(8);
        read.particleSize = row.U32(12);
        read.maxParticles = row.U32(16);
        if (read.emitterSize > GcEmitterLoader::kMaxDataWords ||
            read.particleSize > GcEmitterLoader::kMaxDataWords ||
            read.maxParticles > GcEmitterLoader::kMaxParticles)
            MrThrow(kFileBad, kNoQualifier);
        // The order here is the order of the headers in the row: the die list, number 2, has its
        // header at 20 + 2 x 12 = 44.
        std::vector<GtEmitterClass::Func>* lists[kListCount] = {
            &read.initList,         &read.processList,         &read.dieList,
            &read.particleInitList, &read.particleProcessList, &read.particleDieList};
        for (MtULong l = 0; l < kListCount; ++l)
            *lists[l] = ReadFuncs(row.Record(kFirstListAt + l * kListHeaderSize));
        return read;
    }

private:
    // Calls read with each element of the list whose header is at `header` (capacity, not read;
    // count; offset of the first element, not followed when the list is empty).
    template <class Read> void Each(const McSLKRecord& header, MtULong size, Read&& read)
    {
        // Skips the capacity word, so that the count is at 0 as the vector expects.
        const McSLKRecord counted = header.Record(4);
        const MtULong count = counted.U32(0);
        if (count == 0)
            return;
        // Compared before the subtraction, since the unsigned budget would otherwise wrap round to
        // a huge one.
        if (count > mBudget)
            MrThrow(kFileBad, kNoQualifier);
        mBudget -= count;
        const McSLKVector<McSLKRecord> elements(counted, size);
        mTable.CheckRows(elements, size);
        for (MtULong i = 0; i < count; ++i)
            read(elements[i]);
    }

    std::vector<GtEmitterClass::Func> ReadFuncs(const McSLKRecord& header)
    {
        std::vector<GtEmitterClass::Func> funcs;
        Each(header, kFuncSize, [&](const McSLKRecord& entry) {
            // The reference holds through the nested read, which grows only this entry's parmList
            // and not funcs.
            GtEmitterClass::Func& func = funcs.emplace_back();
            func.id = entry.U32(0);
            Each(entry.Record(4), kParmSize, [&](const McSLKRecord& parm) {
                func.parmList.push_back({parm.U32(0), parm.Float(4)});
            });
        });
        return funcs;
    }

    const McSLKFile& mTable;
    MtULong mBudget;
};

// The words an emitter and a particle of the pool of classId hold.
struct McBlockWords {
    MtULong mEmitter;
    MtULong mParticle;
};

// A null class, or one that asks for less than the fixed minimum, still counts as having the
// minimum words.
McBlockWords PoolWords(const GtEmitterClass* pooled)
{
    return {std::max(pooled ? pooled->emitterSize : 0, GcEmitter::kPositionWords),
            std::max(pooled ? pooled->particleSize : 0, GtParticle::kMinDataWords)};
}

} // namespace

std::vector<GtEmitterClass> GcEmitterLoader::GetClasses() const
{
    const McSLKVector<McSLKRecord> rows = GetEmitters();
    CheckRows(rows, kRowSize);
    // One reader serves all the rows, so they draw on one budget together.
    McClassReader reader(*this);
    std::vector<GtEmitterClass> classes;
    classes.reserve(rows.Count());
    for (MtULong r = 0; r < rows.Count(); ++r)
        classes.push_back(reader.Read(rows[r]));
    return classes;
}

void GcEmitterLoader::LoadClasses() const
{
    std::vector<GtEmitterClass> classes = GetClasses();
    // A parent is the first class of its id, those already loaded first.
    const auto lookup = [&classes](MtULong id) -> const GtEmitterClass* {
        // Matches what GetClass will answer once the new classes are appended: the earliest class
        // of an id wins.
        if (const GtEmitterClass* loaded = GetClass(id))
            return loaded;
        const auto found = std::find_if(classes.begin(), classes.end(),
                                        [id](const GtEmitterClass& c) { return c.classId == id; });
        return found == classes.end() ? nullptr : &*found;
    };
    // Checked in a loop of its own: the next loop moves classes out of the vector, where lookup
    // must still find them whole as parents.
    for (const GtEmitterClass& emitterClass : classes) {
        const McBlockWords words = PoolWords(&emitterClass);
        if (!GcEmitterFunc::CheckChain(emitterClass, words.mEmitter, words.mParticle, lookup))
            MrThrow(kFileBad, kNoQualifier);
    }
    for (GtEmitterClass& emitterClass : classes) {
        GcEmitterFunc::Build(emitterClass);
        sClassList.push_back(std::move(emitterClass));
        const GtEmitterClass& added = sClassList.back();
        // A later class with a taken id is still appended, but GetClass goes on giving the first.
        if (added.classId < kQuickIds && !sQuickClasses[added.classId])
            sQuickClasses[added.classId] = &added;
    }
}

void GcEmitterLoader::UnloadClasses()
{
    sClassList.clear();
    sQuickClasses.fill(nullptr);
}

// Id 63 is read straight from the array, while id 64 is searched for from the front of the list.
const GtEmitterClass* GcEmitterLoader::GetClass(MtULong classId)
{
    if (classId < kQuickIds)
        return sQuickClasses[classId];
    const auto found = std::find_if(sClassList.begin(), sClassList.end(),
                                    [classId](const GtEmitterClass& c) { return c.classId == classId; });
    return found == sClassList.end() ? nullptr : &*found;
}

void GcEmitterLoader::Load(McIdentifier area) const
{
    std::vector<GtEmitterClass> classes = GetClasses();
    for (const GtEmitterClass& emitterClass : classes) {
        // The parent's id is also the number of the pool that Create takes the emitter from.
        if (emitterClass.superClassId >= GcEmitter::kMaxPools)
            MrThrow(kFileBad, kNoQualifier);
        // The blocks are those of the parent's pool, so the sizes in the area's own row don't
        // count here.
        const McBlockWords words = PoolWords(GetClass(emitterClass.superClassId));
        if (GcEmitterFunc::CheckChain(emitterClass, words.mEmitter, words.mParticle, GetClass))
            continue;
        // Without the class table a whole row finds no parent; that table's own line says why.
        const bool orphan =
            sClassList.empty() && GcEmitterFunc::CheckClass(emitterClass, words.mEmitter, words.mParticle);
        // A row that fails by itself gets kNoQualifier even when the class table is absent.
        MrThrow(kFileBad, orphan ? kReportedQualifier : kNoQualifier);
    }
    std::deque<GtEmitterClass>& instances = sInstanceLists[area];
    for (GtEmitterClass& emitterClass : classes) {
        GcEmitterFunc::Build(emitterClass);
        instances.push_back(std::move(emitterClass));
    }
    for (GtEmitterClass& instance : instances) {
        GcEmitter* emitter = GcEmitter::Create(instance.superClassId);
        // The emitter is given the address of the class inside the deque, so the class has to stay
        // there while the emitter runs.
        emitter->Set(kZeroPoint3d, true, &instance);
        Add(area, emitter);
    }
}

void GcEmitterLoader::Unload(McIdentifier area)
{
    std::vector<McAreaEmitter>& emitters = sEmitterLists[area];
    // The emitters go back before the instance list is cleared, because they were set up with
    // pointers into it.
    for (McAreaEmitter& held : emitters)
        if (GcEmitter* emitter = Alive(held))
            GcEmitter::Release(&emitter, true);
    sInstanceLists[area].clear();
    emitters.clear();
}

void GcEmitterLoader::Add(McIdentifier area, GcEmitter* emitter)
{
    sEmitterLists[area].push_back({emitter, emitter->GetUse()});
}

void GcEmitterLoader::Remove(McIdentifier area, MtULong classId, const McPoint3d& position)
{
    std::vector<McAreaEmitter>& emitters = sEmitterLists[area];
    std::erase_if(emitters, [&](const McAreaEmitter& held) {
        GcEmitter* emitter = Alive(held);
        // An entry whose use has ended is kept here, and goes when Unload clears the list.
        if (!emitter || emitter->mID != classId || !MrNearEqual(emitter->GetPosition(), position, 1.0f))
            return false;
        GcEmitter::Release(&emitter, true);
        return true;
    });
}

void GcEmitterLoader::ForgetAreas()
{
    sInstanceLists.clear();
    sEmitterLists.clear();
}

std::vector<GcEmitter*> GcEmitterLoader::Emitters(McIdentifier area)
{
    std::vector<GcEmitter*> emitters;
    for (const McAreaEmitter& held : sEmitterLists[area])
        emitters.push_back(held.mpEmitter);
    return emitters;
}

// An entry held with use 7 gives null once the emitter is in its pool or its use number is no
// longer 7. The emitter is read in either case, so the pools must outlive the entries.
GcEmitter* GcEmitterLoader::Alive(const McAreaEmitter& held)
{
    return !held.mpEmitter->IsInPool() && held.mpEmitter->GetUse() == held.mUse ? held.mpEmitter : nullptr;
}
