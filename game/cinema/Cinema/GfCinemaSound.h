#pragma once
// A cut-scene's soundtrack table: a vector of string references (one leading character, then
// the name); the first name is the music the scene plays.

#include "Area/Loading/GfAreaTable.h"

class GcCinemaSound : public GcAreaTable<GcCinemaSound> {
public:
    static constexpr MtULong kRowSize = 4;

    explicit GcCinemaSound(const char* name) : GcAreaTable(name) {}

    // A fresh image of the table; kFileBad for a table without a first name that can be read,
    // so that such a table counts as no soundtrack.
    static McAutoRefPtr<GcCinemaSound> GetSLKFile(const char* fileName);

    // The first name, less its leading character; it lives as long as the table.
    const char* GetSound() const;
};
