#pragma once
// An area's trigger table: its trigger boxes, then its trigger planes.

#include "Area/Loading/GfAreaLoader.h"
#include "Area/Loading/GfAreaTable.h"

class GcTriggerLoader : public GcAreaTable<GcTriggerLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_trigger.slb";
    static constexpr MtULong kRowSize = 28;
    static constexpr MtULong kPlaneRowSize = 76;
    static constexpr MtULong kGrowableArraySize = 12;

    explicit GcTriggerLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetTriggerBoxes() const { return GrowableRows(0); }
    McSLKVector<McSLKRecord> GetTriggerPlanes() const
    {
        return McSLKVector<McSLKRecord>(Root().Record(kGrowableArraySize + 4), kPlaneRowSize);
    }

    // Adds every box, then every plane, to the collision-physics group, on when shown says so,
    // and records each after adding it. A table whose rows run past its end raises kFileBad
    // before any trigger is added.
    void LoadTriggers(std::vector<_GcAreaInfo>& records, bool shown) const;
};
