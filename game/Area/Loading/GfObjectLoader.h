#pragma once
// An area's object table: its identifier, then its objects.

#include "Area/Loading/GfAreaLoader.h"
#include "Area/Loading/GfAreaTable.h"

class GcLoadingBar;

class GcObjectLoader : public GcAreaTable<GcObjectLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_obj.slb";
    static constexpr MtULong kRowSize = 60;
    // Row flags.
    static constexpr MtULong kObjCylinder = 0x001;
    static constexpr MtULong kObjBack = 0x008;
    static constexpr MtULong kObjArea = 0x010;
    static constexpr MtULong kObjMoveable = 0x020;
    static constexpr MtULong kObjTrans = 0x100;

    explicit GcObjectLoader(const char* name) : GcAreaTable(name) {}

    // The area the table belongs to; the load overwrites it with the area being loaded.
    McIdentifier GetAreaID() const { return McIdentifier(Root().U32(0)); }
    void SetAreaID(McIdentifier area) const { Root().SetU32(0, area.mIdentifier); }
    McSLKVector<McSLKRecord> GetObjects() const { return GrowableRows(4); }

    // Has the loading bar render a frame per row (and move through 1 to 7 on the first seven)
    // and makes each row's object as its flags say: a main area of the area director or, with
    // kObjTrans, of the transparent director, or a background area of the back director, each
    // placed at its row's position, or a moveable object of the area director (lit) or the
    // no-light director, placed, turned and given its collision box; records each and shows it
    // when show is set. Rows of no kind are logged and skipped, and so is a row whose director
    // holds something else under its identifier. A table whose rows run past its end raises
    // kFileBad first.
    void LoadObjects(McIdentifier area, std::vector<_GcAreaInfo>& records, const char* directory,
                     const GcLoadingBar& bar, bool show) const;

private:
    static void LoadMoveable(const McSLKRecord& row, McIdentifier area, const char* directory,
                             std::vector<_GcAreaInfo>& records, bool show);
};
