#pragma once
// An area's object table: its identifier, then its objects.

#include "Area/GfAreaTable.h"

class GcObjectLoader : public GcAreaTable<GcObjectLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_obj.slb";
    static constexpr MtULong kRowSize = 60;

    explicit GcObjectLoader(const char* name) : GcAreaTable(name) {}

    // The area the table belongs to; the load overwrites it with the area being loaded.
    McIdentifier GetAreaID() const { return McIdentifier(Root().U32(0)); }
    void SetAreaID(McIdentifier area) const { Root().SetU32(0, area.mIdentifier); }
    McSLKVector<McSLKRecord> GetObjects() const { return GrowableRows(4); }
};
