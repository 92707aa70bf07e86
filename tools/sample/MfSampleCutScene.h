#pragma once
// The sample level's cut-scene "intr", which the script plays once at the start: the camera
// sweeps round the creature beside the hero's way while it walks towards the ledge, and two subtitles
// show. Its tables go into the level's archive; the subtitles' texts are an entry of the level's
// string table.

#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfStringTableWriter.h"

void MrAddSampleCutScene(McBlockArchiveWriter& level);
McStringTableEntry MrSampleCutSceneStrings();
