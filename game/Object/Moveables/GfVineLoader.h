#pragma once
// An area's vine table: per row a position, a yaw in degrees, the tethered and swinging flags
// and the swing rate.

#include "Area/Loading/GfAreaLoader.h"
#include "Area/Loading/GfAreaTable.h"

#include <vector>

class GcVineLoader : public GcAreaTable<GcVineLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_vine.slb";
    static constexpr MtULong kRowSize = 28;

    explicit GcVineLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetVines() const { return VectorRows(0); }

    // Makes, places and shows a vine per row through the model director, in table order, and
    // records each for the area.
    void LoadVines(std::vector<_GcAreaInfo>& areaInfo) const;
};
