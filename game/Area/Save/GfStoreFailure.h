#pragma once
// Telling the player that settings and progress cannot be stored, once a run, or where a settings
// or save file that this game cannot use went.

#include <string>

// Called on a failed write of the settings or save file at path, errno being error. A folder that
// takes no write (read-only, a full disk) loses every setting and save of the run: the player is
// told once, with the folder and the system's reason. A file that may not be replaced while its
// folder takes writes (made read-only, not a regular file, a link that leads nowhere) is kept by
// choice: only its own line in the log tells of it.
void GrTellStoreFailure(const char* path, int error);

// Called when the settings file at path, which is not text this game can read, was moved to
// movedTo: at start the default settings are used and stored in its place, later the settings in
// use.
void GrTellSettingsMovedAside(const char* path, const std::string& movedTo, bool atStart);

// Called on a save refused because the save file at path, which this game cannot use (what it is,
// e.g. "is damaged"), cannot be moved aside: the file is kept, and so every save of the run is
// refused. The player is told once a run for each save file.
void GrTellSaveKept(const char* path, const std::string& what);

// Called when the save file at path, which this game cannot use (what it is), was moved to
// movedTo: this game's progress is saved in its place now (savedNow) or, when a load met it, at
// the next change of area.
void GrTellSaveMovedAside(const char* path, const std::string& what, const std::string& movedTo,
                          bool savedNow);

// Called when a load kept the save file at path because the game's data that its area needs cannot
// be read (fault: the folder or archive and why): the player is told the data's fault, that no
// save of the run goes through while the file is there (the data mended or not), and what to do
// to play the saved game or to save this one (rename or move the file: the run's next save goes
// through).
void GrTellSaveKeptForTheData(const char* path, const std::string& fault);
