/*
 * Describes an area's light table to GcAreaTable by path format and row size, and returns its rows
 * as records.
 */
#pragma once
// An area's light table.

#include "Area/GfAreaTable.h"

class GcLightLoader : public GcAreaTable<GcLightLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_light.slb";
    static constexpr MtULong kRowSize = 44;

    explicit GcLightLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetLights() const { return GrowableRows(0); }
};
