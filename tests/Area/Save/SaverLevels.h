#pragma once
// Levels for the saves of the tests to name: block archives in a Root of the test's own.

#include "tools/formats/MfBlockArchiveWriter.h"

#include <filesystem>
#include <initializer_list>
#include <string>

// Writes the level's own archive and one for each of its areas into "Data/Levels/<level>" below
// root; false when one cannot be written.
inline bool MrWriteLevel(const std::filesystem::path& root, const char* level,
                         std::initializer_list<const char*> areas)
{
    const std::filesystem::path folder = root / "Data/Levels" / level;
    std::filesystem::create_directories(folder);
    McBlockArchiveWriter archive;
    archive.Add("table.slb", {1, 2, 3, 4});
    bool written = archive.Write(folder / (std::string(level) + ".blk"));
    for (const char* area : areas)
        written = archive.Write(folder / (std::string(area) + ".blk")) && written;
    return written;
}
