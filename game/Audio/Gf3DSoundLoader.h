#pragma once
// An area's positioned-sound table: 68-byte rows of file name, identifier (overwritten), variety,
// voice priority, volume, pitch, position, cone front, cone angles, cone outside volume and
// distances, one per placed sound.

#include "Area/Loading/GfAreaLoader.h"
#include "Area/Loading/GfAreaTable.h"

#include <vector>

class Gc3DSoundLoader : public GcAreaTable<Gc3DSoundLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_sounds.slb";
    static constexpr MtULong kRowSize = 68;

    explicit Gc3DSoundLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetSounds() const { return VectorRows(0); }

    // Makes one sound per row, registers it under the row's number ("%04d" as an identifier,
    // written back into the row) and the area, starts it looping at volume 0 with a 2-second
    // fade to the row's volume, and appends its area record. A row that lies outside the image
    // or whose name is damaged is logged and skipped. Always 0.
    MtLong CreateSounds(McIdentifier areaID, std::vector<_GcAreaInfo>& areaInfo);

    // Loads the area's table ("Root/Data/Levels/<level>/<area>/<area>_sounds.slb") and creates
    // its sounds; an area without one, or with a damaged one, has no placed sounds (logged
    // unless the file is simply missing). A loose file of that name, as the soundscape editor
    // saves it, goes before the archives' table, which is not read then even when the loose one
    // is damaged. For the area loader.
    static void CreateAreaSounds(const char* level, const char* area, McIdentifier areaID,
                                 std::vector<_GcAreaInfo>& areaInfo);
};
