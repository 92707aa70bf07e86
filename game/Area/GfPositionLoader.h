#pragma once
// An area's position table: its named start positions and its pickups.

#include "Area/GfAreaTable.h"

class GcPositionLoader : public GcAreaTable<GcPositionLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_pos.slb";
    static constexpr MtULong kRowSize = 20;

    explicit GcPositionLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetPositions() const { return GrowableRows(0); }
};
