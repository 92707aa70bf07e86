#pragma once
// An area's spot-light table: per row an identifier, a position, a direction, an intensity, a
// colour, the inner and outer cone angles in degrees and a range.

#include "Area/Loading/GfAreaLoader.h"
#include "Area/Loading/GfAreaTable.h"

class GcSpotLoader : public GcAreaTable<GcSpotLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_spot.slb";
    static constexpr MtULong kRowSize = 60;

    explicit GcSpotLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetLights() const { return GrowableRows(0); }

    // Creates a spot light per row through the light director, records and shows each.
    void LoadLights(std::vector<_GcAreaInfo>& records) const;
};
