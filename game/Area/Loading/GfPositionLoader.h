#pragma once
// An area's position table: its named start positions and its pickups.

#include "Area/Loading/GfAreaLoader.h"
#include "Area/Loading/GfAreaTable.h"

class GcPositionLoader : public GcAreaTable<GcPositionLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_pos.slb";
    static constexpr MtULong kRowSize = 20;
    // Row flags: a start position (decides alone); a pickup needs both pickup bits.
    static constexpr MtULong kStartPosition = 0x1000;
    static constexpr MtULong kPickUpBits = 0x20 | 0x40;

    explicit GcPositionLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetPositions() const { return GrowableRows(0); }

    // Registers each start position with the collision-physics group; for each pickup builds
    // its animated sprite in the unlit director and its pickup point in the collision-physics
    // group, and records both (sprite first). shown switches them on at once. A table whose rows
    // run past its end raises kFileBad before any row is handled.
    void LoadPositions(std::vector<_GcAreaInfo>& records, const char* directory, McIdentifier area,
                       bool shown) const;
};
