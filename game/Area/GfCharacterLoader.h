/*
 * Gives the shared area-table base its file name pattern and row size, and hands out the rows.
 */
#pragma once
// An area's character table.

#include "Area/GfAreaTable.h"

class GcCharacterLoader : public GcAreaTable<GcCharacterLoader> {
public:
    // Each %.4s takes at most four characters.
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_char.slb";
    static constexpr MtULong kRowSize = 52;

    explicit GcCharacterLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetCharacters() const { return GrowableRows(0); }
};
