#pragma once
// An area's object table: its identifier, then its objects.

#include "Area/GfAreaLoader.h"
#include "Area/GfAreaTable.h"

class McTextObject;

class GcObjectLoader : public GcAreaTable<GcObjectLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_obj.slb";
    static constexpr MtULong kRowSize = 60;
    // Row flags.
    static constexpr MtULong kObjArea = 0x010;
    static constexpr MtULong kObjMoveable = 0x020;
    static constexpr MtULong kObjTrans = 0x100;

    explicit GcObjectLoader(const char* name) : GcAreaTable(name) {}

    // The area the table belongs to; the load overwrites it with the area being loaded.
    McIdentifier GetAreaID() const { return McIdentifier(Root().U32(0)); }
    void SetAreaID(McIdentifier area) const { Root().SetU32(0, area.mIdentifier); }
    McSLKVector<McSLKRecord> GetObjects() const { return GrowableRows(4); }

    // Renders a frame per row (and moves the loading bar through 1 to 7 on the first seven),
    // creates the main areas of the area director, placed at their rows' positions, records
    // them and shows them when show is set. The moveable, transparent and background objects
    // come with their directors. A table whose rows run past its end raises kFileBad first.
    void LoadObjects(McIdentifier area, std::vector<_GcAreaInfo>& records, const char* directory,
                     McTextObject* progress, McTextObject* track, bool show) const;
};
