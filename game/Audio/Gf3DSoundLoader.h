#pragma once
// An area's positioned-sound table.

#include "Area/GfAreaTable.h"

class Gc3DSoundLoader : public GcAreaTable<Gc3DSoundLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_sounds.slb";
    static constexpr MtULong kRowSize = 68;

    explicit Gc3DSoundLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetSounds() const { return VectorRows(0); }
};
