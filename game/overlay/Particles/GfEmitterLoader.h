#pragma once
// An emitter table: an area's particle emitters, or, in the same layout, the particle system's
// emitter classes. The loader also keeps the class list and, per area, the area's own classes
// and the emitters that belong to the area until it is unloaded.

#include "Area/Loading/GfAreaTable.h"
#include "overlay/Particles/GtEmitterClass.h"

#include <deque>
#include <map>
#include <vector>

class GcEmitter;

class GcEmitterLoader : public GcAreaTable<GcEmitterLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_emit.slb";
    static constexpr MtULong kRowSize = 92;
    // More data words than this in an emitter or a particle is a damaged class.
    static constexpr MtULong kMaxDataWords = 1024;

    explicit GcEmitterLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetEmitters() const { return GrowableRows(0); }
    // Every row with its lists, in file order. kFileBad, with nothing read, when a row, list or
    // parameter lies outside the image, when the lists add up to more entries than the image
    // could hold, or when a class's data blocks exceed kMaxDataWords.
    std::vector<GtEmitterClass> GetClasses() const;

    // Appends a copy of every row to the class list.
    void LoadClasses() const;
    static void UnloadClasses();
    // The first class of the list with the id, or null.
    static const GtEmitterClass* GetClass(MtULong classId);

    // Copies the rows into the area's classes, then places and starts one emitter of every
    // class of the area at the origin, taken from the pool of the class's parent. kFileBad,
    // with nothing made, when a parent lies beyond the pools.
    void Load(McIdentifier area) const;
    // Gives back at once every emitter of the area, then empties its lists.
    static void Unload(McIdentifier area);
    static void Add(McIdentifier area, GcEmitter* emitter);
    // Forgets every area's classes and emitters without giving the emitters back: for when the
    // pools themselves go.
    static void ForgetAreas();
    // The emitters that belong to the area, in the order they came.
    static const std::vector<GcEmitter*>& Emitters(McIdentifier area);

private:
    // Deques, so that the emitters' pointers to their classes stay valid as the lists grow.
    inline static std::deque<GtEmitterClass> sClassList;
    inline static std::map<McIdentifier, std::deque<GtEmitterClass>> sInstanceLists;
    inline static std::map<McIdentifier, std::vector<GcEmitter*>> sEmitterLists;
};
