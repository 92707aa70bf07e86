#pragma once
// A folder of the test's own that the game takes for its executable's, where it writes its
// settings, saves and the editors' sheets: so that a test run alone and the same test in its
// program's whole run, side by side, never share a file. Made empty under the system's temporary
// folder, named after the test; its end removes it with everything in it, and the running
// executable's folder is the game's again.
// While one lives, the process's link "/proc/self/exe" reads as the program standing in that
// folder: the program that uses it takes the system's readlink over (its own small library, linked
// only where a test needs it); every other path reads as the system's readlink reads it.

#include <filesystem>

class McOwnProgramFolder : public std::filesystem::path {
public:
    McOwnProgramFolder();
    ~McOwnProgramFolder();
    McOwnProgramFolder(const McOwnProgramFolder&) = delete;
    McOwnProgramFolder& operator=(const McOwnProgramFolder&) = delete;
};
