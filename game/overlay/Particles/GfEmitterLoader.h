#pragma once
// An emitter table: an area's particle emitters, or, in the same layout, the particle system's
// emitter classes. The loader also keeps the class list and, per area, the area's own classes
// and the emitters that belong to the area until it is unloaded.

#include "Area/Loading/GfAreaTable.h"
#include "foundation/MfPoint3d.h"
#include "overlay/Particles/GtEmitterClass.h"

#include <array>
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
    // A class asking for more live particles than this is damaged: its pools would not fit.
    static constexpr MtULong kMaxParticles = 65536;

    explicit GcEmitterLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetEmitters() const { return GrowableRows(0); }
    // Every row with its lists, in file order. kFileBad, with nothing read, when a row, list or
    // parameter lies outside the image, when the lists add up to more entries than the image
    // could hold, or when a class's data blocks exceed kMaxDataWords.
    std::vector<GtEmitterClass> GetClasses() const;

    // Appends a copy of every row to the class list. kFileBad, with nothing added, when a class
    // or one of its parents names a function the table lacks, gives a function fewer arguments
    // than it reads or a place beyond the class's blocks, asks for particle words outside the
    // particle lists, or has a parent that is missing or part of a loop.
    void LoadClasses() const;
    static void UnloadClasses();
    // The first class of the list with the id, or null.
    static const GtEmitterClass* GetClass(MtULong classId);

    // Copies the rows into the area's classes, then places and starts one emitter of every
    // class of the area at the origin, taken from the pool of the class's parent. kFileBad,
    // with nothing made, when a parent lies beyond the pools or is not loaded, or when a row
    // fails the checks of LoadClasses against the blocks of its parent's pool.
    void Load(McIdentifier area) const;
    // Gives back at once every emitter of the area, then empties its lists. An emitter that
    // went back to its pool by itself meanwhile is left to whoever uses it now.
    static void Unload(McIdentifier area);
    static void Add(McIdentifier area, GcEmitter* emitter);
    // Gives back at once, and drops from the area, every emitter of the area taken from the
    // class's pool that stands within 1.0 of the position on every axis.
    static void Remove(McIdentifier area, MtULong classId, const McPoint3d& position);
    // Forgets every area's classes and emitters without giving the emitters back: for when the
    // pools themselves go.
    static void ForgetAreas();
    // The emitters that belong to the area, in the order they came.
    static std::vector<GcEmitter*> Emitters(McIdentifier area);

private:
    // An emitter of an area and the use of it that the area holds.
    struct McAreaEmitter {
        GcEmitter* mpEmitter;
        MtULong mUse;
    };
    // The emitter while that use lasts, else null.
    static GcEmitter* Alive(const McAreaEmitter& held);

    // Deques, so that the emitters' pointers to their classes stay valid as the lists grow.
    inline static std::deque<GtEmitterClass> sClassList;
    // The first class of each small id, which the pools and the list runs ask for every frame.
    static constexpr MtULong kQuickIds = 64;
    inline static std::array<const GtEmitterClass*, kQuickIds> sQuickClasses{};
    inline static std::map<McIdentifier, std::deque<GtEmitterClass>> sInstanceLists;
    inline static std::map<McIdentifier, std::vector<McAreaEmitter>> sEmitterLists;
};
