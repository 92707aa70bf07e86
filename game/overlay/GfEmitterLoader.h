#pragma once
// An area's particle-emitter table; the particle system's emitter classes use the same layout.

#include "Area/GfAreaTable.h"

class GcEmitterLoader : public GcAreaTable<GcEmitterLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_emit.slb";
    static constexpr MtULong kRowSize = 92;

    explicit GcEmitterLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetEmitters() const { return GrowableRows(0); }
};
