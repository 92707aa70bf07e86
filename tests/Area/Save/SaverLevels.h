#pragma once
// Levels for the saves of the tests to name: block archives in a Root of the test's own.

#include "tools/formats/MfBlockArchiveWriter.h"

#include <filesystem>
#include <initializer_list>
#include <string>

// Writes the level's own archive and one for each of its areas, holding the area's object table
// (the table an area is found by), into "Data/Levels/<level>" below root; false when one cannot
// be written.
inline bool MrWriteLevel(const std::filesystem::path& root, const char* level,
                         std::initializer_list<const char*> areas)
{
    const std::filesystem::path folder = root / "Data/Levels" / level;
    std::filesystem::create_directories(folder);
    McBlockArchiveWriter own;
    own.Add("table.slb", {1, 2, 3, 4});
    bool written = own.Write(folder / (std::string(level) + ".blk"));
    for (const std::string area : areas) {
        McBlockArchiveWriter archive;
        archive.Add(area.substr(area.find_last_of("/\\") + 1) + "_obj.slb", {1, 2, 3, 4});
        written = archive.Write(folder / (area + ".blk")) && written;
    }
    return written;
}
