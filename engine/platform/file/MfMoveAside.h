#pragma once
// Moving a file out of the way without losing it: to a free name beside it that says why.

#include <string>

// Renames the file at path (a symbolic link itself, not its target) to path, a dot and reason,
// e.g. "player0.sav.v7"; when that name is taken, to the same followed by ".1", ".2" and so on.
// Never over anything already there. True with movedTo set to the new name; false, errno set and
// the file where it was, when no rename succeeds (a read-only folder, a name too long, a file
// system that cannot rename without replacing).
bool MrMoveAside(const char* path, const std::string& reason, std::string& movedTo);
