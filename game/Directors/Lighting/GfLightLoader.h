#pragma once
// An area's light table.

#include "Area/Loading/GfAreaLoader.h"
#include "Area/Loading/GfAreaTable.h"

class GcLightLoader : public GcAreaTable<GcLightLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_light.slb";
    static constexpr MtULong kRowSize = 44;

    explicit GcLightLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetLights() const { return GrowableRows(0); }

    // Creates the table's lights through the light director, records and shows each; a table
    // without a directional light ends with the level's default lighting.
    void LoadLights(std::vector<_GcAreaInfo>& records, MtUInt8 levelNumber) const;
};
