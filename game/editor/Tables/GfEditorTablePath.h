#pragma once
// Where the editors save their tables: below the "Data" folder beside the game's executable
// (the folder the game reads), under the names the game loads the tables by, so that the next
// load finds what was saved. Each gives the path without extension, the name the sheet and
// the converter take; empty, logged, when an identifier's text cannot be a file name's part
// (empty, "." or "..", or holding '/', '\' or a control character), so a save never writes
// outside the data folder.

#include <string>

// "Data/Cinematics/<level>/<cinema>_text": a cut-scene's subtitle track.
std::string GrSubtitleTablePath(const char* level, const char* cinema);
// "Data/Levels/<level>/<area>/<area>_sounds": an area's placed sounds.
std::string GrSoundTablePath(const char* level, const char* area);
// "Data/Conversations/<level>/<area>_CONV": an area's conversations.
std::string GrConversationTablePath(const char* level, const char* area);
