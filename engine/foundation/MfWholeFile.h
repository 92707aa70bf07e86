#pragma once
// Writing a file in one piece: the bytes go to a temporary file beside it, which is renamed
// over the file only once it is complete, so a failed write leaves the previous file as it was.

#include "base/MfTypes.h"

#include <span>

// False, with nothing changed and no temporary left behind, when any step fails.
bool MrWriteWholeFile(const char* path, std::span<const MtUInt8> bytes);
