#pragma once
// An area's character table: one 52-byte row per non-player character, its type's identifier
// and its position.

#include "Area/Loading/GfAreaLoader.h"
#include "Area/Loading/GfAreaTable.h"

class GcLoadingBar;

class GcCharacterLoader : public GcAreaTable<GcCharacterLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_char.slb";
    static constexpr MtULong kRowSize = 52;

    explicit GcCharacterLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetCharacters() const { return GrowableRows(0); }

    // Has the model director make each row's character under AI input (it chooses the
    // identifier), moves the loading bar to 12 for the first character of the run and 13 for
    // every later one, puts the character at its row's position, records it under the chosen
    // identifier and shows it when show is set. A character the director did not keep is
    // passed over. A table whose rows run past its end raises kFileBad first.
    void LoadCharacters(std::vector<_GcAreaInfo>& areaInfo, McIdentifier areaID, const GcLoadingBar& bar,
                        bool show) const;
};
