#pragma once
// Moving a file out of the way without losing it: to a free name beside it that says why.

#include <string>

// Renames the file at path (a symbolic link itself, not its target) to path, a dot and reason,
// e.g. "player0.sav.v7"; when that name is taken, to the same followed by ".1", ".2" and so on.
// Never over anything already there: where the file system cannot refuse a taken name in a
// rename, the file is linked to the new name and its old name removed. True with movedTo set to
// the new name; false, errno set and the file where it was, when it cannot be moved (a read-only
// folder, a name too long, a file system that neither renames without replacing nor links).
bool MrMoveAside(const char* path, const std::string& reason, std::string& movedTo);
