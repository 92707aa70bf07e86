#pragma once
// An area's visual-object instance table: its identifier, then its instances.

#include "Area/GfAreaTable.h"

class GcInstanceLoader : public GcAreaTable<GcInstanceLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_instance.slb";
    static constexpr MtULong kRowSize = 36;

    explicit GcInstanceLoader(const char* name) : GcAreaTable(name) {}

    // The area the table belongs to; the load overwrites it with the area being loaded.
    McIdentifier GetAreaID() const { return McIdentifier(Root().U32(0)); }
    void SetAreaID(McIdentifier area) const { Root().SetU32(0, area.mIdentifier); }
    McSLKVector<McSLKRecord> GetInstances() const { return GrowableRows(4); }
};
