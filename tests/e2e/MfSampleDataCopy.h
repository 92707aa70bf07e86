#pragma once
// A copy of the sample Data for a run of its own, or a folder of links to its entries. The runs
// that play the sample Data itself save the player's game into it (written to
// "player0.sav.partial", then renamed), at any moment: those files are no part of the sample, a
// copy taken beside such a save would find one of them gone under it, and a game started beside
// one goes on from it.
#include <filesystem>
#include <string>

template <class Take> void MrTakeSampleData(const std::filesystem::path& to, Take take)
{
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(QUARVINE_SAMPLE_DATA)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("player", 0) != 0)
            take(entry.path(), to / name);
    }
}

inline void MrCopySampleData(const std::filesystem::path& to)
{
    MrTakeSampleData(to, [](const std::filesystem::path& from, const std::filesystem::path& into) {
        std::filesystem::copy(from, into, std::filesystem::copy_options::recursive);
    });
}

// The save file the game writes lands in the folder itself, not in the sample Data.
inline void MrLinkSampleData(const std::filesystem::path& to)
{
    MrTakeSampleData(to, [](const std::filesystem::path& from, const std::filesystem::path& into) {
        std::filesystem::create_symlink(from, into);
    });
}
