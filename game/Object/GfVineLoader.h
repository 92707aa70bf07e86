/*
 * Tells GcAreaTable which file to open and how long a row is, and hands out row group 0 as vines.
 */
#pragma once
// An area's vine table.

#include "Area/GfAreaTable.h"

class GcVineLoader : public GcAreaTable<GcVineLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_vine.slb";
    static constexpr MtULong kRowSize = 28;

    explicit GcVineLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetVines() const { return VectorRows(0); }
};
