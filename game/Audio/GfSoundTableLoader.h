#pragma once
// The sound table "Root/Data/Sounds/SoundTable.SLB": one vector of 12-byte rows (a string
// reference to the name after one leading character, the variety in the low byte of a word,
// the volume as a float). Row n becomes the sound of table slot n; "dummy" rows keep their
// slot empty.

#include "Area/Loading/GfAreaTable.h"

class GcSoundTableLoader : public GcAreaTable<GcSoundTableLoader> {
public:
    static constexpr const char* kFileName = "Root/Data/Sounds/SoundTable.SLB";
    static constexpr MtULong kRowSize = 12;

    explicit GcSoundTableLoader(const char* name) : GcAreaTable(name) {}

    // Fills the table's slots from the rows. A damaged row, or a name too long for the sound
    // archive, is logged and leaves its slot empty; a row count past the image raises kFileBad
    // before any row is read. More rows than slots is fatal: a message box, then the process
    // ends at once. Always 0.
    MtLong Load();

    // At game set-up: empties the sound stores, loads the sound archive's directory (unless it
    // is loaded) and fills the table from its member "SoundTable.SLB". A missing archive or a
    // missing or damaged table is logged and the game goes on without table sounds.
    static void LoadGameSounds();

    McSLKVector<McSLKRecord> GetRows() const { return VectorRows(0); }

    // Ends the process after the message about an overlong table; tests replace it.
    inline static void (*sAbort)() = nullptr;
};
