/*
 * Builds the message boxes that tell the player that settings or progress could not be stored, or
 * that an unusable file was kept or moved aside. The functions only report: the paths and outcome
 * come from the caller, and no settings or save file is touched here. Two of them keep static
 * state, so that a failure met again at later writes is told once; the others show a box at each
 * call.
 */
#include "Area/Save/GfStoreFailure.h"

#include "platform/window/MfMessageBox.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <unistd.h>

void GrTellStoreFailure(const char* path, int error)
{
    static bool told = false;
    std::string folder = path;
    const std::size_t slash = folder.rfind('/');
    // "data/game.cfg" gives "data"; a bare "game.cfg" gives ".", the working directory.
    folder = slash == std::string::npos ? "." : folder.substr(0, slash);
    // The folder's own refusal, where it has one, says why better than the file's.
    const bool folderTakesWrites = ::access(folder.c_str(), W_OK) == 0;
    // errno is read only when access has just failed, so no call that may change it can go between
    // the two.
    const int reason = folderTakesWrites ? error : errno;
    // With a folder that takes writes, only a full or failing disk stops every write of the run.
    const bool diskRefused = error == ENOSPC || error == EDQUOT || error == EIO;
    // told stays false when the file alone was refused, so a later failure of the folder or disk
    // still reaches the player.
    if (told || (folderTakesWrites && !diskRefused))
        return;
    told = true;
    const std::string text = "Settings and progress cannot be saved.\n\nThe folder \"" + folder +
                             "\" cannot be written (" + std::strerror(reason) + ").";
    MessageBoxA(nullptr, text.c_str(), "Quarvine", MB_OK);
}

void GrTellSettingsMovedAside(const char* path, const std::string& movedTo, bool atStart)
{
    const std::string stored =
        atStart ? "the default settings are used and stored" : "the settings in use are stored";
    const std::string text = "The settings file \"" + std::string(path) +
                             "\" is not text this game can read. It was moved to \"" + movedTo + "\", and " +
                             stored + " in its place.";
    MessageBoxA(nullptr, text.c_str(), "Quarvine", MB_OK);
}

void GrTellSaveKept(const char* path, const std::string& what)
{
    // Paths are compared as text: two spellings of one file count as two.
    static std::set<std::string> toldFor;
    if (!toldFor.insert(path).second)
        return;
    const std::string text = "Progress cannot be saved.\n\nThe save file \"" + std::string(path) + "\" " +
                             what + ". It is kept as it is: move it aside to save this game's progress.";
    MessageBoxA(nullptr, text.c_str(), "Quarvine", MB_OK);
}

void GrTellSaveMovedAside(const char* path, const std::string& what, const std::string& movedTo,
                          bool savedNow)
{
    const std::string when =
        savedNow ? "is saved in its place" : "will be saved in its place at the next change of area";
    const std::string text = "The save file \"" + std::string(path) + "\" " + what + ". It was moved to \"" +
                             movedTo + "\", and this game's progress " + when + ".";
    MessageBoxA(nullptr, text.c_str(), "Quarvine", MB_OK);
}

void GrTellSaveKeptForTheData(const char* path, const std::string& fault)
{
    const std::string file = path;
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    const std::string name = file.substr(file.rfind('/') + 1);
    const std::string text =
        "The saved game cannot be loaded: " + fault +
        ".\n\nNothing of this game will be saved while the save file \"" + file +
        "\" is there: it is kept as it is. To play the saved game, mend what is named "
        "above and start the game again. To save this game instead, rename the save file "
        "(to \"" +
        name +
        ".kept\", say) or move it to another folder; there is no need to quit: this "
        "game's progress is then saved at the next change of area.";
    MessageBoxA(nullptr, text.c_str(), "Quarvine", MB_OK);
}
