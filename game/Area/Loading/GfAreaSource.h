#pragma once
// Whether an area can be loaded, as the area loader finds it: the one answer that the loader and
// a save's load go by, and the one place that knows where a level's folders and archives are.

#include "foundation/MfFixedString.h"

#include <string>

class McBlockFile;

struct McAreaSource {
    enum MeFound {
        kLoads,        // its object table, which holds its floor, is found
        kNotAFileName, // its name holds a path separator: it names nothing in its level's folder
        kAbsent,       // no object table, while everything that is there reads
        kUnreadable,   // no object table, and a folder or archive that is there cannot be read
    };
    MeFound mFound = kAbsent;
    // For kUnreadable: the folder or archive and why, as the player is told it.
    std::string mFault;
};

// The volume path of the level's archive of that name, "Root/Data/Levels/<level>/<name>.blk":
// the level's own when name is the level's.
McFixedStringTemplate<64> GrArchivePath(const char* level, const char* name);

// The area of the level with the archives the loader reads it from, their headers tried: the
// area's object table is looked up where the loader looks (the area's archive, then the level's
// and the art archive); where it is not found, the level's folder and the two archives are asked
// why. The block-archive slots are left as they were.
McAreaSource GrFindArea(const char* level, const char* area, McBlockFile& levelArchive,
                        McBlockFile& areaArchive);
// The same for any level, current or not, with the archives read aside.
McAreaSource GrFindArea(const char* level, const char* area);
// Whether some level of the game loads the area: each folder of "Root/Data/Levels" with a name of
// four characters, as level identifiers take, in name order, so that of two faults the same is
// told on every machine. A plain file there is no level. A save's level number cannot say which
// level holds its area (a reset sets it to 0, and levels may share a number), nor can the level
// current at its load: an area no level loads is certain never to play, and one that data that
// cannot be read might hold is that data's fault (the first such level, or the folder of levels).
McAreaSource GrFindAreaInAnyLevel(const char* area);
