#pragma once
// Pieces the game asks the sample for by name that none of the sample's scenes makes: the flash
// of the hero's death and return (12 frames, "flash0000" on) and the hive's hum.

#include "tools/formats/MfBlockArchiveWriter.h"

// Into the art archive.
void MrAddSampleAskedArt(McBlockArchiveWriter& art);
// Into the sound archive.
void MrAddSampleAskedSounds(McBlockArchiveWriter& sounds);
