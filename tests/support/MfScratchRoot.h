#pragma once
// A scratch folder for one test, mounted as the "Root" volume: Mount makes it empty under the
// system's temporary folder, Release (or the end of the object) unmounts "Root" and removes the
// folder with everything in it. It is the folder's path, so tests write below it directly.

#include <filesystem>

class McScratchRoot : public std::filesystem::path {
public:
    McScratchRoot() = default;
    McScratchRoot(const McScratchRoot&) = delete;
    McScratchRoot& operator=(const McScratchRoot&) = delete;
    ~McScratchRoot() { Release(); }

    // Makes the folder, its name starting with the prefix, and mounts it as "Root" (a folder made
    // before is released first). False, mounting nothing, when no folder can be made.
    bool Mount(const char* prefix = "quarvine");
    // Unmounts "Root" and removes the folder; nothing when no folder is made.
    void Release();
};
