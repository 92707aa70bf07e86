/*
 * Gives the shared area-table loader its spot-light file pattern and row size, and hands out the
 * rows as growable records.
 */
#pragma once
// An area's spot-light table.

#include "Area/GfAreaTable.h"

class GcSpotLoader : public GcAreaTable<GcSpotLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_spot.slb";
    static constexpr MtULong kRowSize = 60;

    explicit GcSpotLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetLights() const { return GrowableRows(0); }
};
