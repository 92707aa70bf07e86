#pragma once
// The Data folder of the in-process runs' program folder: the sample's folders linked into it, but for
// the folders the editors save in (the cut-scenes' of the level "lev1" and its first area's),
// which are its own, so that a save never lands in the shared sample Data. A player's save file
// found in the sample Data is left out: the game would go on from it.
#include "tests/e2e/MfSampleRun.h"

#include <filesystem>

inline std::filesystem::path MrMakeEditorDataFolder()
{
    namespace fs = std::filesystem;
    const fs::path data = MrProgramFolder() / "Data";
    const fs::path sample(QUARVINE_SAMPLE_DATA);
    fs::remove_all(data);
    fs::create_directories(data / "Cinematics/lev1");
    fs::create_directories(data / "Levels/lev1/are1");
    for (const fs::path& folder : {sample, sample / "Levels", sample / "Levels/lev1"}) {
        const fs::path into = data / fs::relative(folder, sample);
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (!fs::exists(into / entry.path().filename()) &&
                entry.path().filename().string().rfind("player", 0) != 0)
                fs::create_symlink(entry.path(), into / entry.path().filename());
    }
    return data;
}
