#pragma once
// The art of the editors the sample script opens: a labelled picture for each state of every
// button the cut-scene, conversation and soundscape editors name, and the soundscape editor's
// speaker marker "spkr" with its textures. The game looks a file up in the archives by its name
// alone while an area is current, so they go into the art archive under their file names.

#include "tools/formats/MfBlockArchiveWriter.h"

void MrAddSampleEditorArt(McBlockArchiveWriter& art);
