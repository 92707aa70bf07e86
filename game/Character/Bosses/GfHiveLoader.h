#pragma once
// An area's creature-hive table.

#include "Area/GfAreaTable.h"

class GcHiveLoader : public GcAreaTable<GcHiveLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_hive.slb";
    static constexpr MtULong kRowSize = 60;

    explicit GcHiveLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetHives() const { return GrowableRows(0); }
};
