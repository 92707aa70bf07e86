#pragma once
// The sample level "lev1": its archive (with the caustic frames) and two small areas, "are1"
// and "are2", each an archive of its tables (objects, start positions and pickups, a trigger
// plane into the other area) and its model; and the art the areas and the loading bar use.

#include "tools/formats/MfBlockArchiveWriter.h"

#include <filesystem>
#include <utility>
#include <vector>

// Adds the shared art to the art archive and returns each level file, relative to the Data
// folder, with its bytes.
std::vector<std::pair<std::filesystem::path, std::vector<MtUInt8>>> MrSampleLevel(McBlockArchiveWriter& art);
