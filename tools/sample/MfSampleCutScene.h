#pragma once
// The sample level's cut-scene "intr", which the script plays once at the start: the camera
// sweeps round the creature by the gate while it walks towards the ledge, and two subtitles
// show. Its tables, and the level's string table with the subtitles' texts, go into the level's
// archive.

#include "tools/formats/MfBlockArchiveWriter.h"

void MrAddSampleCutScene(McBlockArchiveWriter& level);
