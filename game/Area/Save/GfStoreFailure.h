#pragma once
// Telling the player that settings and progress cannot be stored, once a run, or where a save
// file that stood in the way went.

#include <string>

// Called on a failed write of the settings or save file at path, errno being error. A folder that
// takes no write (read-only, a full disk) loses every setting and save of the run: the player is
// told once, with the folder and the system's reason. A file that may not be replaced while its
// folder takes writes (made read-only, not a regular file, a link that leads nowhere) is kept by
// choice: only its own line in the log tells of it.
void GrTellStoreFailure(const char* path, int error);

// Called on a save refused because the save file at path is of another version and cannot be
// moved aside: the file is kept, and so every save of the run is refused. The player is told
// once a run for each save file.
void GrTellSaveOfAnotherVersion(const char* path, int version, int ownVersion);

// Called when the save file at path, of another version (0: damaged), was moved to movedTo so
// that this game's progress may be saved in its place.
void GrTellSaveMovedAside(const char* path, int version, int ownVersion, const std::string& movedTo);
