#pragma once
// A cut-scene's soundtrack table: a vector of string references (one leading character, then
// the name); the first name is the music the scene plays.

#include "Area/Loading/GfAreaTable.h"

class GcCinemaSound : public GcAreaTable<GcCinemaSound> {
public:
    static constexpr MtULong kRowSize = 4;

    explicit GcCinemaSound(const char* name) : GcAreaTable(name) {}

    // A fresh image of the table; kFileBad when its first name runs past the image. A table
    // without names is a soundtrack that plays nothing.
    static McAutoRefPtr<GcCinemaSound> GetSLKFile(const char* fileName);

    // The first name, less its leading character, whatever that character is; null for a table
    // without names. It lives as long as the table.
    const char* GetSound() const;
};
