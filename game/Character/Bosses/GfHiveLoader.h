#pragma once
// An area's creature-hive table: per row the hive's identifier, place, heading, collision box,
// life, creature kind, creature count and the start position its creatures appear at.

#include "Area/Loading/GfAreaLoader.h"
#include "Area/Loading/GfAreaTable.h"

class GcHiveLoader : public GcAreaTable<GcHiveLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_hive.slb";
    static constexpr MtULong kRowSize = 60;

    explicit GcHiveLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetHives() const { return GrowableRows(0); }

    // Creates a hive per row (a hive with life with its model from directory and a sphere the
    // hero's shots hit), registers it with the area director, records, places and shows it,
    // whatever the area's shown flag. A row whose identifier is taken is skipped.
    void LoadHives(std::vector<_GcAreaInfo>& records, const char* directory) const;
};
