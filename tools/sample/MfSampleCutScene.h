#pragma once
// The sample level's cut-scene "intr", which the script plays once at the start: the camera
// sweeps round the creature by the gate while it walks towards the ledge, and two subtitles
// show. Its tables go into the level's archive; the level's string table with the subtitles'
// texts into the art archive, which every table load searches first (the sample has no language
// archive).

#include "tools/formats/MfBlockArchiveWriter.h"

void MrAddSampleCutScene(McBlockArchiveWriter& level, McBlockArchiveWriter& art);
