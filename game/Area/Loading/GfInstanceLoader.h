#pragma once
// An area's visual-object instance table: its identifier, then one 36-byte row per instance:
// the instance's identifier, its model's identifier (the model's file name) and its position.

#include "Area/Loading/GfAreaLoader.h"
#include "Area/Loading/GfAreaTable.h"

class GcInstanceLoader : public GcAreaTable<GcInstanceLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_instance.slb";
    static constexpr MtULong kRowSize = 36;

    explicit GcInstanceLoader(const char* name) : GcAreaTable(name) {}

    // The area the table belongs to; the load overwrites it with the area being loaded.
    McIdentifier GetAreaID() const { return McIdentifier(Root().U32(0)); }
    void SetAreaID(McIdentifier area) const { Root().SetU32(0, area.mIdentifier); }
    McSLKVector<McSLKRecord> GetInstances() const { return GrowableRows(4); }

    // Has the area director make a visual object of each row's model from
    // "<areaDirectory>/Xs/", registered under the row's identifier; records every row, places
    // the object the director holds when it is a visual object and shows it when show is set.
    // A table whose rows run past its end raises kFileBad first.
    void LoadInstances(McIdentifier areaID, std::vector<_GcAreaInfo>& areaInfo, const char* areaDirectory,
                       bool show) const;
};
