#pragma once
// A tally of the sprite pictures found nowhere while it is open: a set of many tiles names its
// missing pictures in one line (how many, the first) rather than one line a tile.

#include "base/MfTypes.h"

#include <string>

class GcMissingPictures {
public:
    GcMissingPictures();
    ~GcMissingPictures();
    GcMissingPictures(const GcMissingPictures&) = delete;
    GcMissingPictures& operator=(const GcMissingPictures&) = delete;

    MtULong Count() const { return mCount; }
    const std::string& First() const { return mFirst; }

    // Counts the picture in the innermost open tally; false when none is open.
    static bool Note(const char* name);

private:
    GcMissingPictures* mOuter;
    MtULong mCount = 0;
    std::string mFirst;

    static GcMissingPictures* sOpen;
};
