#pragma once
// A copy of the sample Data for a run of its own. The runs that play the sample Data itself
// save the player's game into it (written to "player0.sav.partial", then renamed), at any
// moment: those files are no part of the sample, and a copy taken beside such a save would
// find one of them gone under it.
#include <filesystem>
#include <string>

inline void MrCopySampleData(const std::filesystem::path& to)
{
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(QUARVINE_SAMPLE_DATA)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("player", 0) == 0)
            continue;
        fs::copy(entry.path(), to / name, fs::copy_options::recursive);
    }
}
